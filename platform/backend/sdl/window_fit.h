// How big a window may be and where it may go: the scale that fits the
// display, and whether a remembered place is still on one. No SDL here, so
// that tests can hand in any display.
#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "platform/backend/sdl/handset_layout.h"
#include "platform/backend/sdl/sdl_backend.h"

namespace sdl {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

// The window's content at scale 1: the handset screen, or the phone's body
// around it.
inline Size WindowUnit(bool frame) { return {ContentWidth(frame), ContentHeight(frame)}; }

// The asked scale, or the largest below it at which the window fits the
// display's usable area (at least 1: a window too big even then is still
// opened).
inline int CappedScale(int asked, Area usable, bool frame) {
  const Size unit = WindowUnit(frame);
  if (usable.width <= 0 || usable.height <= 0) return std::clamp(asked, 1, kMaxScale);
  const int fits = std::min(usable.width / unit.width, usable.height / unit.height);
  return std::clamp(std::min(asked, fits), 1, kMaxScale);
}

// Whether the top-left part of a window at `place` (where its title bar is
// grabbed) lies on the displays, so that the player can reach it.
inline bool ReachableOn(Area place, std::span<const Area> displays) {
  constexpr int kGrip = 32;  // of the window's top edge that must show
  const auto shown = [displays](int x, int y) {
    return std::any_of(displays.begin(), displays.end(),
                       [x, y](const Area& d) { return x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height; });
  };
  return shown(place.x, place.y) && shown(place.x + std::min(kGrip, std::max(place.width, 1) - 1), place.y);
}

// Where and how big a new window opens (window_place.cpp), as SDL's displays
// are now; invisible: SDL's offscreen window, which has no desktop to fit.
struct Opening {
  int x = 0;
  int y = 0;
  Size size;
  std::optional<ScaleCap> cappedScale;
  WindowPlace windowed;  // its place out of fullscreen
};
Opening ChooseOpening(const WindowOptions& options, bool invisible);

}  // namespace sdl
