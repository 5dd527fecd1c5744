// The handset screen in handset pixels: a 20-pixel title bar, the 176 x 180
// client area, a 20-pixel soft-key bar; and how it sits in a window.
#pragma once

#include <algorithm>

#include "platform/screen_image.h"

namespace sdl {

inline constexpr int kScreenWidth = platform::kClientWidth;
inline constexpr int kTitleHeight = 20;
inline constexpr int kClientTop = kTitleHeight;
inline constexpr int kSoftKeyTop = kClientTop + platform::kClientHeight;
inline constexpr int kSoftKeyHeight = 20;
inline constexpr int kScreenHeight = kSoftKeyTop + kSoftKeyHeight;
inline constexpr int kMaxScale = 16;

// Where the screen goes in an output of width x height pixels: the largest
// whole factor that fits (at least 1), centred, the rest black.
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
};

inline Placement PlaceScreen(int width, int height) {
  Placement p;
  p.scale = std::clamp(std::min(width / kScreenWidth, height / kScreenHeight), 1, kMaxScale);
  p.x = std::max(0, (width - kScreenWidth * p.scale) / 2);
  p.y = std::max(0, (height - kScreenHeight * p.scale) / 2);
  return p;
}

inline platform::Rect Shifted(platform::Rect r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace sdl
