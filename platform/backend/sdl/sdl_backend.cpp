// Opening the window, drawing the handset screen into it, sounds, screenshots.
#include "platform/backend/sdl/sdl_backend.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend/sdl/backend_state.h"
#include "platform/backend/sdl/painter.h"
#include "platform/runtime/utf8.h"
#include "platform/window_inspect.h"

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
  return std::clamp(std::min(usable.h * 3 / 4 / kScreenHeight, usable.w * 3 / 4 / kScreenWidth), 1, kMaxScale);
}

// An entry field with the focus takes typed text.
bool EntryFieldHasFocus(const platform::WindowSnapshot& window) {
  if (window.focused && window.visible && strcasecmp(crt::ToUtf8(window.className).c_str(), "Edit") == 0) return true;
  return std::any_of(window.children.begin(), window.children.end(), EntryFieldHasFocus);
}

bool ShowsAnything(const platform::ScreenImage& screen) {
  return !screen.title.empty() || !screen.ops.empty() || screen.messageBox || !screen.leftSoftKey.empty() ||
         !screen.rightSoftKey.empty();
}

}  // namespace

SdlBackend::Impl::~Impl() {
  for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
  fonts.reset();
  if (TTF_WasInit() != 0) TTF_Quit();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // The plain framebuffer: SDL's default would put a software OpenGL behind
  // the window, several times the memory and start-up of the whole game.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && strcasecmp(driver, "offscreen") == 0 && !OffscreenAskedFor()) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless, "
            "or set SDL_VIDEODRIVER=offscreen for an invisible window";
    return nullptr;
  }
  impl->fonts = FontBook::Open(error);
  if (impl->fonts == nullptr) return nullptr;

  const int scale = options.scale > 0 ? std::min(options.scale, kMaxScale) : DesktopScale();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                  kScreenHeight * scale, flags);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, kScreenWidth, kScreenHeight);
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl->renderer == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StopTextInput();  // only while an entry field has the focus
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

void SdlBackend::Impl::Render(const platform::ScreenImage& screen, const platform::TextMetrics& metrics) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
  placement = PlaceScreen(width, height);
  const int wanted = options.pixelLook ? 1 : placement.scale;
  if (wanted != renderScale || surface == nullptr || texture == nullptr) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (surface != nullptr) SDL_FreeSurface(surface);
    renderScale = wanted;
    surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * wanted, kScreenHeight * wanted, 32,
                                             SDL_PIXELFORMAT_XRGB8888);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth * wanted, kScreenHeight * wanted);
    if (surface == nullptr || texture == nullptr) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  Canvas canvas(surface, renderScale, options.pixelLook);
  PaintScreen(screen, canvas, *fonts, metrics);
  SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect target{placement.x, placement.y, kScreenWidth * placement.scale, kScreenHeight * placement.scale};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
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
    SDL_SetWindowTitle(s.window, crt::ToUtf8(screen.title).c_str());
    s.titleSet = true;
  }
  const std::optional<platform::WindowSnapshot> top = platform::SnapshotTopWindow();
  const bool text = top && EntryFieldHasFocus(*top);
  if (text != s.takesText) {
    text ? SDL_StartTextInput() : SDL_StopTextInput();
    s.takesText = text;
  }
  s.Render(screen, *this);
}

void SdlBackend::PlaySound(std::wstring_view path) { impl_->sounds.Play(crt::ToUtf8(path)); }

int SdlBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  return impl_->fonts->TextWidth(font, text);
}

int SdlBackend::LineHeight(const platform::FontSpec& font) const { return std::max(1, font.height); }

Pixels SdlBackend::Capture() {
  Impl& s = *impl_;
  s.Render(s.kept, *this);
  Pixels pixels;
  const SDL_Rect area{s.placement.x, s.placement.y, kScreenWidth * s.placement.scale,
                      kScreenHeight * s.placement.scale};
  pixels.width = area.w;
  pixels.height = area.h;
  pixels.rgb.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 3);
  if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_RGB24, pixels.rgb.data(), area.w * 3) != 0) {
    return Pixels{};
  }
  return pixels;
}

bool SdlBackend::SaveScreenshot(const std::string& file, std::string& error) {
  return WritePng(file, Capture(), error);
}

std::string SdlBackend::NarrowFamily() const { return impl_->fonts->Narrow().family; }
bool SdlBackend::TakesText() const { return impl_->takesText; }

}  // namespace sdl
