// The key table's PC keys as a browser names them (KeyboardEvent.code for a
// key's place, KeyboardEvent.key for a key that goes by its character), and
// the handset key a browser's key event presses.
#pragma once

#include <optional>
#include <string_view>

#include "platform/backend/handset_keys.h"

namespace web {

// The DOM code of the key that SDL names sdlName (a scancode name of the key
// table), or empty when a browser has no such key.
std::string_view DomCodeOf(std::string_view sdlName);

// The key table's names that no browser reports: their keys are left out.
bool HasNoDomKey(std::string_view sdlName);

struct DomKeyEvent {
  std::string_view code;  // KeyboardEvent.code
  std::string_view key;   // KeyboardEvent.key
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// A key of the window (the key table's second part), checked before the
// handset keys.
std::optional<platform::WindowKey> WindowKeyOf(const DomKeyEvent& event);

// As in the window: in an entry field the keys that type come as typed text
// instead; outside one a key held with a modifier or known by its character
// comes before one known by its place alone (Shift+8 is the star).
std::optional<platform::Key> HandsetKeyOf(const DomKeyEvent& event, bool textEntry);

}  // namespace web
