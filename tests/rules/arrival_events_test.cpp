// Arrival events: whether one happens, the offers and the street encounters.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "rules/message_log.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// Runs the arrival code of the shared gameState against scripted random draws and checks the
// message log, the requested screens and the player's money and stock. A Draw names the two bounds
// of a request and the result wanted from it; it is turned into the raw value that ScriptedRand
// hands out. A test sets up the record, installs a script, queues replies for dialogs it expects,
// and then makes the call. Remaining() being 0 afterwards shows that the code drew as many values
// as planned, so adding or moving a draw in the rules means changing the scripts here.
constexpr int kAcid = 0, kCocaine = 1, kHashish = 2, kHeroin = 3, kPot = 11;

// Converts draws that were joined with + or stored in a case table; literal lists go straight
// through Draws() instead.
std::vector<int> Values(const std::vector<Draw>& draws) {
  std::vector<int> values;
  for (const Draw& d : draws) values.push_back(ValueFor(d));
  return values;
}

// FindCarriedDrug drawing five drugs that are not carried in that quantity.
std::vector<Draw> FiveMisses() { return {{0, 12, 5}, {0, 12, 6}, {0, 12, 7}, {0, 12, 8}, {0, 12, 9}}; }

// Appends to a by-value copy, so neither operand changes and the result keeps the order of
// drawing. A braced list cannot be an operand of +, which is why the tables spell out
// std::vector<Draw>{...} on either side.
std::vector<Draw> operator+(std::vector<Draw> a, const std::vector<Draw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The record stores totals beside the holdings they come from, so the helpers update both;
// otherwise the RecordIsConsistent checks would trip over the setup itself.
class Arrival : public RulesTest {
 protected:
  // Adds to what is already held, at one unit of coat space per unit of drug. Capacity is not
  // checked.
  void Carry(int drug, std::int32_t units) {
    gameState.drugsHeld[drug].quantity += units;
    gameState.coatUsed += units;
  }
  // Pads the coat with Acid. The quantity has to be worked out before coatUsed is overwritten:
  // with a capacity of 100, 4 used and 3 to stay free, 93 Acid are added and coatUsed becomes 97.
  void FillCoatLeaving(std::int32_t free) {
    gameState.drugsHeld[kAcid].quantity += gameState.coatCapacity - gameState.coatUsed - free;
    gameState.coatUsed = gameState.coatCapacity - free;
  }
  // Leaves bank and debt alone, so on a fresh record the net worth becomes cash - 5500.
  void SetCash(std::int32_t cash) {
    gameState.cash = cash;
    gameState.RecomputeNetWorth();
  }
};

// Pins both sides of each step: the bound is 100 up to a net worth of 1,000,000, 115 up to
// 3,000,000 and 130 beyond. A draw of 75 means no event, so one value is used and no screen
// appears.
TEST_F(Arrival, EventBoundGrowsWithNetWorth) {
  struct Case {
    std::int32_t cash, bound;
  };
  // cash - 5500 debt = the net worth named.
  const Case cases[] = {{1'005'500, 100}, {1'005'501, 115}, {3'005'500, 115}, {3'005'501, 130}};
  for (const Case& c : cases) {
    SetCash(c.cash);
    // The highest no-event draw under this bound is an event under any larger one.
    crt::ScriptedRand script(Draws({{0, c.bound, 75}}));
    gameState.RollArrivalEvent();
    EXPECT_EQ(script.Remaining(), 0u) << "net worth " << gameState.netWorth;
    EXPECT_TRUE(screens.Log().empty());
  }
}

// A first draw of 76 is the lowest that brings an event. The second draw picks its kind: a deal up
// to 32, a street encounter from 33 to 49, a fight from 50. The draws in "then" are those the
// chosen branch goes on to make.
TEST_F(Arrival, EventKindFollowsTheSecondDraw) {
  struct Case {
    std::int32_t kind;
    std::vector<Draw> then;
    const wchar_t* firstRequest;
  };
  const Case cases[] = {
      {32, {{0, 100, 0}, {200, 300, 250}}, L"ask active: Would you like to buy a bigger trenchcoat for $250? -> no"},
      {33, {{0, 100, 65}, {1, 10, 1}, {0, 5, 0}}, nullptr},
      {49, {{0, 100, 65}, {1, 10, 1}, {0, 5, 0}}, nullptr},
      {50, {{1, 5, 1}, {0, 100, 0}}, L"fight 1"},
      {99, {{1, 5, 4}, {0, 100, 0}}, L"fight 4"},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    crt::ScriptedRand script(Values(std::vector<Draw>{{0, 100, 76}, {0, 100, c.kind}} + c.then));
    // A reply is queued only for the kinds that open a dialog; the encounters from 33 to 49 ask
    // nothing.
    if (c.kind <= 32) screens.No();
    if (c.kind >= 50) screens.Run();
    // One screens object serves all the cases, so the request to check is the first one added
    // after this point.
    const std::size_t before = screens.Log().size();
    gameState.RollArrivalEvent();
    EXPECT_EQ(script.Remaining(), 0u) << "kind " << c.kind;
    if (c.firstRequest == nullptr) {
      EXPECT_EQ(screens.Log().size(), before);
      EXPECT_STREQ(MessageLog, L"You stopped to have a beer\r\n");
    } else {
      ASSERT_GT(screens.Log().size(), before);
      EXPECT_EQ(screens.Log()[before], c.firstRequest);
    }
  }
}

// A draw of 49 is the highest that still means a coat. Cash equal to the price is enough, and
// accepting adds 20 to the capacity.
TEST_F(Arrival, TrenchcoatIsOfferedWhenAffordable) {
  SetCash(250);
  crt::ScriptedRand script(Draws({{0, 100, 49}, {200, 300, 250}}));
  screens.Yes();
  gameState.OfferDeal();
  EXPECT_EQ(screens.Log().back(), L"ask active: Would you like to buy a bigger trenchcoat for $250? -> yes");
  EXPECT_EQ(gameState.coatCapacity, 120);
  EXPECT_EQ(gameState.cash, 0);
  EXPECT_EQ(script.Remaining(), 0u);

  SetCash(249);
  // This script takes over while the earlier one is still in scope. Both values are used although
  // 249 is too little, so the price is drawn before the cash is looked at.
  crt::ScriptedRand tooDear(Draws({{0, 100, 0}, {200, 300, 250}}));
  gameState.OfferDeal();
  EXPECT_EQ(screens.Log().size(), 1u) << "nothing is shown";
  EXPECT_EQ(gameState.coatCapacity, 120);
  EXPECT_EQ(tooDear.Remaining(), 0u);
}

// A gun needs 4 units of space and here costs 300, so the cases sit on each limit: 300 with 4 free
// is offered, 299 fails on cash and 3 free fails on space. Both draws are made even when nothing
// is offered.
TEST_F(Arrival, GunIsOfferedWhenItFitsAndIsAffordable) {
  struct Case {
    std::int32_t cash, freeSpace;
    bool offered;
  };
  const Case cases[] = {{300, 4, true}, {299, 50, false}, {5000, 3, false}};
  for (const Case& c : cases) {
    ResetProcessState();
    // One Baretta already carried, bought at full price.
    gameState.gunsHeld[0] = Holding{3000, 1};
    gameState.gunCount = 1;
    // The carried gun's space must be counted before FillCoatLeaving, which works from coatUsed.
    gameState.coatUsed = 4;
    FillCoatLeaving(c.freeSpace);
    SetCash(c.cash);
    crt::ScriptedRand script(Draws({{0, 100, 50}, {0, 4, 0}}));
    if (c.offered) screens.Yes();
    const std::size_t before = screens.Log().size();
    gameState.OfferDeal();
    EXPECT_EQ(script.Remaining(), 0u);
    if (!c.offered) {
      EXPECT_EQ(screens.Log().size(), before) << "cash " << c.cash << ", free " << c.freeSpace;
      EXPECT_EQ(gameState.gunCount, 1);
      continue;
    }
    EXPECT_EQ(screens.Log().back(), L"ask active: Would you like to buy a Baretta for $300? -> yes");
    EXPECT_EQ(gameState.gunsHeld[0].quantity, 2);
    EXPECT_EQ(gameState.gunsHeld[0].averagePrice, 1650) << "(3000 + 300) / 2";
    EXPECT_EQ(gameState.gunCount, 2);
    EXPECT_EQ(gameState.coatUsed, gameState.coatCapacity);
    EXPECT_EQ(gameState.cash, 0);
  }
}

// The cases need no reset between them: a refusal changes nothing, and the starting 2000 covers
// the dearest offer, 350.
TEST_F(Arrival, GunOfferNamesEachGun) {
  const wchar_t* expected[] = {
      L"ask active: Would you like to buy a Baretta for $300? -> no",
      L"ask active: Would you like to buy a .38 for $350? -> no",
      L"ask active: Would you like to buy a Ruger for $290? -> no",
      L"ask active: Would you like to buy a Saturday Night Special for $310? -> no",
  };
  for (int gun = 0; gun < kGunCount; ++gun) {
    crt::ScriptedRand script(Draws({{0, 100, 99}, {0, 4, gun}}));
    screens.No();
    gameState.OfferDeal();
    EXPECT_EQ(screens.Log().back(), expected[gun]);
    EXPECT_EQ(gameState.cash, 2000) << "refused";
  }
}

// The expected values equal cash * kept / 1001, rounded down: 1000 * 80 / 1001 gives 79. With 94,
// a cash of 22,845,570 is the last whose product fits 32 bits, and 22,845,571 is the first that
// does not, so the pair and the INT_MAX cases catch a product computed too narrowly.
TEST_F(Arrival, MuggingKeepsAboutATenth) {
  struct Case {
    std::int32_t cash, kept, cashAfter;
  };
  const Case cases[] = {
      {1000, 80, 79}, {1000, 94, 93}, {0, 90, 0},
      {22'845'570, 94, 2'145'338}, {22'845'571, 94, 2'145'338}, {INT_MAX, 94, 201'661'801}, {INT_MAX, 80, 171'627'064},
  };
  for (const Case& c : cases) {
    // The message log outlives an iteration and this loop does no full reset, so the exact text
    // comparison needs it emptied here.
    ClearLog();
    SetCash(c.cash);
    crt::ScriptedRand script(Draws({{0, 100, 9}, {80, 95, c.kept}}));
    gameState.StreetEncounter();
    EXPECT_EQ(gameState.cash, c.cashAfter) << c.cash << " mugged with " << c.kept;
    EXPECT_STREQ(MessageLog, L"You were mugged in the subway!\r\n");
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_TRUE(RecordIsConsistent(gameState));
  }
}

// The first draw selects the encounter; the cases touch 10, 20 and 29 for the friend, 30 for the
// dogs, 49 for the find, 50 to 59 for brownies, 60 and 64 for nothing, and 65 and 99 for a
// pastime.
TEST_F(Arrival, StreetEncounterTexts) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::int32_t>> carried;
    std::int32_t freeSpace;  // -1: as the carried drugs leave it
    std::int32_t cash;
    std::vector<Draw> draws;
    const wchar_t* logged;
    std::vector<std::pair<int, std::int32_t>> carriedAfter;
  };
  // For the friend and the find, the amount is drawn first, then FindCarriedDrug tries up to five
  // times, and one more draw picks a drug if it fails. Room is checked even when a carried drug
  // was found: 3 Hashish with 2 free ends in the "enough room" text and the 10 stay. The dogs draw
  // the loss before the blocks, so 4 of 5 Cocaine go and the 6 appears only in the text. Brownies
  // are capped by the stock: 5 drawn with 1 carried leaves 0.
  const Case cases[] = {
      {"friend gives with exactly enough room", {}, 6, 2000,
       std::vector<Draw>{{0, 100, 10}, {3, 7, 6}} + FiveMisses() + std::vector<Draw>{{0, 12, kCocaine}},
       L"You meet a friend! He gives you 6 Cocaine\r\n", {{kCocaine, 6}}},
      {"friend cannot give without room", {}, 5, 2000,
       std::vector<Draw>{{0, 100, 29}, {3, 7, 6}} + FiveMisses() + std::vector<Draw>{{0, 12, kPot}},
       L"Your friend tries to give you 6 Pot, but you don't have enough room!\r\n", {}},
      {"friend takes from a carried drug", {{kHashish, 10}}, -1, 2000,
       {{0, 100, 20}, {3, 7, 3}, {0, 12, 4}, {0, 12, kHashish}},
       L"You meet a friend! You give him 3 Hashish\r\n", {{kHashish, 7}}},
      {"friend found a drug but the coat is too full", {{kHashish, 10}}, 2, 2000,
       {{0, 100, 20}, {3, 7, 3}, {0, 12, kHashish}},
       L"Your friend tries to give you 3 Hashish, but you don't have enough room!\r\n", {{kHashish, 10}}},
      {"police dogs take m, not b", {{kCocaine, 5}}, -1, 2000,
       {{0, 100, 30}, {3, 7, 4}, {0, 12, kCocaine}, {3, 7, 6}},
       L"Police dogs chase you for 6 blocks! You dropped some Cocaine! That's a drag, man!\r\n", {{kCocaine, 1}}},
      {"a find that fits", {}, 3, 2000,
       std::vector<Draw>{{0, 100, 49}, {3, 7, 3}} + FiveMisses() + std::vector<Draw>{{0, 12, kAcid}, {3, 7, 3}},
       L"You find 3 Acid on a dead dude in the subway.!\r\n", {{kAcid, 3}}},
      {"a find without room", {}, 2, 2000,
       std::vector<Draw>{{0, 100, 49}, {3, 7, 3}} + FiveMisses() + std::vector<Draw>{{0, 12, kAcid}, {3, 7, 3}},
       L"You find 3 Acid on a dead dude in the subway., but you don't have room for it!\r\n", {}},
      {"brownies eat no more than is carried", {{kHashish, 1}}, -1, 2000, {{0, 100, 50}, {2, 6, 5}},
       L"Your mama made brownies with some of your Hashish! They were great!\r\n", {{kHashish, 0}}},
      {"brownies: a tie goes to Hashish", {{kHashish, 3}, {kPot, 3}}, -1, 2000, {{0, 100, 59}, {2, 6, 2}},
       L"Your mama made brownies with some of your Hashish! They were great!\r\n", {{kHashish, 1}, {kPot, 3}}},
      {"brownies: more Pot", {{kHashish, 3}, {kPot, 4}}, -1, 2000, {{0, 100, 55}, {2, 6, 3}},
       L"Your mama made brownies with some of your Pot! They were great!\r\n", {{kHashish, 3}, {kPot, 1}}},
      {"no brownies without Pot or Hashish", {{kAcid, 5}}, -1, 2000, {{0, 100, 55}}, L"", {{kAcid, 5}}},
      {"nothing happens", {{kPot, 5}}, -1, 2000, {{0, 100, 60}}, L"", {{kPot, 5}}},
      {"nothing happens at 64", {}, -1, 2000, {{0, 100, 64}}, L"", {}},
      {"a pastime", {}, -1, 9, {{0, 100, 65}, {1, 10, 9}, {0, 5, 4}}, L"You stopped to smoke a cigarette\r\n", {}},
      {"a pastime without cash", {}, -1, 0, {{0, 100, 99}, {1, 10, 1}, {0, 5, 1}},
       L"You would have liked to smoke a joint, but you don't have the cash!\r\n", {}},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    for (const auto& [drug, units] : c.carried) Carry(drug, units);
    // Changes the capacity instead of padding with Acid, because every drug's quantity is compared
    // below.
    if (c.freeSpace >= 0) gameState.coatCapacity = gameState.coatUsed + c.freeSpace;
    SetCash(c.cash);
    // Text already in the log shows that an encounter appends to it, and that a case without an
    // event leaves it untouched.
    AppendToLog(L"news\r\n");
    crt::ScriptedRand script(Values(c.draws));
    gameState.StreetEncounter();
    EXPECT_EQ(std::wstring(MessageLog), std::wstring(L"news\r\n") + c.logged) << c.name;
    // Starts at zero for each drug, so a drug missing from carriedAfter must not be held at the
    // end.
    std::int32_t expected[kDrugCount] = {};
    for (const auto& [drug, units] : c.carriedAfter) expected[drug] = units;
    for (int d = 0; d < kDrugCount; ++d) EXPECT_EQ(gameState.drugsHeld[d].quantity, expected[d]) << c.name;
    EXPECT_EQ(script.Remaining(), 0u) << c.name;
    EXPECT_TRUE(screens.Log().empty()) << c.name;
    ASSERT_TRUE(RecordIsConsistent(gameState)) << c.name;
  }
}

// Paying with the last 9 is allowed, and the net worth follows the cash: 0 - 5500.
TEST_F(Arrival, PastimeCostsItsPrice) {
  SetCash(9);
  crt::ScriptedRand script(Draws({{0, 100, 65}, {1, 10, 9}, {0, 5, 0}}));
  gameState.StreetEncounter();
  EXPECT_EQ(gameState.cash, 0);
  EXPECT_EQ(gameState.netWorth, -5500);
}

// Returns the first drawn drug held in at least the asked quantity, or -1 after five tries.
// Holding exactly 4 satisfies a request for 4 but not one for 5.
TEST_F(Arrival, FindCarriedDrugTriesFiveTimes) {
  Carry(kHeroin, 4);
  {
    // Drawing stops at the first hit: 0 is not carried, 3 is, and no third value is asked for.
    crt::ScriptedRand script(Draws({{0, 12, 0}, {0, 12, 3}}));
    EXPECT_EQ(gameState.FindCarriedDrug(4), 3);
    EXPECT_EQ(script.Remaining(), 0u);
  }
  {
    // Carried, but drawn only after five misses, or not in the quantity asked.
    crt::ScriptedRand script(Values(FiveMisses()));
    EXPECT_EQ(gameState.FindCarriedDrug(4), -1);
    EXPECT_EQ(script.Remaining(), 0u);
    crt::ScriptedRand tooFew(Draws({{0, 12, 3}, {0, 12, 3}, {0, 12, 3}, {0, 12, 3}, {0, 12, 3}}));
    EXPECT_EQ(gameState.FindCarriedDrug(5), -1);
    EXPECT_EQ(tooFew.Remaining(), 0u);
  }
}

}  // namespace
