/*
 * Runs the program in a folder tree made for one case and compares its exit code, standard error
 * and data folder with what the case expects. RunCase prepares the tree, takes a snapshot, hands
 * the tree to the runner, builds the command and its environment, runs it and checks. The snapshot
 * must follow the preparation, or the case's own changes would count as the program's. Root is not
 * held back by file modes, so under root UnprivilegedRunner supplies a command prefix that
 * switches to another user.
 */
#include "tests/app/environment_case.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/app/folder_snapshot.h"

namespace fs = std::filesystem;

namespace {

// Must stay equal to the ids in the setpriv prefix, or the tree would belong to a different user
// than the one running the program.
constexpr uid_t kNobody = 65534;

// Gives a whole tree to nobody when we are root, so that it can use it.
void GiveToRunner(const std::string& path) {
  if (geteuid() != 0) return;
  std::error_code error;
  // lchown changes a symbolic link itself and leaves its target alone, which may lie outside the
  // tree.
  lchown(path.c_str(), kNobody, kNobody);
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
    lchown(entry.path().c_str(), kNobody, kNobody);
  }
}

// Replaces every occurrence, so "{root}/a {root}/b" has both filled in; text without a placeholder
// comes back unchanged.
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

}  // namespace

// An empty whyNot means the runner can be used. An ordinary user needs no prefix, but is tried on
// a file of mode 000, since a process with extra capabilities could read it all the same.
Runner UnprivilegedRunner() {
  Runner runner;
  if (geteuid() != 0) {
    TempFolder probe;
    WriteFile(probe.File("closed"), "x");
    chmod(probe.File("closed").c_str(), 0);
    if (access(probe.File("closed").c_str(), R_OK) == 0) runner.whyNot = "this user reads a file of mode 000";
    return runner;
  }
  // The supplementary groups are dropped too, or the program would keep root's group rights.
  runner.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::vector<std::string> probe = runner.prefix;
  probe.push_back(TRAFIKON_BINARY);
  probe.push_back("--version");
  try {
    // A trial run shows whether setpriv works and whether the other user can reach the binary.
    // RunCommand throws when setpriv cannot be started, hence the handler.
    const CommandRun run = RunCommand(probe);
    if (run.exitCode != 0) runner.whyNot = "cannot run the program as nobody with setpriv: " + run.err;
  } catch (const std::exception& e) {
    runner.whyNot = e.what();
  }
  return runner;
}

Setting::Setting() {
  // Lets another user pass through the root folder to the folders below it.
  chmod(root_.Path().c_str(), 0755);
  for (const auto* sub : {"data", "out", "locks"}) fs::create_directory(root_.File(sub));
  // The XDG rules ask for a runtime folder that only its owner can enter; RunCase passes this one
  // as XDG_RUNTIME_DIR.
  chmod(Locks().c_str(), 0700);
  WriteFile(Scores(), kOldScores);
}

void RunCase(const Case& c, const std::vector<std::string>& prefix,
             const std::function<std::vector<std::string>(const Setting&, std::vector<std::string>)>& wrap) {
  SCOPED_TRACE(c.what);
  Setting setting;
  WriteFile(setting.Keys(), c.keys);
  if (c.prepare) c.prepare(setting);
  const FolderSnapshot before = SnapshotOf(setting.Data());
  // Done after `prepare`, so that files made there change owner as well.
  if (!prefix.empty()) GiveToRunner(setting.Root());

  std::vector<std::string> argv = prefix;
  for (const std::string& a : std::vector<std::string>{TRAFIKON_BINARY, "--headless", "--keys", setting.Keys(),
                                                       "--data-dir", setting.Data(), "--dump-state", setting.Dump()}) {
    argv.push_back(a);
  }
  // The case's arguments come last, so an option repeated here overrides the one given above.
  for (const auto& a : c.args) argv.push_back(Filled(a, setting));
  if (wrap) argv = wrap(setting, argv);
  ChildOptions options;
  // ChildProcess lets `set` win over `unset`, so adding the variable regardless would bring back
  // what the case wants absent.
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
    // An empty difference means the folder is as it was before the run.
    EXPECT_EQ(DifferenceBetween(before, SnapshotOf(setting.Data())), "") << "the data folder changed";
  }
  if (c.check) {
    EXPECT_TRUE(c.check(setting, run));
  }
}
