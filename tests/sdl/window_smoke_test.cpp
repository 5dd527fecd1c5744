// The real window on a virtual X display, played with real X key events:
// a new game, a trip, then File > Exit, which rewrites the score file; and a
// second copy bringing the first copy's window to the front.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/sdl/sdl_test_support.h"

namespace {

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(WindowSmoke, PlaysRealKeysAndExitsThroughTheFileMenu) {
  if (!sdltest::OnPath("xvfb-run") || !sdltest::OnPath("xdotool")) {
    GTEST_SKIP() << "needs xvfb-run and xdotool (Debian: xvfb, xdotool)";
  }
  const std::string folder = sdltest::MakeTempFolder();
  const std::string scores = folder + "/Trafikon.dat";
  std::ofstream(scores) << "Kim,12000,Alive\n";
  const ino_t before = InodeOf(scores);
  const std::string script = folder + "/play.sh";
  // F2 opens File, Return takes "New...", Down picks the Bronx, Return goes;
  // then F2, Up (round to "Exit") and Return.
  std::ofstream(script) << "\"$1\" --seed 7 --data-dir \"$2\" --scale 2 &\n"
                           "pid=$!\n"
                           "win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trafikon$' | head -1)\n"
                           "if [ -z \"$win\" ]; then kill $pid; echo 'no window appeared' >&2; exit 90; fi\n"
                           "xdotool windowfocus --sync \"$win\"\n"
                           "xdotool key --delay 100 F2 Return Down Return F2 Up Return\n"
                           "wait $pid\n";
  std::string err;
  const int code = sdltest::RunOnDisplay(script, folder, "800x600x24", 90, err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(InodeOf(scores), before) << "the score file was not written anew";
  std::ifstream in(scores);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Kim,12000,Alive\n");
}

// Copy A's window is covered by copy B's (another data folder); a second
// copy on A's folder brings A's window up and gives it the focus.
TEST(WindowSmoke, ASecondCopyBringsTheFirstCopysWindowToTheFront) {
  if (!sdltest::OnPath("xvfb-run") || !sdltest::OnPath("xdotool") || !sdltest::OnPath("xwininfo")) {
    GTEST_SKIP() << "needs xvfb-run, xdotool and xwininfo (Debian: xvfb, xdotool, x11-utils)";
  }
  const std::string folder = sdltest::MakeTempFolder();
  const std::string script = folder + "/two.sh";
  std::ofstream(script)
      << "set -u\n"
         "mkdir -m 700 \"$2/run\" \"$2/a\" \"$2/b\"; export XDG_RUNTIME_DIR=\"$2/run\"\n"
         "window_of() { timeout 30 xdotool search --all --sync --onlyvisible --pid \"$1\" --name '^Trafikon$' | head -1; }\n"
         "# The topmost window named Trafikon, as X stacks them (xwininfo lists the top first).\n"
         "topmost() { xwininfo -root -children | awk '/\"Trafikon\"/ {print $1; exit}'; }\n"
         "\"$1\" --data-dir \"$2/a\" & a=$!\n"
         "wa=$(window_of $a)\n"
         "\"$1\" --data-dir \"$2/b\" & b=$!\n"
         "wb=$(window_of $b)\n"
         "end() { kill $a $b; wait $a $b; exit \"$1\"; }\n"
         "if [ -z \"$wa\" ] || [ -z \"$wb\" ]; then echo 'no window appeared' >&2; end 90; fi\n"
         "xdotool windowfocus --sync \"$wb\"\n"
         "[ \"$(printf '0x%x' \"$wb\")\" = \"$(topmost)\" ] || { echo 'B does not cover A' >&2; end 91; }\n"
         "\"$1\" --data-dir \"$2/a\" || { echo \"the second copy failed: $?\" >&2; end 92; }\n"
         "# The first copy raises its window once its input wait wakes: waited for, within bounds.\n"
         "for i in $(seq 300); do\n"
         "  [ \"$(xdotool getwindowfocus)\" = \"$wa\" ] && [ \"$(printf '0x%x' \"$wa\")\" = \"$(topmost)\" ] && end 0\n"
         "  sleep 0.1\n"
         "done\n"
         "echo \"A was not brought forward: focus $(xdotool getwindowfocus), top $(topmost), A $wa\" >&2\n"
         "end 93\n";
  std::string err;
  const int code = sdltest::RunOnDisplay(script, folder, "800x600x24", 90, err);
  // kill ends both first copies: the script's own code is what it found.
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("trafikon: Trafikon is already running on the data folder " + folder +
                     "/a; its window was brought to the front\n"),
            std::string::npos)
      << err;
}

}  // namespace
