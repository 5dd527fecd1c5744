// The loan shark, the bank and the hospital: offers, texts, limits, draws.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "platform/runtime/wformat.h"
#include "rules/finance.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/support/record_snapshot.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

using Lines = std::vector<std::wstring>;

// Exercises borrowing, repaying, banking and the hospital through recorded dialogs instead of real
// ones. A test sets the money, queues the player's reply, calls the service, and then compares the
// request text and the resulting gameState. The reply must be queued before the call, since the
// service asks for it while running. The record and runFlags are shared by all services, so the
// loops reset them for each case and use a local FakeScreens with a log of its own.
constexpr std::int32_t kMaxMoney = std::numeric_limits<std::int32_t>::max();

// Puts the player in the finance district with a game in progress. The empty noDraws script means
// that a test without its own script expects no random draw.
class Finance : public RulesTest {
 protected:
  void SetUp() override {
    // The base setup goes first so that the two assignments below have the last word on the flag
    // and the location.
    RulesTest::SetUp();
    runFlags.noGameInProgress = 0;
    gameState.location = kFinanceDistrict;
  }
  // Sets the three amounts together and then the net worth derived from them, so the record stays
  // consistent.
  static void SetMoney(std::int32_t cash, std::int32_t bank, std::int32_t debt) {
    gameState.cash = cash;
    gameState.bank = bank;
    gameState.debt = debt;
    gameState.RecomputeNetWorth();
  }
  crt::ScriptedRand noDraws{{}};
};

// The offer is 30 times the cash but at least 5500: 183 gives 5490 and is raised, 184 gives 5520.
// It is then cut so that neither cash nor debt can pass the largest 32-bit value. An offer of 0
// still opens the dialog.
TEST_F(Finance, TheLoanOfferIsThirtyTimesTheCashButNeverLeavesTheRange) {
  struct Case {
    std::int32_t cash, debt, offered;
  };
  const Case cases[] = {
      {0, 5500, 5500},
      {183, 5500, 5500},
      {184, 5500, 5520},
      {100'000'000, 0, kMaxMoney - 100'000'000},  // 30 x cash would not fit
      {kMaxMoney - 5, 0, 5},
      {0, kMaxMoney - 100, 100},  // the debt caps even the smallest offer
      {0, kMaxMoney, 0},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    SetMoney(c.cash, 0, c.debt);
    // Taking the whole offer makes the capped cases land exactly on the limit, where one unit more
    // would overflow.
    screens.Accept(c.offered);
    Borrow();
    ASSERT_EQ(screens.Log().size(), 1u);
    // The trailing arrow ends the number, so max=5 cannot match max=5500.
    EXPECT_NE(screens.Log()[0].find(L" max=" + std::to_wstring(c.offered) + L" -> "), std::wstring::npos)
        << screens.Log()[0];
    EXPECT_EQ(gameState.cash, c.cash + c.offered);
    EXPECT_EQ(gameState.debt, c.debt + c.offered);
    EXPECT_TRUE(RecordIsConsistent(gameState));
  }
}

// Takes less than the maximum of 184 * 30 = 5520, which shows that the typed amount is what moves.
// It also uses up the day's loan, clearing loanAvailable.
TEST_F(Finance, BorrowingAddsToCashAndDebtAlike) {
  SetMoney(184, 300, 5500);
  screens.Accept(5000);
  Borrow();
  EXPECT_EQ(screens.Log(), Lines{L"amount 'Borrow Money' 'You have $184 in cash and $300 in the bank' "
                                 L"'How much would you like to borrow?' max=5520 -> 5000"});
  EXPECT_EQ(gameState.cash, 5184);
  EXPECT_EQ(gameState.debt, 10500);
  EXPECT_EQ(gameState.netWorth, 184 + 300 - 5500) << "a loan leaves the net worth as it was";
  EXPECT_EQ(gameState.loanAvailable, 0);
}

// Once the day's loan is used, a draw from 0 to 59 refuses and 60 to 99 opens the dialog as usual.
TEST_F(Finance, ALaterLoanThatDayIsRefusedSixtyTimesInAHundred) {
  struct Case {
    std::int32_t draw;
    bool refused;
  };
  for (const Case c : {Case{59, true}, Case{60, false}, Case{0, true}, Case{99, false}}) {
    ResetProcessState();
    FakeScreens screens;
    // A loan of 0 uses up the day without moving money.
    screens.Accept(0);
    Borrow();  // the first of the day: granted without a draw
    crt::ScriptedRand script(Draws({{0, 100, c.draw}}));
    // A refusal asks for no amount, so a reply is queued only when the dialog will open.
    if (!c.refused) screens.Cancel();
    Borrow();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(screens.Log().size(), 2u);
    EXPECT_EQ(screens.Log()[1] == L"tell screen: No loan is possible! Tough luck!", c.refused) << c.draw;
  }
}

// The steps build on each other: because the cancelled and the negative request leave
// loanAvailable at 1, each following Borrow still counts as the first of the day and needs no
// draw.
TEST_F(Finance, OnlyAnAcceptedLoanUsesUpTheDay) {
  screens.Cancel();
  Borrow();
  EXPECT_EQ(gameState.loanAvailable, 1) << "a cancelled request costs nothing";
  screens.Accept(-1);
  Borrow();
  EXPECT_EQ(gameState.loanAvailable, 1) << "a negative loan is a refusal";
  EXPECT_EQ(gameState.cash, 2000);
  EXPECT_EQ(gameState.debt, 5500);
  screens.Accept(0);
  Borrow();
  EXPECT_EQ(gameState.loanAvailable, 0) << "a loan of 0 still counts";
  EXPECT_EQ(gameState.cash, 2000);
}

// The maximum is the smaller of cash and debt. With cash but no debt the dialog still opens, at
// max=0. Paying lowers cash and debt alike, so the net worth stays.
TEST_F(Finance, RepayingOffersWhatIsOwedUpToTheCash) {
  struct Case {
    std::int32_t cash, debt, offered;
  };
  for (const Case c : {Case{2000, 5500, 2000}, Case{9000, 5500, 5500}, Case{2000, 0, 0}}) {
    ResetProcessState();
    FakeScreens screens;
    SetMoney(c.cash, 0, c.debt);
    const std::int32_t worth = gameState.netWorth;
    screens.Accept(c.offered);
    Repay();
    EXPECT_EQ(screens.Log(),
              Lines{crt::Format(L"amount 'Payback Money' 'You have $%d in cash and owe $%d' "
                                L"'How much do you wish to payback?' max=%d -> %d",
                                c.cash, c.debt, c.offered, c.offered)});
    EXPECT_EQ(gameState.debt, c.debt - c.offered);
    EXPECT_EQ(gameState.netWorth, worth);
  }
}

// The offer is limited by the source and by the room left at the destination: with kMaxMoney - 10
// in the bank, a cash of 1000 can deposit only 10. Cases with a null dialog check the amounts
// alone.
TEST_F(Finance, BankingMovesMoneyButNeverPastTheLargestBalance) {
  struct Case {
    void (*service)();
    std::int32_t cash, bank, offered;
    const wchar_t* dialog;
  };
  const Case cases[] = {
      {Deposit, 2000, 0, 2000, L"amount 'Deposit Money' 'You have $2000 in cash' 'How much do you wish to deposit?'"},
      {Deposit, 1000, kMaxMoney - 10, 10, nullptr},
      {Withdraw, 0, 700, 700, L"amount 'Withdrawl Money' 'You have $700 in the bank' 'How much do you wish to withdraw?'"},
      {Withdraw, kMaxMoney - 10, 1000, 10, nullptr},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FakeScreens screens;
    SetMoney(c.cash, c.bank, 0);
    screens.Accept(c.offered);
    c.service();
    ASSERT_EQ(screens.Log().size(), 1u);
    if (c.dialog != nullptr) {
      EXPECT_EQ(screens.Log()[0], crt::Format(L"%s max=%d -> %d", c.dialog, c.offered, c.offered));
    }
    // The function pointer tells which way the money goes, so one pair of checks serves both
    // services.
    const bool deposit = c.service == Deposit;
    EXPECT_EQ(gameState.cash, deposit ? c.cash - c.offered : c.cash + c.offered);
    EXPECT_EQ(gameState.bank, deposit ? c.bank + c.offered : c.bank - c.offered);
    EXPECT_TRUE(RecordIsConsistent(gameState));
  }
}

// No cash stops Repay even though 5500 is owed, and an empty bank stops Withdraw.
TEST_F(Finance, ServicesWithNothingToGiveShowNothing) {
  SetMoney(0, 0, 5500);
  Repay();
  Deposit();
  Withdraw();
  EXPECT_TRUE(screens.Log().empty());
}

// The dialog does open, as the one log entry shows, but the reply of -100 must leave the snapshot
// taken after SetMoney unchanged.
TEST_F(Finance, ANegativeAmountIsARefusal) {
  for (void (*service)() : {Borrow, Repay, Deposit, Withdraw}) {
    ResetProcessState();
    FakeScreens screens;
    SetMoney(2000, 1000, 5500);
    const std::string before = PlayerFields(gameState);
    screens.Accept(-100);
    service();
    EXPECT_EQ(screens.Log().size(), 1u);
    EXPECT_EQ(PlayerFields(gameState), before);
  }
}

// Moves the player only after Finance::SetUp, which would otherwise set the location back to the
// finance district.
class Hospital : public Finance {
 protected:
  void SetUp() override {
    Finance::SetUp();
    gameState.location = kHospitalDistrict;
  }
};

// Breaks one condition at a time: first the wrong district during a game, then the right district
// without one.
TEST_F(Hospital, DoesNothingAtAllOutsideQueensOrBetweenGames) {
  gameState.health = 50;
  gameState.location = 5;
  VisitHospital();
  gameState.location = kHospitalDistrict;
  runFlags.noGameInProgress = 1;
  VisitHospital();
  EXPECT_TRUE(screens.Log().empty());
  EXPECT_EQ(runFlags.skipEnterFromMessage, 0);
}

// The sound comes before the health check, and the check comes before any fee is drawn.
TEST_F(Hospital, AtFullHealthTellsSoWithoutDrawing) {
  VisitHospital();
  EXPECT_EQ(screens.Log(), (Lines{L"sound hospital.wav", L"tell main: You are at full health already"}));
  EXPECT_EQ(runFlags.skipEnterFromMessage, 1);
}

// A fee of 1501 is one more than the cash and ends in a message; 1500 equals it and is offered.
TEST_F(Hospital, TheFeeIsDrawnAfreshOnEveryVisit) {
  gameState.health = 0;
  gameState.cash = 1500;
  gameState.RecomputeNetWorth();
  crt::ScriptedRand script(Draws({{1000, 2000, 1501}, {1000, 2000, 1500}}));
  VisitHospital();
  EXPECT_EQ(runFlags.skipEnterFromMessage, 1);
  // Queued only now because the first visit ends without a question.
  screens.No();
  VisitHospital();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.Log(), (Lines{L"sound hospital.wav", L"tell main: You do not have enough money to get fixed up",
                                  L"sound hospital.wav", L"ask main: Do you pay a doctor $1500 to sew you up? -> no"}));
  EXPECT_EQ(gameState.health, 0) << "No leaves health and cash alone";
  EXPECT_EQ(gameState.cash, 1500);
}

// The upper bound drops as health rises: 2000 at health 0 in the test above and 1505 at 99 here,
// which fits 2000 - 5 * health. A single missing point is still treated, and paying leaves 496.
TEST_F(Hospital, PayingTheDoctorRestoresFullHealth) {
  gameState.health = 99;
  crt::ScriptedRand script(Draws({{1000, 1505, 1504}}));
  screens.Yes();
  VisitHospital();
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(screens.Boxes(), Lines{L"Do you pay a doctor $1504 to sew you up?"});
  EXPECT_EQ(gameState.health, 100);
  EXPECT_EQ(gameState.cash, 2000 - 1504);
  EXPECT_EQ(runFlags.skipEnterFromMessage, 1);
}

}  // namespace
