// The window manager's own bookkeeping: what is repainted when a window goes,
// raising a window with the popups it owns, destruction from inside
// WM_DESTROY, and the order of the queue.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/layer.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::Key;

namespace {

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
  return false;
}

TEST_F(WindowManager, WhatAGoneWindowCoveredIsPaintedAgain) {
  struct Case {
    const char* name;
    bool screenWithItsOwnBox;  // else a shown child of the main window
  };
  for (const Case c : {Case{"a shown child", false}, Case{"a screen under its own box", true}}) {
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
      UpdateWindow(main);
      testwin::RunMessageLoop();
    });
    ASSERT_EQ(paints, 1) << c.name;
    DestroyWindow(doomed);
    ui.Press(Key::Down);
    EXPECT_EQ(ui.Screen().title, L"main") << c.name;
    EXPECT_EQ(paints, 2) << c.name;
  }
}

TEST_F(WindowManager, RaisingAWindowWithItsPopupsBringsUpTheirPopupsToo) {
  HWND main = nullptr;
  headless::HeadlessDriver ui([&main] {
    main = testwin::MakeWindow("main");
    testwin::MakeOwned("box", testwin::MakeOwned("screen", main));
    testwin::MakeWindow("other");
    testwin::RunMessageLoop();
  });
  ASSERT_EQ(ui.Screen().title, L"other");
  EXPECT_EQ(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(main) | 1u)), TRUE);
  EXPECT_EQ(GetActiveWindow(), FindWindowW(L"TestWindow", L"box"));
  EXPECT_EQ(SetForegroundWindow(main), TRUE);
  EXPECT_EQ(GetActiveWindow(), main) << "without the bit only the window itself";
}

TEST_F(WindowManager, APopupDestroyingItsOwnerFromWmDestroyEndsBoth) {
  HWND main = testwin::MakeWindow("main");
  HWND popup = testwin::MakeOwned("popup", main, [main](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_DESTROY) DestroyWindow(main);
    return false;
  });
  EXPECT_EQ(DestroyWindow(main), TRUE);
  EXPECT_EQ(IsWindow(main), FALSE);
  EXPECT_EQ(IsWindow(popup), FALSE);
  platform::ResetWindowManager();
}

TEST_F(WindowManager, PostedCharactersComeBeforeTheQuitMessage) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message == WM_KEYDOWN && wParam == '7') PostQuitMessage(0);
      return false;
    });
    testwin::RunMessageLoop();
  });
  ui.Down(Key::Digit7);
  EXPECT_TRUE(ui.Finished());
  EXPECT_EQ(testwin::Log(), (std::vector<std::string>{"main WM_KEYDOWN 55", "main WM_CHAR 55"}));
}

}  // namespace
