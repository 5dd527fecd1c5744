// The table of the handset's keys and the window's keys.
#include "platform/backend/handset_keys.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// Leaves the other PcKey fields at their defaults: the key goes by its position, counts whatever
// else is held, and keeps its handset meaning even while an entry field has the focus.
constexpr PcKey Place(std::string_view name) { return {name}; }
// The values are positional, so they depend on the field order in PcKey: held, then byCharacter,
// then typesText. Only the last is turned on here, which lets the key type into a focused entry
// field.
constexpr PcKey TypingPlace(std::string_view name) { return {name, Held::None, false, true}; }

// A digit: the number row and the keypad, both typing into an entry field.
HandsetKey Digit(Key key, std::string_view word, std::string_view keypadName) {
  // The script word doubles as the name of the number-row key: Digit7 has the word "7" and the PC
  // keys "7" and "Keypad 7". The empty strings mean no note for --help and no controller button.
  return {key, word, "", KeyGroup::Keypad, {TypingPlace(word), TypingPlace(keypadName)}, ""};
}

}  // namespace

// The rows are built on the first call and then kept for the rest of the program, so spans,
// references and pointers into them can be held. Keep the digits next to each other and in rising
// order: KeyItems folds only neighbouring rows into a range such as "0-9".
std::span<const HandsetKey> HandsetKeys() {
  // "Return" is both of SDL's Return keys: it names them alike.
  static const std::vector<HandsetKey> keys = {
      {Key::Action, "action", "", KeyGroup::Action,
       {Place("Return"), Place("Keypad Enter"), TypingPlace("Space")}, "a"},
      {Key::Up, "up", "", KeyGroup::NavigationPad, {Place("Up")}, "dpup"},
      {Key::Down, "down", "", KeyGroup::NavigationPad, {Place("Down")}, "dpdown"},
      {Key::Left, "left", "", KeyGroup::NavigationPad, {Place("Left")}, "dpleft"},
      {Key::Right, "right", "", KeyGroup::NavigationPad, {Place("Right")}, "dpright"},
      // Q and W as the handset emulators have them, beside F1 and F2.
      {Key::SoftLeft, "soft1", "left soft key", KeyGroup::SoftKeys, {Place("F1"), TypingPlace("Q")}, "leftshoulder"},
      {Key::SoftRight, "soft2", "right soft key", KeyGroup::SoftKeys, {Place("F2"), TypingPlace("W")},
       "rightshoulder"},
      {Key::Back, "back", "", KeyGroup::Back, {Place("Escape"), Place("Backspace"), Place("AC Back")}, "b"},
      Digit(Key::Digit0, "0", "Keypad 0"),
      Digit(Key::Digit1, "1", "Keypad 1"),
      Digit(Key::Digit2, "2", "Keypad 2"),
      Digit(Key::Digit3, "3", "Keypad 3"),
      Digit(Key::Digit4, "4", "Keypad 4"),
      Digit(Key::Digit5, "5", "Keypad 5"),
      Digit(Key::Digit6, "6", "Keypad 6"),
      Digit(Key::Digit7, "7", "Keypad 7"),
      Digit(Key::Digit8, "8", "Keypad 8"),
      Digit(Key::Digit9, "9", "Keypad 9"),
      // The keypad's own * and #, the character where a layout has it on a
      // key of its own, or shifted on the digit row as on a US keyboard.
      {Key::Star, "star", "", KeyGroup::Keypad,
       {TypingPlace("Keypad *"), {"*", Held::None, true, true}, {"8", Held::Shift, false, true}}, ""},
      {Key::Hash, "hash", "", KeyGroup::Keypad,
       {TypingPlace("Keypad #"), {"#", Held::None, true, true}, {"3", Held::Shift, false, true}}, ""},
  };
  return keys;
}

// These rows are prose for the help, written by hand. Nothing derives them from the pcKeys above,
// so a changed key has to be changed in both places.
std::span<const KeyGroupText> KeyGroups() {
  static const std::vector<KeyGroupText> groups = {
      {KeyGroup::NavigationPad, "arrows", "", "navigation pad", "d-pad", "pad"},
      {KeyGroup::Action, "Enter, keypad Enter, Space", "", "action key (centre of the pad)", "A", "action"},
      {KeyGroup::SoftKeys, "F1 / F2, Q / W", "(or click the soft-key label)", "left / right soft key",
       "shoulder buttons", "soft keys"},
      {KeyGroup::Back, "Escape, Backspace", "", "Back", "B", "Back"},
      {KeyGroup::Keypad, "0 .. 9, *, #", "(number row or keypad)", "keypad", "", ""},
  };
  return groups;
}

// Only Mute fills in the last field, word; the other rows leave it empty, which keeps them out of
// key scripts and of the word lines in the help.
std::span<const WindowKeyText> WindowKeys() {
  // Return is also in the handset table with Held::None, which counts whatever else is held.
  // Alt+Enter therefore fits a row in both tables, and the tables themselves do not say which one
  // wins.
  static const std::vector<WindowKeyText> keys = {
      {WindowKey::Fullscreen, "Alt+Enter", "fullscreen on / off",
       {{"Return", Held::Alt}, {"Keypad Enter", Held::Alt}}},
      {WindowKey::PixelLook, "F3", "the handset's pixel look on / off", {Place("F3")}},
      {WindowKey::Screenshot, "F12, PrintScreen", "save the handset screen as a PNG in your pictures folder",
       {Place("F12"), Place("PrintScreen")}},
      {WindowKey::Mute, "Ctrl+M", "sounds on / off (as File > Sounds)", {{"M", Held::Ctrl}}, "mute"},
  };
  return keys;
}

// The span is a local copy, but the row it leads to lives in the static table, so the returned
// reference outlives this call.
const KeyGroupText& KeyGroupRow(KeyGroup group) {
  const auto groups = KeyGroups();
  const auto row =
      std::find_if(groups.begin(), groups.end(), [group](const KeyGroupText& g) { return g.group == group; });
  // Reached when a value is added to KeyGroup without a row in KeyGroups. That is a programming
  // error, hence logic_error rather than a null result for callers to check.
  if (row == groups.end()) throw std::logic_error("a key group without its row in the table");
  return *row;
}

const HandsetKey& HandsetKeyRow(Key key) {
  const auto keys = HandsetKeys();
  const auto row = std::find_if(keys.begin(), keys.end(), [key](const HandsetKey& k) { return k.key == key; });
  // A new Key value needs its row in HandsetKeys before anything looks it up here.
  if (row == keys.end()) throw std::logic_error("a handset key without its row in the table");
  return *row;
}

const WindowKeyText& WindowKeyRow(WindowKey key) {
  const auto keys = WindowKeys();
  const auto row = std::find_if(keys.begin(), keys.end(), [key](const WindowKeyText& k) { return k.key == key; });
  if (row == keys.end()) throw std::logic_error("a window key without its row in the table");
  return *row;
}

// An unknown word is an ordinary outcome here, so it gives null where the lookups by enum throw.
// The comparison is exact, including case: "Up" does not find "up".
const HandsetKey* HandsetKeyOfWord(std::string_view word) {
  for (const HandsetKey& key : HandsetKeys()) {
    // The loop variable has to stay a reference: the address returned must be that of the table's
    // row, not of a copy that ends with the loop.
    if (key.word == word) return &key;
  }
  return nullptr;
}

const WindowKeyText* WindowKeyOfWord(std::string_view word) {
  for (const WindowKeyText& key : WindowKeys()) {
    // Without the check for an empty word, looking up "" would return the Fullscreen row, the
    // first whose word is empty.
    if (!key.word.empty() && key.word == word) return &key;
  }
  return nullptr;
}

}  // namespace platform
