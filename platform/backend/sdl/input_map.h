// The PC keyboard and a game controller as the handset's keys and the
// window's own keys, as the key table names them. Keys go by scancode (their
// place on the keyboard), so every layout plays the same.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"

namespace sdl {

// textEntry: an entry field has the focus and typed text reaches it through
// SDL's text input, so the digit row and Space type characters instead.
std::optional<platform::Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry);

std::optional<platform::Key> HandsetKeyOf(SDL_GameControllerButton button);

// Alt+Enter (fullscreen, never the action key) and F3; checked before the
// handset keys.
std::optional<platform::WindowKey> WindowKeyOf(const SDL_Keysym& key);

}  // namespace sdl
