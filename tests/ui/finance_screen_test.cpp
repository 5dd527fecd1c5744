// The finance screen: its painted figures and the four money keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/rand.h"
#include "platform/runtime/utf8.h"
#include "rules/screen_requests.h"
#include "rules/run_flags.h"
#include "tests/ui/service_screen_test.h"
#include "ui/screen_framework.h"

using namespace rules;

namespace {

using platform::Key;
using platform::Rect;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Every test starts in district 0, where the Right key opens the finance screen over the main
// screen. Inside it the arrow keys open the money dialogs, and the results are read back from the
// painted figures.
class Finance : public ServiceScreenTest {
 protected:
  void SetUp() override {
    ServiceScreenTest::SetUp();
    PlayingIn(0);  // the Bronx
  }
  void Open() { OpenWith(Key::Right, L"Finance"); }
  struct Figure {
    Rect rect;
    const wchar_t* text;
    COLORREF color;
    int weight;
  };
  // All figures are checked against one snapshot, each found by its rectangle, so a figure painted
  // elsewhere fails as missing. The ASSERT leaves only this helper; the calling test carries on
  // after it.
  void ExpectFigures(std::initializer_list<Figure> figures) {
    const auto screen = Screen();
    for (const Figure& figure : figures) {
      const auto* text = TextAt(screen, figure.rect);
      ASSERT_NE(text, nullptr) << crt::ToUtf8(figure.text);
      EXPECT_EQ(text->text, figure.text);
      EXPECT_EQ(text->color, figure.color) << crt::ToUtf8(figure.text);
      EXPECT_EQ(text->font.weight, figure.weight) << crt::ToUtf8(figure.text);
      EXPECT_EQ(text->format, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  // The script is empty because nothing on this screen is expected to draw a random number. As a
  // member it is in place before SetUp runs.
  crt::ScriptedRand noDraws{{}};
};

// The total is cash plus bank less debt: 2000 + 0 - 5500 = -3500.
TEST_F(Finance, AtTheStartOfAGameShowsTheDebtAndTheNegativeTotalInRed) {
  runFlags.soundsOn = 1;
  Open();
  ExpectFigures({{{36, 18, 100, 34}, L"2000", kBlack, 400},
                 {{36, 36, 100, 52}, L"0", kBlack, 400},
                 {{36, 54, 100, 70}, L"5500", kRed, 400},
                 {{36, 72, 100, 88}, L"-3500", kRed, 700}});
  EXPECT_EQ(StaticText(0), L"Day:");
  EXPECT_EQ(StaticText(6), L"1/30");
  EXPECT_EQ(Screen().FindControl(L"Static", 6)->rect, (Rect{36, 0, 100, 16}));
  EXPECT_EQ(Screen().leftSoftKey, L"OK");
  ASSERT_EQ(Ui().Sounds().size(), 1u);
  EXPECT_TRUE(Ui().Sounds()[0].ends_with("cashreg.wav"));
}

TEST_F(Finance, ADebtOfNothingIsStillRedAndATotalOfNothingBlack) {
  gameState.cash = 0;
  gameState.debt = 0;
  // The total is a stored figure, so it has to be recomputed after cash or debt is set by hand;
  // otherwise the old one would be painted.
  gameState.RecomputeNetWorth();
  Open();
  ExpectFigures({{{36, 54, 100, 70}, L"0", kRed, 400}, {{36, 72, 100, 88}, L"0", kBlack, 700}});
}

// Moving 1500 from cash to bank gives 500 and 1500 and leaves the total at -3500. The first action
// key closes only the dialog, and it takes a second one to close the screen.
TEST_F(Finance, ADepositAcceptedWithTheActionKeyLeavesTheScreenOpen) {
  Open();
  Press(Key::Up);
  ASSERT_EQ(Screen().title, L"Deposit Money");
  Ui().Type(L"1500");
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Finance");
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0) << "its release was taken by this screen";
  ExpectFigures({{{36, 18, 100, 34}, L"500", kBlack, 400},
                 {{36, 36, 100, 52}, L"1500", kBlack, 400},
                 {{36, 72, 100, 88}, L"-3500", kRed, 700}});
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(ui::currentScreen, nullptr);
}

// No cash means nothing to deposit or repay, and the bank starts at 0, so there is nothing to
// withdraw. The three keys then open neither a dialog nor a message box.
TEST_F(Finance, RepayAndWithdrawWithNothingToMoveShowNothing) {
  gameState.cash = 0;
  gameState.RecomputeNetWorth();
  Open();
  Press(Key::Right);
  Press(Key::Up);
  Press(Key::Down);
  EXPECT_EQ(Screen().title, L"Finance");
  EXPECT_FALSE(Screen().messageBox.has_value());
}

// The loan of 1000 raises both sides, cash from 2000 to 3000 and debt from 5500 to 6500. The left
// soft key first accepts the dialog and then, pressed again, closes the screen.
TEST_F(Finance, BorrowingAddsToCashAndDebt) {
  Open();
  Press(Key::Left);
  ASSERT_EQ(Screen().title, L"Borrow Money");
  Ui().Type(L"1000");
  Press(Key::SoftLeft);
  ExpectFigures({{{36, 18, 100, 34}, L"3000", kBlack, 400}, {{36, 54, 100, 70}, L"6500", kRed, 400}});
  Press(Key::SoftLeft);
  EXPECT_EQ(Screen().title, L"Trafikon");
}

}  // namespace
