// A freshly built record: starting values, tables and invariants.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/game_state.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// Checks the values a default-built GameState starts with, the rules its tables must keep, and the
// limits of the net worth calculation. Each test builds its own local record, so the shared
// gameState plays no part and the tests can run in any order.
TEST(GameState, FreshRecordHoldsTheStartingPosition) {
  const GameState game;
  EXPECT_TRUE(RecordIsConsistent(game));
  EXPECT_EQ(game.cash, 2000);
  EXPECT_EQ(game.bank, 0);
  EXPECT_EQ(game.debt, 5500);
  // Derived from the fields above: 2000 + 0 - 5500.
  EXPECT_EQ(game.netWorth, -3500);
  EXPECT_EQ(game.coatUsed, 0);
  EXPECT_EQ(game.coatCapacity, 100);
  EXPECT_EQ(game.health, 100);
  EXPECT_EQ(game.day, 1);
  EXPECT_EQ(game.lastDay, 30);
  // District numbers start at 0, so -1 stands for being nowhere yet.
  EXPECT_EQ(game.location, -1);
  EXPECT_EQ(game.loanAvailable, 1);
  EXPECT_EQ(game.gunPurchaseAvailable, 1);
  EXPECT_STREQ(game.playerName, L"");
  for (int d = 0; d < kDrugCount; ++d) {
    EXPECT_EQ(game.prices[d], 0);
    EXPECT_EQ(game.drugsHeld[d].quantity, 0);
  }
}

// The two arrays are matched by position and the loop runs to a literal 12, so a new constant has
// to go into both lists and into the bound.
TEST(GameState, TuningConstantsInFieldOrder) {
  const GameState game;
  const std::int32_t got[] = {game.escapeChance,    game.deputyEscapePenalty, game.copHitChance,
                              game.deputyHitBonus,  game.copDamage,           game.copEvasion,
                              game.dropChaseChance, game.cheapDivisor,        game.expensiveMultiplier,
                              game.coatPriceMin,    game.coatPriceMax,        game.lawyerChance};
  const std::int32_t want[] = {70, 2, 65, 2, 5, 2, 30, 4, 4, 200, 300, 10};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << "constant " << i;
}

// A drug may have a cheap event or an expensive one, never both, and has a cheap message exactly
// when it has the cheap event. With twelve drugs, four expensive and four with neither leave four
// cheap ones.
TEST(GameState, DrugTableEventFlagsAndMessagesAgree) {
  const GameState game;
  int expensive = 0, neither = 0;
  for (const auto& drug : game.drugs) {
    EXPECT_FALSE(drug.cheapEvent && drug.expensiveEvent) << drug.name;
    EXPECT_EQ(drug.cheapEvent != 0, std::wstring(drug.cheapMessage).size() > 0) << drug.name;
    EXPECT_GT(drug.minPrice, 0) << drug.name;
    EXPECT_LT(drug.minPrice, drug.maxPrice) << drug.name;
    expensive += drug.expensiveEvent;
    neither += !drug.cheapEvent && !drug.expensiveEvent;
  }
  EXPECT_EQ(expensive, 4);
  EXPECT_EQ(neither, 4);
  EXPECT_STREQ(game.drugs[11].cheapMessage,
               L"Columbian freighter dusted the Coast Guard!  Pot prices have bottomed out!");
}

// Each district must satisfy 4 <= minDrugs < maxDrugs <= 12, where 12 is also the number of drugs
// in the table. The names checked at the end tie the district constants to their table rows, so
// reordering the rows means updating the constants.
TEST(GameState, DistrictBoundsLetThePriceLoopEnd) {
  const GameState game;
  for (const auto& place : game.locations) {
    EXPECT_LE(4, place.minDrugs) << place.name;
    EXPECT_LT(place.minDrugs, place.maxDrugs) << place.name;
    EXPECT_LE(place.maxDrugs, 12) << place.name;
  }
  EXPECT_STREQ(game.locations[kFinanceDistrict].name, L"Bronx");
  EXPECT_STREQ(game.locations[kGunShopDistrict].name, L"Ghetto");
  EXPECT_STREQ(game.locations[kHospitalDistrict].name, L"Queens");
}

// A set drops duplicates, so its size reaches the table length only if no name repeats.
TEST(GameState, NamesWithinEachTableAreDistinctAndGunsTakeFourUnits) {
  const GameState game;
  std::set<std::wstring> drugNames, gunNames, placeNames;
  for (const auto& d : game.drugs) drugNames.insert(d.name);
  for (const auto& g : game.guns) {
    gunNames.insert(g.name);
    EXPECT_EQ(g.space, 4) << g.name;
  }
  for (const auto& l : game.locations) placeNames.insert(l.name);
  EXPECT_EQ(drugNames.size(), 12u);
  EXPECT_EQ(gunNames.size(), 4u);
  EXPECT_EQ(placeNames.size(), 8u);
}

// Two balances of INT32_MAX do not fit in 32 bits, so the result is held at INT32_MAX instead of
// wrapping to -2. The lower case fits exactly: 0 - INT32_MAX is one above the smallest value.
TEST(GameState, NetWorthSaturatesInsteadOfOverflowing) {
  GameState game;
  game.cash = INT32_MAX;
  game.bank = INT32_MAX;
  game.debt = 0;
  game.RecomputeNetWorth();
  EXPECT_EQ(game.netWorth, INT32_MAX);
  game.cash = 0;
  game.bank = 0;
  game.debt = INT32_MAX;
  game.RecomputeNetWorth();
  EXPECT_EQ(game.netWorth, -INT32_MAX);
}

}  // namespace
