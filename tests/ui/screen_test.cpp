/*
 * Runs the program, or a single request, on a headless driver and reads back what the screen
 * shows. SetUp clears the process-wide state that one test would otherwise hand to the next.
 * StartProgram or RunRequest then creates the driver, and one of them must come before any key
 * press or look at the screen, since those use the driver unchecked. The functions at the end pick
 * texts and rows out of a screen snapshot.
 */
#include "tests/ui/screen_test.h"

#include <cwchar>

#include "platform/runtime/utf8.h"
#include "resources/game_resources.h"
#include "scores/high_scores.h"
#include "tests/support/rules_fixture.h"
#include "ui/handset_screens.h"
#include "ui/resource_ids.h"
#include "ui/screen_framework.h"
#include "ui/shell.h"

using namespace scores;
using namespace ui;

void ScreenTest::SetUp() {
  ResetProcessState();
  ClearHighScoreTable();
  // Handles a previous test's windows left behind.
  mainWindow = healthBar = focusedList = entryField = currentScreen = nullptr;
  fontBold = fontNormal = fontSmall = nullptr;
  resources::RegisterGameResources();
}

void ScreenTest::TearDown() {
  // The driver goes first, then the lock; the folder is a member and outlives both.
  driver_.reset();
  shell::ReleaseInstanceLock();
}

void ScreenTest::StartProgram() {
  driver_ = std::make_unique<headless::HeadlessDriver>([] { TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW); });
}

void ScreenTest::RunRequest(std::function<void()> request) {
  // The request is moved into the driver's code, so it does not depend on the caller's copy.
  driver_ = std::make_unique<headless::HeadlessDriver>([request = std::move(request)] {
    appInstance = GetModuleHandleW(nullptr);
    LoadStringW(appInstance, kStringTitle, appCaption, kAppCaptionSize);
    BindHandsetScreens();
    // The shell's fonts at 96 dots per inch.
    LOGFONTW font{};
    std::wcscpy(font.lfFaceName, L"Nina");
    // One LOGFONTW serves all three fonts, so the order matters: 14 bold, 14 normal, then 13 still
    // normal.
    font.lfHeight = 14;
    font.lfWeight = FW_BOLD;
    fontBold = CreateFontIndirectW(&font);
    font.lfWeight = FW_NORMAL;
    fontNormal = CreateFontIndirectW(&font);
    font.lfHeight = 13;
    fontSmall = CreateFontIndirectW(&font);
    request();
    // Stay alive for the keys that follow, as the main window would.
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 on an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  });
}

void ScreenTest::PressTimes(platform::Key key, int times) {
  for (int i = 0; i < times; ++i) Press(key);
}

platform::ControlView ScreenTest::Control(const std::wstring& className, int index) const {
  const auto screen = Screen();
  const platform::ControlView* control = screen.FindControl(className, index);
  if (control == nullptr) {
    ADD_FAILURE() << "no " << crt::ToUtf8(className) << " " << index << " on the screen";
    return {};
  }
  return *control;
}

void ScreenTest::ChooseFromFileMenu(const std::wstring& item) {
  Press(platform::Key::SoftRight);
  // The menu is read afresh after each Down, because the highlight has moved. Eight looks cover
  // the seven lines of the File menu. A failed assertion here returns from this helper alone, and
  // the calling test runs on.
  for (int moves = 0; moves < 8; ++moves) {
    const auto menu = Screen().menu;
    ASSERT_TRUE(menu.has_value()) << "the File menu did not open";
    for (const auto& line : *menu) {
      if (line.highlighted && line.text == item) {
        Press(platform::Key::Action);
        return;
      }
    }
    Press(platform::Key::Down);
  }
  FAIL() << "no File menu item " << crt::ToUtf8(item);
}

// The result points into the given snapshot, so the caller must keep that in a variable while
// using it.
const platform::PaintedText* TextAt(const platform::ScreenView& screen, platform::Rect rect) {
  for (const auto& text : screen.texts) {
    if (text.rect == rect) return &text;
  }
  return nullptr;
}

std::vector<std::wstring> PaintedTexts(const platform::ScreenView& screen) {
  std::vector<std::wstring> texts;
  for (const auto& text : screen.texts) texts.push_back(text.text);
  return texts;
}

std::vector<std::vector<std::wstring>> RowCells(const platform::ControlView& list) {
  std::vector<std::vector<std::wstring>> rows;
  for (const auto& row : list.rows) rows.push_back(row.cells);
  return rows;
}
