// Whole games, from the first district to the high-score file and the next
// game: one played out with the real generator, one that ends in a chase.
#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "rules/finance.h"
#include "rules/game_flow.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "rules/trading.h"
#include "scores/high_scores.h"
#include "tests/support/arrival_draws.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/temp_program_folder.h"

using namespace rules;
using namespace scores;

namespace {

using Lines = std::vector<std::wstring>;

std::size_t CountOf(const Lines& log, const std::wstring& line) {
  std::size_t count = 0;
  for (const auto& l : log) count += l == line ? 1 : 0;
  return count;
}

// What must hold between any two steps of a game in progress.
::testing::AssertionResult StepIsSound(const GameState& game) {
  if (auto consistent = RecordIsConsistent(game); !consistent) return consistent;
  if (game.cash < 0 || game.bank < 0 || game.debt < 0) {
    return ::testing::AssertionFailure() << "money below 0: cash " << game.cash << " bank " << game.bank;
  }
  if (game.health > 100) return ::testing::AssertionFailure() << "health " << game.health;
  if (std::wcslen(MessageLog) >= kMessageLogSize) return ::testing::AssertionFailure() << "log overrun";
  if (game.location < 0 || game.location >= kLocationCount) {
    return ::testing::AssertionFailure() << "location " << game.location;
  }
  return ::testing::AssertionSuccess();
}

bool CarriesDrugs() {
  for (const Holding& held : gameState.drugsHeld) {
    if (held.quantity > 0) return true;
  }
  return false;
}

// A plain player: takes every offer, fights with a gun, is searched when
// there is nothing to find and runs otherwise, takes the most a dialog
// allows.
void PlainPlayer(FakeScreens& screens, const std::wstring& request) {
  if (request.rfind(L"ask ", 0) == 0) screens.Yes();
  if (request == L"a fight screen choice") {
    if (gameState.gunCount > 0) {
      screens.Fight();
    } else if (!CarriesDrugs()) {
      screens.Stay();
    } else {
      screens.Run();
    }
  }
  if (request.rfind(L"amount ", 0) == 0 || request.rfind(L"sell ", 0) == 0) screens.Accept(AmountRequest.maximum);
}

// A day at the market: sell what fetches more than it cost, then spend the
// cash on the drug priced furthest below its usual lowest price.
void TradeAtTheMarket() {
  GameState& game = gameState;
  for (int d = 0; d < kDrugCount; ++d) {
    if (game.drugsHeld[d].quantity > 0 && game.prices[d] > game.drugsHeld[d].averagePrice) SellDrug(d);
  }
  int best = -1;
  for (int d = 0; d < kDrugCount; ++d) {
    if (game.prices[d] <= 0 || game.prices[d] > game.cash) continue;
    const auto ratio = [&](int i) { return static_cast<double>(game.prices[i]) / game.drugs[i].minPrice; };
    if (ratio(d) < 1.0 && (best < 0 || ratio(d) < ratio(best))) best = d;
  }
  if (best >= 0 && game.coatUsed < game.coatCapacity) BuyDrug(best);
}

class WholeGame : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    screens.WhenUnscripted([this](const std::wstring& request) { PlainPlayer(screens, request); });
  }
  // The market, then the loan shark in the Bronx or the doctor in Queens,
  // checked after each.
  void SpendTheDay() {
    screens.WhileOpen(TradeAtTheMarket);
    OpenDrugMarket();
    if (runFlags.noGameInProgress != 0) return;
    ASSERT_TRUE(StepIsSound(gameState));
    if (gameState.location == kFinanceDistrict) {
      screens.WhileOpen([] { Repay(); });
      OpenFinance();
      ASSERT_TRUE(StepIsSound(gameState));
    }
    if (gameState.location == kHospitalDistrict && gameState.health < 100) {
      VisitHospital();
      ASSERT_TRUE(StepIsSound(gameState));
    }
  }
  TempProgramFolder folder;
};

TEST_F(WholeGame, ThirtyDaysToAPlaceInTheTableAndOnToTheNextGame) {
  crt::srand(7);  // a game that meets offers, chases, a gunfight and the doctor
  const std::uint64_t drawsBefore = crt::RandDrawCount();
  screens.Destination(kFinanceDistrict);
  BeginNewGame();
  ASSERT_EQ(runFlags.noGameInProgress, 0);
  ASSERT_TRUE(StepIsSound(gameState));

  int trips = 0;
  while (gameState.day < gameState.lastDay) {
    ASSERT_NO_FATAL_FAILURE(SpendTheDay());
    ASSERT_EQ(runFlags.noGameInProgress, 0) << "the player died on day " << gameState.day;
    const std::int32_t dayBefore = gameState.day;
    const std::size_t warnings = CountOf(screens.Log(), L"tell main: You have only one day left!");
    screens.Destination((gameState.location + 3) % kLocationCount);
    Jet();
    ++trips;
    ASSERT_EQ(runFlags.noGameInProgress, 0) << "the player died on the trip to day " << gameState.day;
    ASSERT_TRUE(StepIsSound(gameState)) << "after trip " << trips;
    ASSERT_GT(gameState.day, dayBefore);
    ASSERT_LE(gameState.day, gameState.lastDay) << "a living player's trip ends by the last day";
    const bool warned = CountOf(screens.Log(), L"tell main: You have only one day left!") > warnings;
    EXPECT_EQ(warned, gameState.day == gameState.lastDay - 1) << "day " << gameState.day;
  }
  EXPECT_EQ(trips, 29) << "no jail stay with this seed: one trip a day";
  EXPECT_EQ(screens.Log().back(), L"menu bar 116");
  EXPECT_EQ(CountOf(screens.Log(), L"menu bar 116"), 1u);
  EXPECT_EQ(CountOf(screens.Log(), L"tell main: You have only one day left!"), 1u);

  const std::int32_t worth = gameState.netWorth;
  ASSERT_GE(worth, 0) << "this seed's game ends in the black";
  screens.Name(L"Trader").Cancel();  // no next game for now
  Jet();                             // the action key on the last day ends the game
  const Lines& log = screens.Log();
  const Lines ending(log.end() - 5, log.end());
  EXPECT_EQ(ending, (Lines{L"sound clap.wav", L"name 'Number 1' 'Please enter your name' -> 'Trader'",
                           L"high scores", L"destination from -1 -> cancel", L"menu bar 101"}));
  EXPECT_EQ(folder.Read("Trafikon.dat"), "Trader," + std::to_string(worth) + ",Yes\n");
  EXPECT_EQ(runFlags.noGameInProgress, 1);
  EXPECT_EQ(gameState.location, -1);
  // A replay of this seed: a rule that draws one value more or less, or
  // reads a draw differently, changes these.
  EXPECT_EQ(crt::RandDrawCount() - drawsBefore, 970u);
  EXPECT_EQ(worth, 457461);
  EXPECT_EQ(CountOf(log, L"fight over"), 5u);
  EXPECT_EQ(CountOf(log, L"sound hospital.wav"), 1u);

  // The next game starts from the beginning and the table keeps the result.
  screens.Destination(4);
  BeginNewGame();
  EXPECT_EQ(runFlags.noGameInProgress, 0);
  EXPECT_EQ(gameState.day, 1);
  EXPECT_EQ(gameState.debt, 5500);
  EXPECT_STREQ(HighScoreTable[0].name, L"Trader");
  EXPECT_TRUE(StepIsSound(gameState));
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(WholeGame, ADeathInAChaseEndsTheGameAndTheNextOneBegins) {
  constexpr std::int32_t kBrooklyn = 5;
  constexpr std::int32_t kManhattan = 3;
  std::vector<int> draws = NoArrivalEvent() + QuietMarket(gameState, kBrooklyn) + NoArrivalEvent() +
                           QuietMarket(gameState, kManhattan);
  // The next trip: a chase by four cops, and every run ends in a volley of
  // 16 until the seventh kills.
  draws = draws + Draws({{0, 100, 76}, {0, 100, 50}, {1, 5, 4}});
  for (int volley = 0; volley < 7; ++volley) {
    draws = draws + Draws({{0, 100, 99}, {0, 100, 0}, {0, 5, 4}, {0, 5, 4}, {0, 5, 4}, {0, 5, 4}});
  }
  draws = draws + NoArrivalEvent() + QuietMarket(gameState, kFinanceDistrict);
  crt::ScriptedRand script(draws);

  screens.Destination(kBrooklyn);
  BeginNewGame();
  ASSERT_TRUE(StepIsSound(gameState));
  screens.Destination(kManhattan);
  Jet();
  ASSERT_TRUE(StepIsSound(gameState));
  const std::vector<std::int32_t> manhattanPrices(std::begin(gameState.prices), std::end(gameState.prices));

  screens.Destination(kBrooklyn);
  for (int run = 0; run < 7; ++run) screens.Run();
  screens.Destination(kFinanceDistrict);  // the next game
  const std::size_t before = screens.Log().size();
  Jet();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.UnusedAnswers(), 0u);

  const Lines log(screens.Log().begin() + static_cast<std::ptrdiff_t>(before), screens.Log().end());
  ASSERT_EQ(log.size(), 2u + 7 * 2 + 1 + 4);
  EXPECT_EQ(log[0], L"destination from 3 -> 5");
  EXPECT_EQ(log[1], L"fight 4");
  EXPECT_EQ(log[13], L"tell screen: You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 16!\n");
  EXPECT_EQ(log[14], L"choice run");
  EXPECT_EQ(log[15], L"tell screen: You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 16!\n"
                     L"They wasted you, man!  What a drag!");
  EXPECT_EQ(Lines(log.end() - 5, log.end()),
            (Lines{L"fight over", L"tell main: You didn't place this time", L"high scores",
                   L"destination from -1 -> 0", L"menu bar 101"}));
  EXPECT_FALSE(folder.Has("Trafikon.dat")) << "nothing placed, nothing written";

  // The next game is under way in the Bronx from the starting position.
  EXPECT_EQ(runFlags.noGameInProgress, 0);
  EXPECT_EQ(gameState.location, kFinanceDistrict);
  EXPECT_EQ(gameState.health, 100);
  EXPECT_EQ(gameState.day, 1);
  EXPECT_TRUE(StepIsSound(gameState));
  EXPECT_NE(std::vector<std::int32_t>(std::begin(gameState.prices), std::end(gameState.prices)), manhattanPrices);
}

}  // namespace
