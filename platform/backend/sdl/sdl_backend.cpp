// Opening the window, drawing the handset screen into it, sounds, where the window is.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/painter.h"
#include "platform/backend/sdl/window_fit.h"

namespace sdl {
namespace {

bool OffscreenAskedFor() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && strcasestr(driver, "offscreen") != nullptr;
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
  const Size unit = WindowUnit(options.frame);
  SDL_SetWindowMinimumSize(impl->window, unit.width, unit.height);
  impl->keys = InputMap(options.keys);
  impl->windowed = opening.windowed;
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
