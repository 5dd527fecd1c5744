// What the recorded ends of the replays must show, whatever regenerating them
// wrote: each script's purpose read off its expected dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/dumped_state.h"
#include "tests/app/run_trafikon.h"

namespace {

// Plays no game: each test parses a stored dump through RecordedEnd and compares chosen fields
// with literal values, so a change to a script or the game's rules may need new numbers here.
// Holding and Score build the expected list entries.
const std::string kReplays = std::string(TRAFIKON_SOURCE_DIR) + "/tests/replays/";

// Takes the bare replay name; kReplays must keep its trailing slash, as the name is appended
// directly.
nlohmann::json RecordedEnd(const std::string& replay) { return ParseDump(ReadFile(kReplays + replay + ".dump.json")); }

nlohmann::json Holding(int averagePrice, int quantity) {
  // Pairs that each start with a string become a JSON object, compared whole: an extra or missing
  // key makes it unequal.
  return {{"averagePrice", averagePrice}, {"quantity", quantity}};
}

nlohmann::json Score(const char* name, int score, const char* alive) {
  return {{"name", name}, {"score", score}, {"alive", alive}};
}

TEST(RecordedReplays, ThirtyDaysPlaceInTheScoresAndTheNextGameIsOfferedAtOnce) {
  const nlohmann::json state = RecordedEnd("thirty_days");
  // The greater score comes first, even below zero: -85198 ranks above -900000000.
  EXPECT_EQ(state.at("highScores")[0], Score("Tester", -85198, "Yes"));
  EXPECT_EQ(state.at("highScores")[1], Score("Old Timer", -900000000, "Yes"));
  EXPECT_EQ(state.at("screen"), "Destination");
  EXPECT_TRUE(DumpIsConsistent(state, 0));
}

TEST(RecordedReplays, ACancelledNewGameLeavesNoGame) {
  const nlohmann::json state = RecordedEnd("cancelled_new_game");
  // The dump holds this flag as a number; a JSON true would not equal 1.
  EXPECT_EQ(state.at("runFlags").at("noGameInProgress"), 1);
  EXPECT_EQ(state.at("location"), -1);
  EXPECT_EQ(state.at("draws"), 0) << "no game was started, so nothing was drawn";
}

TEST(RecordedReplays, TheTradingGameBorrowsTradesFightsHealsRepaysAndPlaces) {
  const nlohmann::json state = RecordedEnd("trading_game");
  EXPECT_EQ(state.at("debt"), 0) << "the loan shark was repaid";
  EXPECT_EQ(state.at("cash"), 24205);
  EXPECT_EQ(state.at("bank"), 292515);
  // With no debt left this is cash plus bank, 24205 + 292515 = 316720; the gun and drugs still
  // held add nothing. The same figure must be the score below.
  EXPECT_EQ(state.at("netWorth"), 316720);
  EXPECT_EQ(state.at("gunsHeld")[0], Holding(3000, 1)) << "a Baretta from the shop";
  EXPECT_EQ(state.at("coatUsed"), 13) << "nine Viagra and the gun";
  EXPECT_EQ(state.at("health"), 59) << "alive after two chases";
  EXPECT_EQ(state.at("highScores")[0], Score("Trader", 316720, "Yes"));
  EXPECT_EQ(state.at("screen"), "Destination") << "the next game is offered";
  EXPECT_TRUE(DumpIsConsistent(state, 0));
}

}  // namespace
