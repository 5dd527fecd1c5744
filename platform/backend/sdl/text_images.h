// The pixels of every string the window drew lately, per font, scale, look
// and colour, with the width they are aligned by: a repaint of the same texts
// rasterises and measures nothing new.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/fonts.h"
#include "platform/backend/sdl/lru_cache.h"
#include "platform/backend/sdl/text_key.h"

namespace sdl {

struct TextImage {
  // Only the part the glyphs cover, at left, top of the whole line's box;
  // null when nothing shows.
  SurfacePtr pixels;
  BlendedText blended;  // the pixels on the background drawn on last
  int left = 0;
  int top = 0;
  int width = 0;       // of the whole line in output pixels, as alignment measures it
  int fontHeight = 0;  // of the font drawn with, for centring on a cell
};

class TextImages {
 public:
  // About three screens' worth of text at a large scale.
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

  explicit TextImages(FontBook& fonts, std::size_t maxEntries = kMaxEntries, std::size_t maxBytes = kMaxBytes)
      : fonts_(fonts), images_(maxEntries, maxBytes) {}

  // text (not empty) in font at scale output pixels per handset pixel, with
  // the pixel look or smooth, in color (0x00BBGGRR). Null when the font does
  // not open. Valid until the next Get.
  TextImage* Get(const platform::FontSpec& font, int scale, bool pixelLook, std::uint32_t color,
                       std::wstring_view text);

  FontBook& Fonts() { return fonts_; }
  // How many strings were rasterised rather than found.
  long Rasterised() const { return rasterised_; }
  std::size_t Size() const { return images_.Size(); }
  std::size_t Bytes() const { return images_.Cost(); }

 private:
  FontBook& fonts_;
  LruCache<TextKey, TextImage, TextKeyHash> images_;
  long rasterised_ = 0;
};

}  // namespace sdl
