// Drawing on the handset screen surface: shapes in handset pixels, each made
// of scale x scale output pixels; text placed in output pixels so that it is
// rasterised at the output size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>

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
  // surface: 32-bit, the handset screen's size times scale. With crispText,
  // glyphs are drawn without smoothing (the pixel look).
  Canvas(SDL_Surface* surface, int scale, bool crispText) : surface_(surface), scale_(scale), crisp_(crispText) {}

  int Scale() const { return scale_; }
  // Everything drawn after this stays inside clip (handset pixels).
  void SetClip(const platform::Rect& clip) { clip_ = clip; }
  void Fill(const platform::Rect& r, Color c);
  // One handset pixel wide, just inside r.
  void Frame(const platform::Rect& r, Color c);
  // Every other pixel of the frame just inside r inverted, as a focus frame.
  void DottedFrame(const platform::Rect& r);
  // One line of text with its top-left corner at x, y in output pixels,
  // clipped to clip (handset pixels).
  void Text(TTF_Font* font, std::wstring_view text, int x, int y, Color c, const platform::Rect& clip);

 private:
  void InvertCell(int x, int y);
  SDL_Rect Scaled(const platform::Rect& r) const;
  SDL_Surface* surface_;
  int scale_;
  bool crisp_;
  platform::Rect clip_{0, 0, 1 << 16, 1 << 16};
};

platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b);

}  // namespace sdl
