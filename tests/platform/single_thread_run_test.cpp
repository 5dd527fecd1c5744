// The driver that runs a program on the calling thread: an event fed each
// time the program waits, the end of input unwinding every open loop, and
// each run starting from an empty layer.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/screen_view.h"
#include "tests/platform/test_windows.h"
#include "tests/support/single_thread_run.h"

namespace {

using platform::InputEvent;
using platform::Key;

// A main window: 1 opens a box, 2 quits, 3 throws.
void Program() {
  testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message != WM_KEYDOWN) return false;
    if (wParam == '1') MessageBoxW(window, L"Hi", L"Box", MB_OK);
    if (wParam == '2') PostQuitMessage(0);
    if (wParam == '3') throw std::runtime_error("the program failed");
    return false;
  });
  testwin::RunMessageLoop();
}

// Feeds the keys' presses one event at a time, noting the title each time.
struct Feeder {
  std::vector<InputEvent> events;
  std::vector<std::wstring> titles;
  std::size_t next = 0;
  void operator()(headless::HeadlessBackend& keys) {
    titles.push_back(platform::CurrentScreen().title);
    if (next < events.size()) keys.Append(events[next++]);
  }
};

Feeder Pressing(std::initializer_list<Key> keys) {
  Feeder feeder;
  for (Key key : keys) {
    feeder.events.push_back(InputEvent::Down(key));
    feeder.events.push_back(InputEvent::Up(key));
  }
  return feeder;
}

class SingleThreadRun : public ::testing::Test {
 protected:
  void SetUp() override { testwin::Reset(); }
};

TEST_F(SingleThreadRun, TheEndOfInputUnwindsTheOpenBoxAndTheMainLoop) {
  Feeder feeder = Pressing({Key::Digit1});
  EXPECT_FALSE(RunOnThisThread(Program, std::ref(feeder)));
  // Before the key's down, before its up (the box is open), at the end.
  EXPECT_EQ(feeder.titles, (std::vector<std::wstring>{L"main", L"Box", L"Box"}));
  EXPECT_EQ(platform::CurrentScreen().title, L"") << "no window is left";
}

TEST_F(SingleThreadRun, AProgramThatQuitsReturnsAndTheNextRunStartsAfresh) {
  Feeder quitting = Pressing({Key::Digit2, Key::Digit1});
  EXPECT_TRUE(RunOnThisThread(Program, std::ref(quitting)));
  EXPECT_EQ(quitting.next, 1u) << "nothing is asked after the quit";

  testwin::Reset();
  Feeder again = Pressing({});
  EXPECT_FALSE(RunOnThisThread(Program, std::ref(again)));
  EXPECT_EQ(again.titles, (std::vector<std::wstring>{L"main"}));
}

TEST_F(SingleThreadRun, AnExceptionOfTheProgramIsPassedOnAfterTheReset) {
  Feeder feeder = Pressing({Key::Digit3});
  EXPECT_THROW(RunOnThisThread(Program, std::ref(feeder)), std::runtime_error);
  EXPECT_EQ(platform::CurrentScreen().title, L"");
}

}  // namespace
