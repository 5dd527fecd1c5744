// A whole trading game replayed from its key script: every service screen
// reached from the handset keys, and the dumped record compared with the one
// checked in (TRAFIKON_REGENERATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/run_trafikon.h"

namespace {

const std::string kSource = TRAFIKON_SOURCE_DIR;

bool Holds(const std::string& state, const std::string& text) { return state.find(text) != std::string::npos; }

TEST(TradingGames, BorrowTradeFightHealRepayAndPlace) {
  TempFolder data;
  const std::string dump = data.File("state.json");
  const ProgramRun run =
      RunTrafikon({"--headless", "--seed", "7", "--keys", kSource + "/tests/app/scripts/trading_game.keys",
                   "--data-dir", data.Path(), "--dump-state", dump});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string state = ReadFile(dump);
  const std::string expectedFile = kSource + "/tests/app/expected/trading_game.json";
  if (std::getenv("TRAFIKON_REGENERATE") != nullptr) WriteFile(expectedFile, state);
  EXPECT_EQ(state, ReadFile(expectedFile)) << "the replay of the trading game changed";

  // What the script set out to do, read off the record.
  EXPECT_TRUE(Holds(state, "\"debt\": 0,")) << "the loan shark was repaid";
  EXPECT_TRUE(Holds(state, "\"cash\": 24205,\n\"debt\": 0,\n\"bank\": 292515,\n\"netWorth\": 316720,"));
  EXPECT_TRUE(Holds(state, "\"gunsHeld\": [{\"averagePrice\": 3000, \"quantity\": 1}")) << "a Baretta from the shop";
  EXPECT_TRUE(Holds(state, "\"coatUsed\": 13,")) << "nine Viagra and the gun";
  EXPECT_TRUE(Holds(state, "\"health\": 59,")) << "alive after two chases";
  EXPECT_TRUE(Holds(state, "\"name\": \"Trader\",\n\"score\": 316720,\n\"alive\": \"Yes\""));
  EXPECT_TRUE(Holds(state, "\"screen\": \"Destination\"")) << "the next game is offered";
  EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), "Trader,316720,Yes\n");
}

}  // namespace
