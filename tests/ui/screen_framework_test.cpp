// The screen framework on screens of the test's own: opening a screen, help
// boxes, sound effects and the list operations of the two-list screens.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/program_folder.h"
#include "platform/resource_registry.h"
#include "resources/game_resources.h"
#include "rules/run_flags.h"
#include "tests/support/headless_driver.h"
#include "ui/screen_framework.h"

using namespace rules;
using namespace ui;

using platform::Key;

namespace {

// Each test starts from process-wide state that SetUp puts back: run flags at their defaults, no
// focused list, resources registered. The list tests leave focusedList naming a window they have
// destroyed, and the next SetUp clears it, so a new test may rely on null there.
class ScreenFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    resources::RegisterGameResources();
    appInstance = GetModuleHandleW(nullptr);
    // The caption comes from the registered resources through appInstance, so both steps above
    // have to come first.
    LoadStringW(appInstance, 103, appCaption, kAppCaptionSize);
    runFlags = RunFlags{};
    focusedList = nullptr;
  }
  void TearDown() override {
    runFlags = RunFlags{};
    // The sound tests set a program folder for the whole process. Emptying it here keeps their
    // paths out of the tests that follow.
    platform::SetProgramFolder("");
    platform::RegisterResources(nullptr);
  }
};

// A screen titled "Test" with bar 106 that closes with 2 on Cancel and runs
// `onKey` for a key-down that reaches it.
std::function<void(HWND, UINT)> onKey;

// Returning -1 from WM_INITDIALOG when the bar cannot be made keeps a screen without soft keys
// from passing as a good one. Nested runs of this procedure share the one global onKey, so a
// handler sees key-downs from whichever of them gets the key.
LRESULT TestScreen(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SHMENUBARINFO bar{36, screen, 0, resources::IDR_OK_CANCEL_BAR, appInstance, 0, 0, nullptr, 0};
      if (!SHCreateMenuBar(&bar)) return -1;
      SetWindowTextW(screen, L"Test");
      return 0;
    }
    case WM_COMMAND:
      // The command id is in the low word of wParam. IDCANCEL, which is 2, becomes the result that
      // RunScreen hands back.
      if (LOWORD(wParam) == resources::IDM_CANCEL) {
        EndDialog(screen, IDCANCEL);
        return 1;
      }
      break;
    case WM_KEYDOWN:
      if (onKey) onKey(screen, static_cast<UINT>(wParam));
      return 1;
    default:
      break;
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

TEST_F(ScreenFramework, RunScreenShowsTheScreenUntilItEnds) {
  INT_PTR result = 0;
  headless::HeadlessDriver ui([&result] { result = RunScreen(TestScreen, nullptr); });
  const platform::ScreenView open = ui.Screen();
  EXPECT_EQ(open.title, L"Test");
  EXPECT_EQ(open.leftSoftKey, L"OK");
  EXPECT_EQ(open.rightSoftKey, L"Cancel");
  ui.Press(Key::SoftRight);
  EXPECT_TRUE(ui.Finished());
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ScreenFramework, EndActiveScreenClosesTheInnermostScreen) {
  std::vector<INT_PTR> results;
  headless::HeadlessDriver ui([&results] {
    // Key 2 opens a second screen from inside the first one's key handler, and that push_back
    // waits until the inner screen ends. The first 9 therefore adds the inner result, giving {1},
    // and the second 9 ends the outer screen, giving {1, 1}.
    onKey = [&results](HWND, UINT key) {
      if (key == '2') results.push_back(RunScreen(TestScreen, GetActiveWindow()));
      if (key == '9') EndActiveScreen(1);
    };
    results.push_back(RunScreen(TestScreen, nullptr));
    // The handler holds a reference to this test's results, so it is dropped as soon as the outer
    // screen ends. Left in place, it would reach a dead vector from a later test's screen.
    onKey = nullptr;
  });
  ui.Press(Key::Digit2);
  ui.Press(Key::Digit9);
  EXPECT_EQ(results, (std::vector<INT_PTR>{1}));
  ui.Press(Key::Digit9);
  EXPECT_EQ(results, (std::vector<INT_PTR>{1, 1}));
}

TEST_F(ScreenFramework, RunScreenWithoutTheTemplateReturnsMinusOne) {
  platform::RegisterResources(nullptr);
  // No driver is needed, because the call fails before there is a screen that could wait for a
  // key.
  EXPECT_EQ(RunScreen(TestScreen, nullptr), -1);
}

TEST_F(ScreenFramework, HelpTopicsShowTheirTextAndOthersNothing) {
  struct Case {
    int topic;
    const wchar_t* start;  // nullptr: no box
  };
  // Topics 0 and 4 lie just outside the range 1 to 3 that has texts. For them the driven code must
  // run to its end at once, with no box waiting for a key.
  const Case cases[] = {{0, nullptr},
                        {1, L"Left/Right button to navigate between \"Drugs for sale\""},
                        {2, L"Left/Right button to navigate between \"Guns for sale\""},
                        {3, L"Press Enter button to Jet"},
                        {4, nullptr}};
  for (const Case& c : cases) {
    headless::HeadlessDriver ui([&c] { ShowHelp(c.topic); });
    const platform::ScreenView screen = ui.Screen();
    EXPECT_EQ(ui.Finished(), c.start == nullptr) << c.topic;
    if (c.start == nullptr) continue;
    ASSERT_TRUE(screen.messageBox.has_value()) << c.topic;
    EXPECT_EQ(screen.messageBox->caption, L"Trafikon");
    // Searching backwards from position 0 can match only at position 0, so this checks how the
    // text starts without spelling out the rest.
    EXPECT_EQ(screen.messageBox->text.rfind(c.start, 0), 0u) << c.topic;
    EXPECT_FALSE(screen.messageBox->yesNo);
    ui.Press(Key::Action);
    EXPECT_TRUE(ui.Finished());
  }
}

TEST_F(ScreenFramework, SoundsPlayFromTheProgramFolderOnlyWhileOn) {
  ASSERT_TRUE(platform::SetProgramFolder("/opt/trafikon"));
  // The flag takes three values in turn: as SetUp left it, 1, then 0. Of the three calls only the
  // middle one may leave a path, so the expected list has one entry.
  headless::HeadlessDriver ui([] {
    PlaySoundFile(L"store.wav");
    runFlags.soundsOn = 1;
    PlaySoundFile(L"cashreg.wav");
    runFlags.soundsOn = 0;
    PlaySoundFile(L"clap.wav");
  });
  // The headless backend opens no file; with sounds off it is not even asked.
  EXPECT_EQ(ui.Sounds(), (std::vector<std::string>{"/opt/trafikon/cashreg.wav"}));
}

TEST_F(ScreenFramework, ASoundPathKeepsTheFolderNamesBytes) {
  // The byte E9 followed by the end of the string is not valid UTF-8, so a folder name taken
  // through UTF-8 text on its way to the sound path would not come back unchanged. In the expected
  // path the hex escape ends at the slash; a letter from a to f or a digit there would be read as
  // part of it.
  ASSERT_TRUE(platform::SetProgramFolder("/home/caf\xE9"));  // Latin-1, not UTF-8
  headless::HeadlessDriver ui([] {
    runFlags.soundsOn = 1;
    PlaySoundFile(L"store.wav");
  });
  ASSERT_EQ(ui.Sounds().size(), 1u);
  EXPECT_EQ(ui.Sounds()[0], "/home/caf\xE9/store.wav") << "the file the backend opens";
}

// Lists of the test's own: rows "r0".. with the given states.
struct ListSetup {
  int rows;
  int selected;  // -1: none
  int focused;   // -1: none
};

struct ListState {
  int selected;
  int focused;
  bool operator==(const ListState&) const = default;
};

void PrintTo(const ListState& s, std::ostream* out) { *out << "selected " << s.selected << ", focused " << s.focused; }

// Selection and focus are set apart from each other, so a setup may have them on different rows:
// {3, 2, 1} makes three rows with row 2 selected and row 1 focused. A -1 skips that message and
// leaves the state unset.
HWND MakeList(HWND parent, const ListSetup& setup) {
  HWND list = CreateWindowExW(WS_EX_STATICEDGE, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL,
                              1, 16, 109, 84, parent, nullptr, nullptr, nullptr);
  LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<wchar_t*>(L"Drug"), 0, 0};
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < setup.rows; ++i) {
    std::wstring text = L"r" + std::to_wstring(i);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMW state{};
  // The mask names the one bit being set, so the later focus message does not clear a selection on
  // the same row.
  state.state = state.stateMask = LVIS_SELECTED;
  if (setup.selected >= 0) SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(setup.selected), reinterpret_cast<LPARAM>(&state));
  state.state = state.stateMask = LVIS_FOCUSED;
  if (setup.focused >= 0) SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(setup.focused), reinterpret_cast<LPARAM>(&state));
  return list;
}

ListState StateOf(HWND list) {
  // A start of -1 makes the search include row 0, and the message returns -1 when no row matches,
  // which is the same "none" that ListSetup uses.
  return {static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)),
          static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED))};
}

struct WrapCase {
  // The name becomes the test's suffix, so it has to be unique among the cases and made of
  // letters, digits and underscores.
  const char* name;
  ListSetup setup;
  UINT key;
  ListState after;
};

class WrapListSelectionCases : public ScreenFramework, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapListSelectionCases, WrapsOnlyAtTheEnds) {
  const WrapCase& c = GetParam();
  HWND window = CreateWindowExW(0, WC_STATIC, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  HWND list = MakeList(window, c.setup);
  // The list itself gets no key here, so the result shows the wrap alone. Where a case says the
  // key is left to the list, the state must come out as it went in.
  WrapListSelection(list, c.key);
  EXPECT_EQ(StateOf(list), c.after);
  DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapListSelectionCases,
    ::testing::Values(WrapCase{"UpOnTheFirstGoesToTheLast", {4, 0, 0}, VK_UP, {3, 3}},
                      WrapCase{"UpWithNoneGoesToTheLast", {4, -1, -1}, VK_UP, {3, 3}},
                      WrapCase{"UpFurtherDownIsLeftToTheList", {4, 2, 2}, VK_UP, {2, 2}},
                      WrapCase{"DownOnTheLastGoesToTheFirstUnfocused", {4, 3, 3}, VK_DOWN, {0, -1}},
                      WrapCase{"DownWithNoneIsLeftToTheList", {4, -1, -1}, VK_DOWN, {-1, -1}},
                      WrapCase{"DownInTheMiddleIsLeftToTheList", {4, 1, 1}, VK_DOWN, {1, 1}},
                      WrapCase{"OneRowUpKeepsItSelectedAndFocused", {1, 0, 0}, VK_UP, {0, 0}},
                      WrapCase{"OneRowDownKeepsItSelectedUnfocused", {1, 0, 0}, VK_DOWN, {0, -1}},
                      WrapCase{"OtherKeysChangeNothing", {4, 3, 3}, VK_LEFT, {3, 3}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenFramework, EnsureListSelectionSelectsTheFirstRowOnlyWhenNoneIs) {
  struct Case {
    ListSetup setup;
    ListState after;
  };
  // Focus does not count as a selection: {3, -1, 2} moves both to row 0, while {3, 2, 1} stays as
  // it is. An empty list has no row to select and keeps -1 for both.
  const Case cases[] = {{{3, -1, 2}, {0, 0}}, {{3, 2, 1}, {2, 1}}, {{0, -1, -1}, {-1, -1}}, {{1, -1, -1}, {0, 0}}};
  for (const Case& c : cases) {
    HWND window = CreateWindowExW(0, WC_STATIC, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // EnsureListSelection takes no argument and works on the global, so the list must be stored
    // there first.
    focusedList = MakeList(window, c.setup);
    EnsureListSelection();
    EXPECT_EQ(StateOf(focusedList), c.after) << c.setup.rows << " rows, selected " << c.setup.selected;
    DestroyWindow(window);
  }
}

// The list's own key handling and the wrap together, as a screen uses them.
LRESULT WrappingScreen(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetFocus(MakeList(screen, {3, -1, -1}));
    return 0;
  }
  if (message == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
    // Other notifications share just the leading header, so the code is checked before wVKey is
    // read.
    if (notice->hdr.code == LVN_KEYDOWN) WrapListSelection(notice->hdr.hwndFrom, notice->wVKey);
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

TEST_F(ScreenFramework, ListKeysWithTheWrap) {
  headless::HeadlessDriver ui([] { RunScreen(WrappingScreen, nullptr); });
  auto selectedRow = [&ui] {
    // The snapshot is held in a local because the list pointer refers into it.
    const platform::ScreenView screen = ui.Screen();
    const platform::ControlView* list = screen.FindControl(WC_LISTVIEW);
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
      if (list->rows[i].selected) return static_cast<int>(i);
    }
    return -1;
  };
  // The steps run on one list, so each starts where the last one ended. The fourth Down wraps from
  // row 2 to row 0, the first Up wraps back to row 2, and the last Up wraps once more from row 0.
  const std::pair<Key, int> steps[] = {{Key::Down, 0}, {Key::Down, 1}, {Key::Down, 2}, {Key::Down, 0},
                                       {Key::Up, 2},   {Key::Up, 1},   {Key::Up, 0},     {Key::Up, 2}};
  for (const auto& [key, row] : steps) {
    ui.Press(key);
    EXPECT_EQ(selectedRow(), row);
  }
}

}  // namespace
