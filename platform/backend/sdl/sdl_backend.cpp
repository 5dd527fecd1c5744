// Opening the window, drawing the handset screen into it, sounds, screenshots.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/frame_painter.h"
#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

bool OffscreenAskedFor() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && strcasestr(driver, "offscreen") != nullptr;
}

int DesktopScale(bool frame) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return frame ? 2 : 3;
  // About three quarters of the desktop's height: 3 on a 1080-line screen,
  // 2 with the body around it.
  return std::clamp(std::min(usable.h * 3 / 4 / ContentHeight(frame), usable.w * 3 / 4 / ContentWidth(frame)), 1,
                    kMaxScale);
}

// The part of r inside the surface.
SDL_Rect Clipped(const SDL_Rect& r, const SDL_Surface* output) {
  const int left = std::max(0, r.x);
  const int top = std::max(0, r.y);
  const int right = std::min(output->w, r.x + r.w);
  const int bottom = std::min(output->h, r.y + r.h);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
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

  const int scale = options.scale > 0 ? std::min(options.scale, kMaxScale) : DesktopScale(options.frame);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  ContentWidth(options.frame) * scale, ContentHeight(options.frame) * scale, flags);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, ContentWidth(options.frame), ContentHeight(options.frame));
  if (const Uint32 wake = SDL_RegisterEvents(1); wake != static_cast<Uint32>(-1)) impl->wakeEvent = wake;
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

void SdlBackend::Impl::PaintBody(SDL_Surface* output, const FrameKey* only) {
  const int s = placement.scale;
  const SDL_Rect area{placement.frameX, placement.frameY, kFrameWidth * s, kFrameHeight * s};
  auto paint = [&](SDL_Surface* onto) {
    Canvas canvas(onto, s, options.pixelLook);
    if (only != nullptr) {
      PaintFrameKey(canvas, *fonts, *only, IsLit(only->key));
    } else {
      PaintFrame(canvas, *fonts, [this](platform::Key key) { return IsLit(key); });
    }
  };
  if (output->format->BytesPerPixel == 4 && area.x + area.w <= output->w && area.y + area.h <= output->h) {
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<std::uint8_t*>(output->pixels) + area.y * output->pitch + area.x * 4, area.w, area.h, 32,
        output->pitch, output->format->format);
    if (view == nullptr) return;
    paint(view);
    SDL_FreeSurface(view);
    return;
  }
  // A window smaller than the body at its least: drawn apart, shown cut.
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_XRGB8888);
  if (whole == nullptr) return;
  paint(whole);
  SDL_Rect at = area;
  SDL_BlitSurface(whole, nullptr, output, &at);
  SDL_FreeSurface(whole);
}

bool SdlBackend::Impl::IsLit(platform::Key key) const {
  const auto held = holders.find(key);
  if (held != holders.end() && held->second > 0) return true;
  return std::any_of(typingKeys.begin(), typingKeys.end(), [key](const auto& typing) { return typing.second == key; });
}

void SdlBackend::Impl::Render(const platform::ScreenImage& screen, bool whole) {
  SDL_Surface* output = SDL_GetWindowSurface(window);
  if (output == nullptr) return;
  // A new surface (the window resized, or fullscreen) holds nothing yet.
  if (output != paintedOn || output->w != paintedWidth || output->h != paintedHeight) whole = true;
  placement = PlaceScreen(output->w, output->h, options.frame);
  const SDL_Rect target{placement.x, placement.y, platform::kScreenWidth * placement.scale,
                        platform::kScreenHeight * placement.scale};
  const Uint32 black = SDL_MapRGB(output->format, 0, 0, 0);
  if (whole) {
    SDL_FillRect(output, nullptr, black);
    if (options.frame) PaintBody(output, nullptr);
    paintedOn = output;
    paintedWidth = output->w;
    paintedHeight = output->h;
  }
  // Black where the screen's operations leave a pixel unpainted, as on its own.
  SDL_Rect screenArea = target;
  SDL_FillRect(output, &screenArea, black);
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
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_Rect shownArea = Clipped(target, output);
    if (shownArea.w > 0 && shownArea.h > 0) SDL_UpdateWindowSurfaceRects(window, &shownArea, 1);
  }
}

void SdlBackend::Impl::ShowKey(platform::Key key) {
  if (!options.frame) return;
  SDL_Surface* output = SDL_GetWindowSurface(window);
  if (output == nullptr) return;
  if (output != paintedOn || output->w != paintedWidth || output->h != paintedHeight) {
    Render(shown, true);
    return;
  }
  const FrameKey& cap = FrameKeyOf(key);
  PaintBody(output, &cap);
  const int s = placement.scale;
  const SDL_Rect area = Clipped({placement.frameX + cap.rect.left * s, placement.frameY + cap.rect.top * s,
                                 (cap.rect.right - cap.rect.left) * s, (cap.rect.bottom - cap.rect.top) * s},
                                output);
  if (area.w > 0 && area.h > 0) SDL_UpdateWindowSurfaceRects(window, &area, 1);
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
  s.Render(screen, false);
}

void SdlBackend::PlaySound(std::string_view file) { impl_->sounds.Play(std::string(file)); }

void SdlBackend::BringToFront() {
  SDL_Window* window = impl_->window;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
  // Raising asks the window manager for the focus; without one (a bare X
  // server) nobody would give it.
  SDL_SetWindowInputFocus(window);
}

int SdlBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  return impl_->fonts->TextWidth(font, text);
}

int SdlBackend::LineHeight(const platform::FontSpec& font) const { return std::max(1, font.height); }

namespace {

// A rectangle of the window's pixels as 8-bit RGB.
Pixels PixelsOf(SDL_Surface* output, SDL_Rect area) {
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

}  // namespace

Pixels SdlBackend::Capture() {
  Impl& s = *impl_;
  s.Render(s.kept, false);
  SDL_Surface* output = SDL_GetWindowSurface(s.window);
  if (output == nullptr) return {};
  return PixelsOf(output, {s.placement.x, s.placement.y, platform::kScreenWidth * s.placement.scale,
                           platform::kScreenHeight * s.placement.scale});
}

Pixels SdlBackend::CaptureWindow() {
  SDL_Surface* output = SDL_GetWindowSurface(impl_->window);
  if (output == nullptr) return {};
  return PixelsOf(output, {0, 0, output->w, output->h});
}

void SdlBackend::Repaint() { impl_->Render(impl_->shown, true); }

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
  return WritePng(file, Capture(), error);
}

std::string SdlBackend::NarrowFamily() const { return impl_->fonts->Narrow().family; }
bool SdlBackend::TakesText() const { return impl_->takesText; }

}  // namespace sdl
