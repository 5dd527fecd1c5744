// A new game and a day's trip: the starting position, interest, the day.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "rules/screen_requests.h"
#include "tests/support/arrival_draws.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// Each test scripts the generator's values in the order the rules draw them, acts on the global
// gameState, then checks the record and that no scripted value is left over, so a rule that draws
// more, fewer or in another order shows up. A trip draws its arrival event first and its market
// after that. Fight choices are queued on screens before the call, because the fight takes place
// inside TravelTo or StartNewGame.
constexpr std::int32_t kManhattan = 3;
constexpr std::int32_t kBrooklyn = 5;

// The left list is taken by value, so both operands stay unchanged. The order of the operands is
// the order in which the rules will draw.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Travel : public RulesTest {
 protected:
  // Copying the array into a vector lets one EXPECT_EQ compare all prices and print them when they
  // differ.
  std::vector<std::int32_t> Prices() const { return {std::begin(gameState.prices), std::end(gameState.prices)}; }
  // A quiet trip: no event and a market without news.
  void QuietTrip(std::int32_t district) {
    // The script has to exist before TravelTo draws its first value, and the arrival values must
    // stand before those of the market.
    crt::ScriptedRand script(NoArrivalEvent() + QuietMarket(gameState, district));
    gameState.TravelTo(district);
    EXPECT_EQ(script.Remaining(), 0u);
  }
};

// The first pass starts from a played game, the second from the game just begun, and both must end
// alike. Location, last day and player name are the choices that survive.
TEST_F(Travel, NewGameStartsFromTheSamePositionEveryTime) {
  gameState.location = kBrooklyn;
  gameState.lastDay = 30;
  std::wcscpy(gameState.playerName, L"Kestrin");
  // A played game: goods, money and a later day.
  gameState.drugsHeld[4] = Holding{20, 10};
  gameState.gunsHeld[1] = Holding{350, 1};
  gameState.gunCount = 1;
  gameState.coatCapacity = 140;
  gameState.coatUsed = 14;
  gameState.cash = 90'000;
  gameState.bank = 1'000;
  gameState.debt = 0;
  gameState.RecomputeNetWorth();
  gameState.health = 40;
  gameState.day = 17;
  gameState.loanAvailable = 0;
  gameState.gunPurchaseAvailable = 0;
  gameState.prices[9] = 700;

  for (int game = 0; game < 2; ++game) {
    // The script is built anew in each pass, as the previous one has been used up.
    crt::ScriptedRand script(NoArrivalEvent() + QuietMarket(gameState, kBrooklyn));
    gameState.StartNewGame();
    EXPECT_EQ(script.Remaining(), 0u);
    for (const Holding& held : gameState.drugsHeld) EXPECT_EQ(held.quantity + held.averagePrice, 0);
    for (const Holding& held : gameState.gunsHeld) EXPECT_EQ(held.quantity + held.averagePrice, 0);
    EXPECT_EQ(gameState.gunCount, 0);
    EXPECT_EQ(gameState.cash, 2000);
    EXPECT_EQ(gameState.bank, 0);
    // No interest is charged on the first day: the debt is 5500, not 6050. The net worth below is
    // 2000 + 0 - 5500 = -3500.
    EXPECT_EQ(gameState.debt, 5500);
    EXPECT_EQ(gameState.netWorth, -3500);
    EXPECT_EQ(gameState.coatCapacity, 100);
    EXPECT_EQ(gameState.coatUsed, 0);
    EXPECT_EQ(gameState.health, 100);
    EXPECT_EQ(gameState.day, 1);
    EXPECT_EQ(gameState.loanAvailable, 1);
    EXPECT_EQ(gameState.gunPurchaseAvailable, 1);
    EXPECT_EQ(Prices(), QuietMarketPrices(gameState, kBrooklyn));
    EXPECT_EQ(gameState.location, kBrooklyn);
    EXPECT_EQ(gameState.lastDay, 30);
    EXPECT_STREQ(gameState.playerName, L"Kestrin");
  }
}

// Six volleys of 16 take 96 of the 100 health and leave 4. The seventh would go below zero, yet
// health must stop at 0. Unlike a death on a later trip, this one is still followed by the
// market's draws.
TEST_F(Travel, AKillOnTheFirstDayStillSetsItsPrices) {
  gameState.location = kManhattan;
  // A chase by four cops who never miss and hit for 16 each time: seven volleys.
  std::vector<int> values = Draws({{0, 100, 76}, {0, 100, 50}, {1, 5, 4}});
  for (int volley = 0; volley < 7; ++volley) {
    // One answer is queued for each volley, since every failed run leads back to the choice.
    screens.Run();
    values = values + Draws({{0, 100, 64}, {0, 100, 0}, {0, 5, 4}, {0, 5, 4}, {0, 5, 4}, {0, 5, 4}});
  }
  crt::ScriptedRand script(values + QuietMarket(gameState, kManhattan));
  gameState.StartNewGame();
  EXPECT_EQ(gameState.health, 0);
  EXPECT_EQ(screens.Log().back(), L"fight over");
  EXPECT_EQ(Prices(), QuietMarketPrices(gameState, kManhattan));
  EXPECT_EQ(script.Remaining(), 0u);
}

// Both offers are used up beforehand, so the 1s further down can come from nothing but the trip.
TEST_F(Travel, TripAdvancesTheDayAndRenewsTheDaysOffers) {
  gameState.location = kBrooklyn;
  gameState.day = 4;
  gameState.loanAvailable = 0;
  gameState.gunPurchaseAvailable = 0;
  QuietTrip(kManhattan);
  EXPECT_EQ(gameState.location, kManhattan);
  EXPECT_EQ(gameState.day, 5);
  EXPECT_EQ(gameState.loanAvailable, 1);
  EXPECT_EQ(gameState.gunPurchaseAvailable, 1);
  EXPECT_EQ(Prices(), QuietMarketPrices(gameState, kManhattan));
  QuietTrip(kManhattan);  // staying put is a trip like any other
  EXPECT_EQ(gameState.day, 6);
}

TEST_F(Travel, InterestIsTruncatedAndStaysInRange) {
  struct Case {
    std::int32_t debt, bank;
    int trips;
    std::int32_t debtAfter, bankAfter;
  };
  const Case cases[] = {
      {5500, 1000, 1, 6050, 1050},
      {5500, 1000, 2, 6655, 1102},
      {9, 19, 3, 9, 19},
      {10, 20, 1, 11, 21},
      {1'952'257'861, 2'045'222'521, 1, INT_MAX, INT_MAX},
      {1'952'257'862, 2'045'222'522, 1, INT_MAX, INT_MAX},
      {INT_MAX, INT_MAX, 2, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    gameState.debt = c.debt;
    gameState.bank = c.bank;
    // The net worth is derived from the money fields, so it must be renewed after they are set by
    // hand.
    gameState.RecomputeNetWorth();
    for (int trip = 0; trip < c.trips; ++trip) QuietTrip(kManhattan);
    EXPECT_EQ(gameState.debt, c.debtAfter) << c.debt << " after " << c.trips;
    EXPECT_EQ(gameState.bank, c.bankAfter) << c.bank << " after " << c.trips;
    ASSERT_TRUE(RecordIsConsistent(gameState));
  }
}

TEST_F(Travel, ArrivalSeesTheMoneyAfterInterest) {
  // 3,000,000 in the bank becomes 3,150,000, which draws under the bound of
  // 130: 76 is an event there (a street encounter where nothing happens),
  // while the same generator value under 115 would be none.
  gameState.cash = 0;
  gameState.debt = 0;
  gameState.bank = 3'000'000;
  gameState.RecomputeNetWorth();
  crt::ScriptedRand script(Draws({{0, 130, 76}, {0, 100, 40}, {0, 100, 62}}) + QuietMarket(gameState, kManhattan));
  gameState.TravelTo(kManhattan);
  EXPECT_EQ(gameState.netWorth, 3'150'000);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(Travel, JailOnTheWayIsClampedToTheLastDay) {
  // The trip itself already turns day 29 into 30, so a single day in jail is as much too long as
  // three.
  for (const std::int32_t days : {1, 3}) {
    // The bounds -506 and -1012 in the script equal -4050 / 8 and -4050 / 4 cut toward zero, so
    // they change with the starting money or the interest rate.
    ResetProcessState();
    gameState.location = kBrooklyn;
    gameState.day = 29;
    // The player stays and is searched, so there must be drugs to find. coatUsed counts the same 5
    // units.
    gameState.drugsHeld[0].quantity = 5;
    gameState.coatUsed = 5;
    // Interest makes the net worth 2000 - 6050 = -4050: a fine of 5000.
    crt::ScriptedRand script(Draws({{0, 100, 76}, {0, 100, 50}, {1, 5, 1},
                                    {0, 100, 10}, {-506, -1012, -506}, {1, 4, days}}) +
                             QuietMarket(gameState, kManhattan));
    screens.Stay();
    gameState.TravelTo(kManhattan);
    EXPECT_EQ(gameState.day, 30) << days << " days in jail";
    EXPECT_EQ(Prices(), QuietMarketPrices(gameState, kManhattan));
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// The script ends with the fatal shot and holds no market values: TravelTo has to stop before it
// prices the new district, though the day has already moved on to 13.
TEST_F(Travel, AKillOnTheWayKeepsTheOldPrices) {
  gameState.location = kBrooklyn;
  gameState.day = 12;
  gameState.health = 1;
  gameState.prices[7] = 1234;
  crt::ScriptedRand script(Draws({{0, 100, 76}, {0, 100, 99}, {1, 5, 1}, {0, 100, 70}, {0, 100, 0}, {0, 5, 0}}));
  screens.Run();
  gameState.TravelTo(kManhattan);
  EXPECT_EQ(gameState.health, 0);
  EXPECT_EQ(gameState.day, 13);
  // The price of 1234 is a marker. The zeros around it rely on the fixture starting with an empty
  // price list.
  std::vector<std::int32_t> old(kDrugCount, 0);
  old[7] = 1234;
  EXPECT_EQ(Prices(), old);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
