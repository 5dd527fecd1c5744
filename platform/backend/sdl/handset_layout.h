// How the handset screen sits in a window, alone or inside the phone body:
// enlarged by a whole factor, centred, the rest black.
#pragma once

#include <algorithm>

#include "platform/backend/sdl/handset_frame.h"
#include "platform/screen_image.h"

namespace sdl {

inline constexpr int kMaxScale = 16;

// The window's content in handset pixels: the body, or the screen alone.
inline int ContentWidth(bool frame) { return frame ? kFrameWidth : platform::kScreenWidth; }
inline int ContentHeight(bool frame) { return frame ? kFrameHeight : platform::kScreenHeight; }

// Where things go in an output of width x height pixels: the largest whole
// factor that fits (at least 1), the screen's top-left corner and the body's
// (the screen's own without a frame).
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
  int frameX = 0;
  int frameY = 0;
};

inline Placement PlaceScreen(int width, int height, bool frame) {
  Placement p;
  p.scale = std::clamp(std::min(width / ContentWidth(frame), height / ContentHeight(frame)), 1, kMaxScale);
  // Rounded down to four pixels (16 bytes), where SDL fills fastest.
  p.frameX = std::max(0, (width - ContentWidth(frame) * p.scale) / 2) / 4 * 4;
  p.frameY = std::max(0, (height - ContentHeight(frame) * p.scale) / 2);
  p.x = p.frameX + (frame ? kScreenInFrameX * p.scale : 0);
  p.y = p.frameY + (frame ? kScreenInFrameY * p.scale : 0);
  return p;
}

inline platform::Rect Shifted(platform::Rect r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace sdl
