// The phone body drawn around the screen: where the screen and each key sit,
// in handset pixels from the body's top-left corner, and what each key's cap
// says. Drawing and hit testing both read these, so they never disagree.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/backend/handset_keys.h"
#include "platform/screen_image.h"

namespace sdl {

inline constexpr int kFrameWidth = 192;
inline constexpr int kFrameHeight = 372;
// The screen inside the body: a narrow edge at the sides, room for the
// earpiece above. Eight pixels, so that at every scale the screen's rows
// start on 16 bytes, where SDL fills several times faster.
inline constexpr int kScreenInFrameX = 8;
inline constexpr int kScreenInFrameY = 14;

struct FrameKey {
  platform::Key key;
  platform::Rect rect;
};

// Soft keys, Back, the five-way pad and the twelve-key keypad.
std::span<const FrameKey> FrameKeys();

// The key whose cap holds the point; none on the screen, the body or a gap.
std::optional<platform::Key> FrameKeyAt(int x, int y);

const FrameKey& FrameKeyOf(platform::Key key);

// What a cap shows: the first PC key the player chose for the handset key,
// else the first the key table gives it, as short as a cap needs ("Enter", "Esc", "*"); an arrow key of the PC shows
// its arrow.
struct CapLabel {
  std::string text;  // UTF-8; empty for an arrow
  std::optional<platform::Key> arrow;  // Up, Down, Left or Right: the way it points
};
CapLabel CapLabelOf(platform::Key key, const platform::KeyChoices& choices = {});

}  // namespace sdl
