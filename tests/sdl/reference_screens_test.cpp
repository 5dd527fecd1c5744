// Screens drawn by the real SDL backend, pixel for pixel as in the reference
// PNGs of tests/sdl/expected/: message boxes, the open menu, a dialog and the
// main screen, at the handset's size with its pixel look and enlarged three
// times with smooth text. A change to how anything is drawn shows up here.
//
// The references were drawn with Debian 12's FreeType and the Liberation
// fonts. A change meant to alter the picture rewrites them with
// TRAFIKON_REWRITE_SCREENS=1; look at the new PNGs before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/api.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

struct Look {
  const char* suffix;
  int scale;
  bool pixelLook;
};

constexpr Look kLooks[] = {{"x1_pixels", 1, true}, {"x3", 3, false}};

struct ReferenceScreen {
  const char* name;
  std::uint32_t seed;  // a game of this seed played with keys, or else program
  const char* keys;
  std::function<void()> program;
};

// Seed 7 starts in the Bronx after "soft2 action down action"; seed 4 then
// offers a gun on its second trip.
const ReferenceScreen kScreens[] = {
    {"main_screen", 7, "soft2\naction\ndown\naction\n", nullptr},
    {"yes_no_box", 4, "soft2\naction\ndown\naction\naction\ndown\naction\n", nullptr},
    {"help_box", 7, "soft2\naction\ndown\naction\nsoft2\ndown\ndown\ndown\naction\n", nullptr},
    {"menu_with_a_check", 7, "soft2\naction\ndown\naction\nsoft2\ndown\ndown\naction\nsoft2\ndown\ndown\n", nullptr},
    {"amount_dialog", 7, "soft2\naction\ndown\naction\nup\ndown\ndown\ndown\ndown\ndown\naction\n", nullptr},
    {"box_with_a_long_word", 0, nullptr,
     [] {
       MessageBoxW(nullptr, L"Supercalifragilisticexpialidociousandmore is wider than a line; the rest of "
                            L"the text is broken into lines as usual.", L"Trafikon", MB_OK);
     }},
};

std::filesystem::path ReferenceFile(const std::string& name) {
  return std::filesystem::path(TRAFIKON_SOURCE_DIR) / "tests" / "sdl" / "expected" / (name + ".png");
}

// The first differing pixel and how many differ, or "" when none does.
std::string Differences(const sdl::Pixels& expected, const sdl::Pixels& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    return "the size is " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", not " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  int count = 0;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      if (count++ == 0) first = "first at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, " + first;
}

TEST(ReferenceScreens, AreDrawnPixelForPixel) {
  const bool rewrite = std::getenv("TRAFIKON_REWRITE_SCREENS") != nullptr;
  for (const Look& look : kLooks) {
    auto window = sdltest::OpenOffscreen(look.scale, look.pixelLook);
    ASSERT_NE(window, nullptr);
    if (window->NarrowFamily() != "Liberation Sans Narrow") {
      GTEST_SKIP() << "drawn with " << window->NarrowFamily() << "; the references need Liberation Sans Narrow "
                   << "(Debian: fonts-liberation)";
    }
    for (const ReferenceScreen& screen : kScreens) {
      if (screen.keys != nullptr) {
        sdltest::PlayGame(*window, screen.seed, screen.keys, nullptr);
      } else {
        sdltest::ShowInWindow(*window, screen.program);
      }
      const std::string name = std::string(screen.name) + "_" + look.suffix;
      const sdl::Pixels actual = window->Capture();
      std::string error;
      if (rewrite) {
        EXPECT_TRUE(sdl::WritePng(ReferenceFile(name).string(), actual, error)) << error;
        continue;
      }
      sdl::Pixels expected;
      ASSERT_TRUE(sdltest::ReadPng(ReferenceFile(name).string(), expected, error)) << error;
      const std::string differences = Differences(expected, actual);
      if (differences.empty()) continue;
      const std::filesystem::path kept = std::filesystem::current_path() / "screen-differences" / (name + ".png");
      std::filesystem::create_directories(kept.parent_path());
      sdl::WritePng(kept.string(), actual, error);
      ADD_FAILURE() << name << ": " << differences << "; the screen drawn is kept in " << kept.string();
    }
  }
}

}  // namespace
