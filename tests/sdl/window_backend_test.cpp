// The SDL backend's own behaviour: no display, scripted input, typed text
// only in entry fields, the message box and menu it draws, the key map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/api.h"
#include "platform/backend/sdl/input_map.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using platform::InputEvent;
using platform::Key;

// Restores the environment a test changed.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) {
      const char* value = std::getenv(name.c_str());
      values_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~SavedEnvironment() {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      values_[i] ? setenv(names_[i].c_str(), values_[i]->c_str(), 1) : unsetenv(names_[i].c_str());
    }
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> values_;
};

TEST(WindowBackend, WithoutADisplayRefusesToOpenAnInvisibleWindow) {
  SavedEnvironment saved({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  EXPECT_EQ(sdl::SdlBackend::Open({}, error), nullptr);
  EXPECT_NE(error.find("no display found"), std::string::npos) << error;
}

TEST(WindowBackend, TheProgramWithoutADisplayExitsWithOne) {
  const std::string folder = sdltest::MakeTempFolder();
  std::string err;
  const int code = sdltest::RunProgram({TRAFIKON_BINARY, "--data-dir", folder},
                                       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, err);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("trafikon: no display found"), std::string::npos) << err;
}

TEST(WindowBackend, TheProgramWithoutAUsableFontExitsWithOne) {
  // A fontconfig that knows no font at all.
  const std::string folder = sdltest::MakeTempFolder();
  std::ofstream(folder + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  std::string err;
  const int code = sdltest::RunProgram({TRAFIKON_BINARY, "--data-dir", folder},
                                       {"SDL_VIDEODRIVER=offscreen", "FONTCONFIG_FILE=" + folder + "/fonts.conf"}, err);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("trafikon: no usable font"), std::string::npos) << err;
}

// Opening the remembered files fails on the font thread; what SDL keeps of
// that error for the thread must go with it (a leak fails the sanitizer build).
TEST(WindowBackend, AStaleFontMemoryCostsNothing) {
  const std::string folder = sdltest::MakeTempFolder();
  std::filesystem::create_directories(folder + "/cache/trafikon");
  const std::string notAFont = folder + "/not-a-font.ttf";
  std::ofstream(notAFont) << "not a font\n";
  std::ofstream(folder + "/cache/trafikon/fonts")
      << "fontconfig |\nOld\n" << notAFont << '\n' << notAFont << "\nOld\n" << notAFont << '\n' << notAFont << '\n';
  std::ofstream(folder + "/exit.keys") << "soft2\nup\naction\n";
  std::string err;
  const int code = sdltest::RunProgram(
      {TRAFIKON_BINARY, "--data-dir", folder, "--keys", folder + "/exit.keys", "--delay", "0"},
      {"SDL_VIDEODRIVER=offscreen", "XDG_CACHE_HOME=" + folder + "/cache"}, err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_EQ(err, "");
}

TEST(WindowBackend, PlaysAScriptThenEndsTheInput) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  window->SetScript({InputEvent::Down(Key::Down), InputEvent::Up(Key::Down), InputEvent::Typed(L'x')}, 0, true);
  const InputEvent first = window->WaitInput();
  const InputEvent second = window->WaitInput();
  const InputEvent third = window->WaitInput();
  EXPECT_EQ(first.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(first.key, Key::Down);
  EXPECT_EQ(second.type, InputEvent::Type::KeyUp);
  EXPECT_EQ(third.character, L'x');
  EXPECT_EQ(window->WaitInput().type, InputEvent::Type::End);
  EXPECT_EQ(window->WaitInput().type, InputEvent::Type::End);
}

TEST(WindowBackend, TakesTypedTextOnlyWhileAnEntryFieldHasTheFocus) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  bool onMainScreen = true;
  sdltest::PlayGame(*window, 7, "soft2\naction\ndown\naction\n", [&] { onMainScreen = window->TakesText(); });
  EXPECT_FALSE(onMainScreen);
  // The buying dialog of the drug market: its amount field has the focus.
  bool inAmountDialog = false;
  const platform::ScreenImage shown = sdltest::PlayGame(
      *window, 7, "soft2\naction\ndown\naction\nup\ndown\ndown\ndown\ndown\ndown\naction\n",
      [&] { inAmountDialog = window->TakesText(); });
  EXPECT_EQ(shown.title, L"Buy Drugs");
  EXPECT_TRUE(inAmountDialog);
}

// Soft-key label pixels (white on the bar) in [left, right).
int LabelPixels(const sdl::Pixels& p, int left, int right) {
  int count = 0;
  for (int y = 201; y < 220; ++y) {
    for (int x = left; x < right; ++x) count += p.At(x, y) == sdltest::kWhite;
  }
  return count;
}

TEST(WindowBackend, DrawsAMessageBoxFullScreenWithItsSoftKeys) {
  auto window = sdltest::OpenOffscreen(1, true);
  ASSERT_NE(window, nullptr);
  sdltest::ShowInWindow(*window, [] {
    MessageBoxW(nullptr, L"The quick brown fox jumps over the lazy dog and runs away.", L"Trafikon", MB_YESNO);
  });
  const sdl::Pixels p = window->Capture();
  EXPECT_GT(LabelPixels(p, 0, 88), 0);
  EXPECT_GT(LabelPixels(p, 88, 176), 0);
  // The text, broken into lines: bands of rows with ink, blank rows between.
  int lines = 0;
  bool previousHadInk = false;
  for (int y = 20; y < 200; ++y) {
    bool ink = false;
    for (int x = 0; x < 176; ++x) ink = ink || p.At(x, y) == sdltest::kBlack;
    lines += ink && !previousHadInk;
    previousHadInk = ink;
  }
  EXPECT_GE(lines, 2);  // too long for one line of 164 pixels
  EXPECT_LE(lines, 4);
}

TEST(WindowBackend, DrawsTheOpenMenuOverTheClientAreaWithItsHighlight) {
  auto window = sdltest::OpenOffscreen(1, true);
  ASSERT_NE(window, nullptr);
  // Seed 7 on its first day, then File opened: six items and a separator.
  constexpr char kMainScreen[] = "soft2\naction\ndown\naction\n";
  sdltest::PlayGame(*window, 7, kMainScreen, nullptr);
  const sdl::Pixels before = window->Capture();
  sdltest::PlayGame(*window, 7, std::string(kMainScreen) + "soft2\n", nullptr);
  const sdl::Pixels p = window->Capture();
  // It stands on the soft-key bar at the right; the first item is highlighted.
  const int menuTop = 200 - (2 + 6 * 16 + 7);
  EXPECT_EQ(p.At(175, menuTop), sdltest::kBlack);  // frame
  EXPECT_EQ(p.At(174, menuTop + 2), sdltest::kNavy);
  EXPECT_EQ(p.At(174, menuTop + 1 + 16 + 2), sdltest::kWhite);
  // Left of it the main screen shows as before.
  for (int y = menuTop; y < 200; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(p.At(x, y), before.At(x, y)) << x << "," << y;
  }
}

TEST(WindowBackend, KeyboardAndGamepadAreTheHandsetKeys) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    bool textEntry;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, 0, false, Key::Up},          {SDL_SCANCODE_RETURN, 0, true, Key::Action},
      {SDL_SCANCODE_KP_ENTER, 0, false, Key::Action}, {SDL_SCANCODE_SPACE, 0, false, Key::Action},
      {SDL_SCANCODE_SPACE, 0, true, std::nullopt},    // a blank in the name
      {SDL_SCANCODE_F1, 0, false, Key::SoftLeft},     {SDL_SCANCODE_F2, 0, true, Key::SoftRight},
      {SDL_SCANCODE_ESCAPE, 0, false, Key::Back},     {SDL_SCANCODE_BACKSPACE, 0, true, Key::Back},
      {SDL_SCANCODE_7, 0, false, Key::Digit7},        {SDL_SCANCODE_0, 0, false, Key::Digit0},
      {SDL_SCANCODE_KP_3, 0, false, Key::Digit3},     {SDL_SCANCODE_KP_0, 0, false, Key::Digit0},
      {SDL_SCANCODE_7, 0, true, std::nullopt},        // typed as text instead
      {SDL_SCANCODE_8, KMOD_LSHIFT, false, Key::Star}, {SDL_SCANCODE_3, KMOD_RSHIFT, false, Key::Hash},
      {SDL_SCANCODE_KP_MULTIPLY, 0, false, Key::Star}, {SDL_SCANCODE_A, 0, false, std::nullopt},
      {SDL_SCANCODE_KP_HASH, 0, false, Key::Hash},
      // In an entry field the keypad's * and # arrive as typed text only.
      {SDL_SCANCODE_KP_MULTIPLY, 0, true, std::nullopt}, {SDL_SCANCODE_KP_HASH, 0, true, std::nullopt},
      // Q and W are soft keys, but letters of a name in an entry field.
      {SDL_SCANCODE_Q, 0, false, Key::SoftLeft},      {SDL_SCANCODE_W, 0, false, Key::SoftRight},
      {SDL_SCANCODE_Q, 0, true, std::nullopt},        {SDL_SCANCODE_W, 0, true, std::nullopt},
      {SDL_SCANCODE_M, 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SDL_Keysym keysym{};
    keysym.scancode = c.scancode;
    keysym.mod = c.mod;
    EXPECT_EQ(sdl::HandsetKeyOf(keysym, c.textEntry), c.key) << SDL_GetScancodeName(c.scancode) << " " << c.textEntry;
  }
  struct WindowCase {
    SDL_Scancode scancode;
    Uint16 mod;
    std::optional<platform::WindowKey> key;
  };
  const WindowCase windowCases[] = {
      {SDL_SCANCODE_RETURN, KMOD_LALT, platform::WindowKey::Fullscreen},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, platform::WindowKey::Fullscreen},
      {SDL_SCANCODE_RETURN, 0, std::nullopt},
      {SDL_SCANCODE_F3, 0, platform::WindowKey::PixelLook},
      {SDL_SCANCODE_F3, KMOD_LSHIFT, platform::WindowKey::PixelLook},
      {SDL_SCANCODE_F12, 0, platform::WindowKey::Screenshot},
      {SDL_SCANCODE_PRINTSCREEN, 0, platform::WindowKey::Screenshot},
      {SDL_SCANCODE_M, KMOD_LCTRL, platform::WindowKey::Mute},
      {SDL_SCANCODE_M, KMOD_RCTRL, platform::WindowKey::Mute},
      {SDL_SCANCODE_M, 0, std::nullopt},
      {SDL_SCANCODE_M, KMOD_LALT, std::nullopt},
  };
  for (const WindowCase& c : windowCases) {
    SDL_Keysym keysym{};
    keysym.scancode = c.scancode;
    keysym.mod = c.mod;
    EXPECT_EQ(sdl::WindowKeyOf(keysym), c.key) << SDL_GetScancodeName(c.scancode) << " " << c.mod;
  }

  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::Left);
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_A), Key::Action);
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_B), Key::Back);
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Key::SoftLeft);
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Key::SoftRight);
  EXPECT_EQ(sdl::HandsetKeyOf(SDL_CONTROLLER_BUTTON_START), std::nullopt);
}

}  // namespace
