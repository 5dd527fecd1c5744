// The whole program, run as a player runs it: flags, key scripts, the score
// file in its data folder, the state dumped at the end, one copy per folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/run_trafikon.h"

namespace {

const std::string kScripts = std::string(TRAFIKON_SOURCE_DIR) + "/tests/app/scripts/";
const std::string kExpected = std::string(TRAFIKON_SOURCE_DIR) + "/tests/app/expected/";

// Plays a script in a folder of its own and compares the dumped state with the
// checked-in expectation (TRAFIKON_REGENERATE=1 rewrites the expectation).
std::string PlayAndCompare(const std::string& name, const std::string& seed, const TempFolder& data) {
  const std::string dump = data.File("state.json");
  const ProgramRun run = RunTrafikon({"--headless", "--seed", seed, "--keys", kScripts + name + ".keys",
                                      "--data-dir", data.Path(), "--dump-state", dump});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string state = ReadFile(dump);
  const std::string expectedFile = kExpected + name + ".json";
  if (std::getenv("TRAFIKON_REGENERATE") != nullptr) WriteFile(expectedFile, state);
  EXPECT_EQ(state, ReadFile(expectedFile)) << "the replay of " << name << " changed";
  return state;
}

TEST(Program, ThirtyDaysPlaceInTheScoresAndReadBack) {
  TempFolder data;
  WriteFile(data.File("Trafikon.dat"), "Old Timer,-900000000,Yes\n");
  const std::string state = PlayAndCompare("thirty_days", "11", data);
  EXPECT_NE(state.find("\"screen\": \"Destination\""), std::string::npos) << "the next game is offered at once";
  EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), "Tester,-85198,Yes\nOld Timer,-900000000,Yes\n");

  // A second run reads the file again for File > High Scores.
  const std::string dump = data.File("second.json");
  const ProgramRun second = RunTrafikon(
      {"--headless", "--keys", kScripts + "show_scores.keys", "--data-dir", data.Path(), "--dump-state", dump});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  const std::string read = ReadFile(dump);
  EXPECT_NE(read.find("\"name\": \"Tester\",\n\"score\": -85198"), std::string::npos) << read;
  EXPECT_NE(read.find("\"screen\": \"High Scores\""), std::string::npos) << read;
}

TEST(Program, CancelledNewGameLeavesNoGame) {
  TempFolder data;
  const std::string state = PlayAndCompare("cancelled_new_game", "3", data);
  EXPECT_NE(state.find("\"noGameInProgress\": 1"), std::string::npos);
  EXPECT_NE(state.find("\"location\": -1"), std::string::npos);
  EXPECT_NE(state.find("\"draws\": 0"), std::string::npos) << "no game was started, so nothing was drawn";
}

TEST(Program, OneCopyPerDataFolder) {
  TempFolder shared, other;
  LiveTrafikon first({"--headless", "--keys", "-", "--trace", "--data-dir", shared.Path()});
  first.Send("soft2\n");
  first.Send("back\n");  // closes the menu; the trace of the first line shows the copy is up
  ASSERT_TRUE(first.WaitForOutput("# after line 1: soft2"));

  // A second copy on the same folder ends without playing.
  const ProgramRun second = RunTrafikon({"--headless", "--keys", "-", "--data-dir", shared.Path(), "--dump-state",
                                         shared.File("second.json")},
                                        "soft2\n");
  EXPECT_EQ(second.exitCode, 0);
  const std::string secondState = ReadFile(shared.File("second.json"));
  EXPECT_NE(secondState.find("\"screen\": \"\""), std::string::npos) << "the second copy never showed a window";
  EXPECT_NE(secondState.find("\"draws\": 0"), std::string::npos) << "nor seeded the dice";

  // A copy with another folder runs side by side.
  const ProgramRun third = RunTrafikon(
      {"--headless", "--keys", "-", "--data-dir", other.Path(), "--dump-state", other.File("third.json")}, "soft2\n");
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_NE(ReadFile(other.File("third.json")).find("\"screen\": \"Trafikon\""), std::string::npos);

  EXPECT_EQ(first.CloseAndWait(), 0);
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
  const std::string state = ReadFile(data.File("state.json"));
  EXPECT_NE(state.find("\"screen\": \"\""), std::string::npos) << "no window is left on the screen";
  EXPECT_NE(state.find("\"name\": \"Ann\""), std::string::npos) << state;
}

TEST(Program, RefusesBadInputWithAClearMessage) {
  TempFolder data;
  WriteFile(data.File("bad.keys"), "soft2\n# fine\njump\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "trafikon: unknown option '--bogus' (see --help)\n"},
      {{"--seed", "x"}, 2, "trafikon: --seed takes a number from 0 to 4294967295, not 'x'\n"},
      {{"--headless", "--keys", data.File("bad.keys")}, 2, "line 3: unknown key 'jump'"},
      {{"--headless", "--keys", data.File("missing.keys")}, 2, "cannot read key script"},
      {{"--headless", "--keys", data.Path()}, 2, "(not a file)"},
      {{"--headless", "--keys", "/dev/zero"}, 2, "(not a file)"},
      {{"--headless", "--data-dir", data.File("nowhere")}, 2, "is not a folder"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunTrafikon(c.args);
    EXPECT_EQ(run.exitCode, c.code) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(Program, HelpAndVersion) {
  const ProgramRun help = RunTrafikon({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--keys FILE"), std::string::npos);
  EXPECT_NE(help.out.find("soft1 (left soft key)"), std::string::npos);
  const ProgramRun version = RunTrafikon({"--version"});
  EXPECT_EQ(version.out, "trafikon 1.00\n");
}

}  // namespace
