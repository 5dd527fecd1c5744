// The program in a bad environment: a score file that is a folder, a pipe,
// unreadable, read-only, garbage or huge; a data folder that is read-only,
// missing or full; no HOME; bad options. Each run ends with a clear message on
// standard error and the right exit status, and leaves the score file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "tests/app/environment_case.h"
#include "tests/app/run_trafikon.h"

namespace {

namespace fs = std::filesystem;

// The dump; an empty object when there is none or it is not a JSON object.
nlohmann::json DumpOf(const Setting& setting) {
  // With false as the last argument, bad JSON gives a discarded value instead of an exception;
  // that value is not an object, so it ends as {} below.
  nlohmann::json dump = nlohmann::json::parse(ReadFile(setting.Dump()), nullptr, false);
  return dump.is_object() ? dump : nlohmann::json::object();
}

::testing::AssertionResult DumpHoldsScore(const Setting& setting, const std::string& name, int score) {
  const nlohmann::json dump = DumpOf(setting);
  // A dump without the key gives an empty array, so a missing dump ends in the failure message
  // like a missing score does.
  for (const nlohmann::json& place : dump.value("highScores", nlohmann::json::array())) {
    if (place.is_object() && place.value("name", "") == name && place.value("score", 0) == score) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "the dump does not hold " << name << " with " << score << ":\n"
                                       << ReadFile(setting.Dump()).substr(0, 2000);
}

::testing::AssertionResult DumpHoldsAnn(const Setting& setting, const CommandRun&) {
  // Ann with 5000 comes from the old score file, so finding her shows that the file was loaded.
  // The unused run parameter lets this serve as a case's check.
  return DumpHoldsScore(setting, "Ann", 5000);
}

::testing::AssertionResult NoDump(const Setting& setting, const CommandRun&) {
  if (!fs::exists(setting.Dump())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a dump was written";
}

// The private folder the lock went to is there, made only for us, and empty again.
::testing::AssertionResult LockFolderLeftEmpty(const Setting& setting, const CommandRun&) {
  // The cases that use this check set TMPDIR to the root, so a lock folder made for want of a
  // better place turns up here.
  for (const auto& entry : fs::directory_iterator(setting.Root())) {
    if (entry.path().filename().string().rfind("trafikon-", 0) != 0) continue;
    // The mask keeps the set-id and sticky bits too, so only exactly 0700 passes.
    if ((fs::status(entry).permissions() & fs::perms::all) != fs::perms::owner_all) {
      return ::testing::AssertionFailure() << entry.path() << " is not private";
    }
    // A lock removed at the end leaves the folder empty. The first folder with the prefix decides
    // the result.
    if (!fs::is_empty(entry)) return ::testing::AssertionFailure() << entry.path() << " still holds the lock";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no lock folder was made in " << setting.Root();
}

// Bytes of every kind, with a few line feeds: what a broken disk or another
// program might leave.
std::string Garbage() {
  // The fixed seed gives the same bytes in every run, and so does the plain remainder below; the
  // library's distributions may differ between implementations.
  std::mt19937 dice(20240601);
  std::string bytes(64 * 1024, '\0');
  for (char& b : bytes) b = static_cast<char>(dice() % 256);
  return bytes;
}

// The texts that end in a colon stop before the reason, which varies: "not a plain file" for a
// folder, the system's own words for a refused open.
const std::string kCannotRead = "trafikon: cannot read the scores from {scores}: ";
const std::string kNotSaving = "trafikon: not saving the scores to {scores}: it could not be read";
const std::string kCannotSave = "trafikon: cannot save the scores to {scores}: ";
const std::string kCannotCreate = "trafikon: cannot create the score file {scores}: ";

// In the first three cases loading fails and remembers the path, so the later save refuses to
// touch it. That is why each expects two messages, one for reading and one for not saving.
TEST(BadEnvironment, ScoreFilesThatAreNotScores) {
  const std::string huge = [] {
    // Each line is 1048576 letters and 7 more characters, so its commas lie far beyond the 1024
    // bytes that count.
    std::string line = std::string(1 << 20, 'H') + ",7,Yes\n";
    std::string all;
    for (int i = 0; i < 50; ++i) all += line;
    return all;
  }();
  const Case cases[] = {
      {.what = "the score file is a folder",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             fs::create_directory(s.Scores());
             // With a file inside, the folder cannot be taken away by a plain remove.
             WriteFile(s.Scores() + "/keep", kOldScores);
           },
       .exitCode = 1,
       .messages = {kCannotRead, kNotSaving}},
      {.what = "the score file is a pipe, which would block a reader",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             // Opening a pipe for reading waits for a writer. The loader looks at the file type
             // before it opens anything; if that order changed, this case would hang instead of
             // failing.
             mkfifo(s.Scores().c_str(), 0600);
           },
       .exitCode = 1,
       .messages = {kCannotRead, kNotSaving}},
      {.what = "the score file is a link to an endless device",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             // The type check follows the link and finds a device, not a regular file, so the
             // endless zeros are never read.
             fs::create_symlink("/dev/zero", s.Scores());
           },
       .exitCode = 1,
       // The messages name the file the link leads to.
       .messages = {"trafikon: cannot read the scores from /dev/zero: ",
                    "trafikon: not saving the scores to /dev/zero: it could not be read"}},
      {.what = "garbage is read as far as it goes and kept",
       .prepare = [](const Setting& s) { WriteFile(s.Scores(), Garbage()); },
       .keys = kLook},
      {.what = "50 MB of long lines: the first 1024 bytes of the first ten count, and the file is kept",
       .prepare = [&huge](const Setting& s) { WriteFile(s.Scores(), huge); },
       .keys = kLook,
       .check =
           [](const Setting& s, const CommandRun&) {
             // The kept part of a line has no comma, so all of it is the name, cut to 19 letters,
             // and the missing score reads as 0, not 7.
             return DumpHoldsScore(s, "HHHHHHHHHHHHHHHHHHH", 0) << "\nthe long lines did not load";
           }},
      {.what = "a score file that is a link is saved through the link",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             // Written with CR LF on purpose: loading drops the CR and saving writes a line feed
             // alone, so the comparison with the old scores below also proves that the target was
             // rewritten.
             WriteFile(s.Data() + "/kept.dat", "Ann,5000,Yes\r\nBob,300,No\r\n");
             // A relative target counts from the link's own folder, not from the current one, so
             // this also tests how the path is joined.
             fs::create_symlink("kept.dat", s.Scores());
           },
       .check =
           [](const Setting& s, const CommandRun&) {
             std::error_code error;
             // Had the save replaced the link with a plain file, read_symlink would fail and
             // return an empty path, which does not match either.
             if (fs::read_symlink(s.Scores(), error) != "kept.dat") {
               return ::testing::AssertionFailure() << "the link is gone";
             }
             if (ReadFile(s.Data() + "/kept.dat") != kOldScores) {
               return ::testing::AssertionFailure() << "the link's target holds " << ReadFile(s.Data() + "/kept.dat");
             }
             return ::testing::AssertionSuccess();
           },
       .dataChanges = true},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(BadEnvironment, PermissionsThatStopThePlayer) {
  // Root is not held back by permission bits, so the chmod calls below would prove nothing for it.
  // The cases run behind the runner's prefix, or are skipped with its reason.
  const Runner runner = UnprivilegedRunner();
  if (!runner.whyNot.empty()) GTEST_SKIP() << runner.whyNot;
  // The modes stop the program at different steps. Mode 0 fails the load, so the save refuses.
  // Mode 0444 loads, but the save's trial opening for writing fails. A folder of mode 0555 passes
  // both, and then the new file beside the old one cannot be created; the scores were still
  // loaded, which the dump shows.
  const Case cases[] = {
      {.what = "an unreadable score file",
       .prepare = [](const Setting& s) { chmod(s.Scores().c_str(), 0); },
       .exitCode = 1,
       .messages = {kCannotRead, kNotSaving}},
      {.what = "a read-only score file",
       .prepare = [](const Setting& s) { chmod(s.Scores().c_str(), 0444); },
       .exitCode = 1,
       .messages = {kCannotSave}},
      {.what = "a read-only data folder",
       .prepare = [](const Setting& s) { chmod(s.Data().c_str(), 0555); },
       .exitCode = 1,
       .messages = {kCannotSave},
       .check = DumpHoldsAnn},
      {.what = "a read-only data folder without a score file",
       .prepare =
           [](const Setting& s) {
             // Removing a file needs write permission on its folder, so this comes before the
             // chmod. With nothing at the path after the failed creation, the path is not marked
             // unreadable; the save is therefore tried and reports its own failure instead of
             // kNotSaving.
             fs::remove(s.Scores());
             chmod(s.Data().c_str(), 0555);
           },
       .exitCode = 1,
       .messages = {kCannotCreate, kCannotSave}},
      {.what = "a read-only data folder and no runtime folder: the lock goes to a private temporary folder",
       .prepare = [](const Setting& s) { chmod(s.Data().c_str(), 0555); },
       .exitCode = 1,
       .messages = {kCannotSave},
       .set = {"TMPDIR={root}"},
       .unset = {"XDG_RUNTIME_DIR"},
       .check = LockFolderLeftEmpty},
      {.what = "a read-only data folder, no runtime folder, and someone else's folder where the lock would go",
       .prepare =
           [](const Setting& s) {
             // Closes the data folder to the lock, so that the temporary folder is the place left
             // for it.
             chmod(s.Data().c_str(), 0555);
             // The folder name ends in a user number, so one is made for each of several numbers.
             for (const char* uid : {"0", "65534", "1000"}) {
               fs::create_directory(s.Root() + "/trafikon-" + uid);
               // Set by chmod because the umask would take bits from the mode of a newly made
               // folder. Open to everyone, the folder is not private, and the run must stop rather
               // than put its lock there.
               chmod((s.Root() + "/trafikon-" + uid).c_str(), 0777);
             }
           },
       .exitCode = 1,
       .messages = {"trafikon: cannot make the lock that keeps two copies off one data folder in {data}"},
       .set = {"TMPDIR={root}"},
       .unset = {"XDG_RUNTIME_DIR"}},
  };
  for (const Case& c : cases) RunCase(c, runner.prefix);
}

// The script mounts the tmpfs over the data folder, copies the old scores in and lets cat write
// zeros until no space is left, so the save has no room for its new file. The mount ends with the
// namespace, so the score file is copied out before the script exits. Status 97 marks a failed
// preparation, apart from the 1 expected of the program, whose own status is passed on.
TEST(BadEnvironment, AFullDataFolder) {
  // A small tmpfs of the test's own, in a user and mount namespace.
  const std::string script =
      "data=$1 old=$2 after=$3; shift 3\n"
      "mount -t tmpfs -o size=16k tmpfs \"$data\" || exit 97\n"
      "cp \"$old\" \"$data/Trafikon.dat\" || exit 97\n"
      "cat /dev/zero > \"$data/filler\" 2>/dev/null\n"
      "\"$@\"; code=$?\n"
      "cp \"$data/Trafikon.dat\" \"$after\"; exit $code\n";
  // The mount is tried first on a folder of its own, since many systems forbid user namespaces; a
  // refusal then skips the test instead of failing it.
  TempFolder probe;
  std::string whyNot;
  try {
    const CommandRun tried = RunCommand(
        {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", "mount -t tmpfs -o size=16k tmpfs \"$1\"", "sh", probe.Path()});
    // The command's own error text becomes the reason for the skip.
    if (tried.exitCode != 0) whyNot = tried.err;
  } catch (const std::exception& e) {
    whyNot = e.what();
  }
  if (!whyNot.empty()) GTEST_SKIP() << "cannot mount a tmpfs in a user and mount namespace here: " << whyNot;

  const Case full{.what = "a full data folder",
                  .exitCode = 1,
                  .messages = {kCannotSave},
                  .check =
                      [](const Setting& s, const CommandRun&) {
                        // Read from the copy in the root: the data folder seen from outside the
                        // namespace does not show what the tmpfs held.
                        const std::string after = ReadFile(s.Root() + "/after.dat");
                        if (after == kOldScores) return ::testing::AssertionSuccess();
                        return ::testing::AssertionFailure() << "the score file became " << after;
                      },
                  .dataChanges = true};
  RunCase(full, {}, [&script](const Setting& s, std::vector<std::string> argv) {
    // Kept outside the data folder, because the mount hides whatever lies in that folder.
    WriteFile(s.Root() + "/old.dat", kOldScores);
    fs::remove(s.Scores());
    // After -c and the script, "sh" becomes $0 and the three paths $1 to $3. The script shifts
    // them away, so "$@" is then exactly the program's command line appended below.
    std::vector<std::string> wrapped = {
        "/usr/bin/unshare",     "-rm", "/bin/sh", "-c", script, "sh", s.Data(), s.Root() + "/old.dat",
        s.Root() + "/after.dat"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
  });
}

TEST(BadEnvironment, MissingFoldersAndVariables) {
  // Used where the lock has to share the data folder: a lock left behind, or a ".new" file from a
  // save, would be a second name and fail the check.
  const auto onlyTheScores = [](const Setting& s, const CommandRun&) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(s.Data())) names.push_back(entry.path().filename().string());
    if (names == std::vector<std::string>{"Trafikon.dat"} && ReadFile(s.Scores()) == kOldScores) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the data folder holds " << names.size() << " files, the scores "
                                         << ReadFile(s.Scores());
  };
  const Case cases[] = {
      {.what = "a data folder that is not there is made, private, with its missing parents",
       .args = {"--data-dir", "{root}/made/deeper"},
       .check =
           [](const Setting& s, const CommandRun&) {
             // Both levels are checked, because the missing parent has to be as private as the
             // folder asked for.
             for (const std::string& folder : {s.Root() + "/made", s.Root() + "/made/deeper"}) {
               if (!fs::is_directory(folder) || (fs::status(folder).permissions() & fs::perms::all) != fs::perms::owner_all) {
                 return ::testing::AssertionFailure() << folder << " is not a private folder";
               }
             }
             // The new folder starts without scores, so a score file here shows that the run
             // really used it.
             if (fs::exists(s.Root() + "/made/deeper/Trafikon.dat")) return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "no score file in the folder made";
           }},
      {.what = "a data folder too long for a path is refused before anything is made",
       .exitCode = 2,
       .messages = {"trafikon: the folder {root}/" + std::string(250, 'x') + " is too long a path"},
       .args = {"--data-dir", "{root}/" + std::string(250, 'x')},
       .check =
           [](const Setting& s, const CommandRun& run) {
             // Linux file systems commonly take names of up to 255 bytes, so 250 could well be
             // created; the check makes sure that the refusal came first.
             if (!fs::exists(s.Root() + "/" + std::string(250, 'x'))) return NoDump(s, run);
             return ::testing::AssertionFailure() << "the folder was made";
           }},
      {.what = "a data folder that is a file",
       .exitCode = 2,
       .messages = {"trafikon: --data-dir {scores} is not a folder"},
       .args = {"--data-dir", "{scores}"},
       .check = NoDump},
      {.what = "a data folder inside a file cannot be made",
       .exitCode = 2,
       .messages = {"trafikon: cannot make the data folder {scores}/gone: Not a directory"},
       .args = {"--data-dir", "{scores}/gone"},
       .check = NoDump},
      {.what = "a data folder whose name is not UTF-8",
       .prepare =
           [](const Setting& s) {
             // The bytes FF and FE occur nowhere in valid UTF-8, so a path converted to wide text
             // and back without care would name another folder.
             fs::create_directory(s.Root() + "/d\xff\xfe");
             // The slash also ends the escape: \x takes every hex digit after it, so a letter from
             // a to f there would change the byte.
             WriteFile(s.Root() + "/d\xff\xfe/Trafikon.dat", kOldScores);
           },
       .args = {"--data-dir", "{root}/d\xff\xfe"},
       .check = DumpHoldsAnn},
      {.what = "no HOME", .unset = {"HOME"}, .check = DumpHoldsAnn},
      {.what = "no HOME and no runtime folder: the lock goes with the scores and is removed",
       .unset = {"HOME", "XDG_RUNTIME_DIR"},
       .check = onlyTheScores,
       .dataChanges = true},
      {.what = "a runtime folder that others may write: the lock goes with the scores and is removed",
       .set = {"XDG_RUNTIME_DIR=/tmp"},
       .check = onlyTheScores,
       .dataChanges = true},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(BadEnvironment, BadOptionsChangeNothing) {
  // Status 2 stands for a command line or key script that cannot be used, against 1 for trouble
  // with the scores or the lock. Where NoDump is the check, the refusal must come before a dump is
  // written.
  const Case cases[] = {
      {.what = "a flag without its value",
       .exitCode = 2,
       .messages = {"trafikon: --seed needs a value"},
       .args = {"--seed"},
       .check = NoDump},
      {.what = "a negative seed",
       .exitCode = 2,
       .messages = {"trafikon: --seed takes a number from 0 to 4294967295, not '-1'"},
       .args = {"--seed", "-1"},
       .check = NoDump},
      {.what = "an empty folder name",
       .exitCode = 2,
       .messages = {"trafikon: --data-dir needs a file or folder name"},
       .args = {"--data-dir="},
       .check = NoDump},
      {.what = "a value for a switch",
       .exitCode = 2,
       .messages = {"trafikon: --headless takes no value"},
       .args = {"--headless=yes"},
       .check = NoDump},
      {.what = "a screenshot without a window",
       .exitCode = 2,
       .messages = {"trafikon: --screenshot needs the window; drop --headless"},
       .args = {"--screenshot", "{root}/screen.png"},
       .check = NoDump},
      {.what = "keys typed live that end on a bad line still get their dump",
       .keys = "",
       .exitCode = 2,
       .messages = {"trafikon: -: line 2: unknown key 'jump'"},
       .args = {"--keys", "-"},
       .stdinText = "soft2\njump\nsoft2\n",
       .check =
           [](const Setting& s, const CommandRun&) {
             // The first key is carried out before the bad second line is read, and the dump must
             // show the screen reached by then. A missing dump reads as "" and fails here.
             if (DumpOf(s).value("screen", "") == "Trafikon") {
               return ::testing::AssertionSuccess();
             }
             return ::testing::AssertionFailure() << "no dump of the screen the bad line stopped at";
           }},
  };
  for (const Case& c : cases) RunCase(c);
}

// Keys typed live from a standard input that fails: the run stops and says
// so, instead of taking the failure for the end of the keys.
TEST(BadEnvironment, AStandardInputThatCannotBeReadStopsTheRun) {
  // The dash makes standard input the key script, and the wrapper below decides what that input
  // is.
  const Case c{.what = "keys from a folder as standard input",
               .keys = "",
               .exitCode = 2,
               .messages = {"trafikon: cannot read key script -"},
               .args = {"--keys", "-"}};
  RunCase(c, {}, [](const Setting& s, std::vector<std::string> argv) {
    // The root folder is passed as $0 and opened as standard input. Opening a folder for reading
    // works, but reading from it fails, which gives an error rather than an end of file. With exec
    // the program takes the shell's place, so its exit status arrives unchanged.
    std::vector<std::string> wrapped = {"/bin/sh", "-c", "exec \"$@\" < \"$0\"", s.Root()};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
  });
}

}  // namespace
