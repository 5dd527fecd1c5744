// The requests' record protocol: reset before a dialog, back to idle after.
#include <gtest/gtest.h>

#include "platform/runtime/wformat.h"
#include "rules/screen_requests.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// These tests fill the shared records by hand and call the Show functions directly, so the reset
// is checked in the dialogs themselves, below the Ask functions.
class Requests : public RulesTest {};

// The entered amount has to survive the reset, because it is how the caller gets the answer. The
// limits return to -1, and info and prompt to empty.
TEST_F(Requests, DialogsLeaveTheRecordsIdleButKeepTheTitle) {
  crt::swprintf(DialogTexts.title, L"Buy Drugs");
  crt::swprintf(DialogTexts.info, L"info");
  crt::swprintf(DialogTexts.prompt, L"prompt");
  AmountRequest.maximum = 25;
  screens.Accept(25);
  EXPECT_EQ(ShowAmountDialog(), kDialogAccepted);
  EXPECT_EQ(AmountRequest.entered, 25);
  EXPECT_EQ(AmountRequest.maximum, -1);
  EXPECT_STREQ(DialogTexts.info, L"");
  EXPECT_STREQ(DialogTexts.prompt, L"");
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs");

  // All three figures must be set before each sale, since the previous dialog has put them back to
  // idle.
  AmountRequest.maximum = 3;
  AmountRequest.averagePaid = 100;
  AmountRequest.sellPrice = 90;
  screens.Accept(7);
  EXPECT_EQ(ShowSellDialog(), kDialogAccepted);
  EXPECT_EQ(AmountRequest.entered, 7) << "the selling dialog does not check the maximum";
  EXPECT_EQ(AmountRequest.maximum, -1);
  EXPECT_EQ(AmountRequest.averagePaid, -1);
  EXPECT_EQ(AmountRequest.sellPrice, -1);

  crt::swprintf(DialogTexts.info, L"Number %d", 1);
  screens.Name(L"Kestrin");
  EXPECT_EQ(ShowNameDialog(), kDialogAccepted);
  EXPECT_STREQ(nameEntry, L"Kestrin");
  EXPECT_STREQ(DialogTexts.info, L"");
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs");
}

// The earlier choice of 4 must not survive a cancel, or a caller reading the record would travel
// there. An accepted dialog afterwards stores its own choice as usual.
TEST_F(Requests, CancelledDestinationLeavesNoChoice) {
  chosenDestination = 4;
  screens.Cancel();
  EXPECT_EQ(ShowDestinationDialog(), kDialogCancelled);
  EXPECT_EQ(chosenDestination, -1);
  screens.Destination(6);
  EXPECT_EQ(ShowDestinationDialog(), kDialogAccepted);
  EXPECT_EQ(chosenDestination, 6);
}

}  // namespace
