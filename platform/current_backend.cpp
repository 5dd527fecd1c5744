// The current backend, the null backend used when none is set, the key codes
// the layer delivers and the seam's UTF-8.
#include "platform/backend/backend.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/other_copies.h"
#include "platform/runtime/utf8.h"

namespace platform {
namespace {

// Stands in until a real backend is set. Waiting for input reports the end of input at once, so a
// message loop that runs without a backend ends instead of blocking.
class NullBackend : public Backend {
 public:
  InputEvent WaitInput() override { return InputEvent::EndOfInput(); }
  void Present(const ScreenImage&) override {}
  void PlaySound(std::string_view) override {}
  int TextWidth(const FontSpec& font, std::wstring_view text) const override {
    // Each character counts as half the font height, rounded up: at height 13 that is 7, so ten
    // characters measure 70. The 64-bit product keeps a long text from overflowing before the cap
    // at INT_MAX.
    const std::int64_t width = static_cast<std::int64_t>(text.size()) * ((static_cast<std::int64_t>(font.height) + 1) / 2);
    return static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
  }
  int LineHeight(const FontSpec& font) const override { return font.height; }
};

NullBackend nullBackend;
Backend* current = &nullBackend;

}  // namespace

void SetBackend(Backend* backend) {
  // Null selects the null backend, so current never holds null and CurrentBackend can dereference
  // it unchecked. The pointer is only borrowed here, never deleted.
  current = backend != nullptr ? backend : &nullBackend;
  others::SetWaker(current);
}

Backend& CurrentBackend() { return *current; }

unsigned VirtualKeyOf(Key key) {
  switch (key) {
    case Key::Action: return VK_RETURN;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::SoftLeft: return VK_TSOFT1;
    case Key::SoftRight: return VK_TSOFT2;
    case Key::Back: return VK_TBACK;
    case Key::Star: return VK_TSTAR;
    case Key::Hash: return VK_TPOUND;
    // Relies on the digit keys being numbered in a row from Digit0: the key three after it gives
    // L'3'.
    default: return static_cast<unsigned>(L'0') + static_cast<unsigned>(key) - static_cast<unsigned>(Key::Digit0);
  }
}

bool HotKeyOf(WindowKey key, unsigned& modifiers, unsigned& vk) {
  switch (key) {
    case WindowKey::Mute:
      modifiers = MOD_CONTROL;
      vk = 'M';
      return true;
    default:
      return false;
  }
}

std::string ToUtf8(std::wstring_view text) { return crt::ToUtf8(text); }

std::wstring FromUtf8(std::string_view bytes) { return crt::FromUtf8(bytes); }

}  // namespace platform
