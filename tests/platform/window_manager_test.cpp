// The window manager's own bookkeeping: what is repainted when a window goes,
// raising a window with the popups it owns, destruction from inside
// WM_DESTROY, and the order of the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/window_inspect.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::Key;

namespace {

// Global because CountPaints is a plain function with nowhere else to keep a count.
int paints = 0;

class WindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    testwin::Reset();
    paints = 0;
  }
};

bool CountPaints(HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
  if (message == WM_PAINT) ++paints;
  // Only counts: returning false passes WM_PAINT on to DefWindowProcW, which validates the window
  // so that it isn't asked to paint again and again.
  return false;
}

TEST_F(WindowManager, WhatAGoneWindowCoveredIsPaintedAgain) {
  struct Case {
    const char* name;
    bool screenWithItsOwnBox;  // else a shown child of the main window
  };
  for (const Case c : {Case{"a shown child", false}, Case{"a screen under its own box", true}}) {
    // SetUp runs once for the whole test, so the second case has to start its own count.
    paints = 0;
    HWND doomed = nullptr;
    headless::HeadlessDriver ui([&] {
      HWND main = testwin::MakeWindow("main", CountPaints);
      if (c.screenWithItsOwnBox) {
        doomed = testwin::MakeOwned("screen", main);
        testwin::MakeOwned("box", doomed);
      } else {
        doomed = testwin::MakeChild("child", main);
      }
      // UpdateWindow paints at once, without waiting for the queue. This is the one paint the test
      // expects before anything is destroyed.
      UpdateWindow(main);
      testwin::RunMessageLoop();
    });
    ASSERT_EQ(paints, 1) << c.name;
    // In the second case this also takes the box, which the screen owns, so main is uncovered by a
    // single call.
    DestroyWindow(doomed);
    // The key press lets the message loop run, and the repaint due since the destruction arrives
    // with it. The count must go from 1 to exactly 2.
    ui.Press(Key::Down);
    EXPECT_EQ(ui.Screen().title, L"main") << c.name;
    EXPECT_EQ(paints, 2) << c.name;
  }
}

TEST_F(WindowManager, RaisingAWindowWithItsPopupsBringsUpTheirPopupsToo) {
  HWND main = nullptr;
  headless::HeadlessDriver ui([&main] {
    main = testwin::MakeWindow("main");
    // The inner call runs first, so main owns the screen and the screen owns the box: a chain of
    // two steps.
    testwin::MakeOwned("box", testwin::MakeOwned("screen", main));
    testwin::MakeWindow("other");
    testwin::RunMessageLoop();
  });
  ASSERT_EQ(ui.Screen().title, L"other");
  // The lowest bit set in the handle asks for the window's owned popups to be raised too. The box
  // must end up active although main owns it only by way of the screen.
  EXPECT_EQ(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(main) | 1u)), TRUE);
  EXPECT_EQ(GetActiveWindow(), FindWindowW(L"TestWindow", L"box"));
  EXPECT_EQ(SetForegroundWindow(main), TRUE);
  EXPECT_EQ(GetActiveWindow(), main) << "without the bit only the window itself";
}

TEST_F(WindowManager, APopupDestroyingItsOwnerFromWmDestroyEndsBoth) {
  HWND main = testwin::MakeWindow("main");
  // Owned popups are destroyed before their owner, so this handler calls DestroyWindow for main
  // while the outer call for main is still under way. The outer call must still return TRUE and
  // leave neither window behind.
  HWND popup = testwin::MakeOwned("popup", main, [main](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_DESTROY) DestroyWindow(main);
    return false;
  });
  EXPECT_EQ(DestroyWindow(main), TRUE);
  EXPECT_EQ(IsWindow(main), FALSE);
  EXPECT_EQ(IsWindow(popup), FALSE);
  // No HeadlessDriver runs in this test, so it clears the window manager itself.
  platform::ResetWindowManager();
}

// A main window with a child (which has a child of its own), a screen it
// owns and a box the screen owns, each telling of its WM_DESTROY.
struct Tree {
  std::vector<std::string> destroyed;
  HWND main, child, grandchild, screen, box;
  // The handlers keep a pointer to this Tree, so it must not be copied or moved, and it has to
  // outlive its windows' handlers.
  testwin::Handler Telling(const std::string& name) {
    return [this, name](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message == WM_DESTROY) destroyed.push_back(name);
      return false;
    };
  }
  Tree() {
    main = testwin::MakeWindow("main", Telling("main"));
    child = testwin::MakeChild("child", main, Telling("child"));
    grandchild = testwin::MakeChild("grandchild", child, Telling("grandchild"));
    screen = testwin::MakeOwned("screen", main, Telling("screen"));
    box = testwin::MakeOwned("box", screen, Telling("box"));
  }
};

TEST_F(WindowManager, ADestroyedWindowIsGoneForGoodWithWhatItHoldsOrOwns) {
  struct Case {
    const char* what;
    // Pointers to members let the table name a window before any Tree exists; each case then picks
    // that window from its own fresh tree.
    HWND Tree::*first;
    HWND Tree::*second;  // destroyed after the first, or null
    std::vector<std::string> destroyed;  // in order
    std::vector<BOOL> results;           // of the DestroyWindow calls
  };
  // The lists show the order: owned popups go first, deepest first, then the window itself, then
  // its children from the top down. Destroying main thus gives box, screen, main, child,
  // grandchild. A window already gone is not told again: after grandchild, destroying main adds
  // only the other four.
  const Case cases[] = {
      {"a parent with its children", &Tree::child, nullptr, {"child", "grandchild"}, {TRUE}},
      {"an owner with the screen it owns and the screen's box", &Tree::main, nullptr,
       {"box", "screen", "main", "child", "grandchild"}, {TRUE}},
      {"a screen, then again", &Tree::screen, &Tree::screen, {"box", "screen"}, {TRUE, FALSE}},
      {"a child, then its parent's owner", &Tree::grandchild, &Tree::main,
       {"grandchild", "box", "screen", "main", "child"}, {TRUE, TRUE}},
      {"an owned box, then its owner", &Tree::box, &Tree::screen, {"box", "screen"}, {TRUE, TRUE}},
  };
  for (const Case& c : cases) {
    Tree tree;
    const std::vector<HWND> all{tree.main, tree.child, tree.grandchild, tree.screen, tree.box};
    // The second call on the same screen must return FALSE, while an owner whose box went earlier
    // is still destroyed normally.
    std::vector<BOOL> results{DestroyWindow(tree.*c.first)};
    if (c.second != nullptr) results.push_back(DestroyWindow(tree.*c.second));
    EXPECT_EQ(tree.destroyed, c.destroyed) << c.what;
    EXPECT_EQ(results, c.results) << c.what;
    for (HWND window : all) {
      // The name is still found for a destroyed window, because the map of names is cleared only
      // by Reset.
      const std::string name = testwin::NameOf(window);
      const bool gone = std::find(c.destroyed.begin(), c.destroyed.end(), name) != c.destroyed.end();
      // Checked for all five windows, so a case also fails if it destroys more than it lists.
      EXPECT_EQ(IsWindow(window), gone ? FALSE : TRUE) << c.what << ": " << name;
      if (!gone) continue;
      // The gone window still has its entry in the map, so a WM_KEYDOWN that got through would be
      // logged. Clearing first makes sure a line found below comes from these calls.
      testwin::Log().clear();
      EXPECT_EQ(SendMessageW(window, WM_KEYDOWN, '5', 0), 0) << c.what << ": " << name;
      EXPECT_EQ(SetWindowTextW(window, L"again"), FALSE) << c.what << ": " << name;
      EXPECT_EQ(ShowWindow(window, SW_SHOW), FALSE) << c.what << ": " << name;
      EXPECT_TRUE(testwin::Log().empty()) << c.what << ": a message reached " << name;
    }
    // Some cases leave windows alive whose handlers point into tree. Both resets come before tree
    // goes out of scope at the end of the round.
    platform::ResetWindowManager();
    testwin::Reset();
  }
}

TEST_F(WindowManager, AStaleHandleStaysRefusedWhileItsRoomIsUsedAgain) {
  HWND main = testwin::MakeWindow("main");
  HWND stale = testwin::MakeChild("stale", main);
  ASSERT_EQ(DestroyWindow(stale), TRUE);
  // Each round makes and destroys two windows, 40000 in all, so a handle scheme that soon repeats
  // its values would give the stale one out again.
  for (int i = 0; i < 20000; ++i) {
    HWND popup = testwin::MakeOwned("popup", main);
    HWND child = testwin::MakeChild("child", main);
    ASSERT_NE(popup, stale);
    ASSERT_NE(child, stale);
    ASSERT_EQ(IsWindow(stale), FALSE) << "after " << i << " windows";
    // The order of destruction alternates, so the room of popup and child is given back in a
    // different order each round.
    DestroyWindow(i % 2 == 0 ? popup : child);
    DestroyWindow(i % 2 == 0 ? child : popup);
  }
  testwin::Log().clear();
  EXPECT_EQ(SendMessageW(stale, WM_KEYDOWN, '5', 0), 0);
  EXPECT_TRUE(testwin::Log().empty());
  // Null here stands for a refused call, and GetFocus confirms that the focus has not moved to the
  // stale window.
  EXPECT_EQ(SetFocus(stale), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(IsWindow(main), TRUE);
  platform::ResetWindowManager();
}

TEST_F(WindowManager, PostedCharactersComeBeforeTheQuitMessage) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      // TranslateMessage has posted the WM_CHAR before WM_KEYDOWN is dispatched, so the character
      // is already queued when the handler asks to quit. WM_QUIT is handed out only once the
      // posted messages are gone, so the log must still show the character; '7' is 55.
      if (message == WM_KEYDOWN && wParam == '7') PostQuitMessage(0);
      return false;
    });
    testwin::RunMessageLoop();
  });
  ui.Down(Key::Digit7);
  EXPECT_TRUE(ui.Finished());
  EXPECT_EQ(testwin::Log(), (std::vector<std::string>{"main WM_KEYDOWN 55", "main WM_CHAR 55"}));
}

// Windows made in place of ones gone start as new ones do: nothing of a gone
// window's text, font, styles, children, rows or drawing is left in them.
void ExpectSameButHandles(const platform::WindowSnapshot& a, const platform::WindowSnapshot& b, const std::string& at) {
  // The handles are left out on purpose, as a new window has a different one each time.
  EXPECT_EQ(a.className, b.className) << at;
  EXPECT_EQ(a.text, b.text) << at;
  EXPECT_EQ(a.rect, b.rect) << at;
  EXPECT_EQ(a.style, b.style) << at;
  EXPECT_EQ(a.exStyle, b.exStyle) << at;
  EXPECT_EQ(a.visible, b.visible) << at;
  EXPECT_EQ(a.focused, b.focused) << at;
  EXPECT_EQ(a.ops, b.ops) << at;
  EXPECT_EQ(a.columns, b.columns) << at;
  // Only the number of rows is compared, not what they contain.
  EXPECT_EQ(a.rows.size(), b.rows.size()) << at;
  EXPECT_EQ(a.position, b.position) << at;
  EXPECT_EQ(a.high, b.high) << at;
  // A failed ASSERT leaves this function, which keeps the loop below from reading past the end of
  // the shorter list.
  ASSERT_EQ(a.children.size(), b.children.size()) << at;
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    // The path grows with the depth, as in "round 0/child 1", so a failure tells which window
    // differs.
    ExpectSameButHandles(a.children[i], b.children[i], at + "/child " + std::to_string(i));
  }
}

HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id) {
  // For a child window the menu argument carries the control's id, widened to pointer size first.
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 4, 20, 160, 60, parent,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// A plain screen: a window with a list, a static and a progress bar, painted.
platform::WindowSnapshot PlainScreen(HWND* made = nullptr) {
  HWND main = testwin::MakeWindow("plain");
  // Painting at once puts the drawing into the snapshot; without it the compared drawing could be
  // missing.
  UpdateWindow(main);
  for (const wchar_t* className : {WC_LISTVIEW, WC_STATIC, PROGRESS_CLASS}) {
    UpdateWindow(MakeControl(className, className == WC_STATIC ? L"Cash" : L"", 0, main, 1));
  }
  if (made != nullptr) *made = main;
  return *platform::SnapshotTopWindow();
}

TEST_F(WindowManager, AWindowMadeWhereOthersWentStartsAsANewOneDoes) {
  const platform::WindowSnapshot fresh = PlainScreen();
  // The model screen is thrown away after its snapshot, which is a value of its own and stays
  // usable in every round.
  platform::ResetWindowManager();
  testwin::Reset();
  for (int round = 0; round < 3; ++round) {
    HWND used = testwin::MakeWindow("used");
    SetWindowTextW(used, L"A long title the window had before it went");
    static HFONT font = [] {
      LOGFONTW spec{};
      spec.lfHeight = 20;
      return CreateFontIndirectW(&spec);
    }();
    // Every control gets the text, font, range, column, row and child below, whatever its class,
    // so that as much as possible could be left behind. The messages are sent without regard to
    // the class, and their results are not checked.
    for (const wchar_t* className : {WC_LISTVIEW, WC_STATIC, PROGRESS_CLASS, WC_EDIT, WC_STATIC}) {
      HWND control = MakeControl(className, L"Some text that was there", LVS_SHOWSELALWAYS | SS_CENTER, used, 9);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      SendMessageW(control, PBM_SETRANGE, 0, MAKELPARAM(5, 500));
      SendMessageW(control, PBM_SETPOS, 250, 0);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      // The struct wants a pointer to writable text, but inserting only reads it.
      column.pszText = const_cast<wchar_t*>(L"Drug");
      column.cx = 80;
      SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.pszText = const_cast<wchar_t*>(L"Cocaine");
      SendMessageW(control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      MakeControl(WC_STATIC, L"A grandchild", 0, control, 10);
      UpdateWindow(control);
      // The focus moves along, so the last control has it when the window goes; the snapshot also
      // compares who is focused.
      SetFocus(control);
    }
    UpdateWindow(used);
    // This has to come before PlainScreen, as only a destroyed window leaves room to be used
    // again.
    DestroyWindow(used);
    HWND plain = nullptr;
    ExpectSameButHandles(PlainScreen(&plain), fresh, "round " + std::to_string(round));
    // Destroyed as well, so the next round starts over the remains of both windows.
    DestroyWindow(plain);
  }
  platform::ResetWindowManager();
}

}  // namespace
