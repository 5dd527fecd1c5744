// How the handset screen sits in a window: enlarged by a whole factor,
// centred, the rest black.
#pragma once

#include <algorithm>

#include "platform/screen_image.h"

namespace sdl {

inline constexpr int kMaxScale = 16;

// Where the screen goes in an output of width x height pixels: the largest
// whole factor that fits (at least 1), and the top-left corner.
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
};

inline Placement PlaceScreen(int width, int height) {
  Placement p;
  p.scale = std::clamp(std::min(width / platform::kScreenWidth, height / platform::kScreenHeight), 1, kMaxScale);
  p.x = std::max(0, (width - platform::kScreenWidth * p.scale) / 2);
  p.y = std::max(0, (height - platform::kScreenHeight * p.scale) / 2);
  return p;
}

inline platform::Rect Shifted(platform::Rect r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace sdl
