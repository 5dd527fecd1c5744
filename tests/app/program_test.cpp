// The whole program, run as a player runs it: flags, key scripts, the score
// file in its data folder, the state dumped at the end, one copy per folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/dumped_state.h"
#include "tests/app/run_trafikon.h"

namespace {

// File > High Scores: down once from New... to High Scores, action chooses it.
const std::string kShowScores = "soft2\ndown\naction\n";

// The file is read again before the score screen opens: here the one the
// thirty days' replay leaves.
TEST(Program, TheScoreScreenReadsTheFileAgain) {
  TempFolder data;
  const std::string thirtyDays = std::string(TRAFIKON_SOURCE_DIR) + "/tests/replays/thirty_days.scores";
  WriteFile(data.File("Trafikon.dat"), ReadFile(thirtyDays));
  WriteFile(data.File("show_scores.keys"), kShowScores);
  const std::string dump = data.File("state.json");
  const ProgramRun run = RunTrafikon(
      {"--headless", "--keys", data.File("show_scores.keys"), "--data-dir", data.Path(), "--dump-state", dump});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = ParseDump(ReadFile(dump));
  EXPECT_EQ(state.at("highScores")[0].at("name"), "Tester");
  EXPECT_EQ(state.at("highScores")[0].at("score"), -85198);
  EXPECT_EQ(state.at("screen"), "High Scores");
}

std::vector<std::string> LockFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".lock") names.push_back(entry.path().filename());
  }
  return names;
}

TEST(Program, OneCopyPerDataFolder) {
  const ScopedEnv noRuntimeFolder("XDG_RUNTIME_DIR", nullptr);  // the lock is then kept in the data folder
  TempFolder shared, other;
  LiveTrafikon first({"--headless", "--keys", "-", "--trace", "--data-dir", shared.Path()});
  first.Send("soft2\n");
  first.Send("back\n");  // closes the menu; the trace of the first line shows the copy is up
  ASSERT_TRUE(first.WaitForOutput("# after line 1: soft2"));
  EXPECT_EQ(LockFiles(shared.Path()).size(), 1u);

  // A second copy on the same folder says so and fails: it played no game, so it dumps none.
  const ProgramRun second = RunTrafikon({"--headless", "--keys", "-", "--data-dir", shared.Path(), "--dump-state",
                                         shared.File("second.json")},
                                        "soft2\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, "trafikon: Trafikon is already running on the data folder " + shared.Path() +
                            "; its window was brought to the front\n");
  EXPECT_FALSE(std::filesystem::exists(shared.File("second.json")));

  // A copy with another folder runs side by side.
  const ProgramRun third = RunTrafikon(
      {"--headless", "--keys", "-", "--data-dir", other.Path(), "--dump-state", other.File("third.json")}, "soft2\n");
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_EQ(ParseDump(ReadFile(other.File("third.json"))).at("screen"), "Trafikon");

  EXPECT_EQ(first.CloseAndWait(), 0);
  // The lock goes with the copy that held it; a new copy starts at once.
  EXPECT_TRUE(LockFiles(shared.Path()).empty());
  EXPECT_EQ(RunTrafikon({"--headless", "--data-dir", shared.Path()}).exitCode, 0);
  EXPECT_TRUE(LockFiles(shared.Path()).empty());
}

TEST(Program, TheLockIsKeptInThePrivateRuntimeFolderAndNeverFollowsALink) {
  TempFolder runtime, data, elsewhere;
  const ScopedEnv privateRuntime("XDG_RUNTIME_DIR", runtime.Path().c_str());
  std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
  LiveTrafikon first({"--headless", "--keys", "-", "--trace", "--data-dir", data.Path()});
  first.Send("soft2\nback\n");
  ASSERT_TRUE(first.WaitForOutput("# after line 1: soft2"));
  const std::vector<std::string> held = LockFiles(runtime.Path());
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(LockFiles(data.Path()).empty());
  EXPECT_EQ(first.CloseAndWait(), 0);
  EXPECT_TRUE(LockFiles(runtime.Path()).empty());

  // Someone who could write there plants a link where the lock goes: refused, and what it names is untouched.
  WriteFile(elsewhere.File("victim"), "keep");
  std::filesystem::create_symlink(elsewhere.File("victim"), runtime.File(held[0]));
  const ProgramRun planted = RunTrafikon({"--headless", "--data-dir", data.Path(), "--dump-state", data.File("s.json")});
  EXPECT_EQ(planted.exitCode, 1);
  EXPECT_EQ(planted.err, "trafikon: cannot make the lock that keeps two copies off one data folder in " +
                             runtime.Path() + "\n");
  EXPECT_EQ(ReadFile(elsewhere.File("victim")), "keep");

  // A runtime folder others may write into is not used.
  std::filesystem::remove(runtime.File(held[0]));
  std::filesystem::permissions(runtime.Path(), std::filesystem::perms::all);
  LiveTrafikon shared({"--headless", "--keys", "-", "--trace", "--data-dir", data.Path()});
  shared.Send("soft2\nback\n");
  ASSERT_TRUE(shared.WaitForOutput("# after line 1: soft2"));
  EXPECT_TRUE(LockFiles(runtime.Path()).empty());
  EXPECT_EQ(LockFiles(data.Path()).size(), 1u);
  EXPECT_EQ(shared.CloseAndWait(), 0);
}

TEST(Program, ExitWritesTheScoresAndTheDump) {
  TempFolder data;
  WriteFile(data.File("Trafikon.dat"), "Ann,5000,Yes");  // no final line feed: the writer adds one
  WriteFile(data.File("exit.keys"),
            "# File menu: Up from New... wraps round to Exit; action chooses it\n"
            "soft2\nup\naction\n"
            "# never reached: the program has ended\naction\n");
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("exit.keys"), "--data-dir", data.Path(),
                                      "--dump-state", data.File("state.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), "Ann,5000,Yes\n") << "written back on Exit";
  const nlohmann::json state = ParseDump(ReadFile(data.File("state.json")));
  EXPECT_EQ(state.at("screen"), "") << "no window is left on the screen";
  EXPECT_EQ(state.at("highScores")[0].at("name"), "Ann");
}

const std::string kExitKeys = "soft2\nup\naction\n";  // File, Up wraps round to Exit, choose it

TEST(Program, AResultOfMinusOneKeepsTheResultsBelowIt) {
  TempFolder data;
  const std::string scores = "A,-1,Yes\nB,500,Yes\nC,400,No\n";
  WriteFile(data.File("Trafikon.dat"), scores);
  WriteFile(data.File("exit.keys"), kExitKeys);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("exit.keys"), "--data-dir", data.Path()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), scores);
}

TEST(Program, ALinkedScoreFileIsSavedThroughTheLink) {
  TempFolder data, kept;
  WriteFile(kept.File("scores.txt"), "Ann,5000,Yes\r\n");
  std::filesystem::create_symlink(kept.File("scores.txt"), data.File("Trafikon.dat"));
  WriteFile(data.File("exit.keys"), kExitKeys);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("exit.keys"), "--data-dir", data.Path()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(data.File("Trafikon.dat"))) << "the link stays a link";
  EXPECT_EQ(ReadFile(kept.File("scores.txt")), "Ann,5000,Yes\n") << "and the file it names is written";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.Path()), {}), 1) << "nothing left beside it";
}

TEST(Program, AFolderNameThatIsNotUtf8IsKeptAsItsBytes) {
  TempFolder parent;
  const std::string folder = parent.File("caf\xE9");  // Latin-1
  std::filesystem::create_directory(folder);
  WriteFile(folder + "/Trafikon.dat", "Ann,5000,Yes\r\n");
  WriteFile(parent.File("exit.keys"), kExitKeys);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", parent.File("exit.keys"), "--data-dir", folder,
                                      "--dump-state", parent.File("state.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ParseDump(ReadFile(parent.File("state.json"))).at("highScores")[0].at("name"), "Ann");
  EXPECT_EQ(ReadFile(folder + "/Trafikon.dat"), "Ann,5000,Yes\n");
}

TEST(Program, AScoreFileThatFailsIsToldOnStandardErrorAndFailsAHeadlessRun) {
  TempFolder data;
  std::filesystem::create_directory(data.File("Trafikon.dat"));
  WriteFile(data.File("exit.keys"), "# OK to the box at the start\naction\n" + kExitKeys);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("exit.keys"), "--data-dir", data.Path(),
                                      "--dump-state", data.File("state.json")});
  EXPECT_EQ(run.exitCode, 1);
  const std::string file = data.File("Trafikon.dat");
  EXPECT_EQ(run.err, "trafikon: cannot read the scores from " + file + ": not a plain file\n"
                     "trafikon: not saving the scores to " + file + ": it could not be read\n");
  EXPECT_TRUE(ParseDump(ReadFile(data.File("state.json"))).contains("screen")) << "the dump is written";
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(Program, ABadLineTypedLiveStillWritesTheDump) {
  TempFolder data;
  const ProgramRun run = RunTrafikon(
      {"--headless", "--keys", "-", "--data-dir", data.Path(), "--dump-state", data.File("state.json")},
      "soft2\njump\naction\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("trafikon: -: line 2: unknown key 'jump'"), std::string::npos) << run.err;
  EXPECT_EQ(ParseDump(ReadFile(data.File("state.json"))).at("screen"), "Trafikon");
}

TEST(Program, RefusesBadInputWithAClearMessage) {
  TempFolder data;
  WriteFile(data.File("bad.keys"), "soft2\n# fine\njump\n");
  WriteFile(data.File("bad-header.keys"), "# A game.\n# seeds: 7\nsoft2\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "trafikon: unknown option '--bogus' (see --help)\n"},
      {{"--seed", "x"}, 2, "trafikon: --seed takes a number from 0 to 4294967295, not 'x'\n"},
      {{"--headless", "--keys", data.File("bad.keys")}, 2, "line 3: unknown key 'jump'"},
      {{"--headless", "--keys", data.File("bad-header.keys")}, 2,
       "trafikon: " + data.File("bad-header.keys") + ": line 2: unknown header option 'seeds'"},
      {{"--headless", "--keys", data.File("missing.keys")}, 2, "cannot read key script"},
      {{"--headless", "--keys", data.Path()}, 2, "(not a file)"},
      {{"--headless", "--keys", "/dev/zero"}, 2, "(not a file)"},
      {{"--headless", "--data-dir", data.File("bad.keys")}, 2, "is not a folder"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunTrafikon(c.args);
    EXPECT_EQ(run.exitCode, c.code) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(Program, ABadLineFarDownAKeyScriptStopsItBeforeItsFirstKey) {
  TempFolder data;
  std::string script = "soft2\naction\ndown\naction\n";
  for (int i = 0; i < 5000; ++i) script += i % 2 == 0 ? "up\n" : "soft1\n";
  script += "jump\n";  // line 5005
  WriteFile(data.File("late.keys"), script);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("late.keys"), "--trace", "--data-dir",
                                      data.Path(), "--dump-state", data.File("state.json")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(data.File("late.keys") + ": line 5005: unknown key 'jump'"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "a key was played";
  EXPECT_FALSE(std::filesystem::exists(data.File("state.json")));
  EXPECT_FALSE(std::filesystem::exists(data.File("Trafikon.dat")));
}

TEST(Program, HelpAndVersion) {
  const ProgramRun help = RunTrafikon({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--keys FILE"), std::string::npos);
  EXPECT_NE(help.out.find("soft1 (left soft key)"), std::string::npos);
  const ProgramRun version = RunTrafikon({"--version"});
  // The version CMake's project() declares.
  EXPECT_EQ(version.out, "trafikon " TRAFIKON_PROJECT_VERSION "\n");
}

}  // namespace

namespace {

// New..., Down to the first district (lists start with none selected), go:
// a game begun and left open when the script ends.
const std::string kBeginAGame = "soft2\naction\ndown\naction\n";

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

// A game left open is offered back only when resuming is on; when it is off
// (by the flag or the settings) the journal is set aside as the last game's
// without a question, and the first key goes to the game.
TEST(Program, AGameLeftOpenIsOfferedBackOnlyWhenResumingIsOn) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    std::string settings;
    bool asked;
  };
  const Case cases[] = {
      {"on by default", {}, "", true},
      {"--no-resume", {"--no-resume"}, "", false},
      {"resume = no in the settings", {}, "[game]\nresume = no\n", false},
      {"resume = yes in the settings", {}, "[game]\nresume = yes\n", true},
  };
  for (const Case& c : cases) {
    TempFolder data, config;
    const ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
    std::filesystem::create_directories(config.File("trafikon"));
    WriteFile(config.File("trafikon/trafikon.ini"), c.settings);
    WriteFile(data.File("begin.keys"), kBeginAGame);
    WriteFile(data.File("answer.keys"), "soft1\n");
    const std::vector<std::string> common = {"--headless", "--journal", "--seed", "5", "--data-dir", data.Path()};
    std::vector<std::string> first = common, second = common;
    first.insert(first.end(), {"--keys", data.File("begin.keys")});
    second.insert(second.end(), {"--keys", data.File("answer.keys"), "--trace"});
    second.insert(second.end(), c.flags.begin(), c.flags.end());
    ASSERT_EQ(RunTrafikon(first).exitCode, 0) << c.what;
    const ProgramRun run = RunTrafikon(second);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.what;
    // Resumed, the game is where it was (the main screen of a day in the
    // Bronx); else soft1 was a key of the empty main screen.
    EXPECT_EQ(run.out.find("\"Bronx\"") != std::string::npos, c.asked) << c.what << ":\n" << run.out;
    EXPECT_EQ(Exists(data.File("last-game.journal")), !c.asked) << c.what;
    EXPECT_TRUE(Exists(data.File("game.journal"))) << c.what;
  }
}

// A run from a key script, or headless, keeps no journal unless asked: a
// script is its own record.
TEST(Program, OnlyAPlayersGameIsJournaled) {
  TempFolder data;
  WriteFile(data.File("begin.keys"), kBeginAGame);
  ASSERT_EQ(RunTrafikon({"--headless", "--keys", data.File("begin.keys"), "--data-dir", data.Path()}).exitCode, 0);
  EXPECT_FALSE(Exists(data.File("game.journal")));
  const ProgramRun exported = RunTrafikon({"--headless", "--data-dir", data.Path(), "--export-replay", "-"});
  EXPECT_EQ(exported.exitCode, 1);
  EXPECT_EQ(exported.err, "trafikon: --export-replay: no game's journal in " + data.Path() + "/\n");
}
