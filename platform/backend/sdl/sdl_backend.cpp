// Opening the window, drawing the handset screen into it, sounds, screenshots.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

bool OffscreenAskedFor() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && strcasestr(driver, "offscreen") != nullptr;
}

int DesktopScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return 3;
  // About three quarters of the desktop's height: 3 on a 1080-line screen.
  return std::clamp(std::min(usable.h * 3 / 4 / platform::kScreenHeight, usable.w * 3 / 4 / platform::kScreenWidth), 1,
                    kMaxScale);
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

  const int scale = options.scale > 0 ? std::min(options.scale, kMaxScale) : DesktopScale();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, platform::kScreenWidth * scale,
                                  platform::kScreenHeight * scale, flags);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, platform::kScreenWidth, platform::kScreenHeight);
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
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::Present(const platform::ScreenImage& screen) {
  Impl& s = *impl_;
  s.shown = screen;
  if (ShowsAnything(screen)) s.kept = screen;
  if (!s.titleSet && !screen.title.empty()) {
    SDL_SetWindowTitle(s.window, platform::ToUtf8(screen.title).c_str());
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

Pixels SdlBackend::Capture() {
  Impl& s = *impl_;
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

void SdlBackend::Repaint() { impl_->Render(impl_->shown); }

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
  return WritePng(file, Capture(), error);
}

std::string SdlBackend::NarrowFamily() const { return impl_->fonts->Narrow().family; }
bool SdlBackend::TakesText() const { return impl_->takesText; }

}  // namespace sdl
