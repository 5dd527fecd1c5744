// The headless backend's records for tests.
#include "tests/support/recording_backend.h"

namespace headless {

RecordingBackend::RecordingBackend(const std::vector<platform::InputEvent>& script) {
  for (const platform::InputEvent& event : script) Append(event);
}

platform::InputEvent RecordingBackend::WaitInput() {
  // Counted before the base call, so a wait that ends in an exception from the starved handler is
  // counted too.
  ++waits_;
  return HeadlessBackend::WaitInput();
}

void RecordingBackend::Present(const platform::ScreenImage& screen) {
  last_ = screen;
  ++presents_;
}

// Copied into a string, as the view may not outlive the call.
void RecordingBackend::PlaySound(std::string_view file) { sounds_.emplace_back(file); }

}  // namespace headless
