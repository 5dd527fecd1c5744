// SDL's scancode names of the key table beside the browser's codes for the
// same keys, and the order in which a pressed key is looked up.
#include "platform/backend/web/dom_keys.h"

#include <utility>

namespace web {
namespace {

using platform::Held;
using platform::Key;
using platform::PcKey;

// Every scancode name the key table uses; a test keeps the two together.
constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"Return", "Enter"},
    {"Keypad Enter", "NumpadEnter"},
    {"Space", "Space"},
    {"Up", "ArrowUp"},
    {"Down", "ArrowDown"},
    {"Left", "ArrowLeft"},
    {"Right", "ArrowRight"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F12", "F12"},
    {"PrintScreen", "PrintScreen"},
    {"Q", "KeyQ"},
    {"W", "KeyW"},
    {"M", "KeyM"},
    {"Escape", "Escape"},
    {"Backspace", "Backspace"},
    {"AC Back", "BrowserBack"},
    {"0", "Digit0"},
    {"1", "Digit1"},
    {"2", "Digit2"},
    {"3", "Digit3"},
    {"4", "Digit4"},
    {"5", "Digit5"},
    {"6", "Digit6"},
    {"7", "Digit7"},
    {"8", "Digit8"},
    {"9", "Digit9"},
    {"Keypad 0", "Numpad0"},
    {"Keypad 1", "Numpad1"},
    {"Keypad 2", "Numpad2"},
    {"Keypad 3", "Numpad3"},
    {"Keypad 4", "Numpad4"},
    {"Keypad 5", "Numpad5"},
    {"Keypad 6", "Numpad6"},
    {"Keypad 7", "Numpad7"},
    {"Keypad 8", "Numpad8"},
    {"Keypad 9", "Numpad9"},
    {"Keypad *", "NumpadMultiply"},
};

// A handset keypad's own # key: PC keypads have none, and browsers name none.
constexpr std::string_view kNoDomKey[] = {"Keypad #"};

bool Matches(const PcKey& pc, const DomKeyEvent& event) {
  if (pc.held == Held::Shift && !event.shift) return false;
  if (pc.held == Held::Alt && !event.alt) return false;
  if (pc.held == Held::Ctrl && !event.ctrl) return false;
  if (pc.byCharacter) return event.key == pc.name;
  const std::string_view code = DomCodeOf(pc.name);
  return !code.empty() && event.code == code;
}

int Rank(const PcKey& pc) {
  if (!pc.typesText) return 0;
  return pc.held != Held::None || pc.byCharacter ? 1 : 2;
}

}  // namespace

std::string_view DomCodeOf(std::string_view sdlName) {
  for (const auto& [sdl, dom] : kCodes) {
    if (sdl == sdlName) return dom;
  }
  return {};
}

bool HasNoDomKey(std::string_view sdlName) {
  for (std::string_view name : kNoDomKey) {
    if (name == sdlName) return true;
  }
  return false;
}

std::optional<platform::WindowKey> WindowKeyOf(const DomKeyEvent& event) {
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    for (const PcKey& pc : key.pcKeys) {
      if (Matches(pc, event)) return key.key;
    }
  }
  return std::nullopt;
}

std::optional<Key> HandsetKeyOf(const DomKeyEvent& event, bool textEntry) {
  const int lastRank = textEntry ? 0 : 2;
  for (int rank = 0; rank <= lastRank; ++rank) {
    for (const platform::HandsetKey& key : platform::HandsetKeys()) {
      for (const PcKey& pc : key.pcKeys) {
        if (Rank(pc) == rank && Matches(pc, event)) return key.key;
      }
    }
  }
  return std::nullopt;
}

}  // namespace web
