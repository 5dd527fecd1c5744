// Paints a composed handset screen on a drawing surface, so that every
// backend that shows the screen draws its operations the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/screen_image.h"

namespace platform {

// What a backend's output offers the painter. Shapes are given in handset
// pixels, each drawn as Scale() x Scale() output pixels; text is measured and
// placed in output pixels, so that it is rasterised at the output size.
// Colours are 0x00BBGGRR.
struct TextExtent {
  int width = 0;
  int fontHeight = 0;
};

class PaintSurface {
 public:
  virtual ~PaintSurface() = default;
  virtual int Scale() const = 0;
  // Everything drawn after this stays inside clip (handset pixels).
  virtual void SetClip(const Rect& clip) = 0;
  virtual void Fill(const Rect& r, std::uint32_t color) = 0;
  // One handset pixel wide, just inside r.
  virtual void Frame(const Rect& r, std::uint32_t color) = 0;
  // Every other pixel of the frame just inside r inverted, from its corner.
  virtual void DottedFrame(const Rect& r) = 0;
  // text (never empty) in font and color at the output's scale: its width,
  // as alignment measures it, and the height of the font it is drawn in;
  // nothing when the surface has no font for it (the text is then left out).
  virtual std::optional<TextExtent> MeasureText(const FontSpec& font, std::wstring_view text,
                                                std::uint32_t color) = 0;
  // The text measured last, its line's top-left corner at x, y (output
  // pixels), clipped to clip (handset pixels) as well as to the clip set last.
  virtual void Text(const FontSpec& font, std::wstring_view text, int x, int y, std::uint32_t color,
                    const Rect& clip) = 0;
};

// The handset pixels a dotted frame just inside r inverts, as a pattern brush
// draws it: the corner pixel and every pixel an even step from it.
void ForEachDottedFramePixel(const Rect& r, const std::function<void(int x, int y)>& invert);

// The bars, then the client area's operations on white.
void PaintScreen(const ScreenImage& image, PaintSurface& surface);

}  // namespace platform
