// The window's memory of drawn strings: each is rasterised once, any change
// of text, font, scale, look or colour is a string of its own, and what is
// kept stays within its bounds however many strings pass through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/sdl/lru_cache.h"
#include "platform/backend/sdl/text_images.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

TEST(LruCache, DropsTheLeastRecentlyUsedToStayWithinItsBounds) {
  // At most three entries and a total cost of 100; the third argument of Insert is the entry's
  // cost.
  sdl::LruCache<int, int> cache(3, 100);
  cache.Insert(1, 10, 10);
  cache.Insert(2, 20, 10);
  cache.Insert(3, 30, 10);
  ASSERT_NE(cache.Find(1), nullptr);  // 1 used again: 2 is now the oldest
  cache.Insert(4, 40, 10);
  EXPECT_EQ(cache.Find(2), nullptr);
  // This lookup renews 1 as well, leaving 3, 4, 1 from oldest to newest for the next insertion.
  EXPECT_EQ(*cache.Find(1), 10);
  EXPECT_EQ(cache.Size(), 3u);

  // The cost goes from 30 to 115; dropping 3 leaves 105, still too much, and dropping 4 leaves 95,
  // so 1 and 5 remain.
  cache.Insert(5, 50, 85);  // over the cost: the oldest go until it fits
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Cost(), 95u);
  EXPECT_EQ(cache.Find(3), nullptr);

  cache.Insert(6, 60, 500);  // alone over the cost: kept, so it can be used
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(*cache.Find(6), 60);

  // The old cost of 500 must be taken off first; merely added to, the total would be 505 and the
  // entry counted twice.
  cache.Insert(6, 61, 5);  // the same key again replaces its value and cost
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Cost(), 5u);
  EXPECT_EQ(*cache.Find(6), 61);
}

using TextImages = sdltest::FontsSuite;

const platform::FontSpec kNina{L"Nina", 14, 400};

TEST_F(TextImages, TheSameStringTwiceIsRasterisedAndMeasuredOnce) {
  sdl::TextImages texts(*fonts_);
  sdl::TextImage* first = texts.Get(kNina, 3, false, 0, L"Cash:");
  ASSERT_NE(first, nullptr);
  const int width = first->width;
  const long measured = fonts_->Measured();
  sdl::TextImage* again = texts.Get(kNina, 3, false, 0, L"Cash:");
  // The same address, not just an equal picture: the second call hands out the kept image.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->width, width);
  EXPECT_EQ(texts.Rasterised(), 1);
  EXPECT_EQ(fonts_->Measured(), measured);
  EXPECT_EQ(fonts_->TextWidth(kNina, L"Cash:"), fonts_->TextWidth(kNina, L"Cash:"));
  // Read after the widths above, which may have measured the string for the layout; from here on
  // the count must stand still.
  const long layoutMeasured = fonts_->Measured();
  fonts_->TextWidth(kNina, L"Cash:");
  EXPECT_EQ(fonts_->Measured(), layoutMeasured) << "a width the layout asked for again is remembered";
}

TEST_F(TextImages, AnyChangeIsAStringOfItsOwn) {
  struct Case {
    const char* what;
    platform::FontSpec font;
    int scale;
    bool pixelLook;
    std::uint32_t color;
    const wchar_t* text;
  };
  // Each row changes one thing from the first, except the pixel look, which also moves to scale 1.
  // The smooth row at scale 1 follows it so that those two differ in the look alone.
  const Case cases[] = {
      {"the first", kNina, 3, false, 0x000000, L"Cash:"},
      {"another colour", kNina, 3, false, 0x0000FF, L"Cash:"},
      {"another scale", kNina, 2, false, 0x000000, L"Cash:"},
      {"the pixel look", kNina, 1, true, 0x000000, L"Cash:"},
      {"smooth at the pixel look's scale", kNina, 1, false, 0x000000, L"Cash:"},
      {"bold", {L"Nina", 14, 700}, 3, false, 0x000000, L"Cash:"},
      {"another height", {L"Nina", 13, 400}, 3, false, 0x000000, L"Cash:"},
      {"another face", {L"Tahoma", 14, 400}, 3, false, 0x000000, L"Cash:"},
      {"another text", kNina, 3, false, 0x000000, L"Cash"},
  };
  sdl::TextImages texts(*fonts_);
  long expected = 0;
  for (const Case& c : cases) {
    sdl::TextImage* image = texts.Get(c.font, c.scale, c.pixelLook, c.color, c.text);
    ASSERT_NE(image, nullptr) << c.what;
    EXPECT_NE(image->pixels, nullptr) << c.what;
    // A row that wrongly shared an earlier row's image would leave the count one behind.
    EXPECT_EQ(texts.Rasterised(), ++expected) << c.what;
  }
  // A second round over all nine rows must find each one kept, so the count stays at nine.
  for (const Case& c : cases) texts.Get(c.font, c.scale, c.pixelLook, c.color, c.text);
  EXPECT_EQ(texts.Rasterised(), expected) << "all of them kept";
}

TEST_F(TextImages, WhatIsKeptStaysWithinItsBounds) {
  // Each cache has one tight bound and one out of reach: 8 strings within 1 GiB, then 256 KiB for
  // up to 1000 strings, of which the loop makes only 300.
  sdl::TextImages byCount(*fonts_, 8, std::size_t{1} << 30);
  sdl::TextImages byBytes(*fonts_, 1000, 256 * 1024);
  for (int i = 0; i < 300; ++i) {
    // Gives "Cash: 0", "Cash: 7919", "Cash: 15838" and so on, no two alike, so every Get is a
    // miss.
    const std::wstring text = L"Cash: " + std::to_wstring(i * 7919);
    byCount.Get(kNina, 3, false, 0, text);
    byBytes.Get(kNina, 3, false, 0, text);
    ASSERT_LE(byCount.Size(), 8u);
    ASSERT_LE(byBytes.Bytes(), 256u * 1024u);
  }
  EXPECT_EQ(byCount.Rasterised(), 300);
  // Dropping everything each time would also keep the byte bound; this shows that several strings
  // do stay.
  EXPECT_GT(byBytes.Size(), 1u);
}

TEST(WindowText, ARepaintOfTheSameScreenRasterisesNothingNew) {
  for (const bool pixelLook : {false, true}) {
    auto window = sdltest::OpenOffscreen(3, pixelLook);
    ASSERT_NE(window, nullptr);
    // Seed 7's main screen on day 1.
    const platform::ScreenImage screen = sdltest::PlayGame(*window, 7, "soft2\naction\ndown\naction\n", nullptr);
    window->Present(screen);
    const long drawn = window->RasterisedTexts();
    // Without any text drawn, the comparison below would hold as 0 equals 0 and prove nothing.
    EXPECT_GT(drawn, 0);
    window->Repaint();
    window->Present(screen);
    EXPECT_EQ(window->RasterisedTexts(), drawn) << (pixelLook ? "the pixel look" : "smooth");
  }
}

}  // namespace
