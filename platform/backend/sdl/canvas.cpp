#include "platform/backend/sdl/canvas.h"

#include <algorithm>


namespace sdl {

platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

SDL_Rect Canvas::Scaled(const platform::Rect& r) const {
  return SDL_Rect{r.left * scale_, r.top * scale_, std::max(0, r.right - r.left) * scale_,
                  std::max(0, r.bottom - r.top) * scale_};
}

void Canvas::Fill(const platform::Rect& whole, Color c) {
  const platform::Rect r = Intersect(whole, clip_);
  if (r.right <= r.left || r.bottom <= r.top) return;
  const SDL_Rect area = Scaled(r);
  SDL_FillRect(surface_, &area, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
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
  SDL_LockSurface(surface_);
  // A checkerboard along the frame, as a pattern brush draws it: the corner
  // pixel and every pixel an even step from it.
  auto onPattern = [&](int x, int y) { return (x - r.left + y - r.top) % 2 == 0; };
  for (int x = r.left; x < r.right; ++x) {
    if (onPattern(x, r.top)) InvertCell(x, r.top);
    if (r.bottom - 1 > r.top && onPattern(x, r.bottom - 1)) InvertCell(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    if (onPattern(r.left, y)) InvertCell(r.left, y);
    if (r.right - 1 > r.left && onPattern(r.right - 1, y)) InvertCell(r.right - 1, y);
  }
  SDL_UnlockSurface(surface_);
}

void Canvas::Blit(SDL_Surface* text, int x, int y, const platform::Rect& clip) {
  if (text == nullptr) return;
  const SDL_Rect clipArea = Scaled(Intersect(clip, clip_));
  if (clipArea.w <= 0 || clipArea.h <= 0) return;
  SDL_SetClipRect(surface_, &clipArea);
  SDL_Rect at{x, y, text->w, text->h};
  SDL_BlitSurface(text, nullptr, surface_, &at);
  SDL_SetClipRect(surface_, nullptr);
}

}  // namespace sdl
