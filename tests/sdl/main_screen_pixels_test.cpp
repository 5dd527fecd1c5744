// The main screen of a seeded game drawn by the real SDL backend in SDL's
// invisible window: what its pixels show, and that scaling only enlarges it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/api.h"
#include "rules/game_state.h"
#include "tests/sdl/sdl_test_support.h"
#include "ui/screen_framework.h"

using namespace rules;
using namespace ui;

namespace {

using sdltest::HandsetPixel;

// Seed 7: a new game, the Bronx chosen, day 1 (debt 5500, total -3500, the
// finance marker); then the health is set to 60 and the screen repainted.
constexpr char kKeys[] = "soft2\naction\ndown\naction\n";
constexpr int kClientTop = 20;

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

class MainScreenPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto window = sdltest::OpenOffscreen(1, true);
    ASSERT_NE(window, nullptr);
    screen_ = new platform::ScreenImage(sdltest::PlayGame(*window, 7, kKeys, [] {
      gameState.health = 60;
      InvalidateRect(mainWindow, nullptr, TRUE);
    }));
    pixels_ = new sdl::Pixels(window->Capture());
  }
  static void TearDownTestSuite() {
    delete screen_;
    delete pixels_;
  }
  static sdl::Pixels Render(int scale, bool pixelLook) {
    auto window = sdltest::OpenOffscreen(scale, pixelLook);
    if (window == nullptr) return {};
    window->Present(*screen_);
    return window->Capture();
  }
  // Where pixels matching `is` lie within [left, right) x [top, bottom) of
  // a capture at `scale` (output pixels).
  template <class Is>
  static Box Find(const sdl::Pixels& p, int left, int top, int right, int bottom, Is is) {
    Box box;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (!is(p.At(x, y))) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
    }
    return box;
  }
  static platform::ScreenImage* screen_;
  static sdl::Pixels* pixels_;
};

platform::ScreenImage* MainScreenPixels::screen_ = nullptr;
sdl::Pixels* MainScreenPixels::pixels_ = nullptr;

TEST_F(MainScreenPixels, ShowsTheGameInProgress) {
  EXPECT_EQ(screen_->title, L"Trafikon");
  ASSERT_EQ(pixels_->width, 176);
  ASSERT_EQ(pixels_->height, 220);
}

TEST_F(MainScreenPixels, DebtFigureIsRedInsideItsRectangle) {
  // Left of the "Total:" label only the debt may be red.
  const Box red = Find(*pixels_, 0, 0, 84, 220, [](std::uint32_t c) { return c == sdltest::kRed; });
  ASSERT_FALSE(red.Empty());
  EXPECT_GE(red.left, 32);
  EXPECT_LE(red.right, 82);
  EXPECT_GE(red.top, kClientTop + 32);
  EXPECT_LE(red.bottom, kClientTop + 48);
}

TEST_F(MainScreenPixels, SharpTextKeepsTheDebtRedInsideItsRectangle) {
  const sdl::Pixels sharp = Render(3, false);
  ASSERT_EQ(sharp.width, 176 * 3);
  const Box red = Find(sharp, 0, 0, 84 * 3, 220 * 3, [](std::uint32_t c) {
    return (c >> 16) >= 200 && ((c >> 8) & 0xFF) <= 80 && (c & 0xFF) <= 80;
  });
  ASSERT_FALSE(red.Empty());
  EXPECT_GE(red.left, 32 * 3);
  EXPECT_LE(red.right, 82 * 3);
  EXPECT_GE(red.top, (kClientTop + 32) * 3);
  EXPECT_LE(red.bottom, (kClientTop + 48) * 3);
}

TEST_F(MainScreenPixels, MessageAreaHasADottedFrame) {
  // Frame of 0,80 - 176,180: a checkerboard along its edges, from the corner.
  const int top = kClientTop + 80;
  const int bottom = kClientTop + 179;
  auto expected = [&](int x, int y) { return (x + y - top) % 2 == 0 ? sdltest::kBlack : sdltest::kWhite; };
  for (int x = 0; x < 176; ++x) {
    EXPECT_EQ(HandsetPixel(*pixels_, 1, x, bottom), expected(x, bottom)) << "x " << x;
  }
  for (int y = top; y <= bottom; ++y) {
    EXPECT_EQ(HandsetPixel(*pixels_, 1, 0, y), expected(0, y)) << "y " << y;
    EXPECT_EQ(HandsetPixel(*pixels_, 1, 175, y), expected(175, y)) << "y " << y;
  }
}

TEST_F(MainScreenPixels, HealthBarIsFilledForHealthSixty) {
  // The bar stands at 72..172; inside its frame 98 pixels, 60% of them filled.
  const int row = kClientTop + 56;
  const Box navy = Find(*pixels_, 0, row, 176, row + 1, [](std::uint32_t c) { return c == sdltest::kNavy; });
  EXPECT_EQ(navy.left, 73);
  EXPECT_EQ(navy.right, 73 + 98 * 60 / 100);
  EXPECT_EQ(HandsetPixel(*pixels_, 1, 150, row), sdltest::kWhite);
  EXPECT_NE(HandsetPixel(*pixels_, 1, 72, row), sdltest::kWhite);   // frame
  EXPECT_NE(HandsetPixel(*pixels_, 1, 171, row), sdltest::kWhite);  // frame
}

TEST_F(MainScreenPixels, SoftKeyLabelsAreDrawn) {
  auto white = [](std::uint32_t c) { return c == sdltest::kWhite; };
  const Box left = Find(*pixels_, 0, 200, 88, 220, white);
  const Box right = Find(*pixels_, 88, 200, 176, 220, white);
  ASSERT_FALSE(left.Empty());
  ASSERT_FALSE(right.Empty());
  EXPECT_LT(left.right, 40);    // "Jet", from the left edge
  EXPECT_GT(right.left, 136);   // "File", to the right edge
  EXPECT_EQ(screen_->leftSoftKey, L"Jet");
  EXPECT_EQ(screen_->rightSoftKey, L"File");
}

TEST_F(MainScreenPixels, EveryScaleShowsTheSamePictureEnlarged) {
  for (int scale : {2, 3}) {
    const sdl::Pixels big = Render(scale, true);
    ASSERT_EQ(big.width, 176 * scale);
    ASSERT_EQ(big.height, 220 * scale);
    int differences = 0;
    for (int y = 0; y < big.height; ++y) {
      for (int x = 0; x < big.width; ++x) differences += big.At(x, y) != pixels_->At(x / scale, y / scale);
    }
    EXPECT_EQ(differences, 0) << "scale " << scale;
  }
}

}  // namespace
