// The drug market: what it lists, which row a key acts on, and what it shows
// after each trade.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/rand.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/ui/service_screen_test.h"
#include "ui/screen_framework.h"
#include "ui/trading_lists.h"

using namespace rules;
using namespace ui;

namespace {

using platform::Key;

// Indexes into prices and drugsHeld. They are not row numbers: a list has rows only for the drugs
// it shows.
constexpr int kAcid = 0;
constexpr int kCocaine = 1;
constexpr int kHashish = 2;
constexpr int kEcstasy = 4;
// The numbers by which StaticText finds the cash and the coat figure on this screen.
constexpr int kCashFigure = 2;
constexpr int kCoatFigure = 3;

class DrugMarket : public ServiceScreenTest {
 protected:
  // The tests build on the state this leaves: those that never call SetCash expect 2000 in cash,
  // and the coat figures expect room for 100.
  void SetUp() override {
    ServiceScreenTest::SetUp();
    PlayingIn(2);
  }
  void Open() { OpenWith(Key::Up, L"Buy/Sell Drugs"); }
  // Buys through the amount dialog, accepted with the action key.
  void Buy(const std::wstring& amount) {
    // Needs the focus in the upper list with a row selected, as the key does nothing otherwise. If
    // the dialog fails to open, the ASSERT leaves only this helper.
    Press(Key::Action);
    ASSERT_EQ(Screen().title, L"Buy Drugs");
    Ui().Type(amount);
    Press(Key::Action);
  }
  // Constructed with the fixture, before the body of a test; one that expects draws makes its own
  // script there, which is gone again before this one.
  crt::ScriptedRand noDraws{{}};  // a screen that draws unasked fails its test
};

TEST_F(DrugMarket, OpensWithTodaysPricesAndTheCoatAndNoRowSelected) {
  gameState.prices[kAcid] = 1500;
  // Drugs without a price get no row, so Ecstasy, drug 4, stands in row 1 of the upper list.
  gameState.prices[kEcstasy] = 30;
  Carry(kHashish, 7, 900);
  Open();
  const auto screen = Screen();
  EXPECT_EQ(List(kUpperList).columns, (std::vector<std::wstring>{L"Drug", L"Price"}));
  EXPECT_EQ(RowCells(List(kUpperList)), (Rows{{L"Acid", L"1500"}, {L"Ecstasy", L"30"}}));
  EXPECT_EQ(List(kLowerList).columns, (std::vector<std::wstring>{L"Drug", L"Qty", L"Price"}));
  // Hashish is carried but not on sale, so it appears only here, with the price paid for it.
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Hashish", L"7", L"900"}}));
  EXPECT_EQ(List(kUpperList).rect, (platform::Rect{1, 16, 110, 100}));
  EXPECT_EQ(List(kLowerList).rect, (platform::Rect{1, 116, 140, 175}));
  EXPECT_TRUE(List(kUpperList).hasFocus);
  EXPECT_EQ(SelectedRow(List(kUpperList)), -1);
  EXPECT_EQ(SelectedRow(List(kLowerList)), -1);
  EXPECT_EQ(StaticText(kCashFigure), L"2000");
  EXPECT_EQ(StaticText(kCoatFigure), L"7/100");
  EXPECT_EQ(screen.leftSoftKey, L"OK");
  EXPECT_EQ(screen.rightSoftKey, L"Help");
}

TEST_F(DrugMarket, TheActionKeyDoesNothingUntilARowIsSelected) {
  gameState.prices[kAcid] = 1500;
  Open();
  // The upper list has the focus but no selection yet; the same key opens the dialog once Down has
  // picked row 0.
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_FALSE(Screen().messageBox.has_value());
  Press(Key::Down);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 0);
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy Drugs");
}

TEST_F(DrugMarket, LeftAndRightMoveTheFocusAndSelectTheFirstRowOfAListWithOne) {
  gameState.prices[kAcid] = 1500;
  gameState.prices[kCocaine] = 20000;
  Open();
  Press(Key::Right);  // nothing carried: the lower list is empty
  EXPECT_TRUE(List(kLowerList).hasFocus);
  EXPECT_EQ(SelectedRow(List(kLowerList)), -1);
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs") << "nothing to sell";
  // Coming back selects row 0 because the upper list had no selection before.
  Press(Key::Left);
  EXPECT_TRUE(List(kUpperList).hasFocus);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 0);
  // Moves to row 1 before leaving and returning, as row 0 could not be told from a fresh selection
  // of the first row.
  Press(Key::Down);
  Press(Key::Right);
  Press(Key::Left);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 1) << "a selected row is kept";
}

TEST_F(DrugMarket, UpAndDownWrapAroundTheList) {
  gameState.prices[kAcid] = 1500;
  gameState.prices[kCocaine] = 20000;
  gameState.prices[kHashish] = 600;
  Open();
  // Three drugs are priced, so the last row is 2; Down from there wraps to 0 and then moves on
  // normally to 1.
  Press(Key::Up);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 2) << "Up without a selection goes to the last row";
  Press(Key::Down);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 0);
  Press(Key::Down);
  EXPECT_EQ(SelectedRow(List(kUpperList)), 1);
}

// Coat units already taken, and the dialog text expected for them.
struct BuyTextCase {
  std::int32_t coatUsed;
  const wchar_t* info;
};

class BuyText : public DrugMarket, public ::testing::WithParamInterface<BuyTextCase> {};

// $1000 at a price of 300 affords 3; the first number is what can be bought.
TEST_P(BuyText, NamesWhatCanBeBoughtAndTheFreeRoom) {
  SetCash(1000);
  gameState.prices[kAcid] = 300;
  Carry(kHashish, GetParam().coatUsed, 500);
  Open();
  Press(Key::Down);
  Press(Key::Action);
  const auto screen = Screen();
  ASSERT_EQ(screen.title, L"Buy Drugs");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, GetParam().info);
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, L"How many do you want to buy?");
}

// With 98 used only 2 units are free, fewer than the 3 the cash allows, so both lines say 2. With
// 20 used 80 are free and the cash sets the limit.
INSTANTIATE_TEST_SUITE_P(FreeRoom, BuyText,
                         ::testing::Values(BuyTextCase{98, L"You can afford 2.\r\nYou have enough room for 2."},
                                           BuyTextCase{20, L"You can afford 3.\r\nYou have enough room for 80."}));

// Cash and coat use on opening the market, and the refusal expected when buying at a price of 300.
struct RefusalCase {
  std::int32_t cash;
  std::int32_t coatUsed;
  const wchar_t* told;
};

class BuyRefused : public DrugMarket, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BuyRefused, ShowsTheRefusalInsteadOfTheAmountDialog) {
  SetCash(GetParam().cash);
  gameState.prices[kAcid] = 300;
  Carry(kHashish, GetParam().coatUsed, 500);
  Open();
  Press(Key::Down);
  Press(Key::Action);
  const auto box = Screen().messageBox;
  ASSERT_TRUE(box.has_value()) << "no refusal box";
  EXPECT_EQ(box->caption, L"Trafikon");
  EXPECT_EQ(box->text, GetParam().told);
  EXPECT_FALSE(box->yesNo);
  // Closes the box only; the market underneath must still be open, with the cash untouched.
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(gameState.cash, GetParam().cash);
}

// 299 is one short of the price. In the second case cash and room are both lacking and the cash
// refusal shows, so it takes precedence; in the third the cash suffices and the full coat decides.
INSTANTIATE_TEST_SUITE_P(Refusals, BuyRefused,
                         ::testing::Values(RefusalCase{299, 0, L"You can not afford Acid!"},
                                           RefusalCase{299, 100, L"You can not afford Acid!"},
                                           RefusalCase{1000, 100, L"You have no more room in your coat!"}));

TEST_F(DrugMarket, APurchaseKeepsTheUpperSelectionAndRebuildsTheLowerList) {
  gameState.prices[kAcid] = 1500;
  gameState.prices[kHashish] = 300;
  Carry(kAcid, 2, 1000);
  Open();
  // Gives the lower list a selection first, so that its loss after the purchase can be seen.
  Press(Key::Right);
  EXPECT_EQ(SelectedRow(List(kLowerList)), 0);
  // The upper list gets row 0, Acid, on return, and Down then moves to row 1.
  Press(Key::Left);
  Press(Key::Down);  // Hashish
  Buy(L"4");
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_EQ(SelectedRow(List(kUpperList)), 1);
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Acid", L"2", L"1000"}, {L"Hashish", L"4", L"300"}}));
  EXPECT_EQ(SelectedRow(List(kLowerList)), -1);
  // Four at 300 cost 1200 of the 2000, and the coat goes from 2 to 6.
  EXPECT_EQ(StaticText(kCashFigure), L"800");
  EXPECT_EQ(StaticText(kCoatFigure), L"6/100");
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0) << "the accepting key's release stays on this screen";
}

TEST_F(DrugMarket, TheLowerListShowsTheAveragePricePaid) {
  SetCash(5000);
  gameState.prices[kAcid] = 200;
  Carry(kAcid, 10, 100);
  Open();
  Press(Key::Down);
  Buy(L"5");
  // Ten at 100 and five at 200 cost 2000 together; divided by 15 that is 133.3, shown without its
  // fraction.
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Acid", L"15", L"133"}}));
}

TEST_F(DrugMarket, SellingEverythingOfADrugRemovesItsRow) {
  gameState.prices[kAcid] = 1500;
  Carry(kAcid, 5, 1000);
  Carry(kEcstasy, 3, 20);
  Open();
  Press(Key::Right);
  // Right has already selected row 0, Acid, so the dialog opens without a Down.
  Press(Key::Action);
  ASSERT_EQ(Screen().title, L"Selling Drugs");
  Ui().Type(L"5");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Ecstasy", L"3", L"20"}}));
  // The sale pays today's 1500 each, not the 1000 paid: 7500 more. The coat drops from 8 to 3.
  EXPECT_EQ(gameState.cash, 2000 + 5 * 1500);
  EXPECT_EQ(StaticText(kCashFigure), L"9500");
  EXPECT_EQ(StaticText(kCoatFigure), L"3/100");
}

TEST_F(DrugMarket, ADrugNotOnSaleTodayIsListedAndSellsForNothing) {
  gameState.prices[kAcid] = 1500;
  // Cocaine has no price today, so the sale of all four brings in 0 and the cash stays at 2000,
  // while the goods are gone all the same.
  Carry(kCocaine, 4, 18000);
  Open();
  EXPECT_EQ(RowCells(List(kUpperList)), (Rows{{L"Acid", L"1500"}}));
  Press(Key::Right);
  Press(Key::Action);
  ASSERT_EQ(Screen().title, L"Selling Drugs");
  Press(Key::Action);  // the whole quantity, as offered
  EXPECT_EQ(gameState.cash, 2000);
  EXPECT_EQ(gameState.drugsHeld[kCocaine].quantity, 0);
  EXPECT_TRUE(List(kLowerList).rows.empty());
}

// The 1 key drops the drug of the row the player has selected in the focused
// list; the upper list's row at the same position is another drug.
TEST_F(DrugMarket, TheOneKeyDropsTheDrugSelectedInTheFocusedList) {
  gameState.prices[kAcid] = 1500;
  Carry(kEcstasy, 6, 20);
  // The third number is the value drawn: 30 keeps the police away here, where 10 brings them in
  // the chase tests below.
  crt::ScriptedRand chase(Draws({{0, 100, 30}}));  // no police
  Open();
  // Selects row 0 of the lower list, Ecstasy, while row 0 of the upper list is Acid; taking the
  // drug from the wrong list would show in the quantities.
  Press(Key::Right);
  Press(Key::Digit1);
  auto screen = Screen();
  ASSERT_EQ(screen.title, L"Drop Drugs");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"\nYou are carrying 6");
  Ui().Type(L"2");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_EQ(gameState.drugsHeld[kEcstasy].quantity, 4);
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 0);
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Ecstasy", L"4", L"20"}}));
  // The drop makes a single draw, the one for the police.
  EXPECT_EQ(chase.Drawn(), 1u);
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0) << "the accepting key's release stays on this screen";
}

// The drop refreshes before its chase; a chase that takes the cash and the
// drugs must not leave them on the screen.
TEST_F(DrugMarket, AChaseAfterADropShowsWhatThePoliceLeft) {
  gameState.prices[kAcid] = 1500;
  // Acid is carried as well, so the emptied list shows that the chase took more than the drug
  // being dropped.
  Carry(kAcid, 2, 1000);
  Carry(kEcstasy, 6, 20);
  crt::ScriptedRand chase(Draws({{0, 100, 10},          // the police come
                                 {1, 5, 1},             // one officer
                                 {0, 100, 5},           // a lawyer
                                 {-437, -875, -600}}));  // no fine to take: the fixed fee
  Open();
  Press(Key::Right);
  // The lower list holds Acid in row 0 and Ecstasy in row 1.
  Press(Key::Down);  // Ecstasy
  Press(Key::Digit1);
  Ui().Type(L"1");
  Press(Key::Action);
  ASSERT_EQ(Screen().title, L"Fight");
  Press(Key::SoftLeft);  // Stay
  ASSERT_TRUE(Screen().messageBox.has_value());
  Press(Key::Action);
  ASSERT_EQ(Screen().title, L"Buy/Sell Drugs");
  // Each scripted draw was used, so the chase really went through the officer, the lawyer and the
  // fee before the figures are read.
  EXPECT_EQ(chase.Remaining(), 0u);
  // After the drop alone 2 Acid and 5 Ecstasy would remain, 7/100 in the coat; an empty list and
  // 0/100 need a refresh after the chase.
  EXPECT_TRUE(List(kLowerList).rows.empty());
  EXPECT_EQ(StaticText(kCashFigure), L"0");
  EXPECT_EQ(StaticText(kCoatFigure), L"0/100");
}

// The fight screen and then the market close behind the last box, and the
// game ends from the main window.
TEST_F(DrugMarket, DeathInAChaseAfterADropClosesTheMarketAndEndsTheGame) {
  gameState.prices[kAcid] = 1500;
  Carry(kAcid, 5, 100);
  // One less than the scripted hit of 4, so that a single hit kills; health is expected to end at
  // 0, not at -1.
  gameState.health = 3;
  crt::ScriptedRand chase(Draws({{0, 100, 10},   // the police come
                                 {1, 5, 1},      // one officer
                                 {0, 100, 70},   // not below 70: he keeps up
                                 {0, 100, 0},    // he hits
                                 {0, 5, 4}}));   // for more than is left
  Open();
  Press(Key::Right);
  Press(Key::Digit1);
  // Nothing is typed, so the quantity the dialog offers, all five, is accepted.
  Press(Key::Action);  // drop all five
  ASSERT_EQ(Screen().title, L"Fight");
  Press(Key::SoftRight);  // Run
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text,
            L"You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 4!\nHe wasted you, man!  What a drag!");
  // Closing this one box must take the player through the fight screen and the market to the main
  // window, with no further key.
  Press(Key::Action);

  EXPECT_EQ(chase.Remaining(), 0u);
  EXPECT_EQ(gameState.health, 0);
  const auto screen = Screen();
  ASSERT_TRUE(screen.messageBox.has_value()) << "the end of the game speaks from the main window";
  EXPECT_EQ(screen.messageBox->text, L"You didn't place this time");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"High Scores");
  // Checked while the high scores are showing, so the market's list must have been released before
  // the game's end is played out.
  EXPECT_EQ(saleList, nullptr) << "the market has closed";
}

TEST_F(DrugMarket, TheOneKeyWithNoRowSelectedDoesNothing) {
  gameState.prices[kAcid] = 1500;
  Carry(kAcid, 6, 20);
  Open();
  // The focus is in the upper list, where Acid is on offer but not selected; the carried Acid must
  // not be dropped by default.
  Press(Key::Digit1);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  EXPECT_EQ(gameState.drugsHeld[kAcid].quantity, 6);
}

TEST_F(DrugMarket, HelpAndOk) {
  Open();
  Press(Key::SoftRight);
  const auto box = Screen().messageBox;
  ASSERT_TRUE(box.has_value());
  // Compares just the first 38 characters, up to and including the space after "between"; the rest
  // of the help text is left unchecked.
  EXPECT_EQ(box->text.substr(0, 38), L"Left/Right button to navigate between ");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Buy/Sell Drugs");
  // The left soft key closes the market itself, after which no screen may be left registered as
  // current.
  Press(Key::SoftLeft);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(currentScreen, nullptr);
}

}  // namespace
