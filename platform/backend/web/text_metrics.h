// The window's text widths without its font renderer: each face's glyph
// advances, ink boxes and pair kerning as the window's SDL_ttf (shaping with
// HarfBuzz) measures them at the layout's size, and its way of adding them up.
// The tables (font_metrics_table.cpp) are made from the same font files by
// tests/web/make_font_metrics, where every pair of characters is checked to
// shape into its two glyphs.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace web {

struct GlyphMetrics {
  char32_t character;
  int advance;  // in 1/64 pixel, as shaped alone
  int left;     // the ink's first column from the pen, in pixels
  int width;    // the ink's width in pixels
};

struct PairKerning {
  char32_t first;
  char32_t second;
  int adjustment;  // added to the first one's advance, in 1/64 pixel
};

struct FaceMetrics {
  bool narrow;  // the handset's "Nina"; else every other face
  bool bold;
  int cell;     // the font's height in handset pixels
  std::span<const GlyphMetrics> glyphs;   // sorted by character
  std::span<const PairKerning> pairs;     // sorted by first, second; the pairs not kerned left out
};

std::span<const FaceMetrics> FaceTables();

// The width the window measures for text in that face at scale 1; nothing
// when the tables do not cover the face, the size or a character.
std::optional<int> WindowTextWidth(bool narrow, bool bold, int cell, std::u32string_view text);

}  // namespace web
