// Opening the window, drawing the handset screen into it, sounds, screenshots.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/painter.h"
#include "platform/backend/sdl/screenshot_name.h"
#include "platform/backend/sdl/window_fit.h"

namespace sdl {
namespace {

bool OffscreenAskedFor() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && strcasestr(driver, "offscreen") != nullptr;
}

constexpr Uint64 kTitleNoticeMs = 4000;  // how long a screenshot's name stays in the title

// The usable part of the display a window at `place` opens on (the first
// display when it is on none); empty when SDL cannot tell.
Area UsableArea(const std::optional<Area>& place) {
  int display = 0;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; place && i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && place->x >= bounds.x && place->x < bounds.x + bounds.w &&
        place->y >= bounds.y && place->y < bounds.y + bounds.h) {
      display = i;
      break;
    }
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  return {usable.x, usable.y, usable.w, usable.h};
}

std::vector<Area> Displays() {
  std::vector<Area> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// The screen about three quarters of the desktop's height (3 on a 1080-line
// screen), as far as the whole window, frame and all, still fits.
int DesktopScale(const Area& usable, bool frame) {
  if (usable.height <= 0) return 3;
  const int screenScale =
      std::clamp(std::min(usable.height * 3 / 4 / platform::kScreenHeight, usable.width * 3 / 4 / platform::kScreenWidth),
                 1, kMaxScale);
  return CappedScale(screenScale, usable, frame);
}

bool ShowsAnything(const platform::ScreenImage& screen) {
  return !screen.title.empty() || !screen.ops.empty() || !screen.leftSoftKey.empty() || !screen.rightSoftKey.empty();
}

}  // namespace

SdlBackend::Impl::~Impl() {
  for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
  fonts.reset();
  if (TTF_WasInit() != 0) TTF_Quit();
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // The plain framebuffer, drawn in software: SDL's default would put a
  // software OpenGL behind the window, several times the memory and start-up
  // of the whole game.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Finding the fonts (fontconfig reads its whole configuration) takes as
  // long as starting SDL and opening the window, so both go on at once.
  std::string fontError;
  std::jthread fontLookup([&impl, &fontError] {
    impl->fonts = FontBook::Open(fontError);
    // SDL_ttf reports through SDL's error text, kept per thread; SDL frees
    // it only for threads it made itself.
    SDL_TLSCleanup();
  });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && strcasecmp(driver, "offscreen") == 0 && !OffscreenAskedFor()) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless, "
            "or set SDL_VIDEODRIVER=offscreen for an invisible window";
    return nullptr;
  }

  // A remembered place off every display now (one unplugged since) is not
  // used; its size still is, within the display.
  std::optional<Area> place;
  if (options.place && options.place->width > 0 && options.place->height > 0) {
    place = Area{options.place->x, options.place->y, options.place->width, options.place->height};
  }
  const std::vector<Area> displays = Displays();
  const bool placeReachable = place && ReachableOn(*place, displays);
  const Area usable = UsableArea(placeReachable ? place : std::nullopt);
  const Size unit = WindowUnit(options.frame);
  Size size{};
  // SDL's invisible window has no desktop to fit: any scale goes.
  const bool invisible = driver != nullptr && strcasecmp(driver, "offscreen") == 0;
  if (options.scale > 0) {
    const int scale = invisible ? options.scale : sdl::CappedScale(options.scale, usable, options.frame);
    if (scale < options.scale) impl->cappedScale = ScaleCap{options.scale, scale, usable.width, usable.height};
    size = {unit.width * scale, unit.height * scale};
  } else if (place) {
    size = {place->width, place->height};
    if (usable.width > 0 && usable.height > 0) {
      size = {std::clamp(size.width, unit.width, std::max(unit.width, usable.width)),
              std::clamp(size.height, unit.height, std::max(unit.height, usable.height))};
    }
  } else {
    const int scale = DesktopScale(usable, options.frame);
    size = {unit.width * scale, unit.height * scale};
  }
  const int x = placeReachable ? place->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placeReachable ? place->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("", x, y, size.width, size.height, flags);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, unit.width, unit.height);
  impl->keys = InputMap(options.keys);
  // Opened fullscreen, the window has had no place of its own yet: the one
  // it was asked for stands until it leaves fullscreen.
  impl->windowed = WindowPlace{placeReachable ? place->x : usable.x + (usable.width - size.width) / 2,
                               placeReachable ? place->y : usable.y + (usable.height - size.height) / 2, size.width,
                               size.height, 1, false};
  if (!options.fullscreen) impl->NoteWindowedPlace();
  if (SDL_GetWindowSurface(impl->window) == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  fontLookup.join();
  if (impl->fonts == nullptr) {
    error = fontError;
    return nullptr;
  }
  SDL_StopTextInput();  // only while an entry field has the focus
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

void SdlBackend::Impl::Render(const platform::ScreenImage& screen) {
  SDL_Surface* output = SDL_GetWindowSurface(window);
  if (output == nullptr) return;
  placement = PlaceScreen(output->w, output->h);
  const SDL_Rect target{placement.x, placement.y, platform::kScreenWidth * placement.scale,
                        platform::kScreenHeight * placement.scale};
  SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 0, 0, 0));
  if (!options.pixelLook && output->format->BytesPerPixel == 4 && target.x + target.w <= output->w &&
      target.y + target.h <= output->h) {
    // Straight into the window's pixels: no copy of the screen is kept.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<std::uint8_t*>(output->pixels) + target.y * output->pitch + target.x * 4, target.w, target.h, 32,
        output->pitch, output->format->format);
    if (view != nullptr) {
      Canvas canvas(view, placement.scale, false);
      PaintScreen(screen, canvas, *fonts);
      SDL_FreeSurface(view);
    }
  } else {
    // Drawn at its own size, then enlarged pixel by pixel.
    const int scale = options.pixelLook ? 1 : placement.scale;
    if (surface == nullptr || surface->w != platform::kScreenWidth * scale) {
      if (surface != nullptr) SDL_FreeSurface(surface);
      surface = SDL_CreateRGBSurfaceWithFormat(0, platform::kScreenWidth * scale, platform::kScreenHeight * scale, 32,
                                               SDL_PIXELFORMAT_XRGB8888);
      if (surface == nullptr) return;
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    }
    Canvas canvas(surface, scale, options.pixelLook);
    PaintScreen(screen, canvas, *fonts);
    SDL_Rect at = target;
    SDL_BlitScaled(surface, nullptr, output, &at);
  }
  SDL_UpdateWindowSurface(window);
}

void SdlBackend::Impl::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) NoteWindowedPlace();
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::Impl::NoteWindowedPlace() {
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) return;
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.width, &windowed.height);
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

void SdlBackend::Present(const platform::ScreenImage& screen) {
  Impl& s = *impl_;
  s.shown = screen;
  if (ShowsAnything(screen)) s.kept = screen;
  if (!s.titleSet && !screen.title.empty()) {
    s.title = platform::ToUtf8(screen.title);
    if (s.titleBackAt == 0) SDL_SetWindowTitle(s.window, s.title.c_str());
    s.titleSet = true;
  }
  if (screen.takesText != s.takesText) {
    screen.takesText ? SDL_StartTextInput() : SDL_StopTextInput();
    s.takesText = screen.takesText;
  }
  s.Render(screen);
}

void SdlBackend::PlaySound(std::string_view file) { impl_->sounds.Play(std::string(file)); }

int SdlBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  return impl_->fonts->TextWidth(font, text);
}

int SdlBackend::LineHeight(const platform::FontSpec& font) const { return std::max(1, font.height); }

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

std::optional<ScaleCap> SdlBackend::CappedScale() const { return impl_->cappedScale; }

WindowPlace SdlBackend::Place() const {
  Impl& s = *impl_;
  s.NoteWindowedPlace();
  WindowPlace place = s.windowed;
  place.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  place.scale = PlaceScreen(place.width, place.height).scale;
  return place;
}

std::string SdlBackend::NarrowFamily() const { return impl_->fonts->Narrow().family; }
bool SdlBackend::TakesText() const { return impl_->takesText; }
std::string SdlBackend::WindowTitle() const { return SDL_GetWindowTitle(impl_->window); }

}  // namespace sdl
