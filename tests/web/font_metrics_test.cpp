// The page measures every text as the window does: its tables against the
// window's own font renderer, for texts of the game and random texts over
// every character the tables hold.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/fonts.h"
#include "platform/backend/web/text_metrics.h"

namespace {

struct Face {
  bool narrow;
  bool bold;
  int cell;
};
constexpr Face kFaces[] = {{true, false, 14}, {true, true, 14}, {false, false, 12}, {false, true, 12}};

class WebTextWidth : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    book = sdl::FontBook::Open(error).release();
    ASSERT_NE(book, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete book;
    book = nullptr;
  }
  static void ExpectSame(const Face& face, const std::u32string& text) {
    const platform::FontSpec spec{face.narrow ? L"Nina" : L"Tahoma", face.cell, face.bold ? 700 : 400};
    const std::wstring wide(text.begin(), text.end());
    const std::optional<int> page = web::WindowTextWidth(face.narrow, face.bold, face.cell, text);
    ASSERT_TRUE(page.has_value()) << "the tables do not cover \"" << platform::ToUtf8(wide) << "\"";
    EXPECT_EQ(*page, book->TextWidth(spec, wide))
        << "\"" << platform::ToUtf8(wide) << "\" in " << (face.narrow ? "Nina " : "Tahoma ") << face.cell
        << (face.bold ? " bold" : "");
  }
  static sdl::FontBook* book;
};

sdl::FontBook* WebTextWidth::book = nullptr;

TEST_F(WebTextWidth, TextsOfTheGameAreAsWideAsInTheWindow) {
  const std::u32string texts[] = {
      U"Officer HardAss is chasing you!", U"Failed to open highscores file!", U"Day:", U"District:", U"Cash:",
      U"Bank:", U"Debt:", U"Total:", U"Health:", U"Guns:", U"Trafikon", U"Jet", U"File", U"New...", U"Exit",
      U"Coney Island", U"Staten Island", U"$1,234,567", U"-$900,000,000", U"Zoë, 12345", U" ", U"W", U"AVAVAV",
      U"To.Ty.Yo", U"Supercalifragilisticexpialidocious9"};
  for (const Face& face : kFaces) {
    for (const std::u32string& text : texts) ExpectSame(face, text);
  }
}

// Kerned pairs, glyphs whose ink starts left of the pen or ends right of the
// next one, and the end of the pen past the ink all in random texts.
TEST_F(WebTextWidth, RandomTextsAreAsWideAsInTheWindow) {
  std::mt19937 dice(14);
  for (const Face& face : kFaces) {
    for (int round = 0; round < 3000; ++round) {
      std::u32string text;
      for (int length = 1 + static_cast<int>(dice() % 30); length > 0; --length) {
        char32_t c = dice() % 4 == 0 ? 0xA0 + dice() % 96 : 0x20 + dice() % 95;
        if (c == 0xAD) c = 0xFFFD;  // the soft hyphen is left to the page
        text += c;
      }
      ExpectSame(face, text);
      if (HasFailure()) return;
    }
  }
}

TEST_F(WebTextWidth, WhatTheTablesDoNotCoverIsLeftToThePage) {
  EXPECT_FALSE(web::WindowTextWidth(true, false, 14, U"日本").has_value());
  EXPECT_FALSE(web::WindowTextWidth(true, false, 14, U"soft\u00ADhyphen").has_value());
  EXPECT_FALSE(web::WindowTextWidth(true, false, 15, U"Day:").has_value());
  EXPECT_EQ(web::WindowTextWidth(false, true, 12, U""), 0);
}

}  // namespace
