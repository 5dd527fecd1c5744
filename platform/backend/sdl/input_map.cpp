#include "platform/backend/sdl/input_map.h"

namespace sdl {

using platform::Key;

bool IsFullscreenToggle(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) != 0 && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER);
}

std::optional<Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry) {
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  switch (key.scancode) {
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return Key::Action;
    case SDL_SCANCODE_SPACE: return textEntry ? std::nullopt : std::optional(Key::Action);
    case SDL_SCANCODE_F1: return Key::SoftLeft;
    case SDL_SCANCODE_F2: return Key::SoftRight;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    default: break;
  }
  if (!textEntry) {
    // In an entry field these come as typed text: as keys too, the layer
    // would type them a second time.
    if (key.scancode == SDL_SCANCODE_KP_MULTIPLY) return Key::Star;
    if (key.scancode == SDL_SCANCODE_KP_HASH) return Key::Hash;
    // The keypad's * and # where a layout has them on a key of their own, or
    // shifted on the digit row as on a US keyboard.
    if (key.sym == SDLK_ASTERISK || (shift && key.scancode == SDL_SCANCODE_8)) return Key::Star;
    if (key.sym == SDLK_HASH || (shift && key.scancode == SDL_SCANCODE_3)) return Key::Hash;
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
      return static_cast<Key>(static_cast<int>(Key::Digit1) + (key.scancode - SDL_SCANCODE_1));
    }
    if (key.scancode == SDL_SCANCODE_0) return Key::Digit0;
    if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9) {
      return static_cast<Key>(static_cast<int>(Key::Digit1) + (key.scancode - SDL_SCANCODE_KP_1));
    }
    if (key.scancode == SDL_SCANCODE_KP_0) return Key::Digit0;
  }
  return std::nullopt;
}

std::optional<Key> HandsetKeyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_A: return Key::Action;
    case SDL_CONTROLLER_BUTTON_B: return Key::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::SoftLeft;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::SoftRight;
    default: return std::nullopt;
  }
}

}  // namespace sdl
