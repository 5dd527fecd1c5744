// Where a new window opens and how big: the scale asked for or remembered
// size, fitted to the display it opens on, at the place it was last closed
// when that is still on a display.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/backend/sdl/window_fit.h"

namespace sdl {

namespace {

// The usable part of the display a window at `place` opens on (the first
// display when it is on none); empty when SDL cannot tell.
Area UsableArea(const std::optional<Area>& place) {
  int display = 0;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; place && i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && place->x >= bounds.x && place->x < bounds.x + bounds.w &&
        place->y >= bounds.y && place->y < bounds.y + bounds.h) {
      display = i;
      break;
    }
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  return {usable.x, usable.y, usable.w, usable.h};
}

std::vector<Area> Displays() {
  std::vector<Area> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// About three quarters of the desktop's height: 3 on a 1080-line screen,
// 2 with the body around it.
int DesktopScale(const Area& usable, bool frame) {
  if (usable.height <= 0) return frame ? 2 : 3;
  const Size unit = WindowUnit(frame);
  return std::clamp(std::min(usable.height * 3 / 4 / unit.height, usable.width * 3 / 4 / unit.width), 1, kMaxScale);
}

}  // namespace

Opening ChooseOpening(const WindowOptions& options, bool invisible) {
  // A remembered place off every display now (one unplugged since) is not
  // used; its size still is, within the display.
  std::optional<Area> place;
  if (options.place && options.place->width > 0 && options.place->height > 0) {
    place = Area{options.place->x, options.place->y, options.place->width, options.place->height};
  }
  const std::vector<Area> displays = Displays();
  const bool placeReachable = place && ReachableOn(*place, displays);
  const Area usable = UsableArea(placeReachable ? place : std::nullopt);
  const Size unit = WindowUnit(options.frame);
  Opening opening;
  Size& size = opening.size;
  if (options.scale > 0) {
    const int scale = invisible ? options.scale : sdl::CappedScale(options.scale, usable, options.frame);
    if (scale < options.scale) opening.cappedScale = ScaleCap{options.scale, scale, usable.width, usable.height};
    size = {unit.width * scale, unit.height * scale};
  } else if (place) {
    size = {place->width, place->height};
    if (usable.width > 0 && usable.height > 0) {
      size = {std::clamp(size.width, unit.width, std::max(unit.width, usable.width)),
              std::clamp(size.height, unit.height, std::max(unit.height, usable.height))};
    }
  } else {
    const int scale = DesktopScale(usable, options.frame);
    size = {unit.width * scale, unit.height * scale};
  }
  opening.x = placeReachable ? place->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  opening.y = placeReachable ? place->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  // Opened fullscreen, the window has had no place of its own yet: the one
  // it was asked for stands until it leaves fullscreen.
  opening.windowed = WindowPlace{placeReachable ? place->x : usable.x + (usable.width - size.width) / 2,
                                 placeReachable ? place->y : usable.y + (usable.height - size.height) / 2, size.width,
                                 size.height, 1, false};
  return opening;
}

}  // namespace sdl
