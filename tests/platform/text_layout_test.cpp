// DrawTextW's layout with the headless metrics: 14-pixel normal text is 7
// pixels a character, bold 8.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/text_layout.h"

namespace {

// One call of LayoutText and the lines it must give. The rectangle is left, top, right, bottom; an
// expected line is its text, x, y and width. "Day:" has width 4 * 7 = 28 although its rectangle is
// only 23 wide, so the width is that of the text and not cut to the rectangle.
struct LayoutCase {
  const char* name;
  const wchar_t* text;
  platform::Rect rect;
  unsigned format;
  std::vector<platform::TextLine> expected;
};

class TextLayout : public ::testing::TestWithParam<LayoutCase> {};

// Comparing whole vectors checks the number and order of lines as well as their places. For the
// centred "F" in {100, 64, 110, 80}, x is 100 + (10 - 7) / 2 = 101, rounded down, and y is 64 +
// (16 - 14) / 2 = 65. A line is kept if it starts above the bottom: with top 80 and bottom 108,
// lines start at 80 and 94, and a third at 108 is left out.
TEST_P(TextLayout, PlacesLines) {
  const headless::HeadlessBackend metrics;
  const platform::FontSpec font{L"Nina", 14, 400};
  const LayoutCase& c = GetParam();
  EXPECT_EQ(platform::LayoutText(metrics, font, c.text, c.rect, c.format), c.expected);
}

// 70 pixels hold 10 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayout,
    ::testing::Values(
        LayoutCase{"single line, vertically centred", L"Day:", {1, 0, 24, 16}, DT_SINGLELINE | DT_VCENTER,
                   {{L"Day:", 1, 1, 28}}},
        LayoutCase{"centred letter", L"F", {100, 64, 110, 80}, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                   {{L"F", 101, 65, 7}}},
        LayoutCase{"right-aligned figure", L"2000", {36, 18, 100, 34}, DT_SINGLELINE | DT_VCENTER | DT_RIGHT,
                   {{L"2000", 72, 19, 28}}},
        LayoutCase{"single line keeps line breaks as text", L"a\r\nb", {0, 0, 70, 14}, DT_SINGLELINE,
                   {{L"a\r\nb", 0, 0, 28}}},
        LayoutCase{"word break between words", L"aaaa bbbb cccc", {0, 0, 70, 100}, DT_WORDBREAK,
                   {{L"aaaa bbbb", 0, 0, 63}, {L"cccc", 0, 14, 28}}},
        LayoutCase{"blanks at a break are dropped", L"aaaaa     bbb", {0, 0, 70, 100}, DT_WORDBREAK,
                   {{L"aaaaa", 0, 0, 35}, {L"bbb", 0, 14, 21}}},
        LayoutCase{"a word wider than the line stays whole", L"abcdefghijklm x", {0, 0, 70, 100}, DT_WORDBREAK,
                   {{L"abcdefghijklm", 0, 0, 91}, {L"x", 0, 14, 7}}},
        LayoutCase{"blanks before a word wider than the line stay with it", L"  abcdefghijklm x", {0, 0, 70, 100},
                   DT_WORDBREAK, {{L"  abcdefghijklm", 0, 0, 105}, {L"x", 0, 14, 7}}},
        LayoutCase{"hard breaks", L"one\r\ntwo\nthree\r\r", {0, 0, 70, 100}, DT_WORDBREAK,
                   {{L"one", 0, 0, 21}, {L"two", 0, 14, 21}, {L"three", 0, 28, 35}, {L"", 0, 42, 0}, {L"", 0, 56, 0}}},
        LayoutCase{"centred lines", L"ab cdefghij", {0, 0, 70, 100}, DT_WORDBREAK | DT_CENTER,
                   {{L"ab", 28, 0, 14}, {L"cdefghij", 7, 14, 56}}},
        LayoutCase{"lines starting at the bottom are clipped", L"aaaa bbbb cccc dddd", {0, 80, 35, 108},
                   DT_WORDBREAK, {{L"aaaa", 0, 80, 28}, {L"bbbb", 0, 94, 28}}},
        LayoutCase{"a partly shown last line is kept", L"aaaa bbbb cccc", {0, 0, 35, 20}, DT_WORDBREAK,
                   {{L"aaaa", 0, 0, 28}, {L"bbbb", 0, 14, 28}}},
        LayoutCase{"empty rectangle shows nothing", L"text", {5, 5, 5, 5}, DT_WORDBREAK, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must
      // differ within the suite. "hard breaks" becomes "hard_breaks", so two case names must not
      // differ in punctuation alone. The cast is needed because isalnum is undefined for negative
      // char values.
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(HeadlessMetrics, BoldIsOnePixelWiderACharacter) {
  const headless::HeadlessBackend metrics;
  // Three bold characters make 3 * 8 = 24 pixels, three normal ones 3 * 7 = 21. The normal width
  // is still 7 at height 13, while the line height follows the font.
  EXPECT_EQ(metrics.TextWidth({L"Nina", 14, 700}, L"abc"), 24);
  EXPECT_EQ(metrics.TextWidth({L"Nina", 13, 400}, L"abc"), 21);
  EXPECT_EQ(metrics.LineHeight({L"Nina", 13, 400}), 13);
}

}  // namespace
