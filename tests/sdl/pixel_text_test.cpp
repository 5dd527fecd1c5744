// The pixel look's text: advances fitted to the layout's width, every glyph
// where the advances before it put it and in its own shape, and bold drawn
// bold in every label.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "platform/backend/sdl/pixel_text.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

TEST(FitAdvances, AddsUpToTheWidthTheLayoutMeasured) {
  struct Case {
    const char* what;
    std::vector<int> advances;
    std::vector<bool> isSpace;
    int width;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"already the width", {5, 3, 5}, {false, false, false}, 13, {5, 3, 5}},
      {"wider: after the last glyph", {5, 3, 5}, {false, false, false}, 15, {5, 3, 7}},
      {"narrower: the gaps between glyphs, evenly", {5, 3, 5, 5}, {false, false, false, false}, 16, {5, 2, 4, 5}},
      {"wider with spaces: the spaces alone", {5, 3, 5, 3, 5}, {false, true, false, true, false}, 26, {5, 5, 5, 6, 5}},
      {"narrower with spaces: the spaces alone", {5, 3, 5, 3, 5}, {false, true, false, true, false}, 19, {5, 2, 5, 2, 5}},
      {"no space below one pixel: the gaps instead", {5, 2, 5}, {false, true, false}, 10, {4, 1, 5}},
      {"a trailing space takes room to spare too", {5, 3}, {false, true}, 10, {5, 5}},
      {"one glyph: its own advance", {5}, {false}, 7, {7}},
      {"nothing", {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::FitAdvances(c.advances, c.isSpace, c.width), c.expected) << c.what;
  }
}

using PixelText = sdltest::FontsSuite;

const platform::FontSpec kFonts[] = {
    {L"Nina", 14, 400}, {L"Nina", 14, 700}, {L"Nina", 13, 400}, {L"Tahoma", 11, 400}, {L"Tahoma", 12, 700},
};
const wchar_t* const kTexts[] = {
    L"Trafikon", L"Health:", L"Cash: 2000", L"The Marrakesh Express has arrived!", L"Officer HardAss is chasing you!",
    L"Zoë, 12", L"W", L"  two  spaces  ",
};

TEST_F(PixelText, EachGlyphStandsWhereTheAdvancesBeforeItEndAndTheLineWhereTheLayoutMeasuredIt) {
  for (const platform::FontSpec& font : kFonts) {
    for (const wchar_t* text : kTexts) {
      const std::vector<sdl::PlacedGlyph> glyphs = sdl::PlacePixelGlyphs(*fonts_, font, text);
      ASSERT_EQ(glyphs.size(), std::wstring(text).size());
      int x = 0;
      for (const sdl::PlacedGlyph& glyph : glyphs) {
        EXPECT_EQ(glyph.x, x) << "glyph " << static_cast<int>(glyph.code);
        EXPECT_GE(glyph.advance, 0);
        x += glyph.advance;
      }
      EXPECT_EQ(x, fonts_->TextWidth(font, text)) << "weight " << font.weight << ", height " << font.height;
    }
  }
}

// The pixels of a rendered line: x, y of each one the text covers.
struct Ink {
  int width = 0;
  std::vector<std::pair<int, int>> at;
};

Ink InkOf(SDL_Surface* line, int dx = 0) {
  Ink ink;
  if (line == nullptr) return ink;
  ink.width = line->w;
  for (int y = 0; y < line->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      if ((row[x] >> 24) != 0) ink.at.emplace_back(x + dx, y);
    }
  }
  SDL_FreeSurface(line);
  return ink;
}

// The words of the main screen and the title, which gapped and lost their bold.
const wchar_t* const kWords[] = {L"Trafikon", L"Day:", L"District:", L"Cash:", L"Bank:", L"Debt:",
                                 L"Total:", L"Health:", L"Guns:", L"Marrakesh", L"arrived!"};

// A whole line rasterised at once moved each glyph by a fraction of a pixel
// and changed its shape, which opened gaps in words ("Trafi kon").
TEST_F(PixelText, EveryGlyphKeepsItsOwnShapeWhereverItStands) {
  for (int weight : {400, 700}) {
    const platform::FontSpec font{L"Nina", 14, weight};
    for (const wchar_t* word : kWords) {
      std::vector<std::pair<int, int>> expected;
      for (const sdl::PlacedGlyph& glyph : sdl::PlacePixelGlyphs(*fonts_, font, word)) {
        const std::wstring alone(1, static_cast<wchar_t>(glyph.code));
        const Ink one = InkOf(sdl::RenderPixelText(*fonts_, font, alone, SDL_Color{0, 0, 0, 255}), glyph.x);
        expected.insert(expected.end(), one.at.begin(), one.at.end());
      }
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      std::vector<std::pair<int, int>> drawn = InkOf(sdl::RenderPixelText(*fonts_, font, word, SDL_Color{0, 0, 0, 255})).at;
      std::sort(drawn.begin(), drawn.end());
      EXPECT_EQ(drawn, expected) << "weight " << weight << ": " << platform::ToUtf8(word);
    }
  }
}

TEST_F(PixelText, EveryBoldWordIsDrawnBold) {
  for (const wchar_t* word : kWords) {
    const Ink regular = InkOf(sdl::RenderPixelText(*fonts_, {L"Nina", 14, 400}, word, SDL_Color{0, 0, 0, 255}));
    const Ink bold = InkOf(sdl::RenderPixelText(*fonts_, {L"Nina", 14, 700}, word, SDL_Color{0, 0, 0, 255}));
    // A quarter more at least: the bold stems are two pixels wide, the regular ones one.
    EXPECT_GE(bold.at.size() * 4, regular.at.size() * 5)
        << platform::ToUtf8(word) << ": " << bold.at.size() << " pixels bold, " << regular.at.size() << " regular";
  }
}

}  // namespace
