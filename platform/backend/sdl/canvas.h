// Drawing on the handset screen surface: shapes in handset pixels, each made
// of scale x scale output pixels; rasterised text placed in output pixels.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/screen_image.h"

namespace sdl {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  static Color FromColorRef(std::uint32_t bgr) {
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
  }
};

class Canvas {
 public:
  // surface: 32-bit, the handset screen's size times scale. With pixelLook,
  // text is drawn in the pixel look's glyphs rather than smoothed.
  Canvas(SDL_Surface* surface, int scale, bool pixelLook) : surface_(surface), scale_(scale), pixelLook_(pixelLook) {}

  int Scale() const { return scale_; }
  bool PixelLook() const { return pixelLook_; }
  // Everything drawn after this stays inside clip (handset pixels).
  void SetClip(const platform::Rect& clip) { clip_ = clip; }
  void Fill(const platform::Rect& r, Color c);
  // One handset pixel wide, just inside r.
  void Frame(const platform::Rect& r, Color c);
  // Every other pixel of the frame just inside r inverted, as a focus frame.
  void DottedFrame(const platform::Rect& r);
  // Rasterised text with its top-left corner at x, y in output pixels,
  // blended in and clipped to clip (handset pixels). Null draws nothing.
  void Blit(SDL_Surface* text, int x, int y, const platform::Rect& clip);

 private:
  void InvertCell(int x, int y);
  SDL_Rect Scaled(const platform::Rect& r) const;
  SDL_Surface* surface_;
  int scale_;
  bool pixelLook_;
  platform::Rect clip_{0, 0, 1 << 16, 1 << 16};
};

platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b);

}  // namespace sdl
