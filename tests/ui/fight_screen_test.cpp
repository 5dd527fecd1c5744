// The fight screen: its headings, the choices drawn, and the health shown
// after an outcome box; it closes only when a choice ends the encounter.
#include <gtest/gtest.h>

#include "platform/runtime/rand.h"
#include "rules/game_state.h"
#include "rules/questions.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/ui/screen_test.h"
#include "ui/screen_framework.h"

using namespace rules;

namespace {

using platform::Key;

class FightScreen : public ScreenTest {
 protected:
  void OpenWith(std::int32_t copCount) {
    RunRequest([this, copCount] {
      ShowFight(copCount);
      closed_ = true;
    });
  }
  std::wstring Heading() {
    const auto screen = Screen();
    const auto* heading = TextAt(screen, {1, 0, 175, 32});
    return heading != nullptr ? heading->text : L"(none)";
  }
  bool closed_ = false;
};

TEST_F(FightScreen, ShowsWhoIsChasingTheChoicesAndTheFigures) {
  gameState.health = 80;
  gameState.gunCount = 0;
  OpenWith(1);
  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"Fight");
  EXPECT_EQ(screen.leftSoftKey, L"Stay");
  EXPECT_EQ(screen.rightSoftKey, L"Run");
  EXPECT_EQ(Heading(), L"Officer HardAss is chasing you!");
  EXPECT_TRUE(screen.Shows(L"What do you want to do?"));
  const auto* stay = screen.FindText(L"Stay");
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->color, RGB(255, 0, 0));
  EXPECT_EQ(stay->font.weight, 700);
  EXPECT_EQ(screen.FindText(L"Fight(Enter)"), nullptr) << "no guns: no Fight choice";
  EXPECT_EQ(TextAt(screen, {46, 76, 70, 92})->text, L"80");
  EXPECT_EQ(TextAt(screen, {46, 96, 70, 112})->text, L"0");
  EXPECT_EQ(screen.FindControl(L"msctls_progress32")->position, 80);
  EXPECT_NE(ui::currentScreen, nullptr) << "the outcome boxes belong to the screen";

  Press(Key::Action);  // Fight without guns changes nothing
  EXPECT_EQ(Screen().title, L"Fight");
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_FALSE(closed_);
}

TEST_F(FightScreen, TheSecondHeadingCountsOfficerHardAssToo) {
  gameState.gunCount = 1;
  gameState.gunsHeld[0].quantity = 1;
  gameState.coatUsed = 4;
  OpenWith(3);
  EXPECT_EQ(Heading(), L"Officer HardAss and 3 of his deputies are  chasing you!");
  EXPECT_TRUE(Screen().Shows(L"Fight(Enter)"));
}

TEST_F(FightScreen, AFailedRunLowersTheHealthShownAndKeepsTheScreenOpen) {
  crt::ScriptedRand script(Draws({
      {0, 100, 70},  // not below 70: he keeps up
      {0, 100, 0},   // he hits
      {0, 5, 3},     // for 3
  }));
  OpenWith(1);
  Press(Key::SoftRight);
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text, L"You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 3!\n");
  Press(Key::Action);

  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"Fight");
  EXPECT_FALSE(closed_);
  EXPECT_EQ(TextAt(screen, {46, 76, 70, 92})->text, L"97");
  EXPECT_EQ(screen.FindControl(L"msctls_progress32")->position, 97);

  script.Append(Draws({{0, 100, 0}}));  // this time he is lost
  Press(Key::SoftRight);
  EXPECT_EQ(Screen().messageBox->text, L"You lose him in the alleys.");
  Press(Key::Action);
  EXPECT_TRUE(closed_);
  EXPECT_EQ(ui::currentScreen, nullptr);
  EXPECT_EQ(script.Remaining(), 0u);
}

constexpr wchar_t kTwoChasing[] = L"Officer HardAss and 2 of his deputies are  chasing you!";

// The heading follows the count once the outcome box is closed; until the
// screen paints again, the record keeps the count it showed.
TEST_F(FightScreen, ShootingADeputyLeavesOfficerHardAssAloneInTheHeading) {
  gameState.gunsHeld[0] = {3000, 1};  // a Baretta
  gameState.gunCount = 1;
  gameState.coatUsed = 4;
  crt::ScriptedRand script(Draws({
      {0, 2, 0},     // no evasion
      {0, 5, 0},     // the Baretta adds nothing: 100 hits
      {0, 100, 65},  // not below 65: he misses
  }));
  OpenWith(2);
  ASSERT_EQ(Heading(), kTwoChasing);
  EXPECT_STREQ(DialogTexts.info, kTwoChasing);
  Press(Key::Action);
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text, L"You got one, man!\n\nHe's firing on you, man!\nHe missed!");
  EXPECT_STREQ(DialogTexts.info, kTwoChasing);
  Press(Key::Action);
  EXPECT_FALSE(closed_);
  EXPECT_EQ(Screen().title, L"Fight");
  EXPECT_EQ(Heading(), L"Officer HardAss is chasing you!");
  EXPECT_STREQ(DialogTexts.info, L"Officer HardAss is chasing you!");
}

// The screen closes without painting again, and the record keeps the count it showed.
TEST_F(FightScreen, KilledAfterShootingADeputyTheHeadingKeepsTheCountItShowed) {
  gameState.gunsHeld[0] = {3000, 1};
  gameState.gunCount = 1;
  gameState.coatUsed = 4;
  gameState.health = 2;
  crt::ScriptedRand script(Draws({
      {0, 2, 0},    // no evasion
      {0, 5, 0},    // 100 hits
      {0, 100, 0},  // he hits
      {0, 5, 4},    // for 4
  }));
  OpenWith(2);
  Press(Key::Action);
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text,
            L"You got one, man!\n\nHe's firing on you, man!\nYou've been hit for 4!\nHe wasted you, man!  What a drag!");
  Press(Key::Action);
  EXPECT_TRUE(closed_);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(CopEncounter.copCount, 1);
  EXPECT_STREQ(DialogTexts.info, kTwoChasing);
}

TEST_F(FightScreen, OpeningIsSilentWithSoundsOff) {
  OpenWith(1);
  EXPECT_TRUE(Ui().Sounds().empty());
}

TEST_F(FightScreen, PlaysTheChaseWhenSoundsAreOn) {
  runFlags.soundsOn = 1;
  OpenWith(1);
  ASSERT_EQ(Ui().Sounds().size(), 1u);
  EXPECT_EQ(Ui().Sounds()[0], folder_.Path().string() + "/copchase.wav");
}

}  // namespace
