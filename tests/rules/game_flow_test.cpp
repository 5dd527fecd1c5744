// The game flow: starting, trips and the last days, the district services,
// and the end of a game with its ranking, name and saved table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "platform/runtime/wformat.h"
#include "rules/game_flow.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "rules/trading.h"
#include "scores/high_scores.h"
#include "tests/support/arrival_draws.h"
#include "tests/support/draws.h"
#include "tests/support/record_snapshot.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/temp_program_folder.h"

using namespace rules;
using namespace scores;

namespace {

using Lines = std::vector<std::wstring>;

// An arrival without an event and a market without news.
std::vector<int> QuietDay(std::int32_t district) {
  // ScriptedRand hands out values in order, so the arrival draws must come before the market
  // draws, as on a trip.
  std::vector<int> values = NoArrivalEvent();
  const std::vector<int> market = QuietMarket(gameState, district);
  values.insert(values.end(), market.begin(), market.end());
  return values;
}

// Stores the scores in the order given, without sorting, so callers pass them from highest to
// lowest. Places beyond the list stay as ClearHighScoreTable left them.
void FillTable(std::initializer_list<std::int32_t> scores) {
  ClearHighScoreTable();
  int place = 0;
  for (const std::int32_t score : scores) StoreResult(HighScoreTable[place++], L"Someone", score, L"Yes");
}

// Fixture for flows that run through several screens in one call. The replies form a queue that
// has to follow the order of the screens: ending a game goes on to offer a new one, so those tests
// queue a last Cancel or Destination for it.
class GameFlow : public RulesTest {
 protected:
  // A game in progress in Central Park on the given day.
  void Playing(std::int32_t day) {
    runFlags.noGameInProgress = 0;
    gameState.location = 2;
    gameState.day = day;
  }
  // Puts the whole amount in cash and clears bank and debt, so the net worth equals the argument,
  // negative values included.
  void SetNetWorth(std::int32_t cash) {
    gameState.cash = cash;
    gameState.bank = 0;
    gameState.debt = 0;
    gameState.RecomputeNetWorth();
  }
  // Gives each test its own place for the score file, which the ranking tests read back or look
  // for.
  TempProgramFolder folder;
  crt::ScriptedRand noDraws{{}};
};

// The leftover cash, day and log text are there to be wiped: the new game must start from a fresh
// record. The origin of -1 in the destination request means no district yet.
TEST_F(GameFlow, ANewGameStartsInTheChosenDistrictFromTheStartingPosition) {
  gameState.cash = 99;
  gameState.day = 17;
  AppendToLog(L"old news");
  crt::ScriptedRand script(QuietDay(3));
  screens.Destination(3);
  BeginNewGame();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.Log(), (Lines{L"destination from -1 -> 3", L"menu bar 101"}));
  EXPECT_EQ(gameState.location, 3);
  EXPECT_EQ(gameState.day, 1);
  EXPECT_EQ(gameState.cash, 2000);
  EXPECT_EQ(runFlags.noGameInProgress, 0);
  EXPECT_STREQ(MessageLog, L"");
}

// Cancelling ends the old game without ranking it: the flag and the location change, the rest of
// the record is not rebuilt, and the table stays empty. The menu bar is requested all the same.
TEST_F(GameFlow, CancellingTheStartDropsAGameInProgressUnscored) {
  Playing(12);
  screens.Cancel();
  BeginNewGame();
  EXPECT_EQ(screens.Log(), (Lines{L"destination from -1 -> cancel", L"menu bar 101"}));
  EXPECT_EQ(runFlags.noGameInProgress, 1);
  EXPECT_EQ(gameState.location, -1);
  EXPECT_EQ(gameState.day, 12) << "the dropped game's values stay, unused";
  EXPECT_EQ(HighScoreTable[0].score, kEmptyScore);
}

// Leaves out Playing(), so no game is in progress and each call must return before it requests a
// screen.
TEST_F(GameFlow, NothingRunsWithoutAGame) {
  Jet();
  OpenDrugMarket();
  OpenGunShop();
  OpenFinance();
  EXPECT_TRUE(screens.Log().empty());
}

TEST_F(GameFlow, ACancelledTripChangesNothing) {
  Playing(5);
  const std::string before = PlayerFields(gameState);
  screens.Cancel();
  Jet();
  EXPECT_EQ(screens.Log(), Lines{L"destination from 2 -> cancel"});
  EXPECT_EQ(PlayerFields(gameState), before);
}

// Day 28 passes quietly, arriving on day 29 brings the warning box, and arriving on day 30 swaps
// the menu bar. The skipEnterFromMessage flag is set only in the case that shows a box.
TEST_F(GameFlow, TheLastDaysAreWarnedOfAndThenOfferOnlyTheEnd) {
  struct Case {
    std::int32_t dayBefore;
    Lines after;  // what follows the destination screen
    int skipEnter;
  };
  const Case cases[] = {
      {27, {}, 0},
      {28, {L"tell main: You have only one day left!"}, 1},
      {29, {L"menu bar 116"}, 0},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    Playing(c.dayBefore);
    AppendToLog(L"yesterday's news");
    // Replaces the fixture's empty script for this case; the trip needs a full set of arrival and
    // market values.
    crt::ScriptedRand script(QuietDay(5));
    screens.Destination(5);
    Jet();
    EXPECT_EQ(script.Remaining(), 0u);
    Lines want{L"destination from 2 -> 5"};
    want.insert(want.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(screens.Log(), want) << "trip from day " << c.dayBefore;
    EXPECT_EQ(gameState.day, c.dayBefore + 1);
    EXPECT_EQ(gameState.location, 5);
    EXPECT_EQ(runFlags.skipEnterFromMessage, c.skipEnter);
    EXPECT_STREQ(MessageLog, L"") << "the log is emptied before every trip";
  }
}

// Day 32 is included because a jail stay can carry the day past 30, so a check for equality alone
// would miss it. The starting net worth of -3500 does not place, and the one Cancel answers the
// offer of a new game.
TEST_F(GameFlow, OnOrAfterTheLastDayJetEndsTheGameAtOnce) {
  for (const std::int32_t day : {30, 32}) {
    ResetProcessState();
    FakeScreens screens;
    Playing(day);
    screens.Cancel();
    Jet();
    EXPECT_EQ(screens.Log(), (Lines{L"tell main: You didn't place this time", L"high scores",
                                    L"destination from -1 -> cancel", L"menu bar 101"}))
        << "day " << day;
    EXPECT_EQ(runFlags.noGameInProgress, 1);
  }
}

// Follows a day count that passes the end without a trip: 29 plus two days in jail gives 31. The
// market neither pulls the day back nor changes the menu bar; the next Jet notices and ends the
// game.
TEST_F(GameFlow, AJailStayAfterADropEndsTheGameOnTheNextJet) {
  Playing(29);
  gameState.drugsHeld[0] = {100, 10};
  // Matches the ten units set above, so the stock and the space used agree before the drop.
  gameState.coatUsed = 10;
  crt::ScriptedRand script(Draws({
      {0, 100, 0},                  // a chase after the drop
      {1, 5, 1},                    // one cop
      {0, 100, 10},                 // no lawyer
      {-437, -875, -437},           // a fine below 1 becomes 5000
      {1, 4, 2},                    // two days in jail
  }));
  // The callback runs while the market is open, so the drop happens inside OpenDrugMarket.
  // Accept(1) then answers how many to drop and Stay answers the chase.
  screens.WhileOpen([] { DropDrug(0); }).Accept(1).Stay();
  OpenDrugMarket();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(gameState.day, 31) << "not brought back to the last day";
  for (const auto& line : screens.Log()) EXPECT_EQ(line.find(L"menu bar"), std::wstring::npos) << "the bar stays";

  // Answers the new-game offer that follows the score list.
  screens.Cancel();
  Jet();
  const Lines& log = screens.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), L"high scores"), 1);
  // rfind with position 0 matches only at the start of a line, so this counts destination requests
  // made from district 2; the new game's request starts from -1.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::wstring& line) { return line.rfind(L"destination from 2", 0) == 0; }),
            0)
      << "no trip is offered";
}

// Health falls to 0 while the market is open, and the end follows only once it has closed. The day
// is 8, so it is not the calendar that ends this game.
TEST_F(GameFlow, LeavingTheMarketDeadEndsTheGame) {
  Playing(8);
  screens.WhileOpen([] { gameState.health = 0; }).Cancel();
  OpenDrugMarket();
  EXPECT_EQ(screens.Log(), (Lines{L"drug market", L"drug market closed", L"tell main: You didn't place this time",
                                  L"high scores", L"destination from -1 -> cancel", L"menu bar 101"}));
}

// The expected lines follow the order of the calls: at most one of the gun shop and finance, then
// the drug market, which opens in each district.
TEST_F(GameFlow, EachServiceOpensOnlyInItsDistrict) {
  for (std::int32_t district = 0; district < kLocationCount; ++district) {
    ResetProcessState();
    FakeScreens screens;
    Playing(3);
    // Overrides the district that Playing() has just set.
    gameState.location = district;
    OpenGunShop();
    OpenFinance();
    OpenDrugMarket();
    Lines want;
    if (district == kGunShopDistrict) want = {L"gun shop", L"gun shop closed"};
    if (district == kFinanceDistrict) want = {L"finance", L"finance closed"};
    want.push_back(L"drug market");
    want.push_back(L"drug market closed");
    EXPECT_EQ(screens.Log(), want) << "district " << district;
  }
}

// Follows one placed result through naming, table, file and score list to the offer of a new game.
// The file holds one line per result: name, score and alive text, separated by commas.
TEST_F(GameFlow, APlacedResultIsNamedSavedShownAndTheNextGameOffered) {
  Playing(30);
  SetNetWorth(1234);
  // Plants a stale title so the check below can tell that the name entry sets its own.
  crt::swprintf(DialogTexts.title, L"Buy Drugs");
  screens.Name(L"Ann").Cancel();
  EndGame();
  EXPECT_EQ(screens.Log(), (Lines{L"sound clap.wav", L"name 'Number 1' 'Please enter your name' -> 'Ann'",
                                  L"high scores", L"destination from -1 -> cancel", L"menu bar 101"}));
  EXPECT_STREQ(DialogTexts.title, L"High Score") << "not the last amount dialog's title";
  EXPECT_STREQ(gameState.playerName, L"Ann");
  EXPECT_STREQ(HighScoreTable[0].name, L"Ann");
  EXPECT_EQ(HighScoreTable[0].score, 1234);
  EXPECT_STREQ(HighScoreTable[0].alive, L"Yes");
  EXPECT_EQ(folder.Read("Trafikon.dat"), "Ann,1234,Yes\n");
  EXPECT_EQ(runFlags.skipEnterFromDialog, 1);
  EXPECT_EQ(runFlags.noGameInProgress, 1);
  EXPECT_EQ(gameState.location, -1);
}

// The table cannot be saved (a folder stands where the file goes): the box
// comes between the name and the score list, and the game goes on.
TEST_F(GameFlow, AResultThatCannotBeSavedIsToldBeforeTheScoresShow) {
  std::filesystem::create_directory(folder.Path() / "Trafikon.dat");
  Playing(30);
  SetNetWorth(1234);
  screens.Name(L"Ann").Cancel();
  EndGame();
  EXPECT_EQ(screens.Log(), (Lines{L"sound clap.wav", L"name 'Number 1' 'Please enter your name' -> 'Ann'",
                                  L"tell active: Failed to open highscores file!", L"high scores",
                                  L"destination from -1 -> cancel", L"menu bar 101"}));
  EXPECT_STREQ(HighScoreTable[0].name, L"Ann") << "the table keeps the result the file could not";
  EXPECT_EQ(runFlags.noGameInProgress, 1);
}

// A cancelled entry and an empty one are different: the first records a fixed default name, the
// second an empty name. Long input is cut to 19 characters. Health decides the alive text, where 0
// gives "No" and 50 still gives "Yes".
TEST_F(GameFlow, TheNameRecordedDependsOnTheNameEntry) {
  struct Case {
    bool cancelled;
    std::wstring typed, recorded;
    std::int32_t health;
    const wchar_t* alive;
  };
  const Case cases[] = {
      {true, L"", L"Kestrin", 100, L"Yes"},
      {false, L"", L"", 100, L"Yes"},
      {false, L"Bob", L"Bob", 0, L"No"},
      {false, L"A name of twenty-five chars", L"A name of twenty-fi", 50, L"Yes"},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    Playing(30);
    gameState.health = c.health;
    SetNetWorth(500);
    if (c.cancelled) {
      screens.Cancel();
    } else {
      screens.Name(c.typed);
    }
    // A second reply, for the new-game offer; in the cancelled case two cancels are queued one
    // after the other.
    screens.Cancel();
    EndGame();
    EXPECT_EQ(gameState.playerName, c.recorded);
    EXPECT_EQ(HighScoreTable[0].name, c.recorded);
    EXPECT_EQ(HighScoreTable[0].alive, std::wstring(c.alive));
  }
}

// A result needs to equal or beat an entry to take its place: 50 against a last entry of 50 ranks
// tenth, while 49 does not place. An empty table is no free pass either, since -2 fails there.
TEST_F(GameFlow, RankingFollowsTheTable) {
  struct Case {
    std::initializer_list<std::int32_t> table;
    std::int32_t worth;
    int rank;  // 0: does not place
  };
  const Case cases[] = {
      {{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, 10},  // a tie ranks above
      {{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 49, 0},
      {{}, -2, 0},
      {{5000, 10}, 10, 2},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    // The first case writes the file, so it has to go before a later case can check that nothing
    // was written.
    std::filesystem::remove(folder.Path() / "Trafikon.dat");
    FillTable(c.table);
    Playing(30);
    SetNetWorth(c.worth);
    // A marker name, to show whether the end of the game touched playerName.
    std::wcscpy(gameState.playerName, L"Before");
    if (c.rank > 0) screens.Name(L"Cy");
    screens.Cancel();
    EndGame();
    const Lines& log = screens.Log();
    ASSERT_FALSE(log.empty());
    if (c.rank == 0) {
      EXPECT_EQ(log[0], L"tell main: You didn't place this time") << c.worth;
      EXPECT_STREQ(gameState.playerName, L"Before") << "unchanged when the result does not place";
      EXPECT_FALSE(folder.Has("Trafikon.dat")) << "a result that does not place is never written";
    } else {
      // The name request is the second entry because the applause sound comes first.
      EXPECT_EQ(log[1], crt::Format(L"name 'Number %d' 'Please enter your name' -> 'Cy'", c.rank)) << c.worth;
      EXPECT_STREQ(HighScoreTable[c.rank - 1].name, L"Cy");
    }
  }
}

// Instead of cancelling, the player picks district 7, so a single EndGame call closes one game and
// starts the next. The script therefore has to cover the first day of the new game.
TEST_F(GameFlow, TheEndOffersANewGameAtOnce) {
  Playing(30);
  SetNetWorth(-50000);
  FillTable({100});
  crt::ScriptedRand script(QuietDay(7));
  screens.Destination(7);
  EndGame();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.Log(), (Lines{L"tell main: You didn't place this time", L"high scores",
                                  L"destination from -1 -> 7", L"menu bar 101"}));
  EXPECT_EQ(runFlags.noGameInProgress, 0);
  EXPECT_EQ(gameState.location, 7);
  EXPECT_EQ(gameState.day, 1);
}

}  // namespace
