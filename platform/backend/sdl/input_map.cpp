// The key table's SDL names as scancodes, key codes and buttons, the
// player's choices in their place, and the order in which a pressed key is
// looked up.
#include "platform/backend/sdl/input_map.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdl {

namespace {

using platform::Held;
using platform::Key;
using platform::PcKey;
using platform::WindowKey;

bool HeldAsAsked(Held held, Uint16 mod) {
  switch (held) {
    case Held::None: return true;
    case Held::Shift: return (mod & KMOD_SHIFT) != 0;
    case Held::Alt: return (mod & KMOD_ALT) != 0;
    case Held::Ctrl: return (mod & KMOD_CTRL) != 0;
  }
  return false;
}

// SDL names some scancodes alike (both Return keys are "Return"): each counts.
std::vector<SDL_Scancode> ScancodesNamed(std::string_view name) {
  std::vector<SDL_Scancode> found;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const auto scancode = static_cast<SDL_Scancode>(code);
    if (name == SDL_GetScancodeName(scancode)) found.push_back(scancode);
  }
  return found;
}

InputMap::Binding Bound(Key key, const PcKey& pc) {
  InputMap::Binding binding{key, pc, {}, SDLK_UNKNOWN};
  if (pc.byCharacter) {
    binding.character = SDL_GetKeyFromName(std::string(pc.name).c_str());
  } else {
    binding.places = ScancodesNamed(pc.name);
  }
  return binding;
}

// A chosen key types in an entry field when it is a key of characters (a
// letter, a digit, Space, punctuation, the keypad's), as the table's typing
// keys do; by its place, as the keys go, whatever the layout.
bool Types(SDL_Scancode place) {
  return (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_0) ||
         (place >= SDL_SCANCODE_SPACE && place <= SDL_SCANCODE_SLASH) ||
         (place >= SDL_SCANCODE_KP_DIVIDE && place <= SDL_SCANCODE_KP_PERIOD && place != SDL_SCANCODE_KP_ENTER) ||
         place == SDL_SCANCODE_NONUSBACKSLASH || place == SDL_SCANCODE_KP_EQUALS ||
         (place >= SDL_SCANCODE_KP_00 && place <= SDL_SCANCODE_KP_HEXADECIMAL && place != SDL_SCANCODE_KP_BACKSPACE &&
          place != SDL_SCANCODE_KP_TAB);
}

bool Shares(const InputMap::Binding& binding, const std::vector<SDL_Scancode>& places) {
  return std::any_of(binding.places.begin(), binding.places.end(), [&places](SDL_Scancode place) {
    return std::find(places.begin(), places.end(), place) != places.end();
  });
}

}  // namespace

bool InputMap::Binding::Matches(const SDL_Keysym& pressed) const {
  if (!HeldAsAsked(pc.held, pressed.mod)) return false;
  if (pc.byCharacter) return character != SDLK_UNKNOWN && pressed.sym == character;
  return std::find(places.begin(), places.end(), pressed.scancode) != places.end();
}

// Outside an entry field a key that needs a modifier or goes by its
// character comes before one that goes by its place alone: Shift+8 is the
// star, not the 8.
int InputMap::Binding::Rank() const {
  if (!pc.typesText) return 0;
  return pc.held != Held::None || pc.byCharacter ? 1 : 2;
}

InputMap::InputMap(const platform::KeyChoices& choices) {
  // The chosen keys first, each by its name's places; the names are SDL's
  // own, checked when the settings were read.
  std::vector<SDL_Scancode> chosenPlaces;
  for (const auto& [key, names] : choices.pcKeys) {
    for (const std::string& name : names) {
      Binding binding{key, PcKey{}, ScancodesNamed(name), SDLK_UNKNOWN};
      if (binding.places.empty()) continue;
      binding.pc.typesText = Types(binding.places.front());
      chosenPlaces.insert(chosenPlaces.end(), binding.places.begin(), binding.places.end());
      keys_.push_back(std::move(binding));
    }
  }
  std::vector<SDL_GameControllerButton> chosenButtons;
  for (const auto& [key, names] : choices.buttons) {
    for (const std::string& name : names) {
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
      if (button == SDL_CONTROLLER_BUTTON_INVALID) continue;
      buttons_.emplace_back(button, key);
      chosenButtons.push_back(button);
    }
  }
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    if (choices.pcKeys.count(key.key) == 0) {
      for (const PcKey& pc : key.pcKeys) {
        Binding binding = Bound(key.key, pc);
        if (!Shares(binding, chosenPlaces)) keys_.push_back(std::move(binding));
      }
    }
    if (choices.buttons.count(key.key) == 0 && !key.button.empty()) {
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(key.button).c_str());
      if (std::find(chosenButtons.begin(), chosenButtons.end(), button) == chosenButtons.end()) {
        buttons_.emplace_back(button, key.key);
      }
    }
  }
}

std::optional<Key> InputMap::HandsetKeyOf(const SDL_Keysym& key, bool textEntry) const {
  // In an entry field the keys that type come as typed text: as keys too,
  // the layer would type them a second time.
  const int lastRank = textEntry ? 0 : 2;
  for (int rank = 0; rank <= lastRank; ++rank) {
    for (const Binding& binding : keys_) {
      if (binding.Rank() == rank && binding.Matches(key)) return binding.key;
    }
  }
  return std::nullopt;
}

std::optional<Key> InputMap::HandsetKeyOf(SDL_GameControllerButton button) const {
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  for (const auto& [known, key] : buttons_) {
    if (known == button) return key;
  }
  return std::nullopt;
}

std::optional<Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry) {
  static const InputMap table;
  return table.HandsetKeyOf(key, textEntry);
}

std::optional<Key> HandsetKeyOf(SDL_GameControllerButton button) {
  static const InputMap table;
  return table.HandsetKeyOf(button);
}

std::optional<WindowKey> WindowKeyOf(const SDL_Keysym& key) {
  static const std::vector<std::pair<WindowKey, InputMap::Binding>> bindings = [] {
    std::vector<std::pair<WindowKey, InputMap::Binding>> all;
    for (const platform::WindowKeyText& row : platform::WindowKeys()) {
      for (const PcKey& pc : row.pcKeys) all.emplace_back(row.key, Bound(Key::Action, pc));
    }
    return all;
  }();
  for (const auto& [windowKey, binding] : bindings) {
    if (binding.Matches(key)) return windowKey;
  }
  return std::nullopt;
}

std::string PlaceName(std::string_view name) {
  if (name.empty()) return {};
  const SDL_Scancode place = SDL_GetScancodeFromName(std::string(name).c_str());
  return place == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(place));
}

std::string ButtonName(std::string_view name) {
  if (name.empty()) return {};
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return {};
  const char* canonical = SDL_GameControllerGetStringForButton(button);
  return canonical != nullptr ? std::string(canonical) : std::string();
}

}  // namespace sdl
