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

Pixels SdlBackend::Capture() { return impl_->Capture(); }

Pixels SdlBackend::Impl::Capture() {
  Impl& s = *this;
  s.Render(s.kept);
  SDL_Surface* output = SDL_GetWindowSurface(s.window);
  if (output == nullptr) return {};
  SDL_Rect area{s.placement.x, s.placement.y, platform::kScreenWidth * s.placement.scale,
                platform::kScreenHeight * s.placement.scale};
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24);
  if (rgb == nullptr) return {};
  Pixels pixels;
  if (SDL_BlitSurface(output, &area, rgb, nullptr) == 0) {
    pixels.width = area.w;
    pixels.height = area.h;
    pixels.rgb.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 3);
    for (int y = 0; y < area.h; ++y) {
      SDL_memcpy(pixels.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w) * 3,
                 static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                 static_cast<std::size_t>(area.w) * 3);
    }
  }
  SDL_FreeSurface(rgb);
  return pixels;
}

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
  return WritePng(file, Capture(), error);
}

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
