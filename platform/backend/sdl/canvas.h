// Drawing on the handset screen surface: shapes in handset pixels, each made
// of scale x scale output pixels; rasterised text placed in output pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/screen_image.h"

namespace sdl {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  static Color FromColorRef(std::uint32_t bgr) {
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
  }
};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Rasterised text as it came out blended onto a background of one colour,
// kept so that a repaint onto that colour copies it instead of blending again.
struct BlendedText {
  SurfacePtr pixels;
  std::uint32_t background = 0;  // the pixel value, in format
  std::uint32_t format = 0;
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
  // Where it lands on one colour alone, the pixels are those of `blended`
  // (made now if it holds another colour), which are exactly what blending
  // would give.
  void Blit(SDL_Surface* text, BlendedText& blended, int x, int y, const platform::Rect& clip);

 private:
  void InvertCell(int x, int y);
  // The one pixel value of area, if this canvas filled all of it with one
  // and drew nothing over it since.
  bool OneColour(const SDL_Rect& area, std::uint32_t& colour) const;
  // What was drawn where, in order: a fill of one colour, or anything else.
  struct Mark {
    SDL_Rect area;
    bool filled;
    std::uint32_t colour;
  };
  std::vector<Mark> marks_;
  SDL_Rect Scaled(const platform::Rect& r) const;
  SDL_Surface* surface_;
  int scale_;
  bool pixelLook_;
  platform::Rect clip_{0, 0, 1 << 16, 1 << 16};
};

platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b);

}  // namespace sdl
