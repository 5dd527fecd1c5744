// A replay's header: the seed read from the comments at the top of a key
// script, the command line over it, and the refusal of what it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_header.h"
#include "tests/app/run_trafikon.h"

using namespace app;

namespace {

TEST(ReplayHeader, TheSeedFromTheCommentsAtTheTop) {
  struct Case {
    const char* script;
    std::optional<std::uint32_t> seed;
  };
  const Case cases[] = {
      {"# seed: 7\nsoft2\n", 7u},
      {"# A game.\n#\n\n# seed: 4294967295\n# more words\nsoft2\n", 4294967295u},
      {"#seed:0", 0u},
      {"  # seed :\t007  \r\nsoft2", 7u},
      {"\t#\tseed:  12\t\r\n", 12u},
      // Comments that are not header lines.
      {"# A whole game with seed 11\nsoft2\n", std::nullopt},
      {"# the finance screen (Right): borrow\n# TODO: more\n# Seed: 5\n# : 5\n# 9: 5\n# -x: 5\n", std::nullopt},
      {"# seed 5\n# seed= 5\n# seeds are drawn: 5\n", std::nullopt},
      // The first key ends the header: what follows is not looked at.
      {"soft2\n# seed: 5\n", std::nullopt},
      {"up\n# seed: x\n# sede: 1\n", std::nullopt},
      {"text # seed: 5\n", std::nullopt},
      {"jump\n# seed: 5\n", std::nullopt},  // a line that is not a key ends it too; the key reader refuses it
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const ReplayHeader header = ParseReplayHeader(c.script);
    EXPECT_EQ(header.error, "") << c.script;
    EXPECT_EQ(header.seed, c.seed) << c.script;
  }
}

TEST(ReplayHeader, TheScoresAGameBeganWith) {
  struct Case {
    const char* script;
    std::optional<std::string> scores;
    std::string error;
  };
  const Case cases[] = {
      {"# seed: 3\n# scores: 412c312c5965730a\nsoft2\n", "A,1,Yes\n", ""},
      {"# scores:\nsoft2\n", "", ""},  // an empty score file
      {"soft2\n# scores: 41\n", std::nullopt, ""},
      {"# scores: 4\n", std::nullopt,
       "line 1: scores takes the score file's bytes in hex digits (0-9, a-f), two a byte"},
      {"# scores: 4G\n", std::nullopt,
       "line 1: scores takes the score file's bytes in hex digits (0-9, a-f), two a byte"},
      {"# scores: 41\n# scores: 42\n", std::nullopt, "line 2: the scores are given twice"},
  };
  for (const Case& c : cases) {
    const ReplayHeader header = ParseReplayHeader(c.script);
    EXPECT_EQ(header.startScores, c.scores) << c.script;
    EXPECT_EQ(header.error, c.error) << c.script;
  }
}

TEST(ReplayHeader, RefusesWhatItDoesNotKnowNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"# sede: 7\n", "line 1: unknown header option 'sede' (a replay's header knows: seed, scores)"},
      {"# A game.\n\n# data-dir: /tmp\nsoft2\n",
       "line 3: unknown header option 'data-dir' (a replay's header knows: seed, scores)"},
      {"# seed: x\n", "line 1: seed takes a number from 0 to 4294967295, not 'x'"},
      {"# seed:\n", "line 1: seed takes a number from 0 to 4294967295, not ''"},
      {"# seed: 4294967296\n", "line 1: seed takes a number from 0 to 4294967295, not '4294967296'"},
      {"# seed: -1\n", "line 1: seed takes a number from 0 to 4294967295, not '-1'"},
      {"# seed: +1\n", "line 1: seed takes a number from 0 to 4294967295, not '+1'"},
      {"# seed: 7 8\n", "line 1: seed takes a number from 0 to 4294967295, not '7 8'"},
      {"# seed: 7\r\n# seed: 7\r\n", "line 2: the seed is given twice"},
  };
  for (const Case& c : cases) {
    const ReplayHeader header = ParseReplayHeader(c.script);
    EXPECT_EQ(header.error, c.error) << c.script;
    EXPECT_EQ(header.seed, std::nullopt) << c.script;
  }
}

TEST(ReplayHeader, FillsInOnlyWhatTheCommandLineLeftOpen) {
  TempFolder folder;
  WriteFile(folder.File("seven.keys"), "# seed: 7\nsoft2\n");
  WriteFile(folder.File("plain.keys"), "soft2\n");
  WriteFile(folder.File("bad.keys"), "# A game.\n# seed: x\nsoft2\n");
  struct Case {
    std::string keys;
    std::optional<std::uint32_t> given;
    std::optional<std::uint32_t> seed;
    std::string error;
  };
  const Case cases[] = {
      {folder.File("seven.keys"), std::nullopt, 7u, ""},
      {folder.File("seven.keys"), 3u, 3u, ""},  // the command line wins
      {folder.File("plain.keys"), std::nullopt, std::nullopt, ""},
      {folder.File("bad.keys"), std::nullopt, std::nullopt,
       folder.File("bad.keys") + ": line 2: seed takes a number from 0 to 4294967295, not 'x'"},
      {folder.File("bad.keys"), 3u, 3u,  // refused even so: the file is wrong
       folder.File("bad.keys") + ": line 2: seed takes a number from 0 to 4294967295, not 'x'"},
      // Left to the key script's reader, which says what is wrong with them.
      {folder.File("missing.keys"), std::nullopt, std::nullopt, ""},
      {folder.Path(), std::nullopt, std::nullopt, ""},
      {"-", std::nullopt, std::nullopt, ""},
      {"", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    CommandLine options;
    options.keysFile = c.keys;
    options.seed = c.given;
    std::string error;
    EXPECT_EQ(ApplyReplayHeader(options, error), c.error.empty()) << c.keys;
    EXPECT_EQ(error, c.error) << c.keys;
    EXPECT_EQ(options.seed, c.seed) << c.keys;
  }
}

// The whole program: a script's header seeds the game as --seed does, and
// --seed wins over it.
TEST(ReplayHeader, TheProgramPlaysTheGameTheHeaderSeeds) {
  TempFolder data;
  const std::string start = "soft2\naction\ndown\naction\n";  // File > New..., start in the Bronx
  WriteFile(data.File("header7.keys"), "# seed: 7\n" + start);
  WriteFile(data.File("plain.keys"), start);
  auto play = [&data](std::vector<std::string> args) {
    const std::string dump = data.File("state.json");
    std::filesystem::remove(dump);
    args.insert(args.end(), {"--headless", "--data-dir", data.Path(), "--dump-state", dump});
    const ProgramRun run = RunTrafikon(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadFile(dump);
  };
  const std::string byHeader = play({"--keys", data.File("header7.keys")});
  EXPECT_EQ(byHeader, play({"--keys", data.File("plain.keys"), "--seed", "7"}));
  const std::string overruled = play({"--keys", data.File("header7.keys"), "--seed", "8"});
  EXPECT_EQ(overruled, play({"--keys", data.File("plain.keys"), "--seed", "8"}));
  EXPECT_NE(byHeader, overruled) << "seeds 7 and 8 start the same game: the test shows nothing";
}

}  // namespace
