// The program in a bad environment: a score file that is a folder, a pipe,
// unreadable, read-only, garbage or huge; a data folder that is read-only,
// missing or full; no HOME; bad options. Each run ends with a clear message on
// standard error and the right exit status, and leaves the score file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "tests/app/child_process.h"
#include "tests/app/folder_snapshot.h"
#include "tests/app/run_trafikon.h"

namespace {

namespace fs = std::filesystem;

const std::string kOldScores = "Ann,5000,Yes\nBob,300,No\n";
// The start-up box of a failed load is closed (the key does nothing when
// there is none), then File > Exit saves.
const std::string kExit = "action\nsoft2\nup\naction\n";
// File > High Scores reads the file again; the script then ends, saving nothing.
const std::string kLook = "action\nsoft2\ndown\naction\n";

constexpr uid_t kNobody = 65534;

// How to run the program as a user whom permissions stop: as we are, unless we
// are root, then as nobody. Empty whyNot when that works here.
struct Runner {
  std::vector<std::string> prefix;
  std::string whyNot;
};

Runner UnprivilegedRunner() {
  Runner runner;
  if (geteuid() != 0) {
    TempFolder probe;
    WriteFile(probe.File("closed"), "x");
    chmod(probe.File("closed").c_str(), 0);
    if (access(probe.File("closed").c_str(), R_OK) == 0) runner.whyNot = "this user reads a file of mode 000";
    return runner;
  }
  runner.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::vector<std::string> probe = runner.prefix;
  probe.push_back(TRAFIKON_BINARY);
  probe.push_back("--version");
  try {
    const CommandRun run = RunCommand(probe);
    if (run.exitCode != 0) runner.whyNot = "cannot run the program as nobody with setpriv: " + run.err;
  } catch (const std::exception& e) {
    runner.whyNot = e.what();
  }
  return runner;
}

// Gives a whole tree to nobody when we are root, so that it can use it.
void GiveToRunner(const std::string& path) {
  if (geteuid() != 0) return;
  std::error_code error;
  lchown(path.c_str(), kNobody, kNobody);
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
    lchown(entry.path().c_str(), kNobody, kNobody);
  }
}

// One run's folders: data (the --data-dir), out (the dump), locks (a private
// runtime folder), and the key script.
class Setting {
 public:
  Setting() {
    chmod(root_.Path().c_str(), 0755);
    for (const auto* sub : {"data", "out", "locks"}) fs::create_directory(root_.File(sub));
    chmod(Locks().c_str(), 0700);
    WriteFile(Scores(), kOldScores);
  }
  std::string Data() const { return root_.File("data"); }
  std::string Scores() const { return Data() + "/Trafikon.dat"; }
  std::string Dump() const { return root_.File("out") + "/state.json"; }
  std::string Locks() const { return root_.File("locks"); }
  std::string Keys() const { return root_.File("game.keys"); }
  std::string Root() const { return root_.Path(); }

 private:
  TempFolder root_;
};

struct Case {
  const char* what;
  std::function<void(const Setting&)> prepare = {};  // spoils the setting
  std::string keys = kExit;
  int exitCode = 0;
  // The lines expected on standard error, in order, by their start ({scores},
  // {data} and {root} stand for the paths); none: standard error stays empty.
  std::vector<std::string> messages = {};
  std::vector<std::string> args = {};  // after the usual ones
  std::vector<std::string> set = {};   // NAME=value over the usual environment
  std::vector<std::string> unset = {};
  std::string stdinText = "";
  // Checks after the run beyond "the data folder is as it was"; may be empty.
  std::function<::testing::AssertionResult(const Setting&, const CommandRun&)> check = {};
  bool dataChanges = false;  // the check looks at the data folder itself
};

std::string Filled(std::string text, const Setting& setting) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{scores}", setting.Scores()},
                                   std::pair<std::string, std::string>{"{data}", setting.Data()},
                                   std::pair<std::string, std::string>{"{root}", setting.Root()}}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), value);
  }
  return text;
}

::testing::AssertionResult SaysExactly(const std::string& err, const std::vector<std::string>& expected) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() != expected.size()) {
    return ::testing::AssertionFailure() << lines.size() << " lines on standard error, not " << expected.size() << ":\n"
                                         << err;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(expected[i], 0) != 0) {
      return ::testing::AssertionFailure() << "line " << i + 1 << " is\n"
                                           << lines[i] << "\nnot\n"
                                           << expected[i] << "...";
    }
    if (lines[i].size() == expected[i].size() && expected[i].back() == ' ') {
      return ::testing::AssertionFailure() << "line " << i + 1 << " gives no reason: " << lines[i];
    }
  }
  return ::testing::AssertionSuccess();
}

void RunCase(const Case& c, const std::vector<std::string>& prefix = {},
             const std::function<std::vector<std::string>(const Setting&, std::vector<std::string>)>& wrap = {}) {
  SCOPED_TRACE(c.what);
  Setting setting;
  WriteFile(setting.Keys(), c.keys);
  if (c.prepare) c.prepare(setting);
  const FolderSnapshot before = SnapshotOf(setting.Data());
  if (!prefix.empty()) GiveToRunner(setting.Root());

  std::vector<std::string> argv = prefix;
  for (const std::string& a : std::vector<std::string>{TRAFIKON_BINARY, "--headless", "--keys", setting.Keys(),
                                                       "--data-dir", setting.Data(), "--dump-state", setting.Dump()}) {
    argv.push_back(a);
  }
  for (const auto& a : c.args) argv.push_back(Filled(a, setting));
  if (wrap) argv = wrap(setting, argv);
  ChildOptions options;
  if (std::find(c.unset.begin(), c.unset.end(), "XDG_RUNTIME_DIR") == c.unset.end()) {
    options.set = {"XDG_RUNTIME_DIR=" + setting.Locks()};
  }
  for (const auto& v : c.set) options.set.push_back(Filled(v, setting));
  options.unset = c.unset;
  const CommandRun run = RunCommand(argv, options, c.stdinText, std::chrono::seconds(60));

  EXPECT_FALSE(run.timedOut) << "still running after a minute";
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  std::vector<std::string> messages;
  for (const auto& m : c.messages) messages.push_back(Filled(m, setting));
  EXPECT_TRUE(SaysExactly(run.err, messages));
  if (!c.dataChanges) {
    EXPECT_EQ(DifferenceBetween(before, SnapshotOf(setting.Data())), "") << "the data folder changed";
  }
  if (c.check) {
    EXPECT_TRUE(c.check(setting, run));
  }
}

::testing::AssertionResult DumpHoldsAnn(const Setting& setting, const CommandRun&) {
  const std::string dump = ReadFile(setting.Dump());
  if (dump.find("\"name\": \"Ann\",\n\"score\": 5000") != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the dump does not hold the old scores:\n" << dump;
}

::testing::AssertionResult NoDump(const Setting& setting, const CommandRun&) {
  if (!fs::exists(setting.Dump())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a dump was written";
}

// Bytes of every kind, with a few line feeds: what a broken disk or another
// program might leave.
std::string Garbage() {
  std::mt19937 dice(20240601);
  std::string bytes(64 * 1024, '\0');
  for (char& b : bytes) b = static_cast<char>(dice() % 256);
  return bytes;
}

const std::string kCannotRead = "trafikon: cannot read the scores from {scores}: ";
const std::string kNotSaving = "trafikon: not saving the scores to {scores}: it could not be read";
const std::string kCannotSave = "trafikon: cannot save the scores to {scores}: ";
const std::string kCannotCreate = "trafikon: cannot create the score file {scores}: ";

TEST(BadEnvironment, ScoreFilesThatAreNotScores) {
  const std::string huge = [] {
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
             WriteFile(s.Scores() + "/keep", kOldScores);
           },
       .exitCode = 1,
       .messages = {kCannotRead, kNotSaving}},
      {.what = "the score file is a pipe, which would block a reader",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             mkfifo(s.Scores().c_str(), 0600);
           },
       .exitCode = 1,
       .messages = {kCannotRead, kNotSaving}},
      {.what = "the score file is a link to an endless device",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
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
             const std::string dump = ReadFile(s.Dump());
             if (dump.find("\"name\": \"HHHHHHHHHHHHHHHHHHH\",\n\"score\": 0") != std::string::npos) {
               return ::testing::AssertionSuccess();
             }
             return ::testing::AssertionFailure() << "the long lines did not load:\n" << dump.substr(0, 2000);
           }},
      {.what = "a score file that is a link is saved through the link",
       .prepare =
           [](const Setting& s) {
             fs::remove(s.Scores());
             WriteFile(s.Data() + "/kept.dat", "Ann,5000,Yes\r\nBob,300,No\r\n");
             fs::create_symlink("kept.dat", s.Scores());
           },
       .check =
           [](const Setting& s, const CommandRun&) {
             std::error_code error;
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
  const Runner runner = UnprivilegedRunner();
  if (!runner.whyNot.empty()) GTEST_SKIP() << runner.whyNot;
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
             fs::remove(s.Scores());
             chmod(s.Data().c_str(), 0555);
           },
       .exitCode = 1,
       .messages = {kCannotCreate, kCannotSave}},
      {.what = "a read-only data folder and no runtime folder, so that the lock has nowhere to go",
       .prepare = [](const Setting& s) { chmod(s.Data().c_str(), 0555); },
       .exitCode = 1,
       .messages = {"trafikon: cannot make the lock that keeps two copies off one data folder in {data}"},
       .unset = {"XDG_RUNTIME_DIR"}},
  };
  for (const Case& c : cases) RunCase(c, runner.prefix);
}

TEST(BadEnvironment, AFullDataFolder) {
  // A small tmpfs of the test's own, in a user and mount namespace.
  const std::string script =
      "data=$1 old=$2 after=$3; shift 3\n"
      "mount -t tmpfs -o size=16k tmpfs \"$data\" || exit 97\n"
      "cp \"$old\" \"$data/Trafikon.dat\" || exit 97\n"
      "cat /dev/zero > \"$data/filler\" 2>/dev/null\n"
      "\"$@\"; code=$?\n"
      "cp \"$data/Trafikon.dat\" \"$after\"; exit $code\n";
  TempFolder probe;
  std::string whyNot;
  try {
    const CommandRun tried = RunCommand(
        {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", "mount -t tmpfs -o size=16k tmpfs \"$1\"", "sh", probe.Path()});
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
                        const std::string after = ReadFile(s.Root() + "/after.dat");
                        if (after == kOldScores) return ::testing::AssertionSuccess();
                        return ::testing::AssertionFailure() << "the score file became " << after;
                      },
                  .dataChanges = true};
  RunCase(full, {}, [&script](const Setting& s, std::vector<std::string> argv) {
    WriteFile(s.Root() + "/old.dat", kOldScores);
    fs::remove(s.Scores());
    std::vector<std::string> wrapped = {
        "/usr/bin/unshare",     "-rm", "/bin/sh", "-c", script, "sh", s.Data(), s.Root() + "/old.dat",
        s.Root() + "/after.dat"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
  });
}

TEST(BadEnvironment, MissingFoldersAndVariables) {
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
      {.what = "a data folder that is not there",
       .exitCode = 2,
       .messages = {"trafikon: --data-dir {data}/gone is not a folder"},
       .args = {"--data-dir", "{data}/gone"},
       .check = NoDump},
      {.what = "a data folder whose name is not UTF-8",
       .prepare =
           [](const Setting& s) {
             fs::create_directory(s.Root() + "/d\xff\xfe");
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
             if (ReadFile(s.Dump()).find("\"screen\": \"Trafikon\"") != std::string::npos) {
               return ::testing::AssertionSuccess();
             }
             return ::testing::AssertionFailure() << "no dump of the screen the bad line stopped at";
           }},
  };
  for (const Case& c : cases) RunCase(c);
}

}  // namespace
