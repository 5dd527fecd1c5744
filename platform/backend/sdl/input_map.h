// The PC keyboard and a game controller as the handset's keys and the
// window's own keys, as the key table names them and the player's choices
// change them. Keys go by scancode (their place on the keyboard), so every
// layout plays the same.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/sdl_backend.h"

namespace sdl {

class InputMap {
 public:
  // The key table's own keys and buttons, as the choices change them.
  explicit InputMap(const platform::KeyChoices& choices = {});

  // textEntry: an entry field has the focus and typed text reaches it
  // through SDL's text input, so the keys that type give characters instead.
  std::optional<platform::Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry) const;
  std::optional<platform::Key> HandsetKeyOf(SDL_GameControllerButton button) const;

  struct Binding {
    platform::Key key;
    platform::PcKey pc;
    std::vector<SDL_Scancode> places;  // every scancode of its name
    SDL_Keycode character = SDLK_UNKNOWN;
    bool Matches(const SDL_Keysym& pressed) const;
    int Rank() const;
  };

 private:
  std::vector<Binding> keys_;
  std::vector<std::pair<SDL_GameControllerButton, platform::Key>> buttons_;
};

// With the key table's own map.
std::optional<platform::Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry);
std::optional<platform::Key> HandsetKeyOf(SDL_GameControllerButton button);

// Alt+Enter (fullscreen, never the action key), F3, the screenshot and mute
// keys; checked before the handset keys.
std::optional<platform::WindowKey> WindowKeyOf(const SDL_Keysym& key);

}  // namespace sdl
