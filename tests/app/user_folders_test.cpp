// The user's folders: the pictures folder read from user-dirs.dirs as
// xdg-user-dir reads it, with the data folder when it names none, and the
// remembered window's file, written whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/user_folders.h"
#include "app/window_memory.h"
#include "tests/app/run_trafikon.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Covers two small text files kept for the user: the one that names the pictures folder and the
// one that remembers the window. Each parser is first tried on plain strings, with the inputs it
// must refuse, and then through real files in a temporary folder. Refusal has a set form: an empty
// path or the fallback for the pictures folder, an empty optional for the window, and false with a
// message naming the file for a failed save.
TEST(UserFolders, ThePicturesFolderOfAUserDirsText) {
  struct Case {
    const char* text;
    const char* folder;  // "" for none
  };
  // A value counts when it is in double quotes and is either absolute or starts with $HOME as a
  // whole word, so $HOMEWORK is refused. A slash at the end is dropped, and escaped quotes lose
  // their backslash.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kim/Pictures"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/kim/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
      {"  XDG_PICTURES_DIR=\"$HOME/My Pictures\"\r\n", "/home/kim/My Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/with \\\"quote\\\"\"", "/home/kim/with \"quote\""},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/kim"},
      {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/kim"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/kim/b"},  // shell: the last wins
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"", ""},  // relative: not a folder xdg-user-dirs writes
      {"XDG_PICTURES_DIR=$HOME/Pictures", ""},
      {"XDG_PICTURES_DIR=\"\"", ""},
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // An empty folder in the table becomes an empty path, which is how the function says that it
    // found none.
    EXPECT_EQ(app::PicturesFolderIn(c.text, "/home/kim"), std::filesystem::path(c.folder)) << c.text;
  }
  EXPECT_EQ(app::PicturesFolderIn("XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""), std::filesystem::path())
      << "no home to put it in";
}

TEST(UserFolders, ThePicturesFolderOfTheUsersFileElseTheFallback) {
  TempProgramFolder home;
  const std::filesystem::path config = home.Path() / "config";
  std::filesystem::create_directories(config);
  // Both variables point into the temporary folder, so the result does not depend on the settings
  // of whoever runs the test.
  const ScopedEnv userHome("HOME", home.Path().c_str());
  const ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
  const std::filesystem::path fallback = home.Path() / "data";

  // This call has to come before the file is first written, as it tests the case without one.
  EXPECT_EQ(app::PicturesFolder(fallback), fallback) << "no user-dirs.dirs";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the next
  // line reads it. The same holds for the later rewrites, which replace the whole file.
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  EXPECT_EQ(app::PicturesFolder(fallback), home.Path() / "Pictures");
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "Pictures")) << "made by the first screenshot, not before";

  std::ofstream(home.Path() / "file") << "not a folder";
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/file\"\n";
  EXPECT_EQ(app::PicturesFolder(fallback), fallback) << "a file in the way";
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  EXPECT_EQ(app::PicturesFolder(fallback), fallback) << "no pictures line";
}

// The round trip uses a negative x, since a window may stand left of the main screen.
TEST(WindowMemory, ItsTextReadsBackAndAnythingElseIsNotOurs) {
  const app::WindowMemory memory{-40, 25, 600, 700, 3, true};
  EXPECT_EQ(app::ParseWindowMemory(app::WindowMemoryText(memory)), memory);
  // The good text is checked first because most of the bad ones differ from it in one place; their
  // refusal is then due to that one change.
  const std::string good = "x = 1\ny = 2\nwidth = 300\nheight = 400\nscale = 1\nfullscreen = no\n";
  ASSERT_TRUE(app::ParseWindowMemory(good).has_value());
  // The eighth text has a number too large for a 32-bit int, which must be refused and not cut
  // down.
  const char* bad[] = {
      "",
      "x = 1\ny = 2\nwidth = 300\nheight = 400\nscale = 1\n",                       // a line missing
      "x = 1\ny = 2\nwidth = 300\nheight = 400\nscale = 1\nfullscreen = maybe\n",  // not yes or no
      "x = 1\ny = 2\nwidth = 0\nheight = 400\nscale = 1\nfullscreen = no\n",       // no size
      "x = 1\ny = 2\nwidth = 300\nheight = 400\nscale = 0\nfullscreen = no\n",
      "x = 1\nx = 3\ny = 2\nwidth = 300\nheight = 400\nscale = 1\nfullscreen = no\n",  // twice
      "x = 1\ny = 2\nwidth = 300\nheight = 400\nscale = 1\nfullscreen = no\ncolour = red\n",
      "x = 99999999999\ny = 2\nwidth = 300\nheight = 400\nscale = 1\nfullscreen = no\n",
      "x: 1\n",
  };
  for (const char* text : bad) EXPECT_FALSE(app::ParseWindowMemory(text).has_value()) << text;
}

TEST(WindowMemory, IsSavedWholeIntoAFolderMadeForIt) {
  TempProgramFolder home;
  const std::string path = (home.Path() / "state" / "trafikon" / "window.ini").string();
  std::string error;
  ASSERT_TRUE(app::SaveWindowMemory(path, {10, 20, 352, 440, 2, false}, error)) << error;
  // The second save goes over an existing file with every value changed, so the load below can
  // tell which of the two was kept.
  ASSERT_TRUE(app::SaveWindowMemory(path, {11, 21, 528, 660, 3, true}, error)) << error;
  EXPECT_EQ(app::LoadWindowMemory(path), (app::WindowMemory{11, 21, 528, 660, 3, true}));
  // Counting the folder's entries shows that saving leaves just window.ini, even after two saves.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.Path() / "state" / "trafikon")) {
    ++files;
  }
  EXPECT_EQ(files, 1u) << "no temporary file is left beside it";

  std::ofstream(path) << "hand-edited nonsense\n";
  // Each capture is ended by its GetCapturedStderr call, so the two cases are kept apart: a
  // damaged file is reported, an absent one is passed over in silence.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app::LoadWindowMemory(path).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos) << "the message names the file";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app::LoadWindowMemory(path + ".absent").has_value());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no file yet: nothing to say";

  if (geteuid() != 0) {  // root writes anywhere
    // Mode 0500 lets the folder be entered and listed, but no file can be created in it. The mode
    // is put back afterwards so that its contents can be removed again.
    chmod((home.Path() / "state" / "trafikon").c_str(), 0500);
    EXPECT_FALSE(app::SaveWindowMemory(path, {0, 0, 1, 1, 1, false}, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    chmod((home.Path() / "state" / "trafikon").c_str(), 0700);
  }
  // No folder can be made under /proc, even by root, so this failure is also tested where the
  // block above is skipped.
  EXPECT_FALSE(app::SaveWindowMemory("/proc/trafikon/window.ini", {0, 0, 1, 1, 1, false}, error));
  EXPECT_NE(error.find("/proc/trafikon/window.ini"), std::string::npos) << error;
}

}  // namespace
