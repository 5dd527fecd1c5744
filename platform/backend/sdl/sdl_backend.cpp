// Opening the window, drawing the handset screen into it, sounds, where the window is.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/frame_painter.h"
#include "platform/backend/sdl/painter.h"
#include "platform/backend/sdl/window_fit.h"

namespace sdl {
namespace {

bool OffscreenAskedFor() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && strcasestr(driver, "offscreen") != nullptr;
}

// The part of r inside the surface.
SDL_Rect Clipped(const SDL_Rect& r, const SDL_Surface* output) {
  const int left = std::max(0, r.x);
  const int top = std::max(0, r.y);
  const int right = std::min(output->w, r.x + r.w);
  const int bottom = std::min(output->h, r.y + r.h);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Each pixel of from made a block of target's size over from's, straight
// into to's pixels, as SDL's nearest-pixel stretch would; false, with
// nothing done, when the two are not alike enough for that.
bool EnlargeInto(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target) {
  if (from->format->format != to->format->format || from->format->BytesPerPixel != 4 || from->w <= 0 ||
      target.w % from->w != 0 || target.h % from->h != 0 || target.w / from->w != target.h / from->h ||
      target.x < 0 || target.y < 0 || target.x + target.w > to->w || target.y + target.h > to->h) {
    return false;
  }
  const int scale = target.w / from->w;
  for (int y = 0; y < from->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * from->pitch);
    auto* first = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                   static_cast<std::ptrdiff_t>(target.y + y * scale) * to->pitch) +
                  target.x;
    for (int x = 0; x < from->w; ++x) std::fill_n(first + x * scale, scale, row[x]);
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(reinterpret_cast<std::uint8_t*>(first) + static_cast<std::ptrdiff_t>(copy) * to->pitch, first,
                  static_cast<std::size_t>(target.w) * 4);
    }
  }
  return true;
}

// Whether one of the operations fills all of area with a colour.
bool FilledWhole(const std::vector<platform::DrawOp>& ops, const platform::Rect& area) {
  return std::any_of(ops.begin(), ops.end(), [&area](const platform::DrawOp& op) {
    return op.kind == platform::DrawKind::Fill && op.rect.left <= area.left && op.rect.top <= area.top &&
           op.rect.right >= area.right && op.rect.bottom >= area.bottom;
  });
}

bool ShowsAnything(const platform::ScreenImage& screen) {
  return !screen.title.empty() || !screen.ops.empty() || !screen.leftSoftKey.empty() || !screen.rightSoftKey.empty();
}

}  // namespace

SdlBackend::Impl::~Impl() {
  hotplug.reset();  // its thread posts SDL events
  for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
  texts.reset();
  fonts.reset();
  if (TTF_WasInit() != 0) TTF_Quit();
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (view != nullptr) SDL_FreeSurface(view);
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

  // SDL's invisible window has no desktop to fit: any scale goes.
  const Opening opening = ChooseOpening(options, driver != nullptr && strcasecmp(driver, "offscreen") == 0);
  impl->cappedScale = opening.cappedScale;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("", opening.x, opening.y, opening.size.width, opening.size.height, flags);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, ContentWidth(options.frame), ContentHeight(options.frame));
  impl->keys = InputMap(options.keys);
  impl->windowed = opening.windowed;
  if (!options.fullscreen) impl->NoteWindowedPlace();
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
  impl->texts = std::make_unique<TextImages>(*impl->fonts);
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
      PaintFrameKey(canvas, *texts, *only, IsLit(only->key), options.keys);
    } else {
      PaintFrame(canvas, *texts, [this](platform::Key key) { return IsLit(key); }, options.keys);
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
  // Black where the screen's operations leave a pixel unpainted, as on its
  // own: in the bars' rows unless a bar is filled whole anyway, since the
  // client area between them is filled white before anything is drawn on it;
  // filling all of it black first would write most of the window twice.
  const platform::Rect bars[] = {{0, 0, platform::kScreenWidth, platform::kClientTop},
                                 {0, platform::kSoftKeyBarTop, platform::kScreenWidth, platform::kScreenHeight}};
  for (const platform::Rect& bar : bars) {
    if (FilledWhole(screen.bars, bar)) continue;
    const SDL_Rect rows{target.x + bar.left * placement.scale, target.y + bar.top * placement.scale,
                        (bar.right - bar.left) * placement.scale, (bar.bottom - bar.top) * placement.scale};
    SDL_FillRect(output, &rows, black);
  }
  if (!options.pixelLook && output->format->BytesPerPixel == 4 && target.x + target.w <= output->w &&
      target.y + target.h <= output->h) {
    // Straight into the window's pixels: no copy of the screen is kept. The
    // view of them is kept while they stay where they are, since SDL works
    // out how to blit each text onto a surface anew for every new one.
    std::uint8_t* const first = static_cast<std::uint8_t*>(output->pixels) + target.y * output->pitch + target.x * 4;
    if (view == nullptr || view->pixels != first || view->w != target.w || view->h != target.h ||
        view->pitch != output->pitch || view->format->format != output->format->format) {
      if (view != nullptr) SDL_FreeSurface(view);
      view = SDL_CreateRGBSurfaceWithFormatFrom(first, target.w, target.h, 32, output->pitch, output->format->format);
    }
    if (view != nullptr) {
      Canvas canvas(view, placement.scale, false);
      PaintScreen(screen, canvas, *texts);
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
    PaintScreen(screen, canvas, *texts);
    if (!EnlargeInto(surface, output, target)) {
      SDL_Rect at = target;
      SDL_BlitScaled(surface, nullptr, output, &at);
    }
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
  if (!full) NoteWindowedPlace();
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::Impl::NoteWindowedPlace() {
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) return;
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.width, &windowed.height);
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

Pixels SdlBackend::Capture() { return impl_->Capture(); }

Pixels SdlBackend::Impl::Capture() {
  Impl& s = *this;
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

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
  return WritePng(file, Capture(), error);
}

void SdlBackend::Repaint() { impl_->Render(impl_->shown, false); }
long SdlBackend::RasterisedTexts() const { return impl_->texts->Rasterised(); }

std::optional<ScaleCap> SdlBackend::CappedScale() const { return impl_->cappedScale; }

WindowPlace SdlBackend::Place() const {
  Impl& s = *impl_;
  s.NoteWindowedPlace();
  WindowPlace place = s.windowed;
  place.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  place.scale = PlaceScreen(place.width, place.height, s.options.frame).scale;
  return place;
}

std::string SdlBackend::NarrowFamily() const { return impl_->fonts->Narrow().family; }
bool SdlBackend::TakesText() const { return impl_->takesText; }
std::string SdlBackend::WindowTitle() const { return SDL_GetWindowTitle(impl_->window); }

}  // namespace sdl
