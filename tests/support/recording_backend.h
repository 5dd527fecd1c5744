// The headless backend with what tests look at: every presented screen and
// every sound recorded, and how often input was asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"

namespace headless {

class RecordingBackend : public HeadlessBackend {
 public:
  RecordingBackend() = default;
  // The events are queued at once.
  explicit RecordingBackend(const std::vector<platform::InputEvent>& script);

  platform::InputEvent WaitInput() override;
  void Present(const platform::ScreenImage& screen) override;
  bool ShowsScreen() const override { return true; }
  void PlaySound(std::string_view file) override;

  // Every sound file that would have played, in order; an empty one stopped it.
  const std::vector<std::string>& Sounds() const { return sounds_; }
  const platform::ScreenImage& LastPresented() const { return last_; }
  int PresentCount() const { return presents_; }
  // How often input was asked for: once per event when nothing polls.
  int WaitCount() const { return waits_; }

 private:
  std::vector<std::string> sounds_;
  platform::ScreenImage last_;
  int presents_ = 0;
  int waits_ = 0;
};

}  // namespace headless
