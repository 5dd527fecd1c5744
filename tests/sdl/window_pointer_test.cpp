// The real window on a virtual X display, played with real pointer events on
// the phone body: the clicks end in the game the same keys typed end in, and
// a cap held down is lit in the window X shows until it is let go.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/sdl/handset_layout.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

using platform::Key;

// Goes to the program as --scale and multiplies handset coordinates here, so clicks, pixel probes
// and the expected window size stay in step.
constexpr int kScale = 2;

// Gives "x y" in window pixels, the space letting the shell split it into the two arguments
// xdotool takes. The midpoint is rounded down before scaling: edges 10 and 21 give 15, then 30.
std::string Centre(Key key) {
  const platform::Rect& r = sdl::FrameKeyOf(key).rect;
  return std::to_string((r.left + r.right) / 2 * kScale) + " " + std::to_string((r.top + r.bottom) / 2 * kScale);
}

// Just inside a cap's top-left corner, where no label reaches.
std::pair<int, int> Unlabelled(Key key) {
  const platform::Rect& r = sdl::FrameKeyOf(key).rect;
  // The inset is in unscaled units: a cap at left 10, top 20 is probed at (24, 46).
  return {(r.left + 2) * kScale, (r.top + 3) * kScale};
}

// A file that cannot be opened reads as "", so callers must rule that out before comparing two
// files.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WindowPointer, ClicksOnTheBodyPlayAsTypedKeysAndAHeldCapIsLit) {
  for (const char* program : {"xvfb-run", "xdotool", "xwd"}) {
    if (!sdltest::OnPath(program)) GTEST_SKIP() << "needs xvfb-run, xdotool and xwd (Debian: xvfb, xdotool, x11-apps)";
  }
  const std::string folder = sdltest::MakeTempFolder();
  const auto [litX, litY] = Unlabelled(Key::Digit2);
  // A point on the soft-key bar of the screen drawn inside the body, not on a cap; its click
  // stands for the second F2 of the typed run.
  const std::string onScreenFileLabel = std::to_string((sdl::kScreenInFrameX + 170) * kScale) + " " +
                                        std::to_string((sdl::kScreenInFrameY + platform::kSoftKeyBarTop + 10) * kScale);
  // Both runs use seed 7 and must end by themselves, as the script waits for each. `pixel` finds
  // its bytes past the XWD header and colour map (12 bytes an entry), then by row length and bits
  // per pixel: at 32 bits, x = 10 is 40 bytes into the row. `await` loops while its comparison
  // holds and overwrites the dump at each look, so dark.xwd and held.xwd keep the look that ended
  // the wait.
  std::ofstream(folder + "/play.sh")
      << "bin=$1; dir=$2\n"
         "start() {\n"
         "  mkdir -p \"$dir/$1\"\n"
         "  \"$bin\" --seed 7 --data-dir \"$dir/$1\" --scale " << kScale << " --dump-state \"$dir/$1.json\" &\n"
         "  pid=$!\n"
         "  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trafikon$' | head -1)\n"
         "  if [ -z \"$win\" ]; then kill $pid; echo 'no window appeared' >&2; exit 90; fi\n"
         "}\n"
         "click() { xdotool mousemove --window \"$win\" $1 $2 click 1; }\n"
         "# The bytes of one pixel of the window as X shows it now.\n"
         "pixel() {\n"
         "  dump=\"$dir/$1.xwd\"\n"
         "  xwd -id \"$win\" -silent > \"$dump\" 2>/dev/null || { echo none; return; }\n"
         "  field() { od -An -j$(($1 * 4)) -N4 -tu4 --endian=big \"$dump\" | tr -d ' '; }\n"
         "  at=$(($(field 0) + $(field 19) * 12 + $3 * $(field 12) + $2 * $(field 11) / 8))\n"
         "  od -An -j$at -N3 -tx1 \"$dump\" | tr -d ' \\n'\n"
         "}\n"
         "# While the pixel is (=) or is not (!=) the one given, a few hundred looks at most.\n"
         "await() {\n"
         "  tries=0\n"
         "  while p=$(pixel $1 " << litX << " " << litY << "); [ \"$p\" = none ] || [ \"$p\" $2 \"$3\" ]; do\n"
         "    tries=$((tries + 1)); if [ $tries -ge 300 ]; then kill $pid; echo \"$4\" >&2; exit 91; fi\n"
         "  done\n"
         "}\n"
         "start clicks\n"
         "await dark = 000000 'the body was never drawn'\n"
         "dark=$p\n"
         "click " << Centre(Key::SoftRight) << "\n"
         "click " << Centre(Key::Action) << "\n"
         "click " << Centre(Key::Down) << "\n"
         "click " << Centre(Key::Action) << "\n"
         "xdotool mousemove --window \"$win\" " << Centre(Key::Digit2) << " mousedown 1\n"
         "await held = \"$dark\" 'the 2 was not lit while held'\n"
         "xdotool mouseup 1\n"
         "await up != \"$dark\" 'the 2 stayed lit once let go'\n"
         "click " << onScreenFileLabel << "\n"
         "click " << Centre(Key::Up) << "\n"
         "click " << Centre(Key::Action) << "\n"
         "wait $pid || exit $?\n"
         "start keys\n"
         "xdotool windowfocus --sync \"$win\"\n"
         "xdotool key --delay 100 F2 Return Down Return 2 F2 Up Return\n"
         "wait $pid\n";
  std::string err;
  const int code = sdltest::RunOnDisplay(folder + "/play.sh", folder, "1024x900x24", 120, err);
  ASSERT_EQ(code, 0) << err;
  const std::string clicked = ReadAll(folder + "/clicks.json");
  // Without this, two missing dumps would compare equal.
  EXPECT_NE(clicked, "");
  EXPECT_EQ(clicked, ReadAll(folder + "/keys.json"));

  // The window X showed with the 2 held: the body around the screen, that cap lit and no other.
  sdl::Pixels dark, held;
  std::string error;
  ASSERT_TRUE(sdltest::ReadXwd(folder + "/dark.xwd", dark, error)) << error;
  ASSERT_TRUE(sdltest::ReadXwd(folder + "/held.xwd", held, error)) << error;
  // The window must be the whole body at scale, or the cap coordinates below would probe the wrong
  // places.
  ASSERT_EQ(held.width, sdl::kFrameWidth * kScale);
  ASSERT_EQ(held.height, sdl::kFrameHeight * kScale);
  // Optional: the variable names a folder that receives the held picture as a PNG.
  if (const char* keep = std::getenv("TRAFIKON_KEEP_SCREENS")) {
    EXPECT_TRUE(sdl::WritePng(std::string(keep) + "/x-window-2-held.png", held, error)) << error;
  }
  // Each cap is compared with itself at the same point in both dumps, so no colour is fixed here
  // and a wrongly lit neighbour shows up too.
  for (const sdl::FrameKey& cap : sdl::FrameKeys()) {
    const auto [x, y] = Unlabelled(cap.key);
    if (cap.key == Key::Digit2) {
      EXPECT_NE(held.At(x, y), dark.At(x, y));
    } else {
      EXPECT_EQ(held.At(x, y), dark.At(x, y)) << "key " << static_cast<int>(cap.key) << " lit";
    }
  }
  EXPECT_NE(held.At(3 * kScale, 300 * kScale), sdltest::kBlack) << "no body";
}

}  // namespace
