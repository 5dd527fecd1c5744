// Adds up a text's glyphs as SDL_ttf does: pen positions in 1/64 pixel, each
// glyph's ink from the floor of its pen position, the width from the leftmost
// ink (or the start) to the rightmost ink (or the pen's end).
#include "platform/backend/web/text_metrics.h"

#include <algorithm>

namespace web {
namespace {

int Floor64(int x) { return (x & -64) / 64; }

const GlyphMetrics* Find(const FaceMetrics& face, char32_t c) {
  const auto at = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), c,
                                   [](const GlyphMetrics& g, char32_t wanted) { return g.character < wanted; });
  return at != face.glyphs.end() && at->character == c ? &*at : nullptr;
}

int Kerning(const FaceMetrics& face, char32_t first, char32_t second) {
  const auto before = [](const PairKerning& p, std::pair<char32_t, char32_t> wanted) {
    return std::make_pair(p.first, p.second) < wanted;
  };
  const auto at = std::lower_bound(face.pairs.begin(), face.pairs.end(), std::make_pair(first, second), before);
  return at != face.pairs.end() && at->first == first && at->second == second ? at->adjustment : 0;
}

}  // namespace

std::optional<int> WindowTextWidth(bool narrow, bool bold, int cell, std::u32string_view text) {
  const auto faces = FaceTables();
  const auto face = std::find_if(faces.begin(), faces.end(), [&](const FaceMetrics& f) {
    return f.narrow == narrow && f.bold == bold && f.cell == cell;
  });
  if (face == faces.end()) return std::nullopt;
  int x = 0;
  int minX = 0;
  int maxX = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const GlyphMetrics* glyph = Find(*face, text[i]);
    if (glyph == nullptr) return std::nullopt;
    const int ink = Floor64(x) + glyph->left;
    minX = std::min(minX, ink);
    maxX = std::max(maxX, ink + glyph->width);
    x += glyph->advance;
    if (i + 1 < text.size()) x += Kerning(*face, text[i], text[i + 1]);
  }
  maxX = std::max(maxX, Floor64(x));
  return maxX - minX;
}

}  // namespace web
