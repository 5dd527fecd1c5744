// The amount, selling and name dialogs, opened as the rules open them.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "rules/questions.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "tests/ui/screen_test.h"

using namespace rules;

namespace {

using platform::Key;

// result_ starts at 0, while the tests expect 1 for an accepted dialog and 2 for a cancelled one,
// so a remaining 0 proves the request has not returned yet.
constexpr int kStillOpen = 0;

// Each Open method hands a lambda to RunRequest, which comes back to the test while the dialog is
// still on screen. The rest of the lambda runs only when a key closes the dialog, so result_ and
// answer_ change during a later Press and must be read after it.
class EntryDialogs : public ScreenTest {
 protected:
  void OpenAmount(std::int32_t maximum) {
    RunRequest([this, maximum] {
      Answered(AskAmount({.title = {L"Buy Drugs"},
                          .info = {L"You can afford 25."},
                          .prompt = {L"How many do you want to buy?"},
                          .maximum = maximum}));
    });
  }
  // No title or prompt is passed here; passing sale figures is what makes the dialog show its own
  // "Selling Drugs" texts. The info line is fixed, so it says 10 whatever held is.
  void OpenSell(std::int32_t held, std::int32_t averagePaid, std::int32_t price) {
    RunRequest([this, held, averagePaid, price] {
      Answered(AskAmount({.info = {L"You have 10 Acid."}, .maximum = held, .sale = SaleFigures{averagePaid, price}}));
    });
  }
  void OpenName() {
    RunRequest([this] {
      const auto name =
          AskName({.title = {L"High Score"}, .info = {L"Number 3"}, .prompt = {L"Please enter your name"}});
      result_ = name ? kDialogAccepted : kDialogCancelled;
    });
  }
  // 1 with the amount the rule goes ahead with, 2 with none.
  void Answered(std::optional<std::int32_t> amount) {
    // The test is whether the optional holds a value, not whether the value is nonzero: an
    // accepted amount of 0 gives 1, and only an empty optional gives 2.
    result_ = amount ? kDialogAccepted : kDialogCancelled;
    answer_ = amount;
  }
  // Fetches the control anew on each call, because field_ is a copy that does not follow later
  // typing. A reference kept from an earlier call changes its contents with the next call.
  const platform::ControlView& Field() {
    field_ = Control(L"Edit");
    return field_;
  }
  // The state the records return to once an amount dialog has closed, by either key. The title is
  // left out because it is kept after closing, and a maximum of -1 stands for no request, since 0
  // would be a possible limit.
  void ExpectIdleRecords() {
    EXPECT_STREQ(DialogTexts.info, L"");
    EXPECT_STREQ(DialogTexts.prompt, L"");
    EXPECT_EQ(AmountRequest.maximum, -1);
  }

  int result_ = kStillOpen;
  std::optional<std::int32_t> answer_;

 private:
  platform::ControlView field_;
};

TEST_F(EntryDialogs, TheAmountDialogShowsItsTextsAndTheMaximumSelected) {
  OpenAmount(25);
  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"Buy Drugs");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"You can afford 25.");
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, L"How many do you want to buy?");
  EXPECT_EQ(Field().text, L"25");
  EXPECT_TRUE(Field().textSelected);
  EXPECT_TRUE(Field().hasFocus);
  EXPECT_EQ(Field().rect, (platform::Rect{1, 80, 70, 102}));
  EXPECT_EQ(screen.leftSoftKey, L"OK");
  EXPECT_EQ(screen.rightSoftKey, L"Cancel");
}

struct AmountCase {
  const wchar_t* typed;  // nullptr: leave the maximum as it is; L"": empty the field
  // Expected both in the rule's answer and in AmountRequest.entered.
  int entered;
};

class AmountAccepted : public EntryDialogs, public ::testing::WithParamInterface<AmountCase> {};

// The field opens with 25 selected, so typing replaces it: a typed 25 gives 25, not 2525. An
// emptied field counts as 0, and leading zeros do not matter, so 007 gives 7. All five cases lie
// within the maximum and close the dialog.
TEST_P(AmountAccepted, UpToTheMaximumClosesWithOk) {
  OpenAmount(25);
  if (GetParam().typed != nullptr) {
    // The null check has to come first, as this line reads the first character of the string. An
    // empty string needs a key of its own, since typing nothing would leave the 25 in place.
    if (*GetParam().typed == L'\0') {
      Press(Key::Back);  // deletes the selected text
    } else {
      Ui().Type(GetParam().typed);
    }
  }
  Press(Key::SoftLeft);
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(answer_, GetParam().entered);
  EXPECT_EQ(AmountRequest.entered, GetParam().entered);
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs") << "the title is kept";
  ExpectIdleRecords();
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0) << "the OK soft key sets no skip";
}

INSTANTIATE_TEST_SUITE_P(Amounts, AmountAccepted,
                         ::testing::Values(AmountCase{nullptr, 25}, AmountCase{L"25", 25}, AmountCase{L"0", 0},
                                           AmountCase{L"", 0}, AmountCase{L"007", 7}));

// The number is written to entered before it is compared with the maximum, so 26 is found there
// although the rule received no answer. The dialog then goes on with the same field, and a later
// valid number overwrites the 26.
TEST_F(EntryDialogs, AboveTheMaximumStaysOpenWithoutAWord) {
  OpenAmount(25);
  Ui().Type(L"26");
  Press(Key::SoftLeft);
  EXPECT_EQ(result_, kStillOpen);
  EXPECT_EQ(Screen().title, L"Buy Drugs");
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(AmountRequest.entered, 26) << "the refused number stays in entered";

  Ui().Type(L"x");  // number input: refused
  EXPECT_EQ(Field().text, L"26");
  // Two presses empty the two-digit field, so that the 3 stands alone and is within 25; added
  // behind the old digits it would make 263 and be refused again.
  Press(Key::Back);
  Press(Key::Back);
  Ui().Type(L"3");
  Press(Key::Action);  // accepted with the action key: its release is to be skipped
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(answer_, 3);
  EXPECT_EQ(AmountRequest.entered, 3);
  EXPECT_EQ(runFlags.skipEnterFromDialog, 1);
}

// The reading stops at the top of the 32-bit range instead of wrapping round. A wrapped value
// could come out at 25 or less and be accepted.
TEST_F(EntryDialogs, AHugeNumberReadsAsTheLargestAmountAndIsRefused) {
  OpenAmount(25);
  Ui().Type(L"99999999999999999999");  // past any 32-bit and 64-bit long
  Press(Key::SoftLeft);
  EXPECT_EQ(result_, kStillOpen);
  EXPECT_EQ(AmountRequest.entered, 2147483647);
}

TEST_F(EntryDialogs, CancelLeavesWithTwoAndIdleRecords) {
  OpenAmount(25);
  Press(Key::SoftRight);
  EXPECT_EQ(result_, 2);
  // Cancel leaves -1, which keeps it apart from an accepted amount of 0.
  EXPECT_EQ(AmountRequest.entered, -1);
  ExpectIdleRecords();
}

struct SaleCase {
  std::int32_t averagePaid;
  std::int32_t price;
  const wchar_t* payout;
  const wchar_t* profit;
  COLORREF color;
};

class SellingDialog : public EntryDialogs, public ::testing::WithParamInterface<SaleCase> {};

// Payout is held times price, and profit is held times the difference between price and average
// paid. For 500 paid and a price of 400, 10 pieces give 4000 and 10 * (400 - 500) = -1000. Only a
// loss is red; breaking even at 0 is black like a gain.
TEST_P(SellingDialog, ShowsThePayoutAndTheProfitOfTheWholeHolding) {
  OpenSell(10, GetParam().averagePaid, GetParam().price);
  auto screen = Screen();
  EXPECT_EQ(screen.title, L"Selling Drugs");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"You have 10 Acid.");
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, GetParam().payout);
  EXPECT_EQ(screen.FindControl(L"Static", 2)->text, L"How many do you want to sell?");
  // The profit is painted on the dialog and not held in a Static control, so it is looked up by
  // its rectangle.
  const platform::PaintedText* profit = TextAt(screen, {1, 36, 170, 52});
  ASSERT_NE(profit, nullptr);
  EXPECT_EQ(profit->text, GetParam().profit);
  EXPECT_EQ(profit->color, GetParam().color);
  EXPECT_EQ(Field().text, L"10");

  Ui().Type(L"4");  // a smaller number changes neither line
  // The assignment replaces the snapshot that profit points into, so the pointer must not be used
  // from here on and the text is looked up again.
  screen = Screen();
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, GetParam().payout);
  EXPECT_EQ(TextAt(screen, {1, 36, 170, 52})->text, GetParam().profit);
}

INSTANTIATE_TEST_SUITE_P(Prices, SellingDialog,
                         ::testing::Values(SaleCase{500, 400, L"Payout: $4000", L"Profit:    $-1000", RGB(255, 0, 0)},
                                           SaleCase{500, 500, L"Payout: $5000", L"Profit:    $0", RGB(0, 0, 0)},
                                           SaleCase{100, 150, L"Payout: $1500", L"Profit:    $500", RGB(0, 0, 0)}));

// With sale figures the held number only fills the field and is no limit: 30 is accepted against
// 10 held. The action key also leaves the skip flag at 0 here, unlike in the dialog without sale
// figures.
TEST_F(EntryDialogs, TheSellingDialogAcceptsAnyNumberAndSetsNoSkip) {
  OpenSell(10, 500, 400);
  Ui().Type(L"30");
  Press(Key::Action);
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(answer_, 30) << "the selling rule limits it, not the dialog";
  EXPECT_EQ(AmountRequest.entered, 30);
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0);
  // The sale figures go back to -1 as well, so a following request without a sale does not find
  // old ones.
  EXPECT_EQ(AmountRequest.averagePaid, -1);
  EXPECT_EQ(AmountRequest.sellPrice, -1);
}

// The payout would be 2000000000 * 2000000000 = 4 * 10^18 and the profit 2000000000 * 4000000000 =
// 8 * 10^18. Even the difference per piece, 4000000000, is past 32 bits, yet both lines show the
// largest 32-bit number.
TEST_F(EntryDialogs, TheSellingDialogsFiguresNeverOverflow) {
  OpenSell(2000000000, -2000000000, 2000000000);
  const auto screen = Screen();
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, L"Payout: $2147483647");
  EXPECT_EQ(TextAt(screen, {1, 36, 170, 52})->text, L"Profit:    $2147483647");
}

struct NameCase {
  const wchar_t* typed;
  const wchar_t* name;
};

class NameDialog : public EntryDialogs, public ::testing::WithParamInterface<NameCase> {};

// The 25 letters a to y are cut after the nineteenth, s. Line break, tab and the character 0x7f
// are dropped one by one while the text around them stays. An empty name is accepted too and gives
// 1, not 2.
TEST_P(NameDialog, TakesAtMostNineteenAllowedCharacters) {
  OpenName();
  EXPECT_EQ(Field().text, L"") << "the field starts empty";
  Ui().Type(GetParam().typed);
  Press(Key::SoftLeft);
  EXPECT_EQ(result_, 1);
  EXPECT_STREQ(nameEntry, GetParam().name);
  EXPECT_STREQ(DialogTexts.info, L"");
  EXPECT_STREQ(DialogTexts.prompt, L"");
  EXPECT_STREQ(DialogTexts.title, L"High Score") << "the title is never emptied";
}

INSTANTIATE_TEST_SUITE_P(Names, NameDialog,
                         ::testing::Values(NameCase{L"", L""}, NameCase{L"Mira", L"Mira"},
                                           NameCase{L"abcdefghijklmnopqrstuvwxy", L"abcdefghijklmnopqrs"},
                                           NameCase{L"Mi\nra\t\x7f!", L"Mira!"}));

TEST_F(EntryDialogs, TheNameDialogNamesItsPurposeAndBackDeletes) {
  OpenName();
  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"High Score");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"Number 3");
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, L"Please enter your name");
  Ui().Type(L"Ann");
  Press(Key::Back);
  EXPECT_EQ(Field().text, L"An");
  EXPECT_EQ(Screen().title, L"High Score") << "Back never closes the dialog";
  Press(Key::SoftRight);
  EXPECT_EQ(result_, 2);
}

}  // namespace
