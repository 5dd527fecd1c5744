// The input contract, rule by rule, as message sequences of test windows.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/resource_registry.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::Key;
using Log = std::vector<std::string>;

namespace {

class InputContract : public ::testing::Test {
 protected:
  void SetUp() override {
    testwin::Reset();
    testwin::RegisterTestResources();
  }
  void TearDown() override { platform::RegisterResources(nullptr); }
  // Returns the messages logged since the last call and empties the log, so each expectation
  // covers just the steps before it. A test calls it without using the result to drop messages
  // from its preparation.
  static Log Take() {
    Log log = testwin::Log();
    testwin::Log().clear();
    return log;
  }
};

// Acts on one message, then lets the default handling go on.
testwin::Handler On(UINT message, WPARAM wParam, std::function<void(HWND)> action) {
  // The action is copied into the handler, so it outlives this call, but whatever the action
  // captured by reference must live as long as the window. WM_COMMAND is compared by its low word
  // because the high word can carry a notification code.
  return [=](HWND window, UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == message && (message == WM_COMMAND ? LOWORD(w) : w) == wParam) action(window);
    return false;
  };
}

testwin::Handler EndsOnCommand(WPARAM command, INT_PTR result) {
  return On(WM_COMMAND, command, [result](HWND dialog) { EndDialog(dialog, result); });
}

TEST_F(InputContract, APressIsADownThenAnUpToTheFocusedWindow) {
  struct Case {
    Key key;
    Log expected;
  };
  // The three keys that type something also give a WM_CHAR between down and up. For Digit5 the key
  // code and the character are both 53, but Star goes down as 119 and types 42, which is '*', and
  // Hash goes down as 120 and types 35, which is '#'.
  const Case cases[] = {
      {Key::Down, {"main WM_KEYDOWN 40", "main WM_KEYUP 40"}},
      {Key::Action, {"main WM_KEYDOWN 13", "main WM_KEYUP 13"}},
      {Key::Digit5, {"main WM_KEYDOWN 53", "main WM_CHAR 53", "main WM_KEYUP 53"}},
      {Key::Star, {"main WM_KEYDOWN 119", "main WM_CHAR 42", "main WM_KEYUP 119"}},
      {Key::Hash, {"main WM_KEYDOWN 120", "main WM_CHAR 35", "main WM_KEYUP 120"}},
      {Key::Back, {"main WM_KEYDOWN 27", "main WM_KEYUP 27"}},
  };
  for (const Case& c : cases) {
    // A new driver for each case gives each key a fresh window and message loop, so nothing from
    // the case before can reach this log.
    headless::HeadlessDriver ui([] {
      testwin::MakeWindow("main");
      testwin::RunMessageLoop();
    });
    ui.Press(c.key);
    EXPECT_EQ(Take(), c.expected) << "key " << static_cast<int>(c.key);
  }
}

TEST_F(InputContract, KeysFollowTheFocus) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    HWND child = testwin::MakeChild("child", main);
    SetFocus(child);
    testwin::RunMessageLoop();
  });
  ui.Press(Key::Left);
  EXPECT_EQ(Take(), (Log{"child WM_KEYDOWN 37", "child WM_KEYUP 37"}));
}

TEST_F(InputContract, AScreenOpenedOnAKeyDownTakesThatKeysRelease) {
  headless::HeadlessDriver ui([] {
    // RunDialog returns only when the dialog ends, so the main window's key-down handler is still
    // running while the dialog's loop takes the release. That is why the key-up is logged for the
    // dialog.
    testwin::MakeWindow("main", On(WM_KEYDOWN, VK_DOWN, [](HWND main) { testwin::RunDialog("dialog", main); }));
    testwin::RunMessageLoop();
  });
  ui.Press(Key::Down);
  EXPECT_EQ(Take(), (Log{"main WM_KEYDOWN 40", "dialog WM_INITDIALOG", "dialog WM_KEYUP 40"}));
}

TEST_F(InputContract, TheActionKeyClosesADialogAndItsReleaseReachesTheWindowFocusedBefore) {
  INT_PTR result = 0;
  headless::HeadlessDriver ui([&result] {
    HWND main = testwin::MakeWindow("main");
    // The dialog is opened from the child's handler, so the focus to restore afterwards is the
    // child's. The last key-up must therefore go to the child and not to main.
    SetFocus(testwin::MakeChild("child", main, On(WM_KEYDOWN, VK_UP, [&result](HWND child) {
      result = testwin::RunDialog("dialog", child, EndsOnCommand(IDOK, 7));
    })));
    testwin::RunMessageLoop();
  });
  ui.Press(Key::Up);
  EXPECT_EQ(Take(), (Log{"child WM_KEYDOWN 38", "dialog WM_INITDIALOG", "dialog WM_KEYUP 38"}));
  // Down and Up are sent apart to show the order: the key-down turns into command 1 (IDOK), the
  // dialog ends, and RunDialog has already returned 7 before the key is released.
  ui.Down(Key::Action);
  EXPECT_EQ(Take(), (Log{"dialog WM_COMMAND 1"}));
  EXPECT_EQ(result, 7);
  ui.Up(Key::Action);
  EXPECT_EQ(Take(), (Log{"child WM_KEYUP 13"}));
}

TEST_F(InputContract, SoftKeysSendTheirCommandOnDownAndTheirReleaseAsKeys) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    testwin::AddBar(main, 2);  // one button: the right soft key has none
    testwin::RunMessageLoop();
  });
  EXPECT_EQ(ui.Screen().leftSoftKey, L"Only");
  ui.Press(Key::SoftLeft);
  // With no button on the right there is no command to send, and the key-down is not passed on as
  // a key either. Just the release 113 is logged, where the left key gives command 502 and then
  // release 112.
  ui.Press(Key::SoftRight);
  EXPECT_EQ(Take(), (Log{"main WM_COMMAND 502", "main WM_KEYUP 112", "main WM_KEYUP 113"}));
}

// A window key the backend hands up reaches the window that registered it,
// whatever has the focus and whichever loop runs; nobody's key does nothing.
TEST_F(InputContract, AHotKeyGoesToTheWindowThatRegisteredIt) {
  BOOL again = TRUE;
  // Starts as TRUE so that the check below passes only if the second window's registration really
  // was refused.
  BOOL taken = TRUE;
  headless::HeadlessDriver ui([&] {
    HWND main = testwin::MakeWindow("main", On(WM_KEYDOWN, VK_DOWN, [](HWND main) { testwin::RunDialog("dialog", main); }));
    HWND other = testwin::MakeWindow("other");
    EXPECT_TRUE(RegisterHotKey(main, 1, MOD_CONTROL, 'M'));
    again = RegisterHotKey(main, 1, MOD_CONTROL, 'M');
    taken = RegisterHotKey(other, 2, MOD_CONTROL, 'M');
    // The focus goes to the window that did not register the key, so a hot key sent by focus would
    // be logged for "other".
    SetFocus(other);
    testwin::RunMessageLoop();
  });
  EXPECT_TRUE(again) << "registering one's own key again";
  EXPECT_FALSE(taken) << "a key another window holds";
  ui.PressWindowKey(platform::WindowKey::Mute);
  // The logged 77 is the virtual key 'M', not the id 1 that the key was registered under.
  EXPECT_EQ(Take(), (Log{"main WM_HOTKEY 77"}));
  ui.PressWindowKey(platform::WindowKey::Fullscreen);  // the backend's own: never a hot key
  ui.Down(Key::Down);  // a dialog's loop
  Take();
  ui.PressWindowKey(platform::WindowKey::Mute);
  EXPECT_EQ(Take(), (Log{"main WM_HOTKEY 77"}));
}

TEST_F(InputContract, AHotKeyOfNoWindowOrOfAGoneOneDoesNothing) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    HWND gone = testwin::MakeWindow("gone");
    EXPECT_TRUE(RegisterHotKey(gone, 1, MOD_CONTROL, 'M'));
    // The key was registered successfully, but its window is gone before it is pressed. The
    // registration must not deliver anything to the dead handle.
    DestroyWindow(gone);
    // The same letter with another modifier is another hot key, so this one must not answer for
    // Ctrl+M.
    EXPECT_TRUE(RegisterHotKey(main, 3, MOD_ALT, 'M'));  // another key
    EXPECT_TRUE(RegisterHotKey(main, 4, MOD_CONTROL, 'X'));
    EXPECT_TRUE(UnregisterHotKey(main, 4));
    // The second call finds nothing left to remove under id 4 and reports that with FALSE.
    EXPECT_FALSE(UnregisterHotKey(main, 4));
    testwin::RunMessageLoop();
  });
  Take();
  ui.PressWindowKey(platform::WindowKey::Mute);
  // An ordinary key afterwards shows that the loop still runs and that the unclaimed hot key left
  // no message behind it.
  ui.Press(Key::Up);
  EXPECT_EQ(Take(), (Log{"main WM_KEYDOWN 38", "main WM_KEYUP 38"}));
}

TEST_F(InputContract, ADialogsSoftKeysGoToTheDialog) {
  headless::HeadlessDriver ui([] {
    testwin::RunDialog("dialog", nullptr, [](HWND dialog, UINT message, WPARAM, LPARAM, LRESULT*) {
      // The bar is added on WM_INITDIALOG because RunDialog does not return until the dialog ends,
      // so this is the moment when the window exists and no key has come yet.
      if (message == WM_INITDIALOG) testwin::AddBar(dialog, 2);
      return false;
    });
  });
  Take();
  ui.Press(Key::SoftLeft);
  EXPECT_EQ(Take(), (Log{"dialog WM_COMMAND 502", "dialog WM_KEYUP 112"}));
}

TEST_F(InputContract, BackWithAndWithoutTheOverride) {
  struct Case {
    const char* name;
    bool dialog;
    LPARAM flags;
    Log expected;
  };
  // Both halves hold the same two flags: NODEFAULT stops the usual meaning of the key, and NOTIFY
  // asks for a WM_HOTKEY in its place.
  const LPARAM both = MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY);
  // Without an override, Back is a plain key for a main window and command 2 (IDCANCEL) for a
  // dialog. With NODEFAULT alone the key-down vanishes without a message. In each row the release
  // still reaches the same window, so command 2 alone has not closed the dialog.
  const Case cases[] = {
      {"main window", false, 0, {"w WM_KEYDOWN 27", "w WM_KEYUP 27"}},
      {"dialog", true, 0, {"w WM_COMMAND 2", "w WM_KEYUP 27"}},
      {"dialog, overridden", true, both, {"w WM_HOTKEY 27", "w WM_KEYUP 27"}},
      {"main window, overridden", false, both, {"w WM_HOTKEY 27", "w WM_KEYUP 27"}},
      {"dialog, no default only", true, MAKELPARAM(SHMBOF_NODEFAULT, SHMBOF_NODEFAULT), {"w WM_KEYUP 27"}},
  };
  for (const Case& c : cases) {
    headless::HeadlessDriver ui([&c] {
      auto setUp = [&c](HWND window) {
        HWND bar = testwin::AddBar(window, 2);
        if (c.flags != 0) SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, c.flags);
      };
      if (c.dialog) {
        testwin::RunDialog("w", nullptr, [setUp](HWND dialog, UINT message, WPARAM, LPARAM, LRESULT*) {
          if (message == WM_INITDIALOG) setUp(dialog);
          return false;
        });
      } else {
        setUp(testwin::MakeWindow("w"));
        testwin::RunMessageLoop();
      }
    });
    Take();
    ui.Press(Key::Back);
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST_F(InputContract, MessageBoxKeys) {
  struct Case {
    UINT type;
    Key key;
    int result;  // 0: the box stays open
  };
  // A box with one button has nothing on the right soft key, so that key leaves it open. Back
  // gives the answer that declines where there is one, so IDNO for MB_YESNO, and IDOK where OK is
  // the sole answer.
  const Case cases[] = {
      {MB_OK, Key::SoftLeft, IDOK},   {MB_OK, Key::Action, IDOK},     {MB_OK, Key::Back, IDOK},
      {MB_OK, Key::SoftRight, 0},     {MB_OK, Key::Down, 0},          {MB_YESNO, Key::SoftLeft, IDYES},
      {MB_YESNO, Key::Action, IDYES}, {MB_YESNO, Key::SoftRight, IDNO}, {MB_YESNO, Key::Back, IDNO},
  };
  for (const Case& c : cases) {
    // Zero can stand for a box that is still open because IDOK, IDYES and IDNO are all nonzero,
    // and the assignment happens only after MessageBoxW returns.
    int result = 0;
    headless::HeadlessDriver ui([&] {
      testwin::MakeWindow("main", On(WM_KEYDOWN, '1', [&](HWND main) {
        result = MessageBoxW(main, L"Sure?", L"Caption", c.type);
      }));
      testwin::RunMessageLoop();
    });
    ui.Press(Key::Digit1);
    ASSERT_TRUE(ui.Screen().messageBox.has_value());
    EXPECT_EQ(ui.Screen().messageBox->text, L"Sure?");
    EXPECT_EQ(ui.Screen().title, L"Caption");
    EXPECT_EQ(ui.Screen().leftSoftKey, c.type == MB_YESNO ? L"Yes" : L"OK");
    EXPECT_EQ(ui.Screen().rightSoftKey, c.type == MB_YESNO ? L"No" : L"");
    // Drops what the opening key left in the log, so the check below sees the release of the
    // closing key alone.
    Take();
    ui.Press(c.key);
    EXPECT_EQ(result, c.result) << "type " << c.type << " key " << static_cast<int>(c.key);
    EXPECT_EQ(ui.Screen().messageBox.has_value(), c.result == 0);
    // The box takes the key-down; the release goes to the window focused again.
    if (c.result != 0) {
      EXPECT_EQ(Take(), (Log{"main WM_KEYUP " + std::to_string(platform::VirtualKeyOf(c.key))}));
    }
  }
}

TEST_F(InputContract, NestedScreensAndBoxesReturnInOrder) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", On(WM_KEYDOWN, '1', [](HWND main) {
      // Each RunDialog call runs its own loop inside the handler that made it, so the "gave" lines
      // can be logged only from the innermost outwards: box, inner, outer.
      const INT_PTR outer = testwin::RunDialog("outer", main, [](HWND dialog, UINT m, WPARAM w, LPARAM, LRESULT*) {
        if (m == WM_KEYDOWN && w == '2') {
          const INT_PTR inner = testwin::RunDialog("inner", dialog, [](HWND d, UINT m2, WPARAM w2, LPARAM, LRESULT*) {
            if (m2 == WM_KEYDOWN && w2 == '3') {
              testwin::Log().push_back("box gave " + std::to_string(MessageBoxW(d, L"Inner box", L"Box", MB_YESNO)));
            }
            if (m2 == WM_COMMAND && LOWORD(w2) == IDOK) EndDialog(d, 20);
            return false;
          });
          testwin::Log().push_back("inner gave " + std::to_string(inner));
        }
        if (m == WM_COMMAND && LOWORD(w) == IDOK) EndDialog(dialog, 10);
        return false;
      });
      testwin::Log().push_back("outer gave " + std::to_string(outer));
    }));
    testwin::RunMessageLoop();
  });
  ui.Press(Key::Digit1);
  ui.Press(Key::Digit2);
  ui.Press(Key::Digit3);
  EXPECT_EQ(ui.Screen().title, L"Box");
  // The right soft key is No, so the box returns 7 (IDNO) and its release 113 goes to inner. The
  // release of digit 3 is not in the log, because the box's loop took it.
  ui.Press(Key::SoftRight);
  // The first action key ends inner with 20 and its release goes to outer. The second ends outer
  // with 10 and its release goes to main.
  ui.Press(Key::Action);
  ui.Press(Key::Action);
  // A digit's character is posted to the window that got its key-down and
  // taken by whichever loop runs next.
  EXPECT_EQ(Take(), (Log{"main WM_KEYDOWN 49", "outer WM_INITDIALOG", "main WM_CHAR 49", "outer WM_KEYUP 49",
                         "outer WM_KEYDOWN 50", "inner WM_INITDIALOG", "outer WM_CHAR 50", "inner WM_KEYUP 50",
                         "inner WM_KEYDOWN 51", "inner WM_CHAR 51", "box gave 7", "inner WM_KEYUP 113",
                         "inner WM_COMMAND 1", "inner gave 20", "outer WM_KEYUP 13", "outer WM_COMMAND 1",
                         "outer gave 10", "main WM_KEYUP 13"}));
  EXPECT_EQ(ui.Screen().title, L"main");
}

struct MenuCase {
  std::vector<Key> keys;  // after opening
  std::wstring highlighted;
};

class DropDownMenu : public InputContract {
 protected:
  // The caller owns the driver that is returned. The bar's handle is stored from inside the
  // driver's program, so the variable behind barOut must outlive that program.
  static headless::HeadlessDriver* Start(HWND* barOut = nullptr) {
    return new headless::HeadlessDriver([barOut] {
      HWND main = testwin::MakeWindow("main");
      HWND bar = testwin::AddBar(main, 1);
      if (barOut != nullptr) *barOut = bar;
      testwin::RunMessageLoop();
    });
  }
  // The menu must be open, since the optional is read without a check; the callers assert
  // has_value first. An empty result means that no line is highlighted.
  static std::wstring Highlighted(const platform::ScreenView& screen) {
    for (const platform::MenuLine& line : *screen.menu) {
      if (line.highlighted) return line.text;
    }
    return L"";
  }
};

TEST_F(DropDownMenu, OpensOnItsSoftKeyWithTheFirstItemHighlightedAndWrapsPastTheSeparator) {
  // The menu holds First, Second, a separator and Last. Two steps down from First therefore land
  // on Last, a third wraps round to First, and one step up from First goes to Last. Left and a
  // digit leave the highlight alone.
  const MenuCase cases[] = {
      {{}, L"First"},
      {{Key::Down}, L"Second"},
      {{Key::Down, Key::Down}, L"Last"},
      {{Key::Down, Key::Down, Key::Down}, L"First"},
      {{Key::Up}, L"Last"},
      {{Key::Up, Key::Up}, L"Second"},
      {{Key::Left, Key::Digit1}, L"First"},
  };
  for (const MenuCase& c : cases) {
    std::unique_ptr<headless::HeadlessDriver> ui(Start());
    ui->Press(Key::SoftRight);
    for (Key key : c.keys) ui->Press(key);
    ASSERT_TRUE(ui->Screen().menu.has_value());
    EXPECT_EQ(Highlighted(ui->Screen()), c.highlighted);
    EXPECT_EQ(Take(), Log{}) << "nothing reaches the window while the menu is open";
  }
}

TEST_F(DropDownMenu, TheActionKeyChoosesOnlyOnceItsReleaseIsTaken) {
  std::unique_ptr<headless::HeadlessDriver> ui(Start());
  ui->Press(Key::SoftRight);
  ui->Press(Key::Down);
  // The key-down alone neither closes the menu nor sends a command. The release does both, and
  // since the menu uses it up, the window gets command 602 without a WM_KEYUP 13.
  ui->Down(Key::Action);
  EXPECT_TRUE(ui->Screen().menu.has_value());
  EXPECT_EQ(Take(), Log{});
  ui->Up(Key::Action);
  EXPECT_FALSE(ui->Screen().menu.has_value());
  EXPECT_EQ(Take(), (Log{"main WM_COMMAND 602"}));
}

TEST_F(DropDownMenu, BackOrTheMenuKeyClosesWithoutAChoice) {
  for (Key key : {Key::Back, Key::SoftRight}) {
    std::unique_ptr<headless::HeadlessDriver> ui(Start());
    ui->Press(Key::SoftRight);
    // Unlike the action key, these close the menu on the key-down. The release then comes when no
    // menu is open and so goes to the window as an ordinary key-up.
    ui->Down(key);
    EXPECT_FALSE(ui->Screen().menu.has_value());
    ui->Up(key);
    EXPECT_EQ(Take(), (Log{"main WM_KEYUP " + std::to_string(platform::VirtualKeyOf(key))}));
  }
}

TEST_F(DropDownMenu, ShowsCheckMarksSetByCommand) {
  HWND bar = nullptr;
  std::unique_ptr<headless::HeadlessDriver> ui(Start(&bar));
  HMENU popup = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, testwin::kMenuCommand));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, testwin::kLeftCommand), 0) << "not a drop-down";
  // CheckMenuItem returns the state from before the call, so the first check of item 602 gives
  // MF_UNCHECKED. An id that is not in the menu gives all bits set.
  EXPECT_EQ(CheckMenuItem(popup, 602, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(popup, 999, MF_CHECKED), 0xFFFFFFFFu);
  ui->Press(Key::SoftRight);
  std::vector<std::pair<std::wstring, bool>> shown;
  // The view is kept in a local variable so that its menu lines stay alive for the whole loop.
  const platform::ScreenView screen = ui->Screen();
  for (const platform::MenuLine& line : *screen.menu) shown.emplace_back(line.text, line.checked);
  EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, bool>>{
                       {L"First", false}, {L"Second", true}, {L"", false}, {L"Last", false}}));
  // The old state returned here is MF_CHECKED, which shows that the mark was stored in the menu
  // and not just drawn.
  EXPECT_EQ(CheckMenuItem(popup, 602, MF_UNCHECKED), MF_CHECKED);
}

TEST_F(InputContract, WaitingForInputAsksTheBackendOncePerEvent) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main");
    testwin::RunMessageLoop();
  });
  // The count is taken once the window is up, so waits from the start are left out. Three presses
  // are six events, a down and an up each, and so six waits.
  const int before = ui.Backend().WaitCount();
  for (int i = 0; i < 3; ++i) ui.Press(Key::Down);
  EXPECT_EQ(ui.Backend().WaitCount() - before, 6);
}

TEST_F(InputContract, DestroyingTheMainWindowEndsTheLoop) {
  int exitCode = -1;
  headless::HeadlessDriver ui([&exitCode] {
    testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      // The release destroys the window, which sends WM_DESTROY back into this handler, and that
      // posts the quit message whose code 3 becomes the loop's result.
      if (message == WM_KEYUP && wParam == VK_RETURN) DestroyWindow(window);
      if (message == WM_DESTROY) PostQuitMessage(3);
      return false;
    });
    exitCode = testwin::RunMessageLoop();
  });
  ui.Down(Key::Action);
  EXPECT_FALSE(ui.Finished());
  ui.Up(Key::Action);
  EXPECT_TRUE(ui.Finished());
  EXPECT_EQ(exitCode, 3);
}

TEST_F(InputContract, DestroyingAWindowAgainWhileItIsBeingDestroyedIsRefused) {
  BOOL again = TRUE;
  HWND main = testwin::MakeWindow("main", [&again](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    // The window is already being destroyed here, so this inner call must return FALSE instead of
    // starting again. The outer call still succeeds and takes the child with it.
    if (message == WM_DESTROY) again = DestroyWindow(window);
    return false;
  });
  HWND child = testwin::MakeChild("child", main);
  EXPECT_EQ(DestroyWindow(main), TRUE);
  EXPECT_EQ(again, FALSE);
  EXPECT_EQ(IsWindow(main), FALSE);
  EXPECT_EQ(IsWindow(child), FALSE);
  EXPECT_EQ(SendMessageW(main, WM_GETTEXTLENGTH, 0, 0), 0) << "a dead handle is refused";
  // No HeadlessDriver is used in this test, so it clears the window manager itself.
  platform::ResetWindowManager();
}

TEST_F(InputContract, RunningOutOfScriptedInputEndsEveryLoopThroughTheHook) {
  // The script holds a single key-down. It opens the dialog, whose loop then finds no more input
  // while main's loop is waiting below it.
  headless::RecordingBackend backend({platform::InputEvent::Down(Key::Digit1)});
  platform::SetBackend(&backend);
  int hookCalls = 0;
  platform::SetEndOfInputHook([&hookCalls] { ++hookCalls; });
  INT_PTR dialogResult = 0;
  testwin::MakeWindow("main", On(WM_KEYDOWN, '1', [&](HWND main) { dialogResult = testwin::RunDialog("d", main); }));
  EXPECT_EQ(testwin::RunMessageLoop(), 0);
  // Two loops end, but the hook runs once. The dialog ends with IDCANCEL and the main loop returns
  // 0.
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(dialogResult, IDCANCEL);
  // The hook refers to hookCalls and the backend is a local object, so both must be taken out of
  // the platform before this test returns.
  platform::SetEndOfInputHook(nullptr);
  platform::ResetWindowManager();
  platform::SetBackend(nullptr);
}

}  // namespace
