// What the settings change in the window: the scale that fits the display,
// a remembered place, the player's own keys and buttons, the screenshot key
// and its names, the mute key handed up to the layer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/settings_file.h"
#include "platform/backend/sdl/input_map.h"
#include "platform/backend/sdl/screenshot_name.h"
#include "platform/backend/sdl/window_fit.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using platform::InputEvent;
using platform::Key;

TEST(WindowSettings, TheScaleIsCappedToWhatTheDisplayHolds) {
  struct Case {
    int asked;
    sdl::Area usable;
    bool frame;
    int used;
  };
  const sdl::Size framed = sdl::WindowUnit(true);
  const Case cases[] = {
      {6, {0, 0, 1280, 1024}, false, 4},  // 6 x 220 = 1320 lines: the soft keys off the screen
      {4, {0, 0, 1280, 1024}, false, 4},
      {3, {0, 0, 1280, 1024}, false, 3},
      {6, {0, 0, 1920, 1040}, false, 4},  // a panel takes 40 lines of 1080
      {5, {0, 0, 1920, 1100}, false, 5},
      {9, {0, 0, 1000, 4000}, false, 5},  // as wide as it may be: 5 x 176 = 880
      {3, {0, 0, 800, 600}, false, 2},
      {2, {0, 0, 100, 100}, false, 1},  // nothing fits: still a window
      {16, {0, 0, 0, 0}, false, 16},    // no display known: as asked
      {3, {0, 0, framed.width * 3, framed.height * 3}, true, 3},
      {3, {0, 0, framed.width * 3, framed.height * 3 - 1}, true, 2},  // the frame makes it taller
      {3, {0, 0, framed.width * 3, framed.height * 3 - 1}, false, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::CappedScale(c.asked, c.usable, c.frame), c.used)
        << c.asked << " on " << c.usable.width << "x" << c.usable.height << (c.frame ? " framed" : "");
  }
}

TEST(WindowSettings, ARememberedPlaceCountsOnlyOnADisplay) {
  const std::vector<sdl::Area> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    sdl::Area place;
    bool reachable;
  };
  const Case cases[] = {
      {{100, 100, 528, 660}, true},
      {{2000, 50, 528, 660}, true},    // on the second display
      {{1900, 50, 528, 660}, true},    // across both
      {{3300, 50, 528, 660}, false},   // right of every display: unplugged since
      {{100, 1100, 528, 660}, false},  // below the first
      {{-600, 100, 528, 660}, false},  // its title bar off the left edge
      {{1880, 1030, 528, 660}, true},
      {{1919, 1030, 528, 660}, false},  // one column on the first, below the second
      {{3190, 100, 528, 660}, false},  // too little of it to grab
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::ReachableOn(c.place, displays), c.reachable) << c.place.x << "," << c.place.y;
  }
  EXPECT_FALSE(sdl::ReachableOn({0, 0, 528, 660}, {})) << "no display";
}

TEST(WindowSettings, ScreenshotNamesSortByTimeAndCount) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  EXPECT_EQ(sdl::ScreenshotName(when, 1), "trafikon-2026-01-02-09-05-07.png");
  EXPECT_EQ(sdl::ScreenshotName(when, 2), "trafikon-2026-01-02-09-05-07-2.png");
  EXPECT_EQ(sdl::ScreenshotName(when, 13), "trafikon-2026-01-02-09-05-07-13.png");
}

TEST(WindowSettings, KeyAndButtonNamesAreSdlsOwnSpelling) {
  struct Case {
    const char* given;
    const char* key;     // "" for none
    const char* button;  // "" for none
  };
  const Case cases[] = {
      {"q", "Q", ""},
      {"KEYPAD 8", "Keypad 8", ""},
      {"left ctrl", "Left Ctrl", ""},
      {"A", "A", "a"},
      {"LeftShoulder", "", "leftshoulder"},
      {"dpup", "", "dpup"},
      {"Jump", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::PlaceName(c.given), c.key) << c.given;
    EXPECT_EQ(sdl::ButtonName(c.given), c.button) << c.given;
  }
}

SDL_Keysym At(SDL_Scancode scancode) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = SDL_GetKeyFromScancode(scancode);
  return key;
}

// A chosen key replaces all the table gave its handset key, and is taken
// from the key the table gave it to.
TEST(WindowSettings, ChosenKeysAndButtonsTakeThePlaceOfTheTables) {
  platform::KeyChoices choices;
  choices.pcKeys[Key::SoftLeft] = {"K"};
  choices.pcKeys[Key::Up] = {"Q", "Keypad 8"};  // Q was the left soft key's, Keypad 8 the 8's
  choices.pcKeys[Key::Back] = {"Delete"};
  choices.buttons[Key::Action] = {"x"};
  choices.buttons[Key::Back] = {"a"};  // A was the action key's
  const sdl::InputMap map(choices);
  struct Case {
    SDL_Scancode scancode;
    bool textEntry;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_K, false, Key::SoftLeft}, {SDL_SCANCODE_K, true, std::nullopt},  // a letter types
      {SDL_SCANCODE_F1, false, std::nullopt},                                      // the table's left soft key
      {SDL_SCANCODE_Q, false, Key::Up},       {SDL_SCANCODE_Q, true, std::nullopt},
      {SDL_SCANCODE_KP_8, false, Key::Up},    {SDL_SCANCODE_8, false, Key::Digit8},
      {SDL_SCANCODE_UP, false, std::nullopt},  // the line for up stands for all its keys
      {SDL_SCANCODE_DELETE, true, Key::Back},  // types nothing, so it is Back in a field too
      {SDL_SCANCODE_ESCAPE, false, std::nullopt},
      {SDL_SCANCODE_W, false, Key::SoftRight},  // untouched rows keep the table's keys
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.HandsetKeyOf(At(c.scancode), c.textEntry), c.key)
        << SDL_GetScancodeName(c.scancode) << (c.textEntry ? " in an entry field" : "");
  }
  EXPECT_EQ(map.HandsetKeyOf(SDL_CONTROLLER_BUTTON_X), Key::Action);
  EXPECT_EQ(map.HandsetKeyOf(SDL_CONTROLLER_BUTTON_A), Key::Back);
  EXPECT_EQ(map.HandsetKeyOf(SDL_CONTROLLER_BUTTON_B), std::nullopt);
  EXPECT_EQ(map.HandsetKeyOf(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up);
}

void Push(Uint32 type, SDL_Scancode scancode, Uint16 mod = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym = At(scancode);
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

platform::ScreenImage Screen(bool takesText) {
  platform::ScreenImage screen;
  screen.title = L"Trafikon";
  screen.leftSoftKey = L"OK";
  screen.takesText = takesText;
  return screen;
}

TEST(WindowSettings, QIsTheSoftKeyOutsideAnEntryFieldAndALetterInOne) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  window->Present(Screen(true));
  // SDL sends a letter's key and its text both.
  Push(SDL_KEYDOWN, SDL_SCANCODE_Q);
  PushText("q");
  Push(SDL_KEYUP, SDL_SCANCODE_Q);
  Push(SDL_KEYDOWN, SDL_SCANCODE_W);
  PushText("W");
  Push(SDL_KEYUP, SDL_SCANCODE_W);
  const InputEvent q = window->WaitInput();
  const InputEvent w = window->WaitInput();
  EXPECT_EQ(q.type, InputEvent::Type::Char);
  EXPECT_EQ(q.character, L'q');
  EXPECT_EQ(w.type, InputEvent::Type::Char);
  EXPECT_EQ(w.character, L'W');

  window->Present(Screen(false));
  Push(SDL_KEYDOWN, SDL_SCANCODE_Q);
  Push(SDL_KEYUP, SDL_SCANCODE_Q);
  const InputEvent down = window->WaitInput();
  const InputEvent up = window->WaitInput();
  EXPECT_EQ(down.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(down.key, Key::SoftLeft);
  EXPECT_EQ(up.type, InputEvent::Type::KeyUp);
  EXPECT_EQ(up.key, Key::SoftLeft);
}

TEST(WindowSettings, CtrlMIsHandedUpAndNotAKeyOfTheHandset) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  Push(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LCTRL);
  Push(SDL_KEYUP, SDL_SCANCODE_M, KMOD_LCTRL);
  Push(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  const InputEvent mute = window->WaitInput();
  EXPECT_EQ(mute.type, InputEvent::Type::WindowKey);
  EXPECT_EQ(mute.windowKey, platform::WindowKey::Mute);
  const InputEvent next = window->WaitInput();
  EXPECT_EQ(next.type, InputEvent::Type::KeyDown) << "the release of M gives nothing";
  EXPECT_EQ(next.key, Key::Left);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowSettings, TheScreenshotKeySavesAFreshFileAndNamesItInTheTitle) {
  const std::string folder = sdltest::MakeTempFolder();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sdl::WindowOptions options;
  options.scale = 2;
  options.frame = false;
  options.screenshotFolder = folder;
  std::string error;
  auto window = sdl::SdlBackend::Open(options, error);
  ASSERT_NE(window, nullptr) << error;
  window->Present(Screen(false));
  for (SDL_Scancode key : {SDL_SCANCODE_F12, SDL_SCANCODE_PRINTSCREEN}) {
    Push(SDL_KEYDOWN, key);
    Push(SDL_KEYUP, key);
  }
  Push(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  EXPECT_EQ(window->WaitInput().key, Key::Left);
  const std::vector<std::string> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 2u);
  // Both in one second, or one each side of a second: two names either way.
  EXPECT_TRUE(files[0].starts_with("trafikon-") && files[0].ends_with(".png")) << files[0];
  EXPECT_NE(files[0], files[1]);
  sdl::Pixels shot;
  ASSERT_TRUE(sdltest::ReadPng(folder + "/" + files[0], shot, error)) << error;
  EXPECT_EQ(shot.width, platform::kScreenWidth * 2);
  EXPECT_EQ(shot.height, platform::kScreenHeight * 2);
  const std::string title = window->WindowTitle();
  EXPECT_NE(title.find("saved trafikon-"), std::string::npos) << title;
  EXPECT_EQ(title.rfind("Trafikon", 0), 0u) << title;
}

TEST(WindowSettings, ASavedScreenshotIsNeverOverwritten) {
  const std::string folder = sdltest::MakeTempFolder();
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  window->Present(Screen(false));
  // Every name of this second and the next taken already but one.
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> kept;
  for (std::time_t t = now; t <= now + 1; ++t) {
    std::tm when{};
    localtime_r(&t, &when);
    for (int nth = 1; nth <= 3; ++nth) {
      const std::string name = sdl::ScreenshotName(when, nth);
      std::ofstream(folder + "/" + name) << "mine";
      kept.push_back(name);
    }
  }
  std::string error;
  const std::string file = window->SaveNewScreenshot(folder, error);
  ASSERT_FALSE(file.empty()) << error;
  EXPECT_TRUE(file.ends_with("-4.png")) << file;
  for (const std::string& name : kept) {
    std::ifstream in(folder + "/" + name);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine") << name;
  }
  EXPECT_EQ(window->SaveNewScreenshot(folder + "/Pictures/new", error).rfind(folder + "/Pictures/new/trafikon-", 0), 0u)
      << "a folder not made yet is made: " << error;
  EXPECT_TRUE(window->SaveNewScreenshot(folder + "/" + kept[0] + "/below", error).empty()) << "a file in the way";
  EXPECT_NE(error.find(folder + "/" + kept[0] + "/below"), std::string::npos) << error;
}

TEST(WindowSettings, ARememberedSizeAndPlaceAreRestored) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  struct Case {
    sdl::WindowPlace place;
    int scale;  // asked for; 0: none
    int width, height;
  };
  const Case cases[] = {
      {{40, 30, 400, 500, 2, false}, 0, 400, 500},
      {{40, 30, 400, 500, 2, false}, 3, 528, 660},  // a scale asked for wins
      {{40, 30, 100, 100, 1, false}, 0, 176, 220},  // never below the handset's size
  };
  for (const Case& c : cases) {
    sdl::WindowOptions options;
    options.frame = false;
    options.scale = c.scale;
    options.place = c.place;
    std::string error;
    auto window = sdl::SdlBackend::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    const sdl::WindowPlace now = window->Place();
    EXPECT_EQ(now.width, c.width) << c.scale;
    EXPECT_EQ(now.height, c.height) << c.scale;
    EXPECT_EQ(now.x, c.place.x);
    EXPECT_EQ(now.y, c.place.y);
    EXPECT_FALSE(now.fullscreen);
  }
}

// The README's example, read with SDL's own names, is a file of good lines.
TEST(WindowSettings, TheReadmesExampleSettingsFileHasNoBadLine) {
  std::ifstream in(TRAFIKON_SOURCE_DIR "/README.md", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t from = readme.find("```ini\n");
  ASSERT_NE(from, std::string::npos) << "no ```ini block";
  const std::size_t body = from + 7;
  const std::string example = readme.substr(body, readme.find("```", body) - body);
  const app::SettingsRead read = app::ReadSettings(example, app::KeyNames{sdl::PlaceName, sdl::ButtonName});
  for (const app::SettingsMessage& message : read.messages) ADD_FAILURE() << message.line << ": " << message.text;
  EXPECT_EQ(read.settings.scale, 3);
  EXPECT_EQ(read.settings.keys.pcKeys.at(Key::SoftRight), (std::vector<std::string>{"F2", "P"}));
  EXPECT_EQ(read.settings.keys.buttons.at(Key::Back), (std::vector<std::string>{"b"}));
}

}  // namespace
