// The gun shop: its fixed upper list, one purchase a day, and the lower list
// that sales and drops act on.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/rand.h"
#include "rules/run_flags.h"
#include "tests/ui/service_screen_test.h"

using namespace rules;

namespace {

using platform::Key;

// These numbers index gunsHeld and are also the row positions in the upper list.
constexpr int kBaretta = 0;
constexpr int kRuger = 2;

// Every test starts in district 1, where the Left key opens the shop. Purchases act on the upper
// list, sales and drops on the lower one, and the painted cash and coat figures must follow each
// change.
class GunShop : public ServiceScreenTest {
 protected:
  void SetUp() override {
    ServiceScreenTest::SetUp();
    PlayingIn(1);  // the Ghetto
  }
  void Open() { OpenWith(Key::Left, L"Guns Shop"); }
  // The painted cash and coat figures.
  std::vector<std::wstring> Figures() const { return PaintedTexts(Screen()); }
  crt::ScriptedRand noDraws{{}};
};

// The upper list is the same whatever is carried, while the lower one holds only guns in
// possession. Each gun takes 4 of the 100 places in the coat, so two Rugers make 8/100.
TEST_F(GunShop, ListsTheFourGunsAlwaysAndPlaysTheStoreSound) {
  runFlags.soundsOn = 1;
  CarryGuns(kRuger, 2);
  Open();
  EXPECT_EQ(List(kUpperList).columns, (std::vector<std::wstring>{L"Name", L"Price", L"S", L"D"}));
  EXPECT_EQ(RowCells(List(kUpperList)), (Rows{{L"Baretta", L"3000", L"4", L"5"},
                                               {L".38", L"3500", L"4", L"9"},
                                               {L"Ruger", L"2900", L"4", L"4"},
                                               {L"Saturday Night Special", L"3100", L"4", L"7"}}));
  EXPECT_EQ(List(kLowerList).columns, (std::vector<std::wstring>{L"Name", L"Price", L"#"}));
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Ruger", L"2900", L"2"}}));
  EXPECT_EQ(Figures(), (std::vector<std::wstring>{L"2000", L"8/100"}));
  EXPECT_EQ(TextAt(Screen(), {34, 0, 84, 16})->text, L"2000");
  EXPECT_EQ(TextAt(Screen(), {132, 0, 166, 16})->text, L"8/100");
  ASSERT_EQ(Ui().Sounds().size(), 1u);
  EXPECT_TRUE(Ui().Sounds()[0].ends_with("store.wav"));
}

TEST_F(GunShop, OneGunADayAndNothingUntilARowIsSelected) {
  SetCash(10000);
  Open();
  Press(Key::Action);
  EXPECT_EQ(gameState.cash, 10000) << "no row selected";
  // The upper list opens with no row selected, so the first Down selects row 0 and does not pass
  // it.
  Press(Key::Down);  // Baretta
  Press(Key::Action);
  EXPECT_EQ(gameState.cash, 7000);
  EXPECT_EQ(Figures(), (std::vector<std::wstring>{L"7000", L"4/100"}));
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Baretta", L"3000", L"1"}}));
  EXPECT_EQ(SelectedRow(List(kUpperList)), 0);
  // The next row costs 3500, which the remaining 7000 would cover, and the coat is nearly empty.
  // Only the limit of one purchase a day can stop this one.
  Press(Key::Down);
  Press(Key::Action);  // a second purchase the same day: nothing at all
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(gameState.cash, 7000);
  EXPECT_EQ(gameState.gunCount, 1);
}

TEST_F(GunShop, TheOneKeyDropsTheGunSelectedBelowEvenWithTheFocusAbove) {
  CarryGuns(kBaretta, 1);
  CarryGuns(kRuger, 3);
  Open();
  Press(Key::Right);
  // Moving the focus to the lower list already selects its first row, so a single Down reaches the
  // second.
  Press(Key::Down);  // Ruger
  Press(Key::Left);
  EXPECT_TRUE(List(kUpperList).hasFocus);
  Press(Key::Digit1);
  auto screen = Screen();
  ASSERT_EQ(screen.title, L"Drop Guns");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"\nYou are carrying 3 gun(s).");
  // Dropping all three removes the row. The coat goes from 4 * 4 = 16 down to 4, and the cash
  // stays at 2000 because a drop pays nothing.
  Ui().Type(L"3");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Guns Shop");
  EXPECT_EQ(RowCells(List(kLowerList)), (Rows{{L"Baretta", L"3000", L"1"}}));
  EXPECT_EQ(Figures(), (std::vector<std::wstring>{L"2000", L"4/100"}));
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0) << "the accepting key's release stays on this screen";
}

TEST_F(GunShop, SellingPaysTheListPriceAndTheLastGunLeavesTheList) {
  // The held price of 300 differs from the shop's 3000 to show which one is paid: cash ends at
  // 2000 + 3000 = 5000. Gun count and coat space are set by hand to match the one gun.
  gameState.gunsHeld[kBaretta] = {300, 1};  // bought cheaply on the street
  gameState.gunCount = 1;
  gameState.coatUsed = 4;
  Open();
  Press(Key::Right);
  Press(Key::Action);
  ASSERT_EQ(Screen().title, L"Sell Guns");
  // Accepts the amount the dialog opens with, which sells the one gun held.
  Press(Key::Action);
  EXPECT_EQ(gameState.cash, 5000);
  EXPECT_TRUE(List(kLowerList).rows.empty());
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0);
  Press(Key::SoftLeft);
  EXPECT_EQ(Screen().title, L"Trafikon");
}

}  // namespace
