// The day's market: draw order, special drugs, news order, and the log.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/runtime/rand.h"
#include "rules/message_log.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

class Prices : public RulesTest {};

TEST_F(Prices, NoSpecialWhenTheFirstCountDrawIsSeventyOrMore) {
  gameState.location = 0;  // Bronx: 7 .. 11 drugs
  AppendToLog(L"before");
  crt::ScriptedRand script(Draws({
      {0, 100, 70}, {0, 100, 0}, {0, 100, 0},  // all three count draws, the first too high
      {7, 12, 7},                              // seven drugs on sale
      {0, 12, 0}, {1000, 4400, 1000},          // Acid at its lowest
      {0, 12, 0},                              // Acid again: drawn anew, no price drawn
      {0, 12, 1}, {15000, 29000, 28999},       // Cocaine at its highest
      {0, 12, 2}, {480, 1280, 500},
      {0, 12, 3}, {5500, 13000, 6000},
      {0, 12, 4}, {11, 60, 11},
      {0, 12, 5}, {1500, 4400, 2000},
      {0, 12, 6}, {540, 1250, 540},
  }));
  gameState.GeneratePrices();
  EXPECT_EQ(script.Remaining(), 0u);
  const std::int32_t want[kDrugCount] = {1000, 28999, 500, 6000, 11, 2000, 540, 0, 0, 0, 0, 0};
  for (int d = 0; d < kDrugCount; ++d) EXPECT_EQ(gameState.prices[d], want[d]) << gameState.drugs[d].name;
  EXPECT_STREQ(MessageLog, L"before") << "a day without a special drug leaves the log alone";
}

TEST_F(Prices, SpecialDrugsAreMadeOnceAndNewsFollowsDrugOrder) {
  gameState.location = 3;  // Manhattan
  crt::ScriptedRand script(Draws({
      {0, 100, 0}, {0, 100, 39}, {0, 100, 5},  // two specials (the third draw is not below 5)
      {0, 12, 1}, {1, 3, 1}, {15000, 29000, 20000},  // Cocaine, expensive: wording mark before the price
      {0, 12, 1},                                    // Cocaine again: already special
      {0, 12, 5},                                    // Xanax has no event
      {0, 12, 0}, {1000, 4400, 1003},                // Acid, cheap: only its price
      {4, 10, 4},                                    // four on sale, two of them already
      {0, 12, 0},                                    // Acid is on sale already
      {0, 12, 2}, {480, 1280, 480},
      {0, 12, 3}, {5500, 13000, 12999},
  }));
  gameState.GeneratePrices();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(gameState.prices[1], 80000);
  EXPECT_EQ(gameState.prices[0], 250) << "1003 / 4, remainder dropped";
  EXPECT_EQ(gameState.prices[2], 480);
  EXPECT_EQ(gameState.prices[3], 12999);
  EXPECT_STREQ(MessageLog,
               L"The market is flooded with cheap home-made acid!\r\n"
               L"Cops made a big Cocaine bust! Prices are outrageous!\r\n");
}

TEST_F(Prices, ThreeSpecialsGiveThreeLinesInDrugOrder) {
  gameState.location = 2;  // Central Park
  crt::ScriptedRand script(Draws({
      {0, 100, 69}, {0, 100, 0}, {0, 100, 4},
      {0, 12, 11}, {315, 890, 400},                // Pot, cheap
      {0, 12, 6}, {1, 3, 2}, {540, 1250, 600},     // Special K, second wording
      {0, 12, 4}, {11, 60, 11},                    // Ecstasy as low as it goes
      {6, 12, 6},
      {0, 12, 0}, {1000, 4400, 2000},
      {0, 12, 1}, {15000, 29000, 16000},
      {0, 12, 2}, {480, 1280, 900},
  }));
  gameState.GeneratePrices();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(gameState.prices[4], 2);
  EXPECT_EQ(gameState.prices[6], 2400);
  EXPECT_EQ(gameState.prices[11], 100);
  EXPECT_STREQ(MessageLog,
               L"Rival drug dealers raided a pharmacy and are selling cheap ecstasy!\r\n"
               L"Addicts are buying Special K at ridiculous prices!\r\n"
               L"Columbian freighter dusted the Coast Guard!  Pot prices have bottomed out!\r\n");
}

TEST_F(Prices, DrugsOnSaleStayWithinTheDistrictsRange) {
  struct Range {
    std::int32_t district, least, most;
  };
  for (const Range range : {Range{3, 4, 9}, Range{1, 8, 11}}) {
    int seenLeast = 99, seenMost = 0;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
      crt::srand(seed);
      gameState.location = range.district;
      ClearLog();
      gameState.GeneratePrices();
      int onSale = 0;
      for (int d = 0; d < kDrugCount; ++d) {
        if (gameState.prices[d] == 0) continue;
        ++onSale;
        const auto& drug = gameState.drugs[d];
        const bool ordinary = gameState.prices[d] >= drug.minPrice && gameState.prices[d] < drug.maxPrice;
        const bool cheap = drug.cheapEvent && gameState.prices[d] <= (drug.maxPrice - 1) / 4;
        const bool dear = drug.expensiveEvent && gameState.prices[d] >= drug.minPrice * 4;
        ASSERT_TRUE(ordinary || cheap || dear) << drug.name << " at " << gameState.prices[d];
      }
      seenLeast = std::min(seenLeast, onSale);
      seenMost = std::max(seenMost, onSale);
    }
    EXPECT_EQ(seenLeast, range.least) << gameState.locations[range.district].name;
    EXPECT_EQ(seenMost, range.most) << gameState.locations[range.district].name;
  }
}

TEST(MessageLog, AppendCutsShortAndNeverWritesPastTheBuffer) {
  ClearLog();
  const std::wstring nearlyFull(290, L'x');
  AppendToLog(nearlyFull.c_str());
  AppendToLog(L"0123456789ABCDEF");
  EXPECT_EQ(std::wcslen(MessageLog), 299u);
  EXPECT_EQ(std::wstring(MessageLog).substr(290), L"012345678");
  AppendToLog(L"more");
  EXPECT_EQ(std::wcslen(MessageLog), 299u);
  ClearLog();
  EXPECT_STREQ(MessageLog, L"");
}

}  // namespace
