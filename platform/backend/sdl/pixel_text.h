// The pixel look's text: every glyph of the crisp font on whole pixels, one
// after the other at the crisp font's own advances, the difference from the
// width the layout measured shared out between them, so that a line ends
// where the layout placed its end.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/backend/sdl/fonts.h"

namespace sdl {

// The advances of a line's glyphs changed to add up to width: the difference
// goes to the spaces when there are any (none left below one pixel); else
// room to spare goes after the last glyph, and room lacking is taken from the
// gaps between glyphs, as evenly as whole pixels allow.
std::vector<int> FitAdvances(std::vector<int> advances, const std::vector<bool>& isSpace, int width);

struct PlacedGlyph {
  char32_t code = 0;
  int x = 0;        // of its origin, from the line's left end
  int advance = 0;  // to the next glyph's origin
};

// The glyphs of text at scale 1, where the pixel look draws them.
std::vector<PlacedGlyph> PlacePixelGlyphs(FontBook& fonts, const platform::FontSpec& font, std::wstring_view text);

// The text in color, fully opaque where a glyph covers a pixel well enough and
// transparent elsewhere, as high as the crisp font; null when nothing shows.
SDL_Surface* RenderPixelText(FontBook& fonts, const platform::FontSpec& font, std::wstring_view text, SDL_Color color);

}  // namespace sdl
