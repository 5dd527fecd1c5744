// The key table's SDL names as scancodes, key codes and buttons, and the
// order in which a pressed key is looked up.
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

template <typename Target>
struct Binding {
  Target target;
  PcKey pc;
  std::vector<SDL_Scancode> places;  // every scancode of its name
  SDL_Keycode character = SDLK_UNKNOWN;

  bool Matches(const SDL_Keysym& key) const {
    if (pc.held == Held::Shift && (key.mod & KMOD_SHIFT) == 0) return false;
    if (pc.held == Held::Alt && (key.mod & KMOD_ALT) == 0) return false;
    if (pc.byCharacter) return character != SDLK_UNKNOWN && key.sym == character;
    return std::find(places.begin(), places.end(), key.scancode) != places.end();
  }
  // Outside an entry field a key that needs a modifier or goes by its
  // character comes before one that goes by its place alone: Shift+8 is the
  // star, not the 8.
  int Rank() const {
    if (!pc.typesText) return 0;
    return pc.held != Held::None || pc.byCharacter ? 1 : 2;
  }
};

// SDL names some scancodes alike (both Return keys are "Return"): each counts.
std::vector<SDL_Scancode> ScancodesNamed(std::string_view name) {
  std::vector<SDL_Scancode> found;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const auto scancode = static_cast<SDL_Scancode>(code);
    if (name == SDL_GetScancodeName(scancode)) found.push_back(scancode);
  }
  return found;
}

template <typename Target>
Binding<Target> Bound(Target target, const PcKey& pc) {
  Binding<Target> binding{target, pc, {}, SDLK_UNKNOWN};
  if (pc.byCharacter) {
    binding.character = SDL_GetKeyFromName(std::string(pc.name).c_str());
  } else {
    binding.places = ScancodesNamed(pc.name);
  }
  return binding;
}

const std::vector<Binding<Key>>& KeyBindings() {
  static const std::vector<Binding<Key>> bindings = [] {
    std::vector<Binding<Key>> all;
    for (const platform::HandsetKey& key : platform::HandsetKeys()) {
      for (const PcKey& pc : key.pcKeys) all.push_back(Bound(key.key, pc));
    }
    return all;
  }();
  return bindings;
}

const std::vector<Binding<WindowKey>>& WindowBindings() {
  static const std::vector<Binding<WindowKey>> bindings = [] {
    std::vector<Binding<WindowKey>> all;
    for (const platform::WindowKeyText& key : platform::WindowKeys()) {
      for (const PcKey& pc : key.pcKeys) all.push_back(Bound(key.key, pc));
    }
    return all;
  }();
  return bindings;
}

}  // namespace

std::optional<WindowKey> WindowKeyOf(const SDL_Keysym& key) {
  for (const Binding<WindowKey>& binding : WindowBindings()) {
    if (binding.Matches(key)) return binding.target;
  }
  return std::nullopt;
}

std::optional<Key> HandsetKeyOf(const SDL_Keysym& key, bool textEntry) {
  // In an entry field the keys that type come as typed text: as keys too,
  // the layer would type them a second time.
  const int lastRank = textEntry ? 0 : 2;
  for (int rank = 0; rank <= lastRank; ++rank) {
    for (const Binding<Key>& binding : KeyBindings()) {
      if (binding.Rank() == rank && binding.Matches(key)) return binding.target;
    }
  }
  return std::nullopt;
}

std::optional<Key> HandsetKeyOf(SDL_GameControllerButton button) {
  static const std::vector<std::pair<SDL_GameControllerButton, Key>> buttons = [] {
    std::vector<std::pair<SDL_GameControllerButton, Key>> all;
    for (const platform::HandsetKey& key : platform::HandsetKeys()) {
      if (!key.button.empty()) {
        all.emplace_back(SDL_GameControllerGetButtonFromString(std::string(key.button).c_str()), key.key);
      }
    }
    return all;
  }();
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  for (const auto& [known, key] : buttons) {
    if (known == button) return key;
  }
  return std::nullopt;
}

}  // namespace sdl
