// Which folders a copy uses in each mode, and the making of a missing one.
#include "app/data_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/run_trafikon.h"

namespace {

namespace fs = std::filesystem;
using app::FolderMode;

// The facts of one situation, followed by the folders and mode expected from them. For xdgDataHome
// and home, nullptr stands for a variable that is not set and "" for one that is set to nothing;
// the table has cases for both.
struct ChoiceCase {
  const char* what;
  const char* executableFolder;
  bool marker;
  const char* dataDir;
  const char* xdgDataHome;
  const char* home;
  FolderMode mode;
  const char* sounds;
  const char* scores;
  const char* error;  // the start of the message; nullptr when none
};

// The order of precedence is --data-dir, then the marker, then the installed layout. The facts are
// filled in by hand, so no case has to change the environment of the test process.
TEST(DataFolders, EachModeNamesItsFolders) {
  const ChoiceCase cases[] = {
      {"--data-dir wins over the marker and the environment", "/opt/t/bin/", true, "mine", "/x", "/home/a",
       FolderMode::Chosen, "mine", "mine", nullptr},
      {"the marker keeps everything beside the executable, HOME or not", "/home/a/build/", true, "", nullptr,
       nullptr, FolderMode::Portable, "/home/a/build/", "/home/a/build/", nullptr},
      {"installed: sounds from the prefix, scores in XDG_DATA_HOME", "/opt/t/bin/", false, "", "/x/data",
       "/home/a", FolderMode::Installed, "/opt/t/share/trafikon", "/x/data/trafikon", nullptr},
      {"installed without XDG_DATA_HOME: ~/.local/share", "/usr/bin/", false, "", nullptr, "/home/a",
       FolderMode::Installed, "/usr/share/trafikon", "/home/a/.local/share/trafikon", nullptr},
      {"a relative XDG_DATA_HOME is ignored", "/usr/bin/", false, "", "data", "/home/a", FolderMode::Installed,
       "/usr/share/trafikon", "/home/a/.local/share/trafikon", nullptr},
      {"an empty XDG_DATA_HOME is ignored", "/usr/bin/", false, "", "", "/home/a", FolderMode::Installed,
       "/usr/share/trafikon", "/home/a/.local/share/trafikon", nullptr},
      {"XDG_DATA_HOME is enough without HOME", "/usr/bin/", false, "", "/x", nullptr, FolderMode::Installed,
       "/usr/share/trafikon", "/x/trafikon", nullptr},
      {"no HOME and no XDG_DATA_HOME", "/usr/bin/", false, "", nullptr, nullptr, FolderMode::Installed,
       "/usr/share/trafikon", "", "no folder for the score file: HOME is not set"},
      {"a relative HOME names no folder", "/usr/bin/", false, "", "", "home", FolderMode::Installed,
       "/usr/share/trafikon", "", "no folder for the score file: HOME is not an absolute path"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    app::FolderFacts facts;
    facts.executableFolder = c.executableFolder;
    facts.markerBesideExecutable = c.marker;
    facts.dataDir = c.dataDir;
    facts.xdgDataHome = c.xdgDataHome;
    facts.home = c.home;
    // Joined to /opt/t/bin/ this must come out as /opt/t/share/trafikon. fs::path compares element
    // by element without looking at the disk, so a result that still held "bin/.." would not be
    // equal.
    facts.installedDataFromExecutable = "../share/trafikon";
    const app::Folders folders = app::ChooseFolders(facts);
    EXPECT_EQ(folders.mode, c.mode);
    EXPECT_EQ(folders.sounds, fs::path(c.sounds));
    // In the cases with an error this is the empty path, while the sounds folder is still named.
    EXPECT_EQ(folders.scores, fs::path(c.scores));
    if (c.error == nullptr) {
      EXPECT_EQ(folders.error, "");
    } else {
      // rfind from position 0 can only match at the start, so this accepts any message that begins
      // with the expected text.
      EXPECT_EQ(folders.error.rfind(c.error, 0), 0u) << folders.error;
    }
  }
}

// The sounds follow the relative path handed in and not a fixed share folder: /usr/games/ with
// ../share/games/trafikon gives /usr/share/games/trafikon.
TEST(DataFolders, AGamesFolderOfTheInstallFindsItsSounds) {
  app::FolderFacts facts;
  facts.executableFolder = "/usr/games/";
  facts.home = "/home/a";
  facts.installedDataFromExecutable = "../share/games/trafikon";
  EXPECT_EQ(app::ChooseFolders(facts).sounds, fs::path("/usr/share/games/trafikon"));
}

// The mask leaves the nine read, write and execute bits. A set-group-ID bit, which new folders can
// inherit from their parent, would otherwise upset the comparisons.
fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(DataFolders, MakesMissingFoldersPrivateAndLeavesOthersAlone) {
  TempFolder root;
  fs::create_directory(root.File("open"));
  // Mode 0755 is set explicitly, so the comparison below does not depend on the umask of whoever
  // runs the tests.
  fs::permissions(root.File("open"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  WriteFile(root.File("file"), "x");

  // Two levels are missing and the path ends in a slash; both levels must be made, each with mode
  // 0700.
  EXPECT_EQ(app::MakeFolder(root.File("open/a/b/")), "");
  EXPECT_EQ(Permissions(root.File("open")), fs::perms(0755)) << "a folder that was there is left as it was";
  EXPECT_EQ(Permissions(root.File("open/a")), fs::perms::owner_all);
  EXPECT_EQ(Permissions(root.File("open/a/b")), fs::perms::owner_all);
  EXPECT_EQ(app::MakeFolder(root.File("open/a/b")), "") << "a folder already there is fine";
  // A file at the path itself gets a message of its own, while a path below a file gives the
  // system's text for ENOTDIR.
  EXPECT_EQ(app::MakeFolder(root.File("file")), "not a folder");
  EXPECT_EQ(app::MakeFolder(root.File("file/below")), "Not a directory");
  if (geteuid() != 0) {  // root may write anywhere
    fs::permissions(root.File("open"), fs::perms(0555));
    EXPECT_EQ(app::MakeFolder(root.File("open/c")), "Permission denied");
    // Without write permission on this folder, an ordinary user could not remove what was made
    // inside it.
    fs::permissions(root.File("open"), fs::perms(0755));
  }
}

}  // namespace
