// SDL's own events as the window receives them, turned into handset key
// presses: each delivered down gets exactly one up, and a click counts only
// on the soft-key bar itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/handset_layout.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using platform::InputEvent;
using platform::Key;

void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushClick(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The next `count` events; never more, as one more would wait for input.
std::vector<InputEvent> Take(sdl::SdlBackend& window, int count) {
  std::vector<InputEvent> taken;
  for (int i = 0; i < count; ++i) taken.push_back(window.WaitInput());
  return taken;
}

void ExpectPress(const std::vector<InputEvent>& events, std::size_t at, Key key) {
  ASSERT_GT(events.size(), at + 1);
  EXPECT_EQ(events[at].type, InputEvent::Type::KeyDown) << at;
  EXPECT_EQ(events[at].key, key) << at;
  EXPECT_EQ(events[at + 1].type, InputEvent::Type::KeyUp) << at + 1;
  EXPECT_EQ(events[at + 1].key, key) << at + 1;
}

TEST(WindowInput, EachKeyDownGetsOneUpAndNothingRepeats) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, 0, 1);  // auto-repeat
  PushKey(SDL_KEYUP, SDL_SCANCODE_UP);
  PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);  // an up whose down was never seen
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);  // fullscreen, not the action key
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
  // Shift let go first: the up still matches the star that went down.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_8, KMOD_LSHIFT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_8);
  // Enter and Space are both the action key: held together, one press.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F1);
  const std::vector<InputEvent> events = Take(*window, 8);
  ExpectPress(events, 0, Key::Up);
  ExpectPress(events, 2, Key::Star);
  ExpectPress(events, 4, Key::Action);
  ExpectPress(events, 6, Key::SoftLeft);
}

TEST(WindowInput, AFileOrTextDroppedOnTheWindowIsLetGo) {
  auto window = sdltest::OpenOffscreen(1, false);
  ASSERT_NE(window, nullptr);
  // The leak checker of the sanitizer build sees a dropped name kept.
  for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT}) {
    SDL_Event event{};
    event.type = type;
    event.drop.file = SDL_strdup("/home/player/dropped.txt");
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
  ExpectPress(Take(*window, 2), 0, Key::Left);
}

TEST(WindowInput, AClickCountsOnlyOnTheSoftKeyBarOfALetterboxedScreen) {
  auto window = sdltest::OpenOffscreen(0, false);
  ASSERT_NE(window, nullptr);
  platform::ScreenImage screen;
  screen.title = L"Trafikon";
  screen.leftSoftKey = L"Jet";
  screen.rightSoftKey = L"File";
  window->Present(screen);
  // Fullscreen on the offscreen display: a whole factor with black borders.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN);  // after the toggle has been taken
  PushKey(SDL_KEYUP, SDL_SCANCODE_DOWN);
  ExpectPress(Take(*window, 2), 0, Key::Down);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  const sdl::Placement at = sdl::PlaceScreen(display.w, display.h, false);
  ASSERT_GT(at.x, 0) << "no border at the left to click in";
  ASSERT_EQ(window->Capture().width, platform::kScreenWidth * at.scale) << "the window did not go fullscreen";

  const int bar = at.y + (platform::kSoftKeyBarTop + 10) * at.scale;
  const int right = at.x + platform::kScreenWidth * at.scale;
  for (int x : {at.x - 1, right}) {  // the borders beside the bar
    PushClick(SDL_MOUSEBUTTONDOWN, x, bar);
    PushClick(SDL_MOUSEBUTTONUP, x, bar);
  }
  PushClick(SDL_MOUSEBUTTONDOWN, at.x + 40, at.y + 5 * at.scale);  // the title bar
  PushClick(SDL_MOUSEBUTTONUP, at.x + 40, at.y + 5 * at.scale);
  PushClick(SDL_MOUSEBUTTONDOWN, at.x, bar);
  PushClick(SDL_MOUSEBUTTONUP, at.x, bar);
  PushClick(SDL_MOUSEBUTTONDOWN, right - 1, bar);
  PushClick(SDL_MOUSEBUTTONUP, right - 1, bar);
  const std::vector<InputEvent> events = Take(*window, 4);
  ExpectPress(events, 0, Key::SoftLeft);
  ExpectPress(events, 2, Key::SoftRight);
}

}  // namespace
