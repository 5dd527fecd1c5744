// A game killed with SIGKILL and resumed at the next start ends exactly as
// the same game played straight through: in the market, in a dialog, in a
// police chase, on the name entry and at random moments. Answered No (or
// not asked), the old journal is kept as the last game's and a new game
// starts as usual; a second copy on the same data folder is never asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/journaled_game.h"
#include "tests/app/worker_pool.h"

namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? std::atoi(value) : fallback;
}

// Private folders for the copies' locks and for a settings file that none of
// these tests has, whatever the user running them keeps.
class QuietUser {
 public:
  QuietUser() { chmod(runtime_.Path().c_str(), 0700); }
  const std::string& Runtime() const { return runtime_.Path(); }
  void WriteSettings(const std::string& text) const {
    fs::create_directory(config_.File("trafikon"));
    WriteFile(config_.File("trafikon/trafikon.ini"), text);
  }

 private:
  TempFolder runtime_, config_;
  ScopedEnv runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.Path().c_str()};
  ScopedEnv configVariable_{"XDG_CONFIG_HOME", config_.Path().c_str()};
};

// A game with what its straight run showed and where a game is in progress.
struct Played {
  KeyGame game;
  StraightRun straight;
  std::vector<bool> openAfter;  // by line number
};

Played Play(KeyGame game) {
  Played played{std::move(game), {}, {}};
  played.straight = PlayStraight(played.game);
  played.openAfter = GameOpenAfterLines(played.game);
  return played;
}

// The line after which the screen shows `screen` for the occurrence-th time
// in the run's game-th game, where the line itself holds `line`; 0 when it
// never does.
std::size_t LineOfMoment(const Played& played, std::string_view screen, std::string_view line, int occurrence,
                         int game) {
  int gameNumber = 0;
  for (std::size_t at = 1; at < played.openAfter.size(); ++at) {
    if (!played.openAfter[at]) continue;
    if (!played.openAfter[at - 1]) ++gameNumber;
    const auto shown = played.straight.screens.find(static_cast<int>(at));
    if (gameNumber != game || shown == played.straight.screens.end()) continue;
    if (shown->second.find(screen) == std::string::npos || played.game.lines[at - 1].find(line) == std::string::npos) {
      continue;
    }
    if (--occurrence == 0) return at;
  }
  return 0;
}

// The game killed after `line` and resumed with the rest of its keys.
std::string KilledAndResumed(const Played& played, std::size_t line) {
  const KeyGame& game = played.game;
  const GameFolder folder(game);
  std::string why;
  if (!PlayJournaledAndKill(game, line, folder, why)) return why;
  const GameEnd resumed = PlayOn(folder, "soft1\n" + KeyLines(game, line, game.lines.size()), {"--trace"});
  const std::string killedAt =
      game.name + " killed after line " + std::to_string(line) + " (" + game.lines[line - 1] + ") and resumed: ";
  if (const auto same = SameEnd(resumed, played.straight.end); !same) return killedAt + same.message();
  // From the answer on, the screens of the straight run: first the one it was killed on.
  const std::map<int, std::string> screens = ScreensOf(resumed.out);
  for (const auto& [number, screen] : played.straight.screens) {
    if (static_cast<std::size_t>(number) < line) continue;
    const auto shown = screens.find(number - static_cast<int>(line) + 1);
    if (shown == screens.end() || shown->second != screen) {
      return killedAt + "after line " + std::to_string(number) + " it shows\n" +
             (shown == screens.end() ? "nothing" : shown->second) + "\nnot\n" + screen;
    }
  }
  return "";
}

struct Moment {
  const char* what;
  const char* game;
  std::string_view screen;  // a piece of the screen's trace
  std::string_view line;    // a piece of the line
  int occurrence;
  int gameOfTheRun = 1;
};

const Moment kMoments[] = {
    {"the first moment of a game", "thirty_days", "", "", 1},
    {"in the market, mid-game", "trading_game", "title \"Buy/Sell Drugs\"", "", 10},
    {"in the buy dialog, an amount typed", "trading_game", "title \"Buy Drugs\"", "text ", 1},
    {"on the finance screen", "trading_game", "title \"Finance\"", "", 3},
    {"in a message box that asks Yes or No", "trading_game", "\" yes/no", "", 1},
    {"in the box a shot in a chase brings", "trading_game", "You can't lose them!", "", 1},
    {"in a police chase, after a round", "trading_game", "title \"Fight\"", "", 3},
    {"in the box of the last day", "trading_game", "You have only one day left!", "", 1},
    {"on the name entry, nothing typed", "thirty_days", "title \"High Score\"\n", "", 1},
    {"on the name entry, the name typed", "trading_game", "\"Trader\" [focus]", "text ", 1},
    {"after a NUL was typed", "monkey game 8", "", std::string_view("\0", 1), 1},
    {"in a police chase of a monkey game", "monkey game 8", "title \"Fight\"", "", 20},
    {"in the market of the second game of a run", "three games in a run", "title \"Buy/Sell Drugs\"", "", 1, 2},
    {"in a police chase of the third game of a run", "three games in a run", "title \"Fight\"", "", 1, 3},
    {"in the market, the journal past its first stretch", "trading_game typed at length", "title \"Buy/Sell Drugs\"",
     "", 10},
};

// The trading game with long texts typed where the screen ignores them (the
// main screen, the list of districts): its journal outgrows the stretch the
// program maps at a time.
KeyGame TypedAtLength() {
  KeyGame game = RecordedGame("trading_game");
  game.name = "trading_game typed at length";
  for (std::size_t at : {60u, 40u, 20u}) game.lines.insert(game.lines.begin() + at, "text " + std::string(6000, 'W'));
  return game;
}

// The thirty days and then, from the destination screen they end on, the
// trading game's keys: a second game (which ends too, the score file saved
// twice) and a third, all in one run.
KeyGame ThreeGamesInARun() {
  KeyGame game = RecordedGame("thirty_days");
  game.name = "three games in a run";
  const KeyGame trading = RecordedGame("trading_game");
  game.lines.insert(game.lines.end(), trading.lines.begin() + 2, trading.lines.end());
  return game;
}

// Monkey games of these seeds play long games with chases and odd typed
// text (a NUL among it); the recorded ones reach the name entry.
const std::uint32_t kMonkeySeeds[] = {8, 12};
const char* const kRecorded[] = {"trading_game", "thirty_days"};

TEST(Resume, AGameKilledAnywhereEndsAsTheSameGamePlayedStraightThrough) {
  const QuietUser user;
  std::vector<KeyGame> keyGames;
  for (const char* name : kRecorded) keyGames.push_back(RecordedGame(name));
  keyGames.push_back(TypedAtLength());
  keyGames.push_back(ThreeGamesInARun());
  for (std::uint32_t seed : kMonkeySeeds) keyGames.push_back(MonkeyGame(seed));
  // TRAFIKON_RESUME_MONKEY_GAMES=N adds the monkey games of seeds 1 .. N.
  for (int seed = 1; seed <= FromEnvironment("TRAFIKON_RESUME_MONKEY_GAMES", 0); ++seed) {
    keyGames.push_back(MonkeyGame(static_cast<std::uint32_t>(seed)));
  }
  std::vector<Played> games(keyGames.size());
  ForEachInParallel(static_cast<int>(games.size()),
                    [&](int i) { games[static_cast<std::size_t>(i)] = Play(keyGames[static_cast<std::size_t>(i)]); });
  for (const Played& played : games) {
    ASSERT_EQ(played.straight.end.exitCode, 0) << played.game.name << ": " << played.straight.end.err;
  }
  const auto gameNamed = [&](const std::string& name) -> const Played& {
    for (const Played& played : games) {
      if (played.game.name == name) return played;
    }
    throw std::runtime_error("no game " + name);
  };

  struct Case {
    std::string what;
    const Played* played;
    std::size_t line;
  };
  std::vector<Case> cases;
  for (const Moment& moment : kMoments) {
    const Played& played = gameNamed(moment.game);
    const std::size_t line = LineOfMoment(played, moment.screen, moment.line, moment.occurrence, moment.gameOfTheRun);
    ASSERT_NE(line, 0u) << moment.what << ": " << moment.game << " never gets there";
    cases.push_back({moment.what, &played, line});
  }
  // TRAFIKON_RESUME_SEED picks other random moments; TRAFIKON_RESUME_RANDOM more of them.
  const auto seed = static_cast<std::uint32_t>(FromEnvironment("TRAFIKON_RESUME_SEED", 15));
  const int perGame = FromEnvironment("TRAFIKON_RESUME_RANDOM", 2);
  std::mt19937 dice(seed);
  for (const Played& played : games) {
    std::vector<std::size_t> open;
    for (std::size_t line = 1; line < played.openAfter.size(); ++line) {
      if (played.openAfter[line] && played.straight.screens.count(static_cast<int>(line)) != 0) open.push_back(line);
    }
    if (open.empty()) continue;  // a monkey game may never start one
    for (int i = 0; i < perGame; ++i) {
      cases.push_back({"a random moment (seed " + std::to_string(seed) + ")", &played, open[dice() % open.size()]});
    }
  }

  std::vector<std::string> failures(cases.size());
  ForEachInParallel(static_cast<int>(cases.size()), [&](int i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    failures[static_cast<std::size_t>(i)] = KilledAndResumed(*c.played, c.line);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(failures[i], "") << cases[i].what;
  }
  std::cout << cases.size() << " games killed and resumed\n";
}

// A trading game killed mid-game, as the cases below find it.
struct KilledGame {
  KeyGame game = RecordedGame("trading_game");
  GameFolder folder{game};
  std::size_t line = 150;
  std::string journal;                // its bytes, as the kill left them
  std::optional<std::string> scores;  // the score file as the kill left it
  StraightRun straight = PlayStraight(game);
};

void Kill(KilledGame& killed) {
  std::string why;
  ASSERT_TRUE(PlayJournaledAndKill(killed.game, killed.line, killed.folder, why)) << why;
  killed.journal = ReadFile(killed.folder.File("game.journal"));
  if (fs::exists(killed.folder.File("Trafikon.dat"))) killed.scores = ReadFile(killed.folder.File("Trafikon.dat"));
  ASSERT_NE(killed.journal.find("\nbegin\n"), std::string::npos) << "the kill came before the game began";
}

std::size_t EventLines(const std::string& journal) {
  std::size_t count = 0;
  std::istringstream lines(journal);
  for (std::string line; std::getline(lines, line);) count += IsEventLine(line) ? 1 : 0;
  return count;
}

// Not resumed: answered No (the right soft key, or Back), or never asked.
// The killed game's journal is kept, whole, as the last game's; a new game
// starts as usual (the answer's key is no part of it) with a journal of its own.
TEST(Resume, NotResumedTheJournalIsKeptAsTheLastGamesAndANewGameStartsAsUsual) {
  struct Case {
    const char* what;
    std::string answer;
    std::vector<std::string> args;
    std::string settings;
  };
  const Case cases[] = {
      {"answered No", "soft2\n", {}, ""},
      {"answered with Back", "back\n", {}, ""},
      {"--no-resume", "", {"--no-resume"}, ""},
      {"resume = no in the settings file", "", {}, "[game]\nresume = no\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QuietUser user;
    if (!c.settings.empty()) user.WriteSettings(c.settings);
    KilledGame killed;
    ASSERT_NO_FATAL_FAILURE(Kill(killed));

    // The new game: the trading game's first days again, on another seed.
    const std::size_t newLines = 40;
    const std::string newGame = KeyLines(killed.game, 0, newLines);
    std::vector<std::string> args = {"--seed", "99"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameEnd played = PlayOn(killed.folder, c.answer + newGame, args);
    KeyGame fromTheKill = killed.game;
    fromTheKill.startScores = killed.scores;
    EXPECT_TRUE(SameEnd(played, PlayStraight(fromTheKill, newGame, 99).end));

    EXPECT_EQ(ReadFile(killed.folder.File("last-game.journal")), killed.journal);
    const std::string journal = ReadFile(killed.folder.File("game.journal"));
    EXPECT_TRUE(journal.starts_with("trafikon journal 1\nseed 99\n")) << journal.substr(0, 40);
    std::size_t events = 0;
    for (std::size_t i = 0; i < newLines; ++i) events += EventsOf(killed.game.lines[i]);
    EXPECT_EQ(EventLines(journal), events) << "the new game's journal holds its keys, and only those";
    EXPECT_FALSE(fs::exists(killed.folder.File("unreadable.journal")));
  }
}

// The first copy is asked (or plays); copies started meanwhile on its data
// folder bring it forward and end, and touch no journal.
TEST(Resume, ASecondCopyIsNeverAskedAndLeavesTheJournalAlone) {
  KilledGame killed;
  {
    const QuietUser killedOne;
    ASSERT_NO_FATAL_FAILURE(Kill(killed));
  }
  // A runtime folder without the lock and socket the killed copy left, so
  // that the first copy's socket shows it holds the lock.
  const QuietUser user;
  const std::string& data = killed.folder.Data();
  WriteFile(killed.folder.Scratch("answer.keys"), "soft1\n");

  struct Second {
    const char* what;
    std::vector<std::string> args;
    std::string keys;
    int exitCode;
  };
  const Second seconds[] = {
      {"a key script from standard input", {"--headless", "--journal", "--keys", "-"}, "soft1\nsoft1\n", 1},
      {"a key file", {"--headless", "--journal", "--keys", killed.folder.Scratch("answer.keys")}, "", 1},
      {"an invisible window", {}, "\n", 0},
  };
  const ScopedEnv invisible("SDL_VIDEODRIVER", "offscreen");
  const auto startSeconds = [&](const char* when) {
    const std::string journal = ReadFile(killed.folder.File("game.journal"));
    for (const Second& second : seconds) {
      std::vector<std::string> args = second.args;
      args.insert(args.end(), {"--data-dir", data});
      const ProgramRun run = RunTrafikon(args, second.keys);
      if (run.err.starts_with("trafikon: this build has no window")) continue;
      EXPECT_EQ(run.exitCode, second.exitCode) << second.what << " " << when << ": " << run.err;
      EXPECT_EQ(run.err, "trafikon: Trafikon is already running on the data folder " + data +
                             "; its window was brought to the front\n")
          << second.what << " " << when;
      EXPECT_EQ(ReadFile(killed.folder.File("game.journal")), journal) << second.what << " " << when;
      for (const char* other : {"last-game.journal", "unreadable.journal"}) {
        EXPECT_FALSE(fs::exists(killed.folder.File(other))) << second.what << " " << when << " made " << other;
      }
    }
  };

  LiveTrafikon first({"--headless", "--journal", "--keys", "-", "--trace", "--data-dir", data, "--dump-state",
                      killed.folder.Scratch("first.json")});
  // Its socket is made once it holds the lock; then it asks, before it takes a key.
  for (int i = 0; i < 600 && fs::is_empty(user.Runtime()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(fs::is_empty(user.Runtime())) << first.Errors();
  startSeconds("while the first is asked");
  EXPECT_EQ(ReadFile(killed.folder.File("game.journal")), killed.journal);

  const std::size_t more = 20;
  first.Send("soft1\n" + KeyLines(killed.game, killed.line, killed.line + more));
  ASSERT_TRUE(first.WaitForOutput("# after line " + std::to_string(1 + more) + ": ")) << first.Errors();
  startSeconds("while the first plays");
  // The game being played, exported meanwhile (as for a bug report): the
  // journal the first copy is writing replays to where it stands.
  const ProgramRun exported =
      RunTrafikon({"--data-dir", data, "--export-replay", killed.folder.Scratch("playing.keys")});
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  const GameFolder elsewhere(std::nullopt);
  RunTrafikon({"--headless", "--keys", killed.folder.Scratch("playing.keys"), "--data-dir", elsewhere.Data(),
               "--dump-state", elsewhere.Scratch("playing.json")});
  EXPECT_EQ(ReadFile(elsewhere.Scratch("playing.json")),
            PlayStraight(killed.game, KeyLines(killed.game, 0, killed.line + more), killed.game.seed).end.dump);

  first.Send(KeyLines(killed.game, killed.line + more, killed.game.lines.size()));
  EXPECT_EQ(first.CloseAndWait(), 0) << first.Errors();
  EXPECT_EQ(first.Errors(), "");
  GameEnd end = killed.straight.end;
  end.dump = ReadFile(killed.folder.Scratch("first.json"));
  if (fs::exists(killed.folder.File("Trafikon.dat"))) end.scores = ReadFile(killed.folder.File("Trafikon.dat"));
  EXPECT_TRUE(SameEnd(end, killed.straight.end)) << "the first copy resumed the game and played it to its end";
}

// Killed, resumed (answered with the action key) and killed again, then
// killed while it asks: the journal goes on across the runs, and the game
// resumed at the end is still the one played straight through.
TEST(Resume, AGameKilledAgainAfterItWasResumedAndWhileItAsksStillEndsAsPlayedStraightThrough) {
  KilledGame killed;
  killed.line = 100;
  {
    const QuietUser user;
    ASSERT_NO_FATAL_FAILURE(Kill(killed));
  }
  const std::string& data = killed.folder.Data();
  const std::size_t second = 200;
  {
    const QuietUser user;
    LiveTrafikon resumed({"--headless", "--journal", "--keys", "-", "--trace", "--data-dir", data});
    resumed.Send("action\n" + KeyLines(killed.game, killed.line, second));
    ASSERT_TRUE(resumed.WaitForOutput("# after line " + std::to_string(1 + second - killed.line) + ": "))
        << resumed.Errors();
    EXPECT_EQ(resumed.KillAndWait(), 128 + SIGKILL);
  }
  const std::string journal = ReadFile(killed.folder.File("game.journal"));
  EXPECT_TRUE(journal.starts_with(WithoutZerosAtTheEnd(killed.journal)))
      << "the resumed run wrote on after the first run's journal";
  {
    // Its socket is made once it holds the lock; then it asks.
    const QuietUser user;
    LiveTrafikon asked({"--headless", "--journal", "--keys", "-", "--data-dir", data});
    for (int i = 0; i < 600 && fs::is_empty(user.Runtime()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(asked.KillAndWait(), 128 + SIGKILL);
  }
  EXPECT_EQ(ReadFile(killed.folder.File("game.journal")), journal) << "killed while it asked";
  const QuietUser user;
  const GameEnd end = PlayOn(killed.folder, "soft1\n" + KeyLines(killed.game, second, killed.game.lines.size()));
  EXPECT_TRUE(SameEnd(end, killed.straight.end));
}

// Killed again and again while it starts, asks and catches up with a long
// journal: whatever the moment, the journal holds the same lines (the answer
// is no part of the game, and catching up writes nothing), and the game
// resumed at last is still the one played straight through.
TEST(Resume, KilledAgainAndAgainWhileItCatchesUpTheJournalStaysAsItWas) {
  const QuietUser user;
  const KeyGame game = TypedAtLength();
  const GameFolder folder(game);
  const std::size_t line = 150;
  std::string why;
  ASSERT_TRUE(PlayJournaledAndKill(game, line, folder, why)) << why;
  const std::string lines = WithoutZerosAtTheEnd(ReadFile(folder.File("game.journal")));
  std::optional<std::string> scores;
  if (fs::exists(folder.File("Trafikon.dat"))) scores = ReadFile(folder.File("Trafikon.dat"));

  // How long a resumed run takes to its end here, answer and catching up included.
  const GameFolder timed(scores);
  WriteFile(timed.File("game.journal"), lines);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(PlayOn(timed, "soft1\n").exitCode, 0);
  const auto runTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();

  std::mt19937 dice(15);
  for (int kill = 0; kill < 12; ++kill) {
    {
      LiveTrafikon resumed({"--headless", "--journal", "--keys", "-", "--data-dir", folder.Data()});
      resumed.Send("soft1\n");
      std::this_thread::sleep_for(std::chrono::microseconds(dice() % static_cast<std::uint32_t>(runTime + 1)));
      resumed.KillAndWait();
    }
    ASSERT_EQ(WithoutZerosAtTheEnd(ReadFile(folder.File("game.journal"))), lines) << "after kill " << kill + 1;
    ASSERT_FALSE(fs::exists(folder.File("last-game.journal"))) << "after kill " << kill + 1;
  }
  const GameEnd end = PlayOn(folder, "soft1\n" + KeyLines(game, line, game.lines.size()));
  EXPECT_TRUE(SameEnd(end, PlayStraight(game).end));
}

}  // namespace
