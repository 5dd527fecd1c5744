// The backend for players: the handset screen in an SDL2 window, the PC
// keyboard, a game controller and the mouse as the handset's keys, the sound
// effects through SDL audio. No SDL type appears here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/png_file.h"

namespace sdl {

// Where the window was and how big, in the desktop's coordinates, as the
// next start restores it.
struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int scale = 1;  // of the screen in it
  bool fullscreen = false;
};

struct WindowOptions {
  int scale = 0;            // output pixels per handset pixel; 0: what suits the desktop
  bool fullscreen = false;  // desktop fullscreen, letterboxed at a whole factor
  bool pixelLook = false;   // draw at handset size and enlarge it all, text included
  bool frame = true;        // the phone body with its clickable keys around the screen
  platform::KeyChoices keys;         // the player's own keys and buttons
  std::string screenshotFolder;      // where the screenshot key saves; empty: the key does nothing
  std::optional<WindowPlace> place;  // the last run's; its size counts only when scale is 0
};

// A scale asked for that the display could not hold.
struct ScaleCap {
  int asked = 0;
  int used = 0;
  int usableWidth = 0;  // of the display the window opened on
  int usableHeight = 0;
};

// A key's name as SDL names its place ("q" -> "Q"), or empty when SDL knows
// no key of that name; the same for a controller button. Neither needs SDL
// started, so settings are checked before the window opens.
std::string PlaceName(std::string_view name);
std::string ButtonName(std::string_view name);

class SdlBackend : public platform::Backend {
 public:
  // Null with a message when SDL cannot start, no display is found (SDL's
  // silent fall-back to an invisible window counts as none unless
  // SDL_VIDEODRIVER=offscreen was asked for), or no usable font is installed.
  static std::unique_ptr<SdlBackend> Open(const WindowOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Events played as if typed, one each time input is wanted, delayMs apart
  // (the window keeps answering meanwhile). With endWhenDone the input ends
  // after the last one; otherwise the player takes over.
  void SetScript(std::vector<platform::InputEvent> events, int delayMs, bool endWhenDone);

  platform::InputEvent WaitInput() override;
  void Present(const platform::ScreenImage& screen) override;
  void PlaySound(std::string_view file) override;
  void Wake() override;
  void BringToFront() override;
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override;
  int LineHeight(const platform::FontSpec& font) const override;

  // The handset screen as the window shows it now (the last screen that
  // showed anything), at the window's scale, without the black border.
  Pixels Capture();
  // The whole window as it shows now: the body, its keys and the screen.
  Pixels CaptureWindow();
  bool SaveScreenshot(const std::string& file, std::string& error);
  // Saves the screen under a fresh name in the folder (never over a file);
  // the file's path, or empty with a message.
  std::string SaveNewScreenshot(const std::string& folder, std::string& error);

  // Draws the screen shown last again, as a new screen with the same texts is drawn.
  void Repaint();
  // How many strings were rasterised so far: a repaint of the same texts adds none.
  long RasterisedTexts() const;

  // When the scale asked for was made smaller to fit the display.
  std::optional<ScaleCap> CappedScale() const;
  // The window now: its place when not fullscreen (the last one it had),
  // the screen's scale, and whether it is fullscreen.
  WindowPlace Place() const;

  // The family chosen for "Nina", whether typed text is taken now, and the
  // window's title as shown.
  std::string NarrowFamily() const;
  bool TakesText() const;
  std::string WindowTitle() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
