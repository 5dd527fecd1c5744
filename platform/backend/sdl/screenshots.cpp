// The screenshot key: the screen as the window shows it, saved under a
// fresh name, and its name shown in the title for a few seconds.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/screenshot_name.h"

namespace sdl {

namespace {

constexpr Uint64 kTitleNoticeMs = 4000;  // how long a screenshot's name stays in the title

}  // namespace

std::string SdlBackend::SaveNewScreenshot(const std::string& folder, std::string& error) {
  return impl_->SaveNewScreenshot(folder, error);
}

std::string SdlBackend::Impl::SaveNewScreenshot(const std::string& folder, std::string& error) {
  const Pixels pixels = Capture();
  // The pictures folder is made on the first screenshot, not at every start.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  constexpr int kMostInOneSecond = 1000;
  for (int nth = 1; nth <= kMostInOneSecond; ++nth) {
    const std::string file = folder + "/" + ScreenshotName(when, nth);
    bool exists = false;
    if (WritePng(file, pixels, error, false, &exists)) return file;
    if (!exists) return {};
  }
  error = "too many screenshots in " + folder + " this second";
  return {};
}

void SdlBackend::Impl::TakeScreenshot() {
  if (options.screenshotFolder.empty() || window == nullptr) return;
  std::string error;
  const std::string file = SaveNewScreenshot(options.screenshotFolder, error);
  const std::string name = file.empty() ? "screenshot not saved: " + error
                                        : "saved " + file.substr(file.find_last_of('/') + 1);
  SDL_SetWindowTitle(window, (title.empty() ? name : title + " - " + name).c_str());
  titleBackAt = SDL_GetTicks64() + kTitleNoticeMs;
}

int SdlBackend::Impl::TitleMillisecondsLeft() const {
  if (titleBackAt == 0) return -1;
  const Uint64 now = SDL_GetTicks64();
  return now >= titleBackAt ? 0 : static_cast<int>(titleBackAt - now);
}

void SdlBackend::Impl::PutTitleBackIfDue() {
  if (titleBackAt == 0 || SDL_GetTicks64() < titleBackAt) return;
  titleBackAt = 0;
  SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace sdl
