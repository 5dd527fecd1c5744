// The UI thread of a test and the strict hand-off between it and the test.
#include "tests/support/headless_driver.h"

#include <unistd.h>

#include <atomic>

#include "platform/layer.h"

namespace headless {

// Returns only once the program has stopped for the first time, waiting for input or ended, so a
// test can read the screen straight after construction.
HeadlessDriver::HeadlessDriver(std::function<void()> program) : program_(std::move(program)) {
  static std::atomic<int> runs{0};
  platform::SetBackend(&backend_);
  // Mutexes of this run never meet another test's or a running game's.
  platform::SetMutexNamespace(L"headless-" + std::to_wstring(getpid()) + L"-" + std::to_wstring(++runs));
  backend_.SetStarvedHandler([this] { WaitForTurn(); });
  // Set before the thread exists; otherwise the wait at the end could find it false and return
  // before the program had run at all.
  uiTurn_ = true;
  ui_ = std::thread([this] {
    try {
      program_();
    } catch (const Unwind&) {
    } catch (...) {
      // Kept for the test thread, since an exception that leaves a thread's function ends the
      // whole process.
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    uiTurn_ = false;
    changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !uiTurn_; });
}

HeadlessDriver::~HeadlessDriver() {
  {
    std::unique_lock lock(mutex_);
    // A finished program has no thread left to answer a hand-over, so only a waiting one is woken,
    // with ending_ set to make its wait throw.
    if (!finished_) {
      ending_ = true;
      uiTurn_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return finished_; });
    }
  }
  ui_.join();
  // Comes after the join, so that no UI code is still using the window manager or the backend.
  platform::ResetWindowManager();
  platform::SetBackend(nullptr);
}

void HeadlessDriver::WaitForTurn() {
  std::unique_lock lock(mutex_);
  uiTurn_ = false;
  changed_.notify_all();
  changed_.wait(lock, [this] { return uiTurn_; });
  // The unwinding releases the lock, which the thread's closing steps take again.
  if (ending_) throw Unwind{};
}

void HeadlessDriver::RunUiUntilIdle() {
  std::unique_lock lock(mutex_);
  uiTurn_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !uiTurn_; });
}

void HeadlessDriver::RethrowFailure() const {
  std::lock_guard lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void HeadlessDriver::Send(platform::InputEvent event) {
  // Reports a failure from an earlier run, such as the constructor's, before queuing more; the
  // call at the end reports one this event caused.
  RethrowFailure();
  if (Finished()) return;  // e.g. the release of the key that ended the program
  backend_.Append(event);
  RunUiUntilIdle();
  RethrowFailure();
}

void HeadlessDriver::Press(platform::Key key) {
  Down(key);
  Up(key);
}

void HeadlessDriver::Down(platform::Key key) { Send(platform::InputEvent::Down(key)); }

void HeadlessDriver::Up(platform::Key key) { Send(platform::InputEvent::Up(key)); }

void HeadlessDriver::Type(std::wstring_view text) {
  for (wchar_t c : text) Send(platform::InputEvent::Typed(c));
}

void HeadlessDriver::PressWindowKey(platform::WindowKey key) { Send(platform::InputEvent::Window(key)); }

platform::ScreenView HeadlessDriver::Screen() const { return platform::CurrentScreen(); }

std::vector<std::string> HeadlessDriver::Sounds() const { return backend_.Sounds(); }

bool HeadlessDriver::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

}  // namespace headless
