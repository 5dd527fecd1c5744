// The settings in the real window on a virtual X display: the player's own
// key, a scale capped to the desktop with a message, the screenshot key
// saving into the pictures folder, and the window's size and place kept for
// the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sdl/sdl_test_support.h"

namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `script` (sh; $1 the program, $2 the folder) on a virtual display
// of the given size, with HOME and the XDG folders in `folder`.
int RunOnDisplay(const std::string& folder, const std::string& script, const std::string& screen, std::string& err) {
  std::filesystem::create_directories(folder + "/game");
  std::ofstream(folder + "/run.sh") << script;
  return sdltest::RunOnDisplay(folder + "/run.sh", folder, screen, 90, err,
                               {"HOME=" + folder, "XDG_CONFIG_HOME=" + folder + "/config",
                                "XDG_STATE_HOME=" + folder + "/state", "XDG_DATA_HOME=" + folder + "/data"});
}

// Waits for the window and gives it the keyboard; $win names it.
constexpr const char* kFindWindow =
    "win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trafikon$' | head -1)\n"
    "if [ -z \"$win\" ]; then kill $pid; echo 'no window appeared' >&2; exit 90; fi\n"
    "xdotool windowfocus --sync \"$win\"\n";

TEST(WindowSettingsOnADisplay, TheScreenshotKeySavesIntoThePicturesFolderAtTheCappedScale) {
  if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool (Debian: xvfb, xdotool)";
  const std::string folder = sdltest::MakeTempFolder();
  std::filesystem::create_directories(folder + "/config/trafikon");
  std::ofstream(folder + "/config/trafikon/trafikon.ini") << "[window]\nframe = no\n[keys]\nsoft2 = K\n";
  std::ofstream(folder + "/config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  // F12 once the main screen is up; its name in the title shows it was
  // saved; then K, the player's right soft key, opens File, Up goes round
  // to Exit, Return takes it.
  std::string err;
  const int code = RunOnDisplay(folder,
                                std::string("\"$1\" --data-dir \"$2/game\" --scale 6 &\npid=$!\n") + kFindWindow +
                                    "xdotool key F12\n"
                                    "timeout 30 xdotool search --sync --name 'saved trafikon-' > /dev/null\n"
                                    "xdotool key --delay 100 K Up Return\n"
                                    "wait $pid\n",
                                "1280x1024x24", err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("trafikon: --scale 6 does not fit the 1280 x 1024 desktop; the window uses scale 4\n"),
            std::string::npos)
      << err;
  ASSERT_TRUE(std::filesystem::is_directory(folder + "/Pictures"));
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Pictures")) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].filename().string().starts_with("trafikon-")) << shots[0];
  sdl::Pixels shot;
  std::string error;
  ASSERT_TRUE(sdltest::ReadPng(shots[0], shot, error)) << error;
  EXPECT_EQ(shot.width, platform::kScreenWidth * 4);
  EXPECT_EQ(shot.height, platform::kScreenHeight * 4);
  EXPECT_EQ(sdltest::HandsetPixel(shot, 4, 2, 2), sdltest::HandsetPixel(shot, 4, 2, 218)) << "title and soft-key bars";
  EXPECT_EQ(sdltest::HandsetPixel(shot, 4, 100, 150), sdltest::kWhite) << "the main screen's empty dashboard";

}

TEST(WindowSettingsOnADisplay, TheWindowOpensWhereAndAsBigAsItWasClosed) {
  if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool (Debian: xvfb, xdotool)";
  const std::string folder = sdltest::MakeTempFolder();
  const std::string memory = folder + "/state/trafikon/window.ini";
  std::filesystem::create_directories(folder + "/state/trafikon");
  std::ofstream(memory) << "x = 30\ny = 20\nwidth = 400\nheight = 760\nscale = 2\nfullscreen = no\n";
  // Its geometry as it opens, then the player makes it bigger and quits
  // through File > Exit.
  const std::string script = std::string("\"$1\" --data-dir \"$2/game\" --screenshot \"$2/screen-$3.png\" &\npid=$!\n") +
                             kFindWindow +
                             "xdotool getwindowgeometry --shell \"$win\" > \"$2/geometry-$3\"\n"
                             "[ -z \"$4\" ] || xdotool windowsize --sync \"$win\" $4\n"
                             "xdotool key --delay 100 F2 Up Return\n"
                             "wait $pid\n";
  std::string err;
  std::ofstream(folder + "/run-twice.sh") << "sh \"$2/once.sh\" \"$1\" \"$2\" 1 '600 1150' && sh \"$2/once.sh\" \"$1\" \"$2\" 2 ''\n";
  std::ofstream(folder + "/once.sh") << script;
  const int code = RunOnDisplay(folder, Read(folder + "/run-twice.sh"), "1600x1200x24", err);
  ASSERT_EQ(code, 0) << err;
  const std::string first = Read(folder + "/geometry-1");
  EXPECT_NE(first.find("WIDTH=400\nHEIGHT=760\n"), std::string::npos) << first;
  EXPECT_NE(first.find("X=30\nY=20\n"), std::string::npos) << first;
  const std::string second = Read(folder + "/geometry-2");
  EXPECT_NE(second.find("WIDTH=600\nHEIGHT=1150\n"), std::string::npos) << second;
  EXPECT_NE(second.find("X=30\nY=20\n"), std::string::npos) << second;
  EXPECT_EQ(Read(memory), "# Trafikon's window as it was last closed; written by the game at every close.\n"
                          "x = 30\ny = 20\nwidth = 600\nheight = 1150\nscale = 3\nfullscreen = no\n");
  // The phone in the window as big as 600 x 1150 holds it: three times.
  sdl::Pixels shot;
  std::string error;
  ASSERT_TRUE(sdltest::ReadPng(folder + "/screen-2.png", shot, error)) << error;
  EXPECT_EQ(shot.width, platform::kScreenWidth * 3);

}

}  // namespace
