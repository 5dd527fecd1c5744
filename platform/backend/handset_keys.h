// The handset's keys, each named once: its key-script word, the PC keys and
// the controller button that press it in a window, and what --help and the
// README say of it; beside them the keys of the window itself.
//
// PC keys and buttons go by SDL's own names, so that no SDL type crosses the
// seam: the SDL backend converts them (SDL_GetScancodeFromName,
// SDL_GetKeyFromName, SDL_GameControllerGetButtonFromString).
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Key {
  Action, Up, Down, Left, Right, SoftLeft, SoftRight, Back,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Star, Hash,
};

// What must be held with a PC key for it to count; None: it counts whatever
// else is held.
enum class Held { None, Shift, Alt, Ctrl };

// A key of the PC keyboard. By default it goes by its place on the keyboard
// (SDL's scancode name), so every layout plays alike; byCharacter, it goes by
// the character the layout puts on it (SDL's key name), wherever that is.
struct PcKey {
  std::string_view name;
  Held held = Held::None;
  bool byCharacter = false;
  // While an entry field has the focus the key types into it instead.
  bool typesText = false;
};

// The lines --help and the README give the handset keys, one per group.
enum class KeyGroup { NavigationPad, Action, SoftKeys, Back, Keypad };

struct HandsetKey {
  Key key;
  std::string_view word;  // its line in a key script
  std::string_view note;  // said after the word in --help; may be empty
  KeyGroup group;
  std::vector<PcKey> pcKeys;
  std::string_view button;  // SDL's name of the controller button; empty: none
};

struct KeyGroupText {
  KeyGroup group;
  std::string_view keyboard;      // the PC keys as the player knows them
  std::string_view keyboardNote;  // more on them; may be empty
  std::string_view handset;       // the handset key or keys
  std::string_view controller;    // the buttons; empty: none
  std::string_view shortName;     // with buttons: the handset side in the gamepad summary
};

// Keys of the window, not of the handset. Screenshot is the backend's own;
// Mute goes up to the layer as InputEvent::Type::WindowKey, where the program
// decides what it does (the layer posts WM_HOTKEY to the window that asked).
enum class WindowKey { Fullscreen, PixelLook, Screenshot, Mute };

struct WindowKeyText {
  WindowKey key;
  std::string_view keyboard;  // as the player knows them
  std::string_view does;
  std::vector<PcKey> pcKeys;
  // Its line in a key script, for a key the game answers; empty for the
  // window's own keys, which are no part of a game.
  std::string_view word = {};
};

// The player's own PC keys and buttons for some handset keys (the settings
// file), each in place of all the table gives that key; a PC key or button
// chosen here is taken from whatever other key the table gave it. PC keys go
// by SDL's scancode names, buttons by SDL's button names.
struct KeyChoices {
  std::map<Key, std::vector<std::string>> pcKeys;
  std::map<Key, std::vector<std::string>> buttons;
  bool operator==(const KeyChoices&) const = default;
};

// One row per key, in the order of Key.
std::span<const HandsetKey> HandsetKeys();
// One row per group, in the order --help lists them.
std::span<const KeyGroupText> KeyGroups();
std::span<const WindowKeyText> WindowKeys();

const KeyGroupText& KeyGroupRow(KeyGroup group);
const HandsetKey& HandsetKeyRow(Key key);
// The key a key-script word names, or null.
const HandsetKey* HandsetKeyOfWord(std::string_view word);
const WindowKeyText& WindowKeyRow(WindowKey key);
// The window key a key-script word names, or null.
const WindowKeyText* WindowKeyOfWord(std::string_view word);

}  // namespace platform
