// The drug market's and gun shop's trades: offers, refusals, texts, money and
// coat, and the chase after a drop.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "rules/screen_requests.h"
#include "rules/trading.h"
#include "tests/support/draws.h"
#include "tests/support/record_snapshot.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

using Lines = std::vector<std::wstring>;

// Positions in the drug and gun tables. An index of 0 means Acid or the Baretta depending on which
// function receives it.
constexpr int kAcid = 0;
constexpr int kCocaine = 1;
constexpr int kBaretta = 0;
constexpr int kRuger = 2;
constexpr std::int32_t kMaxMoney = std::numeric_limits<std::int32_t>::max();

// The tests start with 2000 in cash and room for 100 in the coat unless they change it. Most
// trades run against the empty script; tests of drops that reach the chase draw put their own
// script in place.
class Trading : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    gameState.location = 2;
  }
  // Replaces the holding but adds to the coat use, so calling it twice for the same drug would
  // count the first units twice.
  void Carry(int drug, std::int32_t quantity, std::int32_t averagePrice) {
    gameState.drugsHeld[drug] = {averagePrice, quantity};
    gameState.coatUsed += quantity;
  }
  // Follows the same rule as Carry: the holding is replaced while gun count and coat use are added
  // to, so it suits one call per gun type.
  void CarryGuns(int gun, std::int32_t quantity, std::int32_t averagePrice) {
    gameState.gunsHeld[gun] = {averagePrice, quantity};
    gameState.gunCount += quantity;
    gameState.coatUsed += quantity * gameState.guns[gun].space;
  }
  void SetCash(std::int32_t cash) {
    gameState.cash = cash;
    gameState.RecomputeNetWorth();
  }
  crt::ScriptedRand noDraws{{}};  // a trade that draws unasked fails its test
};

// The offer is the smaller of cash divided by price, rounded down, and the free room. 2000 / 250
// gives 8 and 1999 / 250 gives 7, but with 97 units carried there is room for just 3.
TEST_F(Trading, BuyOffersWhatBothCashAndRoomAllow) {
  struct Case {
    std::int32_t cash, price, used;
    const wchar_t* dialog;
  };
  const Case cases[] = {
      {2000, 250, 0, L"amount 'Buy Drugs' 'You can afford 8.\r\nYou have enough room for 100.' "
                     L"'How many do you want to buy?' max=8 -> cancel"},
      {1999, 250, 0, L"amount 'Buy Drugs' 'You can afford 7.\r\nYou have enough room for 100.' "
                     L"'How many do you want to buy?' max=7 -> cancel"},
      // The first number is what can be bought, not what the cash alone affords.
      {2000, 250, 97, L"amount 'Buy Drugs' 'You can afford 3.\r\nYou have enough room for 3.' "
                      L"'How many do you want to buy?' max=3 -> cancel"},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    // A new set of screens per case hides the fixture's own, so the log starts empty and can be
    // compared whole.
    FakeScreens screens;
    SetCash(c.cash);
    gameState.prices[kAcid] = c.price;
    if (c.used > 0) Carry(kCocaine, c.used, 1);
    const std::string before = PlayerFields(gameState);
    screens.Cancel();
    BuyDrug(kAcid);
    EXPECT_EQ(screens.Log(), Lines{c.dialog});
    EXPECT_EQ(PlayerFields(gameState), before) << "a cancelled purchase changes nothing";
    EXPECT_STREQ(DialogTexts.title, L"Buy Drugs");
  }
}

// Cash of 249 against a price of 250 is refused before room is looked at, even with a full coat.
// No answer is scripted, since a refusal must come before any dialog opens.
TEST_F(Trading, BuyRefusalsTellWhyAffordabilityFirst) {
  struct Case {
    std::int32_t cash, used;
    const wchar_t* told;
  };
  const Case cases[] = {
      {249, 0, L"tell screen: You can not afford Acid!"},
      {249, 100, L"tell screen: You can not afford Acid!"},  // neither money nor room
      {2000, 100, L"tell screen: You have no more room in your coat!"},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    SetCash(c.cash);
    gameState.prices[kAcid] = 250;
    if (c.used > 0) Carry(kCocaine, c.used, 1);
    const std::string before = PlayerFields(gameState);
    BuyDrug(kAcid);
    EXPECT_EQ(screens.Log(), Lines{c.told});
    EXPECT_EQ(PlayerFields(gameState), before);
    EXPECT_TRUE(RecordIsConsistent(gameState));
  }
}

// The new average weighs both lots by their units, and the coat use grows by the 5 units bought.
TEST_F(Trading, BuyingAddsToTheHoldingAtTheAveragePrice) {
  Carry(kAcid, 10, 100);
  gameState.prices[kAcid] = 200;
  screens.Accept(5);
  BuyDrug(kAcid);
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 15);
  EXPECT_EQ(gameState.drugsHeld[kAcid].averagePrice, 133) << "(1000 + 1000) / 15, remainder dropped";
  EXPECT_EQ(gameState.cash, 1000);
  EXPECT_EQ(gameState.coatUsed, 15);
  EXPECT_EQ(screens.Log().back(), L"refresh drugs 0 1");
}

TEST_F(Trading, AveragesOfBigHoldingsAreFormedWide) {
  // Capacity is one above the units carried, and the cash equals the price, so exactly one more
  // unit can be bought.
  gameState.coatCapacity = 40001;
  Carry(kCocaine, 40000, 116000);  // 40000 x 116000 leaves the 32-bit range
  gameState.prices[kCocaine] = 116000;
  SetCash(116000);
  screens.Accept(1);
  BuyDrug(kCocaine);
  // Old and new units cost the same, so the average must come out unchanged. A product cut to 32
  // bits would show here.
  EXPECT_EQ(gameState.drugsHeld[kCocaine].averagePrice, 116000);
  EXPECT_EQ(gameState.drugsHeld[kCocaine].quantity, 40001);
  EXPECT_EQ(gameState.cash, 0);
}

// An accepted 0 is a completed trade, not a refusal, so the screen is refreshed although the
// record stays the same.
TEST_F(Trading, BuyingNothingChangesNothingButRefreshes) {
  gameState.prices[kAcid] = 200;
  const std::string before = PlayerFields(gameState);
  screens.Accept(0);
  BuyDrug(kAcid);
  EXPECT_EQ(PlayerFields(gameState), before) << "no average is formed for 0 units";
  EXPECT_EQ(screens.Log().back(), L"refresh drugs 0 1");
}

// The selling dialog lets 25 through, so SellDrug itself cuts it to the 10 held and pays 10 x 300.
// The emptied holding also loses its average price.
TEST_F(Trading, SellingNeverSellsMoreThanHeld) {
  Carry(kAcid, 10, 100);
  gameState.prices[kAcid] = 300;
  screens.Accept(25);
  SellDrug(kAcid);
  EXPECT_EQ(screens.Log(), (Lines{L"sell 'You are carrying 10' max=10 paid=100 price=300 -> 25", L"refresh drugs 0 1"}));
  EXPECT_EQ(gameState.cash, 2000 + 3000);
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 0);
  EXPECT_EQ(gameState.drugsHeld[kAcid].averagePrice, 0);
  EXPECT_EQ(gameState.coatUsed, 0);
}

// No price is set here, so the drug stands at 0. The sale still goes through: 4 units leave the
// coat and the cash stays at 2000.
TEST_F(Trading, SellingADrugNotOnSaleGivesNothingForIt) {
  Carry(kAcid, 10, 100);
  screens.Accept(4);
  SellDrug(kAcid);
  EXPECT_EQ(gameState.cash, 2000);
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 6);
  EXPECT_EQ(gameState.drugsHeld[kAcid].averagePrice, 100) << "the units left keep their average";
  EXPECT_EQ(gameState.coatUsed, 6);
}

// 40000 units at 115,996 come to about 4.6 billion, more than 32 bits hold even before the
// existing cash is added. The cash stops at the maximum, and the units are gone all the same.
TEST_F(Trading, AHugeSaleStopsAtTheLargestCash) {
  gameState.coatCapacity = 40000;
  Carry(kCocaine, 40000, 1);
  gameState.prices[kCocaine] = 28999 * 4;  // the dearest a price can be
  SetCash(kMaxMoney - 10);
  screens.Accept(40000);
  SellDrug(kCocaine);
  EXPECT_EQ(gameState.cash, kMaxMoney);
  EXPECT_EQ(gameState.coatUsed, 0);
}

// Dropping 0 units counts as a drop that went through, unlike a cancel or a negative amount.
TEST_F(Trading, DroppingNothingStillPlaysTheSoundAndDrawsForAChase) {
  Carry(kAcid, 5, 100);
  crt::ScriptedRand script(Draws({{0, 100, 30}}));  // 30 is not below 30: no chase
  screens.Accept(0);
  DropDrug(kAcid);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.Log(), (Lines{L"amount 'Drop Drugs' '\nYou are carrying 5' 'How many do you drop?' max=5 -> 0",
                                  L"sound dump.wav", L"refresh drugs 0 1"}));
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 5);
}

TEST_F(Trading, DroppingTheLastUnitsClearsTheHolding) {
  Carry(kAcid, 5, 100);
  crt::ScriptedRand script(Draws({{0, 100, 99}}));
  screens.Accept(5);
  DropDrug(kAcid);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 0);
  EXPECT_EQ(gameState.drugsHeld[kAcid].averagePrice, 0);
  EXPECT_EQ(gameState.cash, 2000) << "no money changes hands";
}

// A chase draw of 29 is below 30, so each of these drops brings the police. The market closes if
// the player is dead when the chase ends, and stays open after an escape.
TEST_F(Trading, AChaseAfterADropClosesTheMarketOnlyWhenItKills) {
  struct Case {
    std::int32_t health;
    // Must match the choices the chase will ask for: one when the first run ends it, two when the
    // player survives the volley and has to run again.
    int runs;
    std::vector<Draw> chase;  // after the chase draw
    bool closes;
  };
  const Case cases[] = {
      // One cop; the run fails and the volley hits for 1 (a sum of 0 counts as 1).
      {1, 1, {{1, 5, 1}, {0, 100, 70}, {0, 100, 0}, {0, 5, 0}}, true},
      // The same volley leaves 1 health; the second run gets away.
      {2, 2, {{1, 5, 1}, {0, 100, 70}, {0, 100, 0}, {0, 5, 0}, {0, 100, 69}}, false},
      {1, 1, {{1, 5, 1}, {0, 100, 69}}, false},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    Carry(kAcid, 5, 100);
    gameState.health = c.health;
    std::vector<int> values = Draws({{0, 100, 29}});
    for (const Draw& d : c.chase) values.push_back(ValueFor(d));
    crt::ScriptedRand script(values);
    screens.Accept(5);
    for (int run = 0; run < c.runs; ++run) screens.Run();
    DropDrug(kAcid);
    EXPECT_EQ(script.Remaining(), 0u);
    const Lines& log = screens.Log();
    ASSERT_GE(log.size(), 4u);
    // Three entries come first, the amount dialog, the dump sound and the refresh, so the drop is
    // finished before the chase opens with its one cop.
    EXPECT_EQ(log[3], L"fight 1");
    EXPECT_EQ(log.back() == L"close screen 2", c.closes) << "health " << c.health;
    EXPECT_EQ(gameState.health <= 0, c.closes);
  }
}

// The price of 3000 must be less than the cash, not equal to it, so 3000 is refused and 3001 buys.
// The gun takes 4 of the coat's 100: it fits beside 96 units but not beside 97.
TEST_F(Trading, AGunCostsMoreThanTheCashOrIsRefused) {
  struct Case {
    std::int32_t cash, used;
    const wchar_t* told;  // null: bought
  };
  const Case cases[] = {
      {3000, 0, L"tell screen: You can not afford this gun!"},
      {3001, 0, nullptr},
      {3001, 97, L"tell screen: You do not have enough room!"},
      {3001, 96, nullptr},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    SetCash(c.cash);
    if (c.used > 0) Carry(kAcid, c.used, 1);
    BuyGun(kBaretta);
    if (c.told != nullptr) {
      EXPECT_EQ(screens.Log(), Lines{c.told});
      EXPECT_EQ(gameState.gunCount, 0);
      // A refused purchase must not use up the day's one gun.
      EXPECT_EQ(gameState.gunPurchaseAvailable, 1);
    } else {
      EXPECT_EQ(screens.Log(), Lines{L"refresh guns 0 1"});
      EXPECT_EQ(gameState.cash, 1);
      EXPECT_EQ(gameState.gunsHeld[kBaretta].quantity, 1);
      EXPECT_EQ(gameState.gunsHeld[kBaretta].averagePrice, 3000);
      EXPECT_EQ(gameState.coatUsed, c.used + 4);
      EXPECT_EQ(gameState.gunPurchaseAvailable, 0);
    }
    EXPECT_TRUE(RecordIsConsistent(gameState));
  }
}

// The first purchase averages 300 and 3000 to 1650 and uses up the day. The next two change
// nothing, even for another gun and with 7000 in cash left.
TEST_F(Trading, OnlyOneGunADayAndItAveragesWithAStreetGun) {
  CarryGuns(kBaretta, 1, 300);
  SetCash(10000);
  BuyGun(kBaretta);
  BuyGun(kBaretta);
  BuyGun(kRuger);
  EXPECT_EQ(screens.Log(), Lines{L"refresh guns 0 1"}) << "later purchases that day are silent";
  EXPECT_EQ(gameState.gunsHeld[kBaretta].quantity, 2);
  EXPECT_EQ(gameState.gunsHeld[kBaretta].averagePrice, 1650);
  EXPECT_EQ(gameState.cash, 7000);
}

// The sale pays the list price of 3000 whatever the gun cost, so one obtained for 300 takes the
// cash from 2000 to 5000.
TEST_F(Trading, AStreetGunSellsAtTheFullListPrice) {
  CarryGuns(kBaretta, 1, 300);
  screens.Accept(1);
  SellGun(kBaretta);
  EXPECT_EQ(screens.Log(), (Lines{L"amount 'Sell Guns' '\nYou are carrying 1' 'How many do you sell?' max=1 -> 1",
                                  L"refresh guns 0 1"}));
  EXPECT_EQ(gameState.cash, 5000);
  EXPECT_EQ(gameState.gunsHeld[kBaretta].averagePrice, 0);
  EXPECT_EQ(gameState.gunCount, 0);
  EXPECT_EQ(gameState.coatUsed, 0);
}

// One Ruger of two is dropped, so 4 of the 8 coat spaces come free. The remaining gun keeps its
// average price and the cash does not move.
TEST_F(Trading, DroppingAGunFreesItsSpaceForNothing) {
  CarryGuns(kRuger, 2, 2900);
  screens.Accept(1);
  DropGun(kRuger);
  EXPECT_EQ(screens.Log(), (Lines{L"amount 'Drop Guns' '\nYou are carrying 2 gun(s).' 'How many do you drop?' max=2 -> 1",
                                  L"refresh guns 0 1"}));
  EXPECT_EQ(gameState.coatUsed, 4);
  EXPECT_EQ(gameState.gunsHeld[kRuger].quantity, 1);
  EXPECT_EQ(gameState.gunsHeld[kRuger].averagePrice, 2900);
  EXPECT_EQ(gameState.cash, 2000);
}

// With none held, both calls return before opening a dialog, so no answer needs to be scripted.
TEST_F(Trading, GunSalesAndDropsNeedAGun) {
  SellGun(kBaretta);
  DropGun(kBaretta);
  EXPECT_TRUE(screens.Log().empty());
}

// The amount entry can still yield a negative number; it must never become a
// gain, so it counts as a refusal: no change, no refresh, no sound, no draw.
TEST_F(Trading, ANegativeAmountIsARefusal) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*trade)();
  };
  const Case cases[] = {
      {"buy drug", [] { BuyDrug(kAcid); }},   {"sell drug", [] { SellDrug(kAcid); }},
      {"drop drug", [] { DropDrug(kAcid); }}, {"sell gun", [] { SellGun(kBaretta); }},
      {"drop gun", [] { DropGun(kBaretta); }},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    // Drugs, guns and a price are all set up so that each of the five trades gets as far as its
    // dialog. Otherwise an earlier refusal would hide how the -5 is handled.
    Carry(kAcid, 10, 100);
    CarryGuns(kBaretta, 2, 3000);
    gameState.prices[kAcid] = 100;
    const std::string before = PlayerFields(gameState);
    screens.Accept(-5);
    c.trade();
    EXPECT_EQ(PlayerFields(gameState), before) << c.name;
    // A single entry shows that the dialog was asked and that neither a refresh nor a sound came
    // after it.
    EXPECT_EQ(screens.Log().size(), 1u) << c.name << ": only the dialog";
  }
}

TEST_F(Trading, AnIndexOutsideTheTablesChangesNothing) {
  const std::string before = PlayerFields(gameState);
  for (const std::int32_t index : {-1, 4, 12, 99}) {
    // Index 4 is past the gun table but is a valid drug, so the drug trades are skipped for it
    // while the gun trades must still ignore it.
    if (index >= kDrugCount || index < 0) {
      BuyDrug(index);
      SellDrug(index);
      DropDrug(index);
    }
    BuyGun(index);
    SellGun(index);
    DropGun(index);
  }
  EXPECT_TRUE(screens.Log().empty());
  EXPECT_EQ(PlayerFields(gameState), before);
}

}  // namespace
