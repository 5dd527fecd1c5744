// The main screen: labels always, values, the one service marker and the log
// only during a game; debt always red, a negative total red.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/runtime/utf8.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "tests/ui/screen_test.h"

using namespace rules;

namespace {

using platform::PaintedText;
using platform::Rect;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The tests set the game state first and call StartProgram afterwards, so that the screen they
// read is painted from those values.
class MainScreen : public ScreenTest {
 protected:
  // A game in progress in the district, with these figures.
  void PlayingIn(std::int32_t district) {
    // The flag is inverted: 0 means that a game is running, and only then are values, marker and
    // log painted.
    runFlags.noGameInProgress = 0;
    gameState.location = district;
    gameState.day = 7;
    gameState.cash = 1234;
    gameState.bank = 56;
    gameState.debt = 0;
    // Must follow cash, bank and debt, from which the total is made: 1234 + 56 - 0 = 1290.
    gameState.RecomputeNetWorth();
    gameState.health = 60;
  }
};

// The list of painted texts is compared as a whole, so a single value painted without a game makes
// it fail. The health bar is a control of its own and shows its position with or without a game.
TEST_F(MainScreen, WithoutAGameShowsOnlyTheLabelsAndTheFrame) {
  gameState.health = 40;  // a finished game's health stays on the bar
  StartProgram();
  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"Trafikon");
  EXPECT_EQ(PaintedTexts(screen), (std::vector<std::wstring>{L"Day:", L"District:", L"Cash:", L"Bank:", L"Debt:",
                                                             L"Total:", L"Health:", L"Guns:"}));
  for (const auto& label : screen.texts) {
    EXPECT_EQ(label.font.weight, 700) << crt::ToUtf8(label.text);
    // 11 * 96 / 72 is 14.67, and the fraction is dropped.
    EXPECT_EQ(label.font.height, 14) << "11 points at 96 dots per inch";
    EXPECT_EQ(label.color, kBlack);
  }
  EXPECT_EQ(screen.focusRects, 1) << "the log's frame only";
  const auto* bar = screen.FindControl(L"msctls_progress32");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->rect, (Rect{72, 48, 172, 64}));
  EXPECT_EQ(bar->position, 40);
  EXPECT_EQ(screen.leftSoftKey, L"Jet");
  EXPECT_EQ(screen.rightSoftKey, L"File");
}

TEST_F(MainScreen, DuringAGameShowsTheValuesWithTheDebtRed) {
  PlayingIn(3);  // Manhattan: no service
  gameState.gunCount = 0;
  StartProgram();
  const auto screen = Screen();
  struct Value {
    Rect rect;
    const wchar_t* text;
    COLORREF color;
  };
  const Value values[] = {
      {{26, 0, 44, 16}, L"7", kBlack},     {{90, 0, 172, 16}, L"Manhattan", kBlack},
      {{32, 16, 82, 32}, L"1234", kBlack}, {{116, 16, 166, 32}, L"56", kBlack},
      {{32, 32, 82, 48}, L"0", kRed},      {{116, 32, 166, 48}, L"1290", kBlack},
      {{48, 48, 70, 64}, L"60", kBlack},   {{32, 64, 50, 80}, L"0", kBlack},
  };
  // Looked up by rectangle because the text alone would not do: 0 appears twice, in red for the
  // debt and in black for the guns.
  for (const Value& value : values) {
    const PaintedText* text = TextAt(screen, value.rect);
    ASSERT_NE(text, nullptr) << crt::ToUtf8(value.text);
    EXPECT_EQ(text->text, value.text);
    EXPECT_EQ(text->color, value.color) << crt::ToUtf8(value.text);
    EXPECT_EQ(text->font.weight, 400) << crt::ToUtf8(value.text);
  }
  EXPECT_EQ(screen.focusRects, 1) << "no marker outside the service districts";
  EXPECT_EQ(screen.FindControl(L"msctls_progress32")->position, 60);
}

TEST_F(MainScreen, ANegativeTotalIsRedWithItsSign) {
  PlayingIn(2);
  gameState.debt = 5500;
  // PlayingIn computed the total with a debt of 0, so it is computed again: 1234 + 56 - 5500 =
  // -4210.
  gameState.RecomputeNetWorth();
  StartProgram();
  const auto screen = Screen();
  const PaintedText* total = TextAt(screen, {116, 32, 166, 48});
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text, L"-4210");
  EXPECT_EQ(total->color, kRed);
  EXPECT_EQ(TextAt(screen, {32, 32, 82, 48})->text, L"5500");
}

struct MarkerCase {
  std::int32_t district;
  const wchar_t* letter;
  Rect rect;
};

class ServiceMarker : public MainScreen, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ServiceMarker, OnlyTheDistrictsServiceIsMarked) {
  PlayingIn(GetParam().district);
  StartProgram();
  const auto screen = Screen();
  int markers = 0;
  // All three letters are tried in every district, so a marker for another service fails the
  // letter check and the count. FindText has to match the whole text, as the labels "Guns:" and
  // "Health:" are on the screen too.
  for (const wchar_t* letter : {L"F", L"G", L"H"}) {
    const PaintedText* marker = screen.FindText(letter);
    if (marker == nullptr) continue;
    ++markers;
    // Made into a wstring so that the characters are compared and not the two pointers.
    EXPECT_EQ(std::wstring(letter), GetParam().letter);
    EXPECT_EQ(marker->rect, GetParam().rect);
    EXPECT_EQ(marker->color, kBlue);
    EXPECT_EQ(marker->font.weight, 700);
    EXPECT_EQ(marker->format, static_cast<UINT>(DT_SINGLELINE | DT_VCENTER | DT_CENTER));
  }
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(screen.focusRects, 2) << "the marker's dotted frame and the log's";
}

INSTANTIATE_TEST_SUITE_P(Districts, ServiceMarker,
                         ::testing::Values(MarkerCase{0, L"F", {100, 64, 110, 80}},
                                           MarkerCase{1, L"G", {114, 64, 124, 80}},
                                           MarkerCase{6, L"H", {128, 64, 138, 80}}));

TEST_F(MainScreen, TheLogIsWrappedToTheAreaAndCutAtItsBottom) {
  PlayingIn(4);
  // Filled in steps of 6 characters and kept shorter than kMessageLogSize - 1, so the whole text
  // fits in the log and whatever is missing on screen was cut by the painting.
  std::wstring log;
  while (log.size() + 6 < kMessageLogSize - 1) log += L"news. ";
  AppendToLog(log.c_str());
  StartProgram();
  const auto screen = Screen();
  const PaintedText* shown = TextAt(screen, {1, 80, 176, 180});
  ASSERT_NE(shown, nullptr);
  // The call is given the full log; what is really drawn is found in lines.
  EXPECT_EQ(shown->text, MessageLog);
  EXPECT_EQ(shown->format, static_cast<UINT>(DT_WORDBREAK));
  EXPECT_EQ(shown->color, kBlack);
  ASSERT_FALSE(shown->lines.empty());
  // 7 pixels a character: 25 fit in the 175 pixels, so a line holds four "news. ".
  EXPECT_EQ(shown->lines.front().text.rfind(L"news. news. news. news", 0), 0u);
  std::size_t shownCharacters = 0;
  for (const auto& line : shown->lines) {
    EXPECT_LE(line.x + line.width, 176);
    // Only the top of a line counts: one that starts above 180 is drawn even if it reaches below.
    EXPECT_LT(line.y, 180) << "lines starting below the area are not drawn";
    shownCharacters += line.text.size();
  }
  EXPECT_LT(shownCharacters, log.size()) << "the rest of the log is cut off";
}

struct HealthCase {
  std::int32_t health;
  int barPosition;
};

class HealthBar : public MainScreen, public ::testing::WithParamInterface<HealthCase> {};

// As a 32-bit number -5 is 0xFFFFFFFB, and its low half is 0xFFFB. A health below zero therefore
// shows a full bar, not an empty one, while 0 to 100 pass unchanged.
TEST_P(HealthBar, TakesTheLowSixteenBitsOfHealth) {
  PlayingIn(5);
  gameState.health = GetParam().health;
  StartProgram();
  EXPECT_EQ(Control(L"msctls_progress32").position, GetParam().barPosition);
}

// -5 reaches the bar as 65531, which the bar keeps at its top.
INSTANTIATE_TEST_SUITE_P(Values, HealthBar,
                         ::testing::Values(HealthCase{100, 100}, HealthCase{0, 0}, HealthCase{-5, 100}));

}  // namespace
