// Writes platform/backend/web/font_metrics_table.cpp: the text metrics of the
// window's faces at the layout's sizes, measured with the window's own font
// renderer (SDL_ttf, as FontBook opens the fonts) and HarfBuzz (as SDL_ttf
// shapes with it), so that the page measures texts as the window does.
//   make_font_metrics > platform/backend/web/font_metrics_table.cpp
#include <SDL_ttf.h>
#include <hb-ft.h>
#include <hb.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/sdl/fonts.h"
#include "platform/backend/web/text_metrics.h"

namespace {

// The faces and cells the screens lay out with: the handset's system font
// (bars, menus, message boxes, the main window) and the dialogs' Tahoma.
struct Wanted {
  bool narrow;
  bool bold;
  int cell;
};
constexpr Wanted kWanted[] = {{true, false, 14}, {true, true, 14}, {false, false, 12}, {false, true, 12}};

std::vector<char32_t> Characters() {
  std::vector<char32_t> all;
  for (char32_t c = 0x20; c < 0x7F; ++c) all.push_back(c);
  // Not the soft hyphen: HarfBuzz hides it within a text, so its width
  // depends on its neighbours (the page measures it itself).
  for (char32_t c = 0xA0; c <= 0xFF; ++c) {
    if (c != 0xAD) all.push_back(c);
  }
  all.push_back(0xFFFD);
  return all;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The advances HarfBuzz gives a text, in 1/64 pixel.
std::vector<int> Shaped(hb_font_t* font, std::u32string_view text, bool& oneGlyphEach) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
  const std::string utf8 = Utf8(text);
  hb_buffer_add_utf8(buffer, utf8.c_str(), -1, 0, -1);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<int> advances;
  oneGlyphEach = count == text.size();
  for (unsigned i = 0; i < count; ++i) {
    advances.push_back(positions[i].x_advance);
    if (positions[i].x_offset != 0) oneGlyphEach = false;
  }
  hb_buffer_destroy(buffer);
  return advances;
}

}  // namespace

int main() {
  std::string error;
  auto book = sdl::FontBook::Open(error);
  if (book == nullptr) {
    std::fprintf(stderr, "make_font_metrics: %s\n", error.c_str());
    return 1;
  }
  const std::vector<char32_t> characters = Characters();
  std::printf("// Made by tests/web/make_font_metrics from the window's fonts (%s, %s); do not edit.\n",
              book->Narrow().family.c_str(), book->Wide().family.c_str());
  std::printf("#include \"platform/backend/web/text_metrics.h\"\n\nnamespace web {\nnamespace {\n\n");
  std::string faces;
  int index = 0;
  for (const Wanted& wanted : kWanted) {
    const platform::FontSpec spec{wanted.narrow ? L"Nina" : L"Tahoma", wanted.cell, wanted.bold ? 700 : 400};
    TTF_Font* font = book->Get(spec, 1);
    const sdl::FontFiles& files = wanted.narrow ? book->Narrow() : book->Wide();
    const std::string& file = wanted.bold ? files.bold : files.regular;
    if (font == nullptr || (wanted.bold && files.bold == files.regular)) {
      std::fprintf(stderr, "make_font_metrics: no font file of its own for face %d\n", index);
      return 1;
    }
    // A HarfBuzz font made as SDL_ttf makes its own: the same file at the
    // same size, loaded with light hinting.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0) return 1;
    int points = spec.height;
    for (TTF_Font* probe = TTF_OpenFont(file.c_str(), points); probe != nullptr;) {
      TTF_SetFontHinting(probe, TTF_HINTING_LIGHT);
      while (points > 1 && TTF_FontHeight(probe) > spec.height) TTF_SetFontSize(probe, --points);
      TTF_CloseFont(probe);
      break;
    }
    FT_Set_Char_Size(face, 0, points * 64, 0, 0);
    hb_font_t* shaper = hb_ft_font_create(face, nullptr);
    hb_ft_font_set_load_flags(shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);

    std::printf("constexpr GlyphMetrics kGlyphs%d[] = {\n", index);
    std::vector<int> advance(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
      bool single = false;
      advance[i] = Shaped(shaper, std::u32string(1, characters[i]), single)[0];
      int minX = 0, maxX = 0, minY = 0, maxY = 0, whole = 0;
      if (!single || TTF_GlyphMetrics32(font, characters[i], &minX, &maxX, &minY, &maxY, &whole) != 0) {
        std::fprintf(stderr, "make_font_metrics: U+%04X is no single glyph\n", static_cast<unsigned>(characters[i]));
        return 1;
      }
      std::printf("    {0x%X, %d, %d, %d},\n", static_cast<unsigned>(characters[i]), advance[i], minX, maxX - minX);
    }
    std::printf("};\n\nconstexpr PairKerning kPairs%d[] = {\n", index);
    for (std::size_t a = 0; a < characters.size(); ++a) {
      for (std::size_t b = 0; b < characters.size(); ++b) {
        bool single = false;
        const std::vector<int> pair = Shaped(shaper, std::u32string{characters[a], characters[b]}, single);
        if (!single || pair[1] != advance[b]) {
          std::fprintf(stderr, "make_font_metrics: U+%04X U+%04X shape into other glyphs\n",
                       static_cast<unsigned>(characters[a]), static_cast<unsigned>(characters[b]));
          return 1;
        }
        if (pair[0] != advance[a]) {
          std::printf("    {0x%X, 0x%X, %d},\n", static_cast<unsigned>(characters[a]),
                      static_cast<unsigned>(characters[b]), pair[0] - advance[a]);
        }
      }
    }
    std::printf("};\n\n");
    faces += "    {" + std::string(wanted.narrow ? "true" : "false") + ", " + (wanted.bold ? "true" : "false") + ", " +
             std::to_string(wanted.cell) + ", kGlyphs" + std::to_string(index) + ", kPairs" + std::to_string(index) +
             "},\n";
    hb_font_destroy(shaper);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ++index;
  }
  std::printf("constexpr FaceMetrics kFaces[] = {\n%s};\n\n}  // namespace\n\n", faces.c_str());
  std::printf("std::span<const FaceMetrics> FaceTables() { return kFaces; }\n\n}  // namespace web\n");
  return 0;
}
