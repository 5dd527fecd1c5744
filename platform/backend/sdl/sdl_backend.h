// The backend for players: the handset screen in an SDL2 window, the PC
// keyboard, a game controller and the mouse as the handset's keys, the sound
// effects through SDL audio. No SDL type appears here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/png_file.h"

namespace sdl {

struct WindowOptions {
  int scale = 0;            // output pixels per handset pixel; 0: what suits the desktop
  bool fullscreen = false;  // desktop fullscreen, letterboxed at a whole factor
  bool pixelLook = false;   // draw at handset size and enlarge it all, text included
  bool frame = true;        // the phone body with its clickable keys around the screen
};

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
  // Draws the screen shown last again, as when the window is uncovered.
  void Repaint();
  bool SaveScreenshot(const std::string& file, std::string& error);

  // The family chosen for "Nina", and whether typed text is taken now.
  std::string NarrowFamily() const;
  bool TakesText() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
