// A window game closed in the middle of a police chase and resumed at the
// next start on a virtual X display: the same screen as it was closed, and
// the game then ends as the recorded replay played straight through does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sdl/sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

const fs::path kReplay = fs::path(TRAFIKON_SOURCE_DIR) / "tests/replays/trading_game";

// The replay's key lines (comments and blank lines left out), and where the
// chase with eight officers begins among them: its first key runs.
struct Replay {
  std::vector<std::string> keys;
  std::size_t chase = 0;
};

Replay ReadReplay() {
  Replay replay;
  std::ifstream in(kReplay.string() + ".keys");
  for (std::string line; std::getline(in, line);) {
    if (line.find("# eight officers") == 0) replay.chase = replay.keys.size();
    if (!line.empty() && line[0] != '#') replay.keys.push_back(line);
  }
  return replay;
}

std::vector<std::string> Lines(const Replay& replay, std::size_t from, std::size_t to, const std::string& first = "") {
  std::vector<std::string> lines;
  if (!first.empty()) lines.push_back(first);
  lines.insert(lines.end(), replay.keys.begin() + static_cast<std::ptrdiff_t>(from),
               replay.keys.begin() + static_cast<std::ptrdiff_t>(to));
  return lines;
}

// Runs `script` (sh; $1 the program, $2 the folder) on a virtual display,
// with HOME and the XDG folders in `folder` and the game's data in $2/game.
int RunOnDisplay(const std::string& folder, const std::string& script, std::string& err) {
  fs::create_directories(folder + "/game");
  std::ofstream(folder + "/run.sh") << "set -u\n" << script;
  return sdltest::RunOnDisplay(folder + "/run.sh", folder, "1024x768x24", 120, err,
                               {"HOME=" + folder, "XDG_CONFIG_HOME=" + folder + "/config",
                                "XDG_STATE_HOME=" + folder + "/state", "XDG_DATA_HOME=" + folder + "/data"});
}

// A window run of the game on $2/game at scale 2, the screen alone.
constexpr const char* kGame = "\"$1\" --no-frame --scale 2 --data-dir \"$2/game\"";

void ExpectTheReplaysEnd(const std::string& folder) {
  EXPECT_EQ(Read(folder + "/end.json"), Read(kReplay.string() + ".dump.json")) << "the state the game ended in";
  EXPECT_EQ(Read(folder + "/game/Trafikon.dat"), Read(kReplay.string() + ".scores")) << "the score file";
}

// Closed where its key script ends: a window game ends there as it does when
// the player closes the window (both end the program where it stands, and it
// saves the screenshot and the dump of that moment), here with a journal.
// The next start asks; a run that ends at the question changes nothing; Yes
// shows the screen the window was closed on; the rest of the keys end the
// game as played straight through.
TEST(WindowResume, AGameClosedMidChaseComesBackOnTheScreenItWasClosedOn) {
  if (!sdltest::OnPath("xvfb-run")) GTEST_SKIP() << "needs xvfb-run (Debian: xvfb)";
  const Replay replay = ReadReplay();
  ASSERT_GT(replay.chase, 0u) << "no chase with eight officers in " << kReplay << ".keys";
  const std::string folder = sdltest::MakeTempFolder();
  // Run, hit for 18, OK: the chase goes on, on the fight screen.
  std::vector<std::string> chase = Lines(replay, 0, replay.chase + 2, "# seed: 7");
  Write(folder + "/chase.keys", chase);
  Write(folder + "/none.keys", {"# no key: the program ends at the question"});
  Write(folder + "/yes.keys", {"soft1"});
  Write(folder + "/rest.keys", Lines(replay, replay.chase + 2, replay.keys.size(), "soft1"));
  std::string err;
  const int code = RunOnDisplay(
      folder,
      std::string(kGame) + " --journal --keys \"$2/chase.keys\" --delay 0 --screenshot \"$2/closed.png\"" +
          " --dump-state \"$2/closed.json\" || exit 11\n"
          "cp \"$2/game/game.journal\" \"$2/closed.journal\" && cp \"$2/game/Trafikon.dat\" \"$2/closed.scores\"\n" +
          kGame + " --journal --keys \"$2/none.keys\" --screenshot \"$2/question.png\" || exit 12\n" +
          "cmp -s \"$2/game/game.journal\" \"$2/closed.journal\" || { echo 'the question changed the journal' >&2; "
          "exit 13; }\n" +
          kGame + " --journal --keys \"$2/yes.keys\" --delay 0 --screenshot \"$2/resumed.png\"" +
          " --dump-state \"$2/resumed.json\" || exit 14\n"
          "cmp -s \"$2/game/Trafikon.dat\" \"$2/closed.scores\" || { echo 'catching up wrote the scores' >&2; "
          "exit 15; }\n" +
          kGame + " --journal --keys \"$2/rest.keys\" --delay 0 --dump-state \"$2/end.json\" || exit 16\n",
      err);
  ASSERT_EQ(code, 0) << err;
  EXPECT_EQ(err.find("trafikon:"), std::string::npos) << err;
  const std::string closed = Read(folder + "/closed.png");
  ASSERT_FALSE(closed.empty());
  EXPECT_TRUE(Read(folder + "/resumed.png") == closed) << "the screen resumed on is not the one closed on";
  EXPECT_FALSE(Read(folder + "/question.png") == closed);
  EXPECT_EQ(Read(folder + "/resumed.json"), Read(folder + "/closed.json"));
  ExpectTheReplaysEnd(folder);
}

// Killed from the display's side (xdotool windowkill: the X connection cut,
// as when the session ends), after the player answered the question with
// Enter and played on in the window: Enter closes the box of the hit, F2
// runs again. The screen it was killed on is saved with F12 first (a key of
// the window, not of the game: it is not journaled).
TEST(WindowResume, AGameResumedWithEnterAndKilledWithItsDisplayResumesAgain) {
  if (!sdltest::OnPath("xvfb-run") || !sdltest::OnPath("xdotool")) {
    GTEST_SKIP() << "needs xvfb-run and xdotool (Debian: xvfb, xdotool)";
  }
  const Replay replay = ReadReplay();
  ASSERT_GT(replay.chase, 0u) << "no chase with eight officers in " << kReplay << ".keys";
  ASSERT_EQ(replay.keys[replay.chase], "soft2");
  ASSERT_EQ(replay.keys[replay.chase + 1], "action");
  ASSERT_EQ(replay.keys[replay.chase + 2], "soft2");
  const std::string folder = sdltest::MakeTempFolder();
  // Run: "You've been hit for 18!" is up when the script ends.
  Write(folder + "/chase.keys", Lines(replay, 0, replay.chase + 1, "# seed: 7"));
  Write(folder + "/yes.keys", {"soft1"});
  Write(folder + "/rest.keys", Lines(replay, replay.chase + 3, replay.keys.size(), "soft1"));
  std::string err;
  const int code = RunOnDisplay(
      folder,
      std::string(kGame) + " --journal --keys \"$2/chase.keys\" --delay 0 || exit 11\n" + kGame +
          " &\npid=$!\n"
          "win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trafikon$' | head -1)\n"
          "if [ -z \"$win\" ]; then kill $pid; echo 'no window appeared' >&2; exit 90; fi\n"
          "xdotool windowfocus --sync \"$win\"\n"
          // Yes, then the game's own keys; F12 is taken once they are handled.
          "xdotool key --delay 100 Return Return F2 F12\n"
          "if ! timeout 30 xdotool search --sync --name 'saved trafikon-' > /dev/null; then\n"
          "  kill $pid; echo 'no screenshot was saved' >&2; exit 91\nfi\n"
          "xdotool windowkill \"$win\"\n"
          "wait $pid && { echo 'the game ended well after its display went' >&2; exit 92; }\n" +
          kGame + " --journal --keys \"$2/yes.keys\" --delay 0 --screenshot \"$2/resumed.png\" || exit 12\n" + kGame +
          " --journal --keys \"$2/rest.keys\" --delay 0 --dump-state \"$2/end.json\" || exit 13\n",
      err);
  ASSERT_EQ(code, 0) << err;
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(folder + "/game")) {
    if (entry.path().filename().string().starts_with("trafikon-")) shots.push_back(entry.path());
  }
  ASSERT_EQ(shots.size(), 1u) << "the F12 screenshot in the data folder";
  sdl::Pixels killed, resumed;
  std::string error;
  ASSERT_TRUE(sdltest::ReadPng(shots[0].string(), killed, error)) << error;
  ASSERT_TRUE(sdltest::ReadPng(folder + "/resumed.png", resumed, error)) << error;
  EXPECT_EQ(resumed.width, killed.width);
  EXPECT_TRUE(resumed.rgb == killed.rgb) << "the screen resumed on is not the one killed on";
  ExpectTheReplaysEnd(folder);
}

}  // namespace
