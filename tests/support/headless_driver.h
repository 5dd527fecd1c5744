// Runs the code under test on a UI thread of its own, with strict hand-off:
// only one thread runs at a time. The constructor runs the program until it
// waits for input (or returns); every key event then runs it until it waits
// again, so the screen can be read between events. Free of any test framework
// so that every test can use it.
//
//   headless::HeadlessDriver ui([] { RunMyWindow(); });
//   ui.Press(platform::Key::Down);
//   EXPECT_EQ(ui.Screen().title, L"Destination");
//
// The destructor ends the input: the innermost loop's wait throws, the UI
// thread unwinds, and the window manager is reset so that tests stay
// independent. A program that throws has its exception rethrown by the next
// driver call. Once the program has returned, further keys are dropped.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/screen_view.h"
#include "tests/support/recording_backend.h"

namespace headless {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(std::function<void()> program);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  void Press(platform::Key key);  // Down then Up
  void Down(platform::Key key);
  void Up(platform::Key key);
  void Type(std::wstring_view text);  // one typed character each
  void PressWindowKey(platform::WindowKey key);

  platform::ScreenView Screen() const;
  std::string Trace() const { return Screen().Render(); }
  // Every sound file that would have played, in order.
  std::vector<std::string> Sounds() const;
  // The program has returned (or thrown).
  bool Finished() const;
  RecordingBackend& Backend() { return backend_; }

 private:
  struct Unwind {};
  void Send(platform::InputEvent event);
  void RunUiUntilIdle();   // test thread: hand over and wait
  void WaitForTurn();      // UI thread: hand back and wait
  void RethrowFailure() const;

  RecordingBackend backend_;
  std::function<void()> program_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool uiTurn_ = false;
  bool finished_ = false;
  bool ending_ = false;
  std::exception_ptr failure_;
  std::thread ui_;
};

}  // namespace headless
