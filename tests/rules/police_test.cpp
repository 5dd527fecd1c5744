// Police chases: the size of the chase, the volley, and run, stay and fight.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "rules/police.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// Turns case tables of Draw entries into the raw generator values that ScriptedRand replays. Tests
// with a fixed sequence use Draws instead; this helper serves those whose draws differ by case.
std::vector<int> Values(const std::vector<Draw>& draws) {
  std::vector<int> values;
  for (const Draw& d : draws) values.push_back(ValueFor(d));
  return values;
}

// The helpers change a holding and the totals that depend on it together, so a test starts from a
// record whose coat use, gun count and net worth match what is held.
class Police : public RulesTest {
 protected:
  // Adds units on top of what is held but sets the average price to 100 outright. Coat capacity is
  // not checked, so the caller must stay within it.
  void Carry(int drug, std::int32_t units) {
    gameState.drugsHeld[drug].quantity += units;
    gameState.drugsHeld[drug].averagePrice = 100;
    gameState.coatUsed += units;
  }
  // The gun count goes up by one per gun, the coat use by the gun's space per gun. The average
  // price is left alone, since fights do not read it in these tests.
  void Arm(int gun, std::int32_t count) {
    gameState.gunsHeld[gun].quantity += count;
    gameState.gunCount += count;
    gameState.coatUsed += count * gameState.guns[gun].space;
  }
  // Net worth is a stored figure, so it has to be recomputed after the three assignments. The fine
  // is drawn from it.
  void SetMoney(std::int32_t cash, std::int32_t bank, std::int32_t debt) {
    gameState.cash = cash;
    gameState.bank = bank;
    gameState.debt = debt;
    gameState.RecomputeNetWorth();
  }
};

// Pins both sides of each wealth step. At 100,000 the count is 1 to 4 and one dollar more makes it
// 2 to 7. Beyond 500,000 it is 6 to 9, beyond 1,000,000 it is 7 to 11, and beyond 3,000,000 it is
// 11.
TEST_F(Police, CopCountFollowsWealthComputedWide) {
  struct Case {
    std::int32_t cash, bank, debt;
    std::int32_t lo, hi;  // the one draw the count comes from
  };
  // Debt counts against wealth: 2000 in cash with a debt of 5500 lands in the lowest bracket, as
  // does a debt of INT_MAX.
  const Case cases[] = {
      {100'000, 0, 0, 1, 5},       {100'001, 0, 0, 2, 8},          {500'000, 0, 0, 2, 8},
      {500'001, 0, 0, 6, 10},      {1'000'000, 0, 0, 6, 10},       {1'000'001, 0, 0, 7, 12},
      {3'000'000, 0, 0, 7, 12},    {2'000'000, 1'000'001, 0, 11, 12}, {2000, 0, 5500, 1, 5},
      // Far above 3,000,000, although cash + bank does not fit 32 bits.
      {INT_MAX, INT_MAX, 0, 11, 12},
      {0, 0, INT_MAX, 1, 5},  // the deepest debt
  };
  for (const Case& c : cases) {
    // The upper bound is exclusive, so lo and hi - 1 are the smallest and largest counts the range
    // can give. For 11 to 12 both are 11.
    for (const std::int32_t cops : {c.lo, c.hi - 1}) {
      SetMoney(c.cash, c.bank, c.debt);
      crt::ScriptedRand script(Draws({{c.lo, c.hi, cops}, {0, 100, 0}}));  // then a run that gets away
      screens.Run();
      gameState.StartCopEncounter();
      EXPECT_EQ(script.Remaining(), 0u);
      const auto& log = screens.Log();
      // The encounter ends with four entries: the fight screen, the run, the message and the
      // closing. Counting from the end finds the cop count whatever earlier rounds logged, and the
      // assertion keeps that index in bounds.
      ASSERT_GE(log.size(), 4u);
      EXPECT_EQ(log[log.size() - 4], L"fight " + std::to_wstring(cops))
          << c.cash << " + " << c.bank << " - " << c.debt;
    }
  }
}

// A volley takes one draw out of 100 to decide whether it hits, then one draw of 0 to 4 per cop,
// and the sum is the damage. One cop hits at 64 and misses at 65; eleven still hit at 84 and miss
// at 85.
TEST_F(Police, VolleyTextsDamageAndDraws) {
  struct Case {
    std::int32_t cops, health;
    std::int32_t hitDraw;
    // One entry per cop when the volley hits, and empty when it misses, because a miss takes no
    // damage draws.
    std::vector<std::int32_t> damageDraws;
    const wchar_t* text;
    std::int32_t healthAfter;
  };
  // A hit whose draws sum to 0 still costs 1 health, so three cops drawing 0, 0, 0 take 50 down to
  // 49. Two cops drawing 4 and 3 leave 1 of 8 health but kill at 7, and the death line is added
  // when health reaches 0.
  const Case cases[] = {
      {1, 100, 65, {}, L"He's firing on you, man!\nHe missed!", 100},
      {11, 100, 85, {}, L"They're firing on you, man!\nThey missed!", 100},
      {1, 100, 64, {0}, L"He's firing on you, man!\nYou've been hit for 1!\n", 99},
      {3, 50, 0, {0, 0, 0}, L"They're firing on you, man!\nYou've been hit for 1!\n", 49},
      {2, 8, 66, {4, 3}, L"They're firing on you, man!\nYou've been hit for 7!\n", 1},
      {2, 7, 0, {4, 3},
       L"They're firing on you, man!\nYou've been hit for 7!\nThey wasted you, man!  What a drag!", 0},
      {1, 4, 0, {4}, L"He's firing on you, man!\nYou've been hit for 4!\nHe wasted you, man!  What a drag!", 0},
      {11, 44, 84, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       L"They're firing on you, man!\nYou've been hit for 44!\nThey wasted you, man!  What a drag!", 0},
  };
  for (const Case& c : cases) {
    CopEncounter.copCount = c.cops;
    gameState.health = c.health;
    std::vector<Draw> draws = {{0, 100, c.hitDraw}};
    for (const std::int32_t d : c.damageDraws) draws.push_back({0, 5, d});
    crt::ScriptedRand script(Values(draws));
    // The text starts non-empty to show that CopsShoot appends to its argument. TryRun and
    // FightBack put their own line in front of the volley's text in the same message.
    std::wstring text = L"> ";
    CopsShoot(text);
    EXPECT_EQ(text, std::wstring(L"> ") + c.text) << c.cops << " cops, health " << c.health;
    EXPECT_EQ(gameState.health, c.healthAfter);
    // Nothing left in the script proves that the volley took as many draws as the case lists, so a
    // missed damage draw cannot pass unnoticed.
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// One cop is shaken off at 69 but not at 70, eleven at 49 but not at 50, so more cops make escape
// harder. A failed run is followed at once by a volley, reported in the same message.
TEST_F(Police, RunAwayOrTakeTheVolley) {
  struct Case {
    std::int32_t cops, health;
    std::vector<Draw> draws;
    const wchar_t* told;
    // The encounter is over after an escape and also after a deadly volley; a failed run that the
    // player survives leaves it open.
    std::int32_t over, healthAfter;
  };
  // The escape line says him even for eleven cops, while the failure line changes between him and
  // them with the count.
  const Case cases[] = {
      {1, 100, {{0, 100, 69}}, L"You lose him in the alleys.", 1, 100},
      {11, 100, {{0, 100, 49}}, L"You lose him in the alleys.", 1, 100},
      {11, 100, {{0, 100, 50}, {0, 100, 85}},
       L"You can't lose them!\n\nThey're firing on you, man!\nThey missed!", 0, 100},
      {1, 30, {{0, 100, 70}, {0, 100, 0}, {0, 5, 2}},
       L"You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 2!\n", 0, 28},
      {1, 2, {{0, 100, 70}, {0, 100, 0}, {0, 5, 2}},
       L"You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 2!\nHe wasted you, man!  What a drag!",
       1, 0},
  };
  for (const Case& c : cases) {
    // The flag starts at 1, so the cases that expect 0 show that TryRun clears it itself when the
    // chase goes on.
    CopEncounter = {c.cops, 1};
    gameState.health = c.health;
    crt::ScriptedRand script(Values(c.draws));
    TryRun();
    EXPECT_EQ(screens.Log().back(), std::wstring(L"tell screen: ") + c.told);
    EXPECT_EQ(CopEncounter.encounterOver, c.over);
    EXPECT_EQ(gameState.health, c.healthAfter);
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// With no drugs the search ends the encounter without a fine, and the gun and the cash stay. The
// empty script also shows that neither a lawyer nor a fine is drawn.
TEST_F(Police, FriskWithoutDrugsTakesNothing) {
  Arm(0, 1);
  SetMoney(1000, 0, 0);
  const std::vector<std::wstring> expected = {
      L"tell screen: The police frisk you, but you are not carrying any drugs!  They let you go with a reluctant "
      L"apology."};
  crt::ScriptedRand script({});
  Surrender();
  EXPECT_EQ(screens.Log(), expected);
  EXPECT_EQ(CopEncounter.encounterOver, 1);
  EXPECT_EQ(gameState.gunCount, 1);
  EXPECT_EQ(gameState.cash, 1000);
}

// Cash is used up first, then the bank, and the rest is added to the debt. With 1000 in cash, 3000
// in the bank and 5500 owed, a fine of 5000 empties both and raises the debt by 1000 to 6500.
TEST_F(Police, FineIsPaidFromCashThenBankThenDebt) {
  struct Case {
    std::int32_t cash, bank, debt;
    Draw fineDraw;  // RandomBetween(netWorth / 8, netWorth / 4)
    // A drawn fine of 0 or less is replaced by 5000, while a drawn 1 stands. Net worth 7 gives the
    // range 0 to 1, so the draw is 0 and the fine 5000; net worth 8 gives 1 to 2 and a fine of 1.
    std::int32_t fine;
    std::int32_t cashAfter, bankAfter, debtAfter;
  };
  // Negative net worth reverses the bounds: 1000 + 3000 - 5500 is -1500, which gives -187 and -375
  // after truncating division.
  const Case cases[] = {
      {7, 0, 0, {0, 1, 0}, 5000, 0, 0, 4993},
      {0, 0, 0, {0, 0, 0}, 5000, 0, 0, 5000},
      {1000, 3000, 5500, {-187, -375, -187}, 5000, 0, 0, 6500},
      {8, 0, 0, {1, 2, 1}, 1, 7, 0, 0},
      {10'000, 90'000, 0, {12'500, 25'000, 24'999}, 24'999, 0, 75'001, 0},
      {80'000, 0, 0, {10'000, 20'000, 10'000}, 10'000, 70'000, 0, 0},
      // A fine on a debt near the limit keeps the debt at the limit.
      {0, 0, INT_MAX - 10, {-268'435'454, -536'870'909, -268'435'454}, 5000, 0, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh record, since Carry adds to the holding and the coat use.
    ResetProcessState();
    Carry(0, 3);
    SetMoney(c.cash, c.bank, c.debt);
    gameState.day = 5;
    crt::ScriptedRand script(Draws({{0, 100, 0}, c.fineDraw}));  // the lawyer wins
    Surrender();
    EXPECT_EQ(screens.Log().back(),
              L"tell screen: The police confiscate all your drugs, but your lawyer gets the criminal charges "
              L"dropped on a technicality!  Court fees are $" + std::to_wstring(c.fine) + L".");
    EXPECT_EQ(gameState.cash, c.cashAfter) << c.cash << "/" << c.bank << "/" << c.debt;
    EXPECT_EQ(gameState.bank, c.bankAfter) << c.cash << "/" << c.bank << "/" << c.debt;
    EXPECT_EQ(gameState.debt, c.debtAfter) << c.cash << "/" << c.bank << "/" << c.debt;
    EXPECT_EQ(gameState.day, 5) << "no jail with a lawyer";
    EXPECT_EQ(gameState.drugsHeld[0].quantity, 0);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_TRUE(RecordIsConsistent(gameState));
  }
}

// When the lawyer fails, jail takes 1 to 3 days, and the wording changes between day and days.
// Drugs go, money pays the fine, guns stay.
TEST_F(Police, JailTakesDaysAndEveryDrug) {
  struct Case {
    std::int32_t days;
    const wchar_t* told;
  };
  const Case cases[] = {
      {1, L"tell screen: The police confiscate all your drugs and you spend 1 day in jail.  You are charged $5000 "
          L"in fines"},
      {3, L"tell screen: The police confiscate all your drugs and you spend 3 days in jail.  You are charged "
          L"$5000 in fines"},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    Carry(0, 10);
    Carry(11, 5);
    Arm(2, 1);
    SetMoney(6000, 0, 6000);  // net worth 0: the fine is 5000
    gameState.day = 29;
    // The order is fixed: lawyer, fine, days. The fine's range is empty at net worth 0 but still
    // uses up a draw, so its entry cannot be left out.
    crt::ScriptedRand script(Draws({{0, 100, 10}, {0, 0, 0}, {1, 4, c.days}}));
    Surrender();
    const auto& log = screens.Log();
    ASSERT_GE(log.size(), 2u);
    // The door is heard before the message is shown.
    EXPECT_EQ(log[log.size() - 2], L"sound jaildoor.wav");
    EXPECT_EQ(log.back(), c.told);
    EXPECT_EQ(gameState.day, 29 + c.days) << "the day is not capped here";
    EXPECT_EQ(gameState.cash, 1000);
    // Quantity and average price must both be cleared, so that no average remains for a drug that
    // is no longer held.
    for (const Holding& held : gameState.drugsHeld) {
      EXPECT_EQ(held.quantity, 0);
      EXPECT_EQ(held.averagePrice, 0);
    }
    EXPECT_EQ(gameState.coatUsed, 4) << "the gun stays";
    EXPECT_EQ(gameState.gunCount, 1);
    EXPECT_EQ(CopEncounter.encounterOver, 1);
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// Fighting without a gun is a silent no-op: no message, no draw, no volley in return, and the
// chase stays as it was. The drugs in the coat make no difference.
TEST_F(Police, FightWithoutGunsDoesNothing) {
  Carry(0, 5);
  CopEncounter = {3, 0};
  crt::ScriptedRand script({});
  FightBack();
  EXPECT_TRUE(screens.Log().empty());
  EXPECT_EQ(CopEncounter.encounterOver, 0);
  EXPECT_EQ(CopEncounter.copCount, 3);
}

// A round draws once over the cop count, then once per gun carried, and the cops left standing
// answer with a volley. With a first draw of 2 against three cops, gun draws of 8, 0, 0 bring one
// down while 0, 3, 0 miss.
TEST_F(Police, FightShotsAndTheVolleyThatFollows) {
  struct Case {
    std::int32_t cops;
    std::vector<Draw> draws;
    const wchar_t* told;
    // The volley is sized by the cops left after the shot, so two cops with one shot down speak as
    // He and take a single damage draw. Three cops who were missed take three: 4 + 4 + 4 is 12,
    // leaving 88.
    std::int32_t copsAfter, healthAfter, over;
  };
  // Armed with a .38 and two Rugers: the .38 draws first (table order).
  const Case cases[] = {
      {3, {{0, 3, 2}, {0, 9, 8}, {0, 4, 0}, {0, 4, 0}, {0, 100, 85}},
       L"You got one, man!\n\nThey're firing on you, man!\nThey missed!", 2, 100, 0},
      {3, {{0, 3, 2}, {0, 9, 0}, {0, 4, 3}, {0, 4, 0}, {0, 100, 0}, {0, 5, 4}, {0, 5, 4}, {0, 5, 4}},
       L"You missed!\n\nThey're firing on you, man!\nYou've been hit for 12!\n", 3, 88, 0},
      {2, {{0, 2, 1}, {0, 9, 2}, {0, 4, 0}, {0, 4, 0}, {0, 100, 65}},
       L"You got one, man!\n\nHe's firing on you, man!\nHe missed!", 1, 100, 0},
      {2, {{0, 2, 1}, {0, 9, 2}, {0, 4, 0}, {0, 4, 0}, {0, 100, 0}, {0, 5, 0}},
       L"You got one, man!\n\nHe's firing on you, man!\nYou've been hit for 1!\nHe wasted you, man!  What a drag!",
       1, 0, 1},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    Arm(1, 1);
    Arm(2, 2);
    // The case that expects death starts at 1 health, so a damage draw of 0, which counts as 1, is
    // enough to kill.
    gameState.health = c.healthAfter == 0 ? 1 : 100;
    CopEncounter = {c.cops, 1};
    crt::ScriptedRand script(Values(c.draws));
    FightBack();
    EXPECT_EQ(screens.Log().back(), std::wstring(L"tell screen: ") + c.told);
    EXPECT_EQ(CopEncounter.copCount, c.copsAfter);
    EXPECT_EQ(gameState.health, c.healthAfter);
    EXPECT_EQ(CopEncounter.encounterOver, c.over);
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// Shooting the last cop ends the encounter and pays a reward. The doctor is offered when health is
// below 100, the doctor draw is below 75, and the fee is no more than the cash with the reward
// already added.
TEST_F(Police, KillingOfficerHardAssAndTheDoctor) {
  struct Case {
    std::int32_t health, cash;
    // The fee's upper bound grows by 5 for each point of lost health: 1500 at 100, 1505 at 99,
    // 1750 at 50 and 2000 at 0.
    std::int32_t feeHi, fee, doctorDraw;
    bool offered;
  };
  const Case cases[] = {
      {100, 0, 1500, 1499, 0, false},    // full health: no doctor
      {50, 0, 1750, 1200, 74, true},     // reward 1500 covers the fee
      {50, 0, 1750, 1200, 75, false},    // the doctor draw misses
      {0, 0, 2000, 1999, 0, false},      // 1500 cash is less than the fee
      {99, 0, 1505, 1500, 0, true},      // cash exactly the fee
  };
  for (const bool accept : {true, false}) {
    for (const Case& c : cases) {
      ResetProcessState();
      Arm(0, 1);
      SetMoney(c.cash, 0, 0);
      gameState.health = c.health;
      CopEncounter = {1, 0};
      // The reward, fee and doctor draws are all taken even when no offer follows, so all cases
      // share one script of five draws.
      crt::ScriptedRand script(
          Draws({{0, 1, 0}, {0, 5, 0}, {1500, 3000, 1500}, {1000, c.feeHi, c.fee}, {0, 100, c.doctorDraw}}));
      // An answer is scripted just for the cases that should ask, so an accepted and a declined
      // offer are both covered.
      if (c.offered && accept) screens.Yes();
      if (c.offered && !accept) screens.No();
      FightBack();
      std::vector<std::wstring> expected = {
          L"tell screen: You killed Officer HardAss! \n\n You find $1500 on his corpse!"};
      if (c.offered) {
        expected.push_back(L"ask screen: Do you pay a doctor $" + std::to_wstring(c.fee) + L" to sew you up? -> " +
                           (accept ? L"yes" : L"no"));
      }
      // Comparing the end of the log shows that no doctor question follows the reward message when
      // none is expected.
      const std::vector<std::wstring> tail(screens.Log().end() - static_cast<long>(expected.size()),
                                           screens.Log().end());
      EXPECT_EQ(tail, expected) << "health " << c.health;
      const bool healed = c.offered && accept;
      EXPECT_EQ(gameState.health, healed ? 100 : c.health);
      // An accepted fee comes out after the reward goes in: starting from 0, 1500 - 1200 leaves
      // 300.
      EXPECT_EQ(gameState.cash, c.cash + 1500 - (healed ? c.fee : 0));
      EXPECT_EQ(CopEncounter.encounterOver, 1);
      EXPECT_EQ(script.Remaining(), 0u);
      ASSERT_TRUE(RecordIsConsistent(gameState));
    }
  }
}

// INT_MAX - 100 plus a reward of 2999 would leave the 32-bit range, so the cash stops at INT_MAX.
// The doctor draw of 99 keeps a fee from lowering it again.
TEST_F(Police, RewardOnHugeCashStaysInRange) {
  Arm(0, 1);
  SetMoney(INT_MAX - 100, 0, 0);
  CopEncounter = {1, 0};
  crt::ScriptedRand script(Draws({{0, 1, 0}, {0, 5, 4}, {1500, 3000, 2999}, {1000, 1500, 1000}, {0, 100, 99}}));
  FightBack();
  EXPECT_EQ(gameState.cash, INT_MAX);
  EXPECT_EQ(script.Remaining(), 0u);
}

// Runs the whole loop through the fight screen. The unarmed fight changes nothing, the failed run
// costs 3 + 0 health, and the second run ends it. The fight screen is opened once, however many
// choices are made.
TEST_F(Police, TheFightScreenStaysOpenUntilAChoiceEndsIt) {
  SetMoney(100'001, 0, 0);
  crt::ScriptedRand script(Draws({{2, 8, 2}, {0, 100, 68}, {0, 100, 0}, {0, 5, 3}, {0, 5, 0}, {0, 100, 0}}));
  screens.Fight().Run().Run();
  gameState.StartCopEncounter();
  const std::vector<std::wstring> expected = {
      L"fight 2",
      L"choice fight",
      L"choice run",
      L"tell screen: You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 3!\n",
      L"choice run",
      L"tell screen: You lose him in the alleys.",
      L"fight over",
  };
  EXPECT_EQ(screens.Log(), expected);
  EXPECT_EQ(gameState.health, 97);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
