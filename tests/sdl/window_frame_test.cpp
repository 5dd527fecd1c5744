// The body around the screen in SDL's invisible window: drawn around an
// unchanged screen, its caps pressed by clicks, lit while any source holds
// their key, let go when the pointer slides off; letterboxed whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/handset_layout.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using platform::InputEvent;
using platform::Key;

// Takes the event by value so that a temporary can be passed and still has an address for SDL,
// which copies it into its queue. SDL_PushEvent returns 1 only when the event was queued. A failed
// ASSERT leaves this helper, not the test that called it.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The modifiers stay zero; a test that needs Alt sets keysym.mod on the result before pushing it.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  return event;
}

SDL_Event ButtonEvent(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event event{};
  event.type = type;
  // Press and release name the same controller, so they belong together.
  event.cbutton.which = 7;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event MouseEvent(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  // SDL_Event is a union, so only the member that fits the type may be filled. A motion carries
  // the left button as held, which makes it a drag.
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

// A point of the body in the window's pixels.
struct WindowPoint {
  int x, y;
};
// A unit of the body covers scale by scale pixels, and half a scale is added to land inside that
// square rather than on its edge. With the frame at 0 and scale 3, unit 96 covers pixels 288 to
// 290 and gives 289.
WindowPoint At(const sdl::Placement& at, int bodyX, int bodyY) {
  return {at.frameX + bodyX * at.scale + at.scale / 2, at.frameY + bodyY * at.scale + at.scale / 2};
}
WindowPoint CentreOf(const sdl::Placement& at, Key key) {
  const platform::Rect& r = sdl::FrameKeyOf(key).rect;
  return At(at, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Both events are queued together; the test reads what they caused later, from WaitInput.
void Click(WindowPoint p) {
  Push(MouseEvent(SDL_MOUSEBUTTONDOWN, p.x, p.y));
  Push(MouseEvent(SDL_MOUSEBUTTONUP, p.x, p.y));
}

// A failure is reported at these lines whichever test called, so the text in what has to tell the
// cases apart.
void ExpectEvent(const InputEvent& event, InputEvent::Type type, Key key, const std::string& what) {
  EXPECT_EQ(event.type, type) << what;
  EXPECT_EQ(event.key, key) << what;
}

platform::ScreenImage MainScreenLike() {
  platform::ScreenImage screen;
  screen.title = L"Trafikon";
  screen.leftSoftKey = L"Jet";
  screen.rightSoftKey = L"File";
  return screen;
}

// A cap's colour where no label reaches: just inside its top-left corner.
std::uint32_t CapColour(const sdl::Pixels& window, const sdl::Placement& at, Key key) {
  const platform::Rect& r = sdl::FrameKeyOf(key).rect;
  // The frame's own offset is not added, so this fits only captures in which the body starts at
  // the window's corner, not the fullscreen one. A cap at left 10, top 20 is read at pixel (24,
  // 46) at scale 2.
  return window.At((r.left + 2) * at.scale, (r.top + 3) * at.scale);
}

// The screen's part of a capture of the whole window.
sdl::Pixels ScreenPart(const sdl::Pixels& window, const sdl::Placement& at) {
  sdl::Pixels part;
  part.width = platform::kScreenWidth * at.scale;
  part.height = platform::kScreenHeight * at.scale;
  for (int y = 0; y < part.height; ++y) {
    // Pixels lie row after row, three bytes each. In a window 400 wide, with the screen at x 10,
    // window row 20 starts at byte (20 * 400 + 10) * 3 = 24030. The cut must lie wholly inside the
    // window, since nothing here checks the range.
    const auto row = window.rgb.begin() + (static_cast<std::ptrdiff_t>(at.y + y) * window.width + at.x) * 3;
    part.rgb.insert(part.rgb.end(), row, row + part.width * 3);
  }
  return part;
}

// Writes nothing unless the environment variable names a folder. The null test has to come before
// the path is built, because a std::string cannot be made from a null pointer. A failed write
// fails the test but lets it run on.
void KeepForLooking(const sdl::Pixels& pixels, const std::string& name) {
  const char* folder = std::getenv("TRAFIKON_KEEP_SCREENS");
  if (folder == nullptr) return;
  std::string error;
  EXPECT_TRUE(sdl::WritePng(std::string(folder) + "/" + name, pixels, error)) << error;
}

TEST(WindowFrame, SurroundsTheScreenAndLeavesItsPixelsAsTheyWere) {
  for (const bool pixelLook : {false, true}) {
    for (const int scale : {1, 2, 3}) {
      const std::string look = (pixelLook ? "pixel look, scale " : "scale ") + std::to_string(scale);
      auto bare = sdltest::OpenOffscreen(scale, pixelLook, false);
      ASSERT_NE(bare, nullptr);
      const platform::ScreenImage shown = sdltest::PlayGame(*bare, 5, "soft2\naction\ndown\naction\n", nullptr);
      const sdl::Pixels alone = bare->Capture();
      // From here on only the copies in shown and alone stand for the bare window, which is gone
      // before the framed one opens.
      bare.reset();
      auto framed = sdltest::OpenOffscreen(scale, pixelLook, true);
      ASSERT_NE(framed, nullptr);
      // The same seed and keys must lead to the same screen content; otherwise a difference in
      // pixels below could come from the game and not from the frame.
      EXPECT_EQ(sdltest::PlayGame(*framed, 5, "soft2\naction\ndown\naction\n", nullptr), shown) << look;
      const sdl::Pixels window = framed->CaptureWindow();
      ASSERT_EQ(window.width, sdl::kFrameWidth * scale) << look;
      ASSERT_EQ(window.height, sdl::kFrameHeight * scale) << look;
      KeepForLooking(window, "frame-" + std::string(pixelLook ? "pixel-" : "") + std::to_string(scale) + ".png");
      // Works out where the screen lies from the window's size alone, so the cut below also checks
      // that the window drew it there.
      const sdl::Placement at = sdl::PlaceScreen(window.width, window.height, true);
      // The screenshot is the screen alone, byte for byte, as the window shows it.
      const sdl::Pixels screen = framed->Capture();
      EXPECT_EQ(screen.width, alone.width) << look;
      EXPECT_EQ(screen.rgb, alone.rgb) << look;
      EXPECT_EQ(ScreenPart(window, at).rgb, screen.rgb) << look << ": the window shows another screen";
      // The point (3, 300) in body units stands for the plain body colour, read at pixel (9, 900)
      // at scale 3. Each cap is then compared with it.
      const std::uint32_t body = window.At(3 * scale, 300 * scale);
      EXPECT_NE(body, sdltest::kBlack) << look;
      for (const sdl::FrameKey& cap : sdl::FrameKeys()) {
        EXPECT_NE(CapColour(window, at, cap.key), body) << look << ": no cap for key " << static_cast<int>(cap.key);
      }
    }
  }
}

TEST(WindowFrame, EveryCapClickedPressesItsKeyAndNothingElseIsAKey) {
  auto window = sdltest::OpenOffscreen(2, false, true);
  ASSERT_NE(window, nullptr);
  window->Present(MainScreenLike());
  // The window was opened at scale 2, so its size is the body's doubled, and the points computed
  // here match what it shows.
  const sdl::Placement at = sdl::PlaceScreen(sdl::kFrameWidth * 2, sdl::kFrameHeight * 2, true);
  // The body, a gap, the screen above its bar: nothing.
  for (const WindowPoint p : {At(at, 0, 0), At(at, 96, 294), At(at, 65, 300), At(at, 96, 120)}) Click(p);
  for (const sdl::FrameKey& cap : sdl::FrameKeys()) Click(CentreOf(at, cap.key));
  // The soft-key labels on the screen still press their keys.
  Click(At(at, sdl::kScreenInFrameX + 10, sdl::kScreenInFrameY + platform::kSoftKeyBarTop + 10));
  // The screen is 176 units wide, so 10 and 170 fall near the two ends of its soft-key bar.
  Click(At(at, sdl::kScreenInFrameX + 170, sdl::kScreenInFrameY + platform::kSoftKeyBarTop + 10));
  // Listed in the order of the clicks above. The clicks on dead points were queued first, so an
  // event from one of them would arrive ahead of the first cap's and break the comparison.
  std::vector<Key> expected;
  for (const sdl::FrameKey& cap : sdl::FrameKeys()) expected.push_back(cap.key);
  expected.push_back(Key::SoftLeft);
  expected.push_back(Key::SoftRight);
  for (const Key key : expected) {
    const std::string what = "key " + std::to_string(static_cast<int>(key));
    ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, key, what);
    ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, key, what);
  }
}

TEST(WindowFrame, ACapIsLitWhileAKeyAButtonOrAClickHoldsItsKey) {
  auto window = sdltest::OpenOffscreen(2, false, true);
  ASSERT_NE(window, nullptr);
  window->Present(MainScreenLike());
  const sdl::Placement at = sdl::PlaceScreen(sdl::kFrameWidth * 2, sdl::kFrameHeight * 2, true);
  struct Source {
    const char* what;
    Key key;
    SDL_Event down, up;
  };
  const WindowPoint five = CentreOf(at, Key::Digit5);
  const Source sources[] = {
      {"the 5 of the number row", Key::Digit5, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_5),
       KeyEvent(SDL_KEYUP, SDL_SCANCODE_5)},
      {"Escape", Key::Back, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)},
      {"the pad's A button", Key::Action, ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
       ButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
      {"a click on the 5", Key::Digit5, MouseEvent(SDL_MOUSEBUTTONDOWN, five.x, five.y),
       MouseEvent(SDL_MOUSEBUTTONUP, five.x, five.y)},
  };
  // Taken with nothing held: the unlit colours that all later captures are compared with.
  const sdl::Pixels before = window->CaptureWindow();
  for (const Source& source : sources) {
    const std::uint32_t dark = CapColour(before, at, source.key);
    Push(source.down);
    // The event has to be taken from the queue before the capture, or the cap would still show its
    // old state.
    ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, source.key, source.what);
    const sdl::Pixels held = window->CaptureWindow();
    EXPECT_NE(CapColour(held, at, source.key), dark) << source.what << ": not lit";
    // The 8 is held by none of the sources, so it shows that only the pressed cap changes, not the
    // whole body.
    EXPECT_EQ(CapColour(held, at, Key::Digit8), CapColour(before, at, Key::Digit8)) << source.what << ": 8 lit";
    if (source.key == Key::Digit5) KeepForLooking(held, "frame-5-held.png");
    Push(source.up);
    ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, source.key, source.what);
    EXPECT_EQ(CapColour(window->CaptureWindow(), at, source.key), dark) << source.what << ": still lit";
  }
  // A key that types into an entry field, not pressing its handset key, lights its cap too.
  platform::ScreenImage entry = MainScreenLike();
  // With this set, the keypad's 5 is text and no longer the handset key Digit5.
  entry.takesText = true;
  window->Present(entry);
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_5));
  // The typed 5 gives no KeyDown to wait for. F1 is queued behind it so that WaitInput has
  // something to return once the 5 has been taken, and getting SoftLeft first shows that the 5
  // pressed no key.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::SoftLeft, "F1 after the typed 5");
  EXPECT_NE(CapColour(window->CaptureWindow(), at, Key::Digit5), CapColour(before, at, Key::Digit5)) << "typed 5";
  // The same order for the releases: when F1's KeyUp arrives, the 5 has already been let go.
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_5));
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F1));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::SoftLeft, "F1 after the typed 5");
  EXPECT_EQ(CapColour(window->CaptureWindow(), at, Key::Digit5), CapColour(before, at, Key::Digit5)) << "typed 5";
  // Back to a screen without an entry field, so that the 5 below is a handset key again.
  window->Present(MainScreenLike());

  // Held by a key and a click at once, it stays lit until both let go.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_5));
  Push(MouseEvent(SDL_MOUSEBUTTONDOWN, five.x, five.y));
  // The key goes up while the pointer still holds the cap, so neither this release nor the second
  // press before it may give an event.
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_5));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Digit5, "5 and a click");
  // Marks the end of the silent steps: the next event must be the 1, where a repeated KeyDown or
  // an early KeyUp of the 5 would show up instead.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_1));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Digit1, "the 1 after them");
  EXPECT_NE(CapColour(window->CaptureWindow(), at, Key::Digit5), CapColour(before, at, Key::Digit5));
  // The last holder lets go, and only now is the KeyUp due. The 1 is still down, which does not
  // touch the cap of the 5.
  Push(MouseEvent(SDL_MOUSEBUTTONUP, five.x, five.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::Digit5, "the click let go");
  EXPECT_EQ(CapColour(window->CaptureWindow(), at, Key::Digit5), CapColour(before, at, Key::Digit5));
}

TEST(WindowFrame, APointerSlidingOffACapLetsGoOfItsKey) {
  auto window = sdltest::OpenOffscreen(3, false, true);
  ASSERT_NE(window, nullptr);
  window->Present(MainScreenLike());
  const sdl::Placement at = sdl::PlaceScreen(sdl::kFrameWidth * 3, sdl::kFrameHeight * 3, true);
  const platform::Rect& seven = sdl::FrameKeyOf(Key::Digit7).rect;
  const WindowPoint centre = CentreOf(at, Key::Digit7);
  Push(MouseEvent(SDL_MOUSEBUTTONDOWN, centre.x, centre.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Digit7, "pressed");
  // Within the cap it stays held; into the gap beside it, it goes up.
  const WindowPoint edge = At(at, seven.right - 1, seven.top);
  // The right edge of a cap is exclusive: right - 1 is its last column and right the first one of
  // the gap.
  const WindowPoint gap = At(at, seven.right, seven.top);
  Push(MouseEvent(SDL_MOUSEMOTION, edge.x, edge.y));
  Push(MouseEvent(SDL_MOUSEMOTION, gap.x, gap.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::Digit7, "slid off");
  // Its button's release then lets go of nothing more, and sliding onto another cap presses nothing.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_2));
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_2));
  // Queued after the 2 has gone up. Should it let go of the 7 a second time, that KeyUp would meet
  // the check for the label's KeyDown further down.
  Push(MouseEvent(SDL_MOUSEBUTTONUP, gap.x, gap.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Digit2, "the next key");
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::Digit2, "the next key");
  // A soft key held on the screen's label and slid onto its cap is still the same key.
  const WindowPoint label = At(at, sdl::kScreenInFrameX + 10, sdl::kScreenInFrameY + platform::kSoftKeyBarTop + 10);
  // Two places for one key: the label on the screen and the cap on the body both stand for
  // SoftLeft.
  const WindowPoint cap = CentreOf(at, Key::SoftLeft);
  Push(MouseEvent(SDL_MOUSEBUTTONDOWN, label.x, label.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::SoftLeft, "the label");
  Push(MouseEvent(SDL_MOUSEMOTION, cap.x, cap.y));
  Push(MouseEvent(SDL_MOUSEBUTTONUP, cap.x, cap.y));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::SoftLeft, "let go on the cap");
}

TEST(WindowFrame, FullscreenLetterboxesTheWholeBodyAndItsCapsStillHit) {
  auto window = sdltest::OpenOffscreen(0, false, true);
  ASSERT_NE(window, nullptr);
  window->Present(MainScreenLike());
  SDL_Event toggle = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  // Plain Return is the Action key; only with Alt does it switch to fullscreen.
  toggle.key.keysym.mod = KMOD_LALT;
  Push(toggle);
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
  // The toggle itself gives the game no event, so a plain key is queued behind it. Once its
  // KeyDown comes back, the switch has been handled, and the Return's press and release have shown
  // that they reach the game as nothing.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN));  // taken after the toggle
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_DOWN));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Down, "Down");
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::Down, "Down");
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  // Computed from the display's real size, as the scale and the borders depend on where the test
  // runs.
  const sdl::Placement at = sdl::PlaceScreen(display.w, display.h, true);
  const sdl::Pixels shown = window->CaptureWindow();
  // Ends the test on a mismatch, because the pixels below are looked up with the display's
  // measures and could lie outside a smaller capture.
  ASSERT_EQ(shown.width, display.w) << "the window did not go fullscreen";
  KeepForLooking(shown, "frame-fullscreen.png");
  // Drawn whole after the toggle: the screen as a screenshot has it, black where it paints nothing.
  EXPECT_EQ(ScreenPart(shown, at).rgb, window->Capture().rgb);
  // At least one column of border is needed, since the checks below read and click at frameX - 1.
  ASSERT_GT(at.frameX, 0) << "no border at the side";
  // A screenshot follows the scale the window has now, not the one it was opened with.
  EXPECT_EQ(window->Capture().width, platform::kScreenWidth * at.scale);
  EXPECT_EQ(shown.At(at.frameX - 1, display.h / 2), sdltest::kBlack);
  // The same body point as in the first frame test, here moved by the frame's offset because the
  // body no longer starts at the window's corner.
  EXPECT_NE(shown.At(at.frameX + 3 * at.scale, at.frameY + 300 * at.scale), sdltest::kBlack);
  Click({at.frameX - 1, CentreOf(at, Key::Digit1).y});  // the border beside the 1
  // Queued behind the click on the border, so a key wrongly hit there would arrive before the hash
  // and fail the next check.
  Click(CentreOf(at, Key::Hash));
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyDown, Key::Hash, "hash");
  ExpectEvent(window->WaitInput(), InputEvent::Type::KeyUp, Key::Hash, "hash");
}

}  // namespace
