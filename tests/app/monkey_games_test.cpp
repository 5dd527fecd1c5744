// Monkey games: a few hundred whole games of seeded random keys and odd typed
// text, played through the real program. Whatever is pressed, the program
// keeps taking keys, the dumped record stays consistent, and the score file
// loads again holding exactly the table the game ended with.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>

#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"
#include "tests/app/child_process.h"
#include "tests/app/dumped_state.h"
#include "tests/app/monkey_script.h"
#include "tests/app/run_trafikon.h"
#include "tests/app/worker_pool.h"

using namespace scores;

namespace {

// Generous: a whole game takes well under a second even with the sanitizers.
constexpr auto kWatchdog = std::chrono::seconds(60);

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? std::atoi(value) : fallback;
}

int CountLines(const std::string& script, const std::string& line) {
  int count = 0;
  std::istringstream lines(script);
  for (std::string l; std::getline(lines, l);) count += l == line ? 1 : 0;
  return count;
}

// The score file in folder, loaded as the program loads it at start-up,
// against the table a dump ended with; empty when they agree.
std::string ScoreFileDifference(const std::string& folder, const nlohmann::json& dumped) {
  static std::mutex theTable;  // the program's one table, shared by the games' checks
  const std::lock_guard<std::mutex> hold(theTable);
  SetScoreFolder(folder);
  const ScoreFileResult result = LoadHighScores();  // the reason of a failure goes to standard error
  SetScoreFolder("");
  if (result != ScoreFileResult::Done) return "the score file does not load";
  nlohmann::json loaded = nlohmann::json::array();
  for (const HighScoreEntry& entry : HighScoreTable) {
    loaded.push_back({{"name", crt::ToUtf8(entry.name)}, {"score", entry.score}, {"alive", crt::ToUtf8(entry.alive)}});
  }
  if (loaded == dumped) return "";
  return "the score file holds\n" + loaded.dump(1) + "\nbut the game ended with\n" + dumped.dump(1);
}

struct GameOutcome {
  std::string failure;  // empty when the game held up
  bool exited = false;  // ended by File > Exit
  int day = 0;
  int results = 0;  // results of these games in the final table
};

class MonkeyGame {
 public:
  MonkeyGame(std::uint32_t seed, const std::string& lockFolder) : seed_(seed), lockFolder_(lockFolder) {}

  GameOutcome Play() {
    const std::string data = folder_.File("data");
    std::filesystem::create_directory(data);
    const std::string script = MonkeyScript(seed_);
    const std::string scores = MonkeyScoreFile(seed_);
    WriteFile(folder_.File("game.keys"), script);
    if (!scores.empty()) WriteFile(data + "/Trafikon.dat", scores);

    GameOutcome outcome;
    const CommandRun game = Run({"--headless", "--seed", std::to_string(seed_), "--keys", folder_.File("game.keys"),
                                 "--data-dir", data, "--dump-state", folder_.File("state.json")});
    if (game.timedOut) return Failed("stopped taking keys: killed after " + std::to_string(kWatchdog.count()) + " s");
    if (game.exitCode != 0 || !game.err.empty()) {
      return Failed("exit " + std::to_string(game.exitCode) + ", standard error:\n" + game.err);
    }
    nlohmann::json state;
    try {
      state = ParseDump(ReadFile(folder_.File("state.json")));
    } catch (const std::exception& e) {
      return Failed(std::string("the dump is not JSON: ") + e.what());
    }
    if (auto consistent = DumpIsConsistent(state, CountLines(script, "1")); !consistent) {
      return Failed(consistent.message());
    }

    if (const std::string wrong = ScoreFileDifference(data, state.at("highScores")); !wrong.empty()) {
      return Failed(wrong);
    }

    outcome.exited = state.at("screen") == "";
    outcome.day = state.at("day").get<int>();
    for (const auto& place : state.at("highScores")) {
      const std::string name = place.at("name").get<std::string>();
      if (!name.empty() && name[0] != 'P' && name[0] != 'L' && name[0] != 'Z') ++outcome.results;
    }
    return outcome;
  }

 private:
  CommandRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), TRAFIKON_BINARY);
    ChildOptions options;
    options.set = {"XDG_RUNTIME_DIR=" + lockFolder_};
    return RunCommand(args, options, "", kWatchdog);
  }

  // Keeps the script and the starting score file for a replay.
  GameOutcome Failed(const std::string& why) {
    const auto kept = std::filesystem::absolute("monkey-failures");
    std::filesystem::create_directories(kept);
    const std::string name = "seed-" + std::to_string(seed_);
    std::filesystem::copy_file(folder_.File("game.keys"), kept / (name + ".keys"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string scores = MonkeyScoreFile(seed_);
    if (!scores.empty()) WriteFile((kept / (name + ".dat")).string(), scores);
    GameOutcome outcome;
    outcome.failure = "game with seed " + std::to_string(seed_) + ": " + why + "\nreplay: mkdir D" +
                      (scores.empty() ? "" : " && cp " + (kept / (name + ".dat")).string() + " D/Trafikon.dat") +
                      " && " + TRAFIKON_BINARY + " --headless --seed " + std::to_string(seed_) + " --keys " +
                      (kept / (name + ".keys")).string() + " --data-dir D --dump-state state.json";
    return outcome;
  }

  std::uint32_t seed_;
  std::string lockFolder_;
  TempFolder folder_;
};

TEST(MonkeyGames, RandomKeysKeepTheRecordAndTheScoresWhole) {
  // TRAFIKON_MONKEY_GAMES and TRAFIKON_MONKEY_FIRST_SEED explore further.
  const int games = FromEnvironment("TRAFIKON_MONKEY_GAMES", 300);
  const auto firstSeed = static_cast<std::uint32_t>(FromEnvironment("TRAFIKON_MONKEY_FIRST_SEED", 1));
  TempFolder locks;  // a private folder, as a session's runtime folder is
  chmod(locks.Path().c_str(), 0700);

  std::vector<GameOutcome> outcomes(static_cast<std::size_t>(games));
  ForEachInParallel(games, [&](int i) {
    try {
      outcomes[static_cast<std::size_t>(i)] =
          MonkeyGame(firstSeed + static_cast<std::uint32_t>(i), locks.Path()).Play();
    } catch (const std::exception& e) {
      outcomes[static_cast<std::size_t>(i)].failure = "seed " + std::to_string(firstSeed + i) + ": " + e.what();
    }
  });

  int failed = 0, exited = 0, lateDays = 0, results = 0;
  for (const GameOutcome& o : outcomes) {
    if (!o.failure.empty() && ++failed <= 10) ADD_FAILURE() << o.failure;
    exited += o.exited ? 1 : 0;
    lateDays += o.day >= 20 ? 1 : 0;
    results += o.results;
  }
  EXPECT_EQ(failed, 0) << "games failed (the first ten are shown)";
  std::cout << games << " games from seed " << firstSeed << ": " << exited << " ended by File > Exit, " << lateDays
            << " ended on day 20 or later, " << results << " results of theirs in the final tables\n";
}

}  // namespace
