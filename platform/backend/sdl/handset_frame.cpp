// The body's keys in place, and their caps from the key table.
#include "platform/backend/sdl/handset_frame.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace sdl {

namespace {

using platform::Key;
using platform::Rect;

// The keypad: three columns of caps 54 wide, four rows of 15.
Rect KeypadCap(int column, int row) {
  // Columns are 7 pixels apart and rows 3. Column 2 spans 130 to 184, ending level with the right
  // soft key; row 3 spans 351 to 366, six pixels above the body's bottom edge.
  const int left = kScreenInFrameX + column * 61;
  const int top = 297 + row * 18;
  return {left, top, left + 54, top + 15};
}

}  // namespace

// The list is built on the first call and never changed afterwards, so the span and references
// into it stay valid between calls.
std::span<const FrameKey> FrameKeys() {
  static const std::vector<FrameKey> keys = [] {
    std::vector<FrameKey> all = {
        // Under the screen's soft-key labels, the way the screen names them.
        {Key::SoftLeft, {8, 239, 54, 253}},
        {Key::SoftRight, {138, 239, 184, 253}},
        {Key::Back, {138, 259, 184, 273}},
        {Key::Up, {81, 239, 111, 251}},
        {Key::Left, {63, 253, 79, 277}},
        {Key::Action, {81, 253, 111, 277}},
        {Key::Right, {113, 253, 129, 277}},
        {Key::Down, {81, 279, 111, 291}},
    };
    const Key keypad[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6,
                          Key::Digit7, Key::Digit8, Key::Digit9, Key::Star,   Key::Digit0, Key::Hash};
    // The array is in reading order: Digit0 at index 10 lands in column 1, row 3.
    for (int i = 0; i < 12; ++i) all.push_back({keypad[i], KeypadCap(i % 3, i / 3)});
    return all;
  }();
  return keys;
}

std::optional<Key> FrameKeyAt(int x, int y) {
  for (const FrameKey& key : FrameKeys()) {
    const Rect& r = key.rect;
    // Right and bottom edges are exclusive, as in painting: x = 54 is already outside the left
    // soft key, whose cap ends there.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return key.key;
  }
  return std::nullopt;
}

const FrameKey& FrameKeyOf(Key key) {
  const auto keys = FrameKeys();
  const auto found = std::find_if(keys.begin(), keys.end(), [key](const FrameKey& k) { return k.key == key; });
  // A key missing from the list above throws here, so a new handset key needs a rectangle before
  // anything asks for its place.
  if (found == keys.end()) throw std::logic_error("a handset key without its place on the frame");
  return *found;
}

CapLabel CapLabelOf(Key key, const platform::KeyChoices& choices) {
  const auto keys = platform::HandsetKeys();
  const auto row =
      std::find_if(keys.begin(), keys.end(), [key](const platform::HandsetKey& k) { return k.key == key; });
  const auto chosen = choices.pcKeys.find(key);
  if (chosen == choices.pcKeys.end() && (row == keys.end() || row->pcKeys.empty())) return {};
  std::string_view name =
      chosen != choices.pcKeys.end() && !chosen->second.empty() ? chosen->second.front() : row->pcKeys.front().name;
  constexpr std::string_view kKeypad = "Keypad ";
  // The prefix goes first, so the comparisons below see the bare name: "Keypad 8" becomes "8".
  if (name.substr(0, kKeypad.size()) == kKeypad) name.remove_prefix(kKeypad.size());
  for (const auto& [arrowName, arrow] : {std::pair{"Up", Key::Up}, std::pair{"Down", Key::Down},
                                         std::pair{"Left", Key::Left}, std::pair{"Right", Key::Right}}) {
    // The arrow follows the PC key, not the handset key: a soft key for which the player chose
    // "Left" shows a left arrow.
    if (name == arrowName) return {"", arrow};
  }
  // SDL's names of the two keys players call otherwise.
  if (name == "Return") return {"Enter", std::nullopt};
  if (name == "Escape") return {"Esc", std::nullopt};
  // The name is only a view into the choices or the key table, so the label takes its own copy.
  return {std::string(name), std::nullopt};
}

}  // namespace sdl
