// The seam between the layer and what shows the screen and takes the keys:
// this header, platform/backend/handset_keys.h and platform/screen_image.h
// are all a backend sees of the layer. No type of any window system crosses
// it. The layer owns one current backend, set by the program or the test
// before any window is made.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend/handset_keys.h"
#include "platform/screen_image.h"

namespace platform {

// One piece of input, as a backend hands it to the layer.
struct InputEvent {
  // WindowKey: a key of the window that the backend does not act on itself
  // (see WindowKey), pressed once. Wake: nothing was pressed; the layer has
  // work of its own (see Backend::Wake).
  enum class Type { KeyDown, KeyUp, Char, WindowKey, End, Wake };
  Type type = Type::End;
  Key key = Key::Action;  // KeyDown, KeyUp
  wchar_t character = 0;  // Char: a typed character
  WindowKey windowKey = WindowKey::Mute;
  static InputEvent Down(Key k) { return {Type::KeyDown, k, 0}; }
  static InputEvent Up(Key k) { return {Type::KeyUp, k, 0}; }
  static InputEvent Typed(wchar_t c) { return {Type::Char, Key::Action, c}; }
  static InputEvent Window(WindowKey k) { return {Type::WindowKey, Key::Action, 0, k}; }
  static InputEvent EndOfInput() { return {}; }
  static InputEvent Woken() { return {Type::Wake, Key::Action, 0}; }
  bool operator==(const InputEvent&) const = default;
};

// Widths and heights of text, so that every backend breaks lines the same way
// for the same metrics.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // In handset pixels, as the text will be drawn at the handset's size.
  virtual int TextWidth(const FontSpec& font, std::wstring_view text) const = 0;
  // The distance from one line of the font to the next.
  virtual int LineHeight(const FontSpec& font) const = 0;
};

// What a backend does for the layer.
class Backend : public TextMetrics {
 public:
  // Blocks until a key goes down or up, a character is typed, or the input
  // has ended (then End, and End again on every later call).
  virtual InputEvent WaitInput() = 0;
  // Called after painting whenever the composed screen changed.
  virtual void Present(const ScreenImage& screen) = 0;
  // False for a backend that shows nothing: the layer then composes no
  // screen for it and never calls Present.
  virtual bool ShowsScreen() const { return true; }
  // The screen's resolution in dots per inch, for fonts given in points.
  virtual int LogPixelsY() const { return 96; }
  // Returns at once; a new sound replaces one playing; a missing file is
  // silent. An empty name stops the sound. The name is the file's path as the
  // file system has it, in bytes.
  virtual void PlaySound(std::string_view file) = 0;
  // Safe from any thread: a WaitInput blocked now (or the next one) returns
  // Wake soon. A backend whose wait always returns at once need not.
  virtual void Wake() {}
  // Raises the window and gives it the focus (restored if minimised), as when
  // another copy of the program was started.
  virtual void BringToFront() {}
};

// nullptr restores the built-in null backend (no input, nothing shown).
void SetBackend(Backend* backend);
// The backend set last, or the null backend.
Backend& CurrentBackend();

// The seam's wide text as UTF-8, for a window system or a font renderer; a
// code unit that is no Unicode character becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
// UTF-8 from a window system as wide text; malformed bytes become U+FFFD.
std::wstring FromUtf8(std::string_view bytes);

}  // namespace platform
