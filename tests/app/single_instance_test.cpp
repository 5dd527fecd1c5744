// Two copies on one data folder: the second brings the first to the front
// and ends; a copy killed outright never stops the next; a link where the
// socket goes is neither followed nor removed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/run_trafikon.h"

namespace {

namespace fs = std::filesystem;

const std::string kBroughtForward = "# brought to the front by another copy\n";

// A private runtime folder for the lock and its socket, and a data folder.
struct Folders {
  Folders() { fs::permissions(runtime.Path(), fs::perms::owner_all); }
  std::vector<fs::path> Named(const std::string& extension) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(runtime.Path())) {
      if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    return found;
  }
  std::string AlreadyRunning(bool raised) const {
    return "trafikon: Trafikon is already running on the data folder " + data.Path() +
           (raised ? "; its window was brought to the front\n" : "\n");
  }
  TempFolder runtime, data;
};

// A first copy that is up and waiting for its next key line.
void StartFirst(LiveTrafikon& first) {
  first.Send("soft2\nback\n");
  ASSERT_TRUE(first.WaitForOutput("# after line 2: back"));
}

std::vector<std::string> FirstCopy(const Folders& f) {
  return {"--headless", "--keys", "-", "--trace", "--data-dir", f.data.Path()};
}

TEST(SingleInstance, TheSecondCopyBringsTheFirstToTheFrontAndEnds) {
  Folders f;
  const ScopedEnv runtime("XDG_RUNTIME_DIR", f.runtime.Path().c_str());
  LiveTrafikon first(FirstCopy(f));
  StartFirst(first);
  const std::vector<fs::path> sockets = f.Named(".sock");
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_TRUE(fs::is_socket(fs::symlink_status(sockets[0])));
  EXPECT_EQ(fs::status(sockets[0]).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  struct Second {
    const char* what;
    std::vector<std::string> args;
    std::string keys;
    int exitCode;  // a player who opened the game twice has it; a script that wanted a result has none
  };
  const std::vector<Second> seconds = {
      {"a key script from standard input", {"--headless", "--keys", "-"}, "soft2\n", 1},
      {"a dump asked for", {"--headless", "--dump-state", f.data.File("second.json")}, "", 1},
      {"an invisible window", {}, "", 0},
  };
  const ScopedEnv invisible("SDL_VIDEODRIVER", "offscreen");
  for (const Second& second : seconds) {
    std::vector<std::string> args = second.args;
    args.insert(args.end(), {"--data-dir", f.data.Path()});
    const ProgramRun run = RunTrafikon(args, second.keys);
    if (run.err.starts_with("trafikon: this build has no window")) continue;
    EXPECT_EQ(run.exitCode, second.exitCode) << second.what;
    EXPECT_EQ(run.err, f.AlreadyRunning(true)) << second.what;
    EXPECT_FALSE(fs::exists(f.data.File("second.json"))) << second.what << ": it played no game";
  }

  // The first copy comes forward once it next waits for input: once, for
  // however many asked while it was busy.
  first.Send("down\n");
  EXPECT_TRUE(first.WaitForOutput("# after line 3: down"));
  EXPECT_EQ(first.CloseAndWait(), 0);
  std::string trace = first.Output();
  int times = 0;
  for (auto at = trace.find(kBroughtForward); at != std::string::npos; at = trace.find(kBroughtForward, at + 1)) {
    ++times;
  }
  EXPECT_EQ(times, 1) << trace;
  EXPECT_EQ(first.Errors(), "");
  EXPECT_TRUE(fs::is_empty(f.runtime.Path())) << "the lock and the socket go with the copy";
}

// A socket's address holds about a hundred bytes; the runtime folder's path may be longer.
TEST(SingleInstance, ARuntimeFolderWithALongPathStillAnswers) {
  Folders f;
  const fs::path deep = fs::path(f.runtime.Path()) / std::string(60, 'r') / std::string(60, 'u');
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all);
  ASSERT_GT(deep.native().size(), 108u);
  const ScopedEnv runtime("XDG_RUNTIME_DIR", deep.c_str());
  LiveTrafikon first(FirstCopy(f));
  StartFirst(first);
  const ProgramRun second = RunTrafikon({"--headless", "--keys", "-", "--data-dir", f.data.Path()}, "soft2\n");
  EXPECT_EQ(second.err, f.AlreadyRunning(true));
  first.Send("down\n");
  EXPECT_TRUE(first.WaitForOutput(kBroughtForward));
  EXPECT_EQ(first.CloseAndWait(), 0);
  EXPECT_EQ(first.Errors(), "");
  EXPECT_TRUE(fs::is_empty(deep));
}

TEST(SingleInstance, ACopyKilledOutrightNeverStopsTheNext) {
  Folders f;
  const ScopedEnv runtime("XDG_RUNTIME_DIR", f.runtime.Path().c_str());
  {
    LiveTrafikon killed(FirstCopy(f));
    StartFirst(killed);
    EXPECT_EQ(killed.KillAndWait(), 128 + SIGKILL);
  }
  ASSERT_EQ(f.Named(".sock").size(), 1u) << "a killed copy leaves its socket";
  ASSERT_EQ(f.Named(".lock").size(), 1u) << "and its lock file, which the kernel has unlocked";

  LiveTrafikon next(FirstCopy(f));
  StartFirst(next);
  const ProgramRun second = RunTrafikon({"--headless", "--keys", "-", "--data-dir", f.data.Path()}, "soft2\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, f.AlreadyRunning(true)) << "the socket was taken over";
  next.Send("down\n");
  EXPECT_TRUE(next.WaitForOutput(kBroughtForward));
  EXPECT_EQ(next.CloseAndWait(), 0);
  EXPECT_EQ(next.Errors(), "");
  EXPECT_TRUE(fs::is_empty(f.runtime.Path()));
}

// A link where the socket goes, to the socket of a copy on another folder:
// the copy that holds the lock plays all the same and says why it cannot be
// reached; a second copy neither follows the link (which would bring the
// wrong copy forward) nor removes it, waits as long as the shell does, and ends.
TEST(SingleInstance, ALinkWhereTheSocketGoesIsNeitherFollowedNorRemoved) {
  Folders f;
  TempFolder otherData;
  const ScopedEnv runtime("XDG_RUNTIME_DIR", f.runtime.Path().c_str());
  LiveTrafikon other({"--headless", "--keys", "-", "--trace", "--data-dir", otherData.Path()});
  StartFirst(other);
  const fs::path otherSocket = f.Named(".sock").at(0);
  fs::path socket;
  {
    LiveTrafikon probe(FirstCopy(f));
    StartFirst(probe);
    for (const fs::path& found : f.Named(".sock")) {
      if (found != otherSocket) socket = found;
    }
  }
  ASSERT_FALSE(socket.empty());
  fs::create_symlink(otherSocket, socket);

  LiveTrafikon first(FirstCopy(f));
  StartFirst(first);
  const ProgramRun second = RunTrafikon({"--headless", "--keys", "-", "--data-dir", f.data.Path()}, "soft2\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, f.AlreadyRunning(false));
  EXPECT_EQ(first.CloseAndWait(), 0);
  EXPECT_EQ(first.Errors(), "trafikon: " + socket.string() +
                                " is in the way and is no socket of this user's; a second copy cannot bring this one "
                                "to the front\n");
  EXPECT_EQ(first.Output().find(kBroughtForward), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(socket));

  other.Send("down\n");
  EXPECT_TRUE(other.WaitForOutput("# after line 3: down"));
  EXPECT_EQ(other.CloseAndWait(), 0);
  EXPECT_EQ(other.Output().find(kBroughtForward), std::string::npos) << "the copy behind the link was left alone";
}

}  // namespace
