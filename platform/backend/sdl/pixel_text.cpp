// Glyph by glyph, so that every glyph keeps its own shape wherever it stands:
// a whole line rasterised at once puts each one at a fraction of a pixel,
// which opens gaps in words ("Trafi kon"). A pixel is the glyph's or not by
// how much of it the smoothed glyph covers, not by the one-bit renderer,
// which thins the bold stems of some glyphs to one pixel and not others.
#include "platform/backend/sdl/pixel_text.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace sdl {
namespace {

// Covered at least this much (of 255), a pixel is the glyph's: thin strokes of
// the regular faces are lost above the first; bold stems keep two pixels from
// the second down.
constexpr int kRegularCoverage = 96;
constexpr int kBoldCoverage = 64;

char32_t CodeOf(wchar_t c) {
  const auto code = static_cast<char32_t>(c);
  return code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? U'\uFFFD' : code;
}

// Adds difference to advances at the given places, as evenly as whole pixels allow.
void Share(std::vector<int>& advances, const std::vector<std::size_t>& places, int difference) {
  const int n = static_cast<int>(places.size());
  for (int k = 0; k < n; ++k) {
    advances[places[k]] += difference * (k + 1) / n - difference * k / n;
  }
}

}  // namespace

std::vector<int> FitAdvances(std::vector<int> advances, const std::vector<bool>& isSpace, int width) {
  if (advances.empty()) return advances;
  const int difference = width - std::accumulate(advances.begin(), advances.end(), 0);
  if (difference == 0) return advances;
  std::vector<std::size_t> spaces;
  for (std::size_t i = 0; i < advances.size(); ++i) {
    if (i < isSpace.size() && isSpace[i]) spaces.push_back(i);
  }
  if (!spaces.empty()) {
    std::vector<int> fitted = advances;
    Share(fitted, spaces, difference);
    if (std::all_of(spaces.begin(), spaces.end(), [&](std::size_t i) { return fitted[i] >= 1; })) return fitted;
  }
  // A word with room to spare keeps its own spacing and leaves the room at its end.
  if (difference > 0) {
    advances.back() += difference;
    return advances;
  }
  // The gap after every glyph but the last, or the only glyph's own advance.
  std::vector<std::size_t> gaps(std::max<std::size_t>(advances.size() - 1, 1));
  std::iota(gaps.begin(), gaps.end(), std::size_t{0});
  Share(advances, gaps, difference);
  return advances;
}

std::vector<PlacedGlyph> PlacePixelGlyphs(FontBook& fonts, const platform::FontSpec& font, std::wstring_view text) {
  std::vector<PlacedGlyph> glyphs;
  TTF_Font* ttf = fonts.GetCrisp(font);
  if (ttf == nullptr || text.empty()) return glyphs;
  std::vector<int> advances;
  std::vector<bool> isSpace;
  const bool kerning = TTF_GetFontKerning(ttf) != 0;
  for (wchar_t c : text) {
    const char32_t code = CodeOf(c);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, code, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    if (kerning && !glyphs.empty()) advances.back() += TTF_GetFontKerningSizeGlyphs32(ttf, glyphs.back().code, code);
    glyphs.push_back({code, 0, 0});
    advances.push_back(advance);
    isSpace.push_back(code == U' ');
  }
  advances = FitAdvances(std::move(advances), isSpace, fonts.TextWidth(font, text));
  int x = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    glyphs[i].x = x;
    glyphs[i].advance = advances[i];
    x += advances[i];
  }
  return glyphs;
}

SDL_Surface* RenderPixelText(FontBook& fonts, const platform::FontSpec& font, std::wstring_view text, SDL_Color color) {
  TTF_Font* ttf = fonts.GetCrisp(font);
  const std::vector<PlacedGlyph> glyphs = PlacePixelGlyphs(fonts, font, text);
  if (ttf == nullptr || glyphs.empty()) return nullptr;
  struct Drawn {
    SDL_Surface* pixels;
    int x;
  };
  const int coverage = IsBold(font) ? kBoldCoverage : kRegularCoverage;
  std::vector<Drawn> drawn;
  int width = glyphs.back().x + glyphs.back().advance;
  for (const PlacedGlyph& glyph : glyphs) {
    if (glyph.code == U' ') continue;
    SDL_Surface* one = TTF_RenderGlyph32_Blended(ttf, glyph.code, SDL_Color{255, 255, 255, 255});
    if (one == nullptr) continue;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(ttf, glyph.code, &minX, &maxX, &minY, &maxY, &advance);
    // A glyph reaching left of its origin is rendered from its leftmost pixel.
    const int x = glyph.x + std::min(0, minX);
    drawn.push_back({one, x});
    width = std::max(width, x + one->w);
  }
  const int height = TTF_FontHeight(ttf);
  SDL_Surface* line = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                              : nullptr;
  if (line != nullptr) {
    SDL_FillRect(line, nullptr, 0);
    const std::uint32_t ink = SDL_MapRGBA(line->format, color.r, color.g, color.b, 255);
    for (const Drawn& one : drawn) {
      SDL_LockSurface(one.pixels);
      for (int y = 0; y < std::min(one.pixels->h, height); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(one.pixels->pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * one.pixels->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(line->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * line->pitch);
        for (int x = 0; x < one.pixels->w; ++x) {
          Uint8 r = 0, g = 0, b = 0, a = 0;
          SDL_GetRGBA(from[x], one.pixels->format, &r, &g, &b, &a);
          if (a >= coverage && one.x + x >= 0 && one.x + x < width) to[one.x + x] = ink;
        }
      }
      SDL_UnlockSurface(one.pixels);
    }
  }
  for (const Drawn& one : drawn) SDL_FreeSurface(one.pixels);
  return line;
}

}  // namespace sdl
