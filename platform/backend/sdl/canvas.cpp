/*
 * Draws filled shapes, inverted focus dots and rasterised text onto one 32-bit surface, turning
 * handset pixels into blocks of output pixels. Each operation that reaches the surface also leaves
 * a mark of where it drew. Blit reads the marks backwards to learn whether its text lands on a
 * single known colour, and then copies ready-blended pixels instead of blending again. Drawing
 * that left no mark would make that answer wrong.
 */
#include "platform/backend/sdl/canvas.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/backend/screen_painter.h"

namespace sdl {

// Rectangles that do not meet give a reversed result: spans 0..10 and 20..30 give left 20, right
// 10. Callers must test for it or pass it through Scaled.
platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A reversed rectangle comes out with zero width or height, which SDL takes as empty. At scale 3,
// {2, 3, 5, 4} becomes x 6, y 9, w 9, h 3.
SDL_Rect Canvas::Scaled(const platform::Rect& r) const {
  return SDL_Rect{r.left * scale_, r.top * scale_, std::max(0, r.right - r.left) * scale_,
                  std::max(0, r.bottom - r.top) * scale_};
}

void Canvas::Fill(const platform::Rect& whole, Color c) {
  const platform::Rect r = Intersect(whole, clip_);
  if (r.right <= r.left || r.bottom <= r.top) return;
  const SDL_Rect area = Scaled(r);
  const std::uint32_t pixel = SDL_MapRGB(surface_->format, c.r, c.g, c.b);
  SDL_FillRect(surface_, &area, pixel);
  // The mark holds the clipped area, so OneColour never counts on pixels the clip kept out.
  marks_.push_back({area, true, pixel});
}

void Canvas::Frame(const platform::Rect& r, Color c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill({r.left, r.top, r.right, r.top + 1}, c);
  Fill({r.left, r.bottom - 1, r.right, r.bottom}, c);
  Fill({r.left, r.top, r.left + 1, r.bottom}, c);
  Fill({r.right - 1, r.top, r.right, r.bottom}, c);
}

void Canvas::InvertCell(int x, int y) {
  const int width = surface_->w / scale_;
  const int height = surface_->h / scale_;
  // The writes below go straight to memory and the default clip can exceed the surface, so its
  // size is checked too.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom) return;
  for (int dy = 0; dy < scale_; ++dy) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                 static_cast<std::ptrdiff_t>(y * scale_ + dy) * surface_->pitch);
    for (int dx = 0; dx < scale_; ++dx) row[x * scale_ + dx] ^= 0x00FFFFFFu;
  }
}

void Canvas::DottedFrame(const platform::Rect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (const platform::Rect& edge : {platform::Rect{r.left, r.top, r.right, r.top + 1},
                                    platform::Rect{r.left, r.bottom - 1, r.right, r.bottom},
                                    platform::Rect{r.left, r.top, r.left + 1, r.bottom},
                                    platform::Rect{r.right - 1, r.top, r.right, r.bottom}}) {
    // Only the edges are marked, so text inside the frame can still find one colour under it.
    marks_.push_back({Scaled(edge), false, 0});
  }
  SDL_LockSurface(surface_);
  // Each pixel must come once, corners included: a second inversion would undo the first.
  platform::ForEachDottedFramePixel(r, [this](int x, int y) { InvertCell(x, y); });
  SDL_UnlockSurface(surface_);
}

bool Canvas::OneColour(const SDL_Rect& area, std::uint32_t& colour) const {
  for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) {
    // The newest mark touching the area decides: text wholly inside a navy row over a white fill
    // gets navy, text straddling the row's edge gets false.
    if (SDL_HasIntersection(&mark->area, &area) == SDL_FALSE) continue;
    const bool covers = mark->area.x <= area.x && mark->area.y <= area.y &&
                        mark->area.x + mark->area.w >= area.x + area.w && mark->area.y + mark->area.h >= area.y + area.h;
    if (!mark->filled || !covers) return false;
    colour = mark->colour;
    return true;
  }
  return false;  // as the canvas was given: unknown
}

void Canvas::Blit(SDL_Surface* text, BlendedText& blended, int x, int y, const platform::Rect& clip) {
  if (text == nullptr) return;
  const SDL_Rect clipArea = Scaled(Intersect(clip, clip_));
  const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
  const SDL_Rect at{x, y, text->w, text->h};
  SDL_Rect shown{};
  if (SDL_IntersectRect(&at, &clipArea, &shown) == SDL_FALSE || SDL_IntersectRect(&shown, &bounds, &shown) == SDL_FALSE) {
    return;
  }
  // Blending is pixel by pixel, so onto one colour it gives the same pixels
  // wherever it happens: on a surface of its own once, then copied.
  std::uint32_t background = 0;
  if (surface_->format->BytesPerPixel == 4 && OneColour(shown, background)) {
    // The text itself is not compared, so a `blended` must stay with one text.
    if (blended.pixels == nullptr || blended.background != background || blended.format != surface_->format->format) {
      // The whole text is blended, not just the part shown, so the copy also serves under another
      // clip.
      blended.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, text->w, text->h, 32, surface_->format->format));
      if (blended.pixels != nullptr) {
        SDL_FillRect(blended.pixels.get(), nullptr, background);
        SDL_BlitSurface(text, nullptr, blended.pixels.get(), nullptr);
        blended.background = background;
        blended.format = surface_->format->format;
      }
    }
    if (blended.pixels != nullptr) {
      marks_.push_back({shown, false, 0});
      for (int row = 0; row < shown.h; ++row) {
        // Skips what was clipped off the left and top: with x = -3, shown.x is 0 and copying
        // starts at column 3.
        const auto* from = static_cast<const std::uint8_t*>(blended.pixels->pixels) +
                           static_cast<std::ptrdiff_t>(shown.y - y + row) * blended.pixels->pitch + (shown.x - x) * 4;
        auto* to = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(shown.y + row) * surface_->pitch +
                   shown.x * 4;
        std::memcpy(to, from, static_cast<std::size_t>(shown.w) * 4);
      }
      return;
    }
  }
  marks_.push_back({shown, false, 0});
  SDL_SetClipRect(surface_, &clipArea);
  SDL_Rect to = at;
  SDL_BlitSurface(text, nullptr, surface_, &to);
  // SDL_FillRect obeys the surface's clip as well, so leaving it set would cut later fills.
  SDL_SetClipRect(surface_, nullptr);
}

}  // namespace sdl
