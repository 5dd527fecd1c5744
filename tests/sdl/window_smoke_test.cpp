// The real window on a virtual X display, played with real X key events:
// a new game, a trip, then File > Exit, which rewrites the score file.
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
  const int code = sdltest::RunProgram(
      {"timeout", "90", "xvfb-run", "-a", "-s", "-screen 0 800x600x24", "sh", script, TRAFIKON_BINARY, folder},
      {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy",
       "LSAN_OPTIONS=suppressions=" TRAFIKON_SOURCE_DIR "/tests/sdl/lsan_suppressions.txt"},
      err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(InodeOf(scores), before) << "the score file was not written anew";
  std::ifstream in(scores);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Kim,12000,Alive\n");
}

}  // namespace
