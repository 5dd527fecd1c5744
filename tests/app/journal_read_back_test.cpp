// A killed game's journal read back. Cut at any byte or with garbage after
// it, the game resumes to its last whole event and the journal goes on from
// there; with nothing usable in it, it is set aside with a word on standard
// error and the game starts as usual. Exported as a key script (killed or
// finished, halves of key presses and Ctrl+M among it) it replays to the
// same end, and the replay keeps its scores out of the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/folder_snapshot.h"
#include "tests/app/journaled_game.h"
#include "tests/app/worker_pool.h"

namespace {

namespace fs = std::filesystem;

// Private folders for the copies' locks and for a settings file none of
// these tests has.
class QuietUser {
 public:
  QuietUser() { chmod(runtime_.Path().c_str(), 0700); }

 private:
  TempFolder runtime_, config_;
  ScopedEnv runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.Path().c_str()};
  ScopedEnv configVariable_{"XDG_CONFIG_HOME", config_.Path().c_str()};
};

// The trading game, from a score file of its own, killed mid-game.
KeyGame TradingGameWithScores() {
  KeyGame game = RecordedGame("trading_game");
  game.startScores = "Ann,5000,Yes\nBob,300,No\n";
  return game;
}

struct KilledGame {
  KeyGame game = TradingGameWithScores();
  std::size_t line = 150;
  GameFolder folder{game};
  std::string journal;                // as the kill left it
  std::string lines;                  // its lines, without the zeros after them
  std::optional<std::string> scores;  // as the kill left them
};

void Kill(KilledGame& killed) {
  std::string why;
  ASSERT_TRUE(PlayJournaledAndKill(killed.game, killed.line, killed.folder, why)) << why;
  killed.journal = ReadFile(killed.folder.File("game.journal"));
  killed.lines = WithoutZerosAtTheEnd(killed.journal);
  ASSERT_EQ(killed.lines.back(), '\n');
  if (fs::exists(killed.folder.File("Trafikon.dat"))) killed.scores = ReadFile(killed.folder.File("Trafikon.dat"));
}

// Where the n-th line (from 1) of a journal begins.
std::size_t LineStart(const std::string& journal, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = journal.find('\n', at) + 1;
  return at;
}

// Where the first line from the n-th on that begins with `prefix` begins; where a line ends.
std::size_t LineFrom(const std::string& journal, int n, const std::string& prefix) {
  return journal.find("\n" + prefix, LineStart(journal, n) - 1) + 1;
}
std::size_t EndOf(const std::string& journal, std::size_t line) { return journal.find('\n', line) + 1; }

// The whole lines of bytes that are events.
std::size_t EventsIn(const std::string& bytes) {
  std::size_t count = 0;
  std::istringstream lines(bytes.substr(0, bytes.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) count += IsEventLine(line) ? 1 : 0;
  return count;
}

std::string RandomBytes(std::uint32_t seed, std::size_t count) {
  std::mt19937 dice(seed);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(dice() % 256);
  return bytes;
}

enum class Outcome {
  Resumes,        // to the last whole event, quietly
  ResumesNoting,  // to the last whole event, with a line saying where the journal stopped
  NoGame,         // nothing to resume and nothing wrong: a new game, quietly
  SetAside,       // unreadable.journal, with a line
};

struct Damage {
  const char* what;
  std::function<std::string(const std::string&)> of;  // the damaged journal from the lines of a killed one
  Outcome outcome;
};

const std::string kZeros(4096, '\0');

std::string Cut(const std::string& journal, std::size_t at) { return journal.substr(0, at); }

const Damage kDamages[] = {
    {"an empty file", [](const std::string&) { return std::string(); }, Outcome::NoGame},
    {"cut inside the format line", [](const std::string& j) { return Cut(j, 7); }, Outcome::SetAside},
    {"cut right after the format line", [](const std::string& j) { return Cut(j, LineStart(j, 2)); },
     Outcome::SetAside},
    {"cut inside the seed", [](const std::string& j) { return Cut(j, LineStart(j, 2) + 6); }, Outcome::SetAside},
    {"cut inside the score bytes", [](const std::string& j) { return Cut(j, LineStart(j, 3) + 12); },
     Outcome::SetAside},
    {"cut just before the header's last line end", [](const std::string& j) { return Cut(j, LineStart(j, 4) - 1); },
     Outcome::SetAside},
    {"cut right after the header", [](const std::string& j) { return Cut(j, LineStart(j, 4)); }, Outcome::NoGame},
    {"cut inside the line that begins the game", [](const std::string& j) { return Cut(j, j.find("\nbegin\n") + 3); },
     Outcome::SetAside},
    {"cut right after the game began", [](const std::string& j) { return Cut(j, j.find("\nbegin\n") + 7); },
     Outcome::Resumes},
    {"cut inside a key's press", [](const std::string& j) { return Cut(j, LineFrom(j, 80, "+") + 2); },
     Outcome::ResumesNoting},
    {"cut right after a key's press", [](const std::string& j) { return Cut(j, EndOf(j, LineFrom(j, 200, "+"))); },
     Outcome::Resumes},
    {"cut inside a key's release", [](const std::string& j) { return Cut(j, LineFrom(j, 250, "-") + 3); },
     Outcome::ResumesNoting},
    {"cut inside a typed character", [](const std::string& j) { return Cut(j, LineFrom(j, 4, "c ") + 3); },
     Outcome::ResumesNoting},
    {"cut right after a typed character", [](const std::string& j) { return Cut(j, EndOf(j, LineFrom(j, 4, "c "))); },
     Outcome::Resumes},
    {"with the zeros after it that a kill leaves", [](const std::string& j) { return j + kZeros; }, Outcome::Resumes},
    {"cut inside a line before the zeros", [](const std::string& j) { return Cut(j, j.size() - 3) + kZeros; },
     Outcome::ResumesNoting},
    {"with a line after the zeros", [](const std::string& j) { return j + kZeros + "+up\n"; }, Outcome::ResumesNoting},
    {"without its last line end", [](const std::string& j) { return Cut(j, j.size() - 1); }, Outcome::ResumesNoting},
    {"with random bytes after it", [](const std::string& j) { return j + RandomBytes(15, 200); },
     Outcome::ResumesNoting},
    {"with a line not understood after it", [](const std::string& j) { return j + "a line not understood\n+up\n"; },
     Outcome::ResumesNoting},
    {"with a NUL and a letter after it", [](const std::string& j) { return j + std::string(1, '\0') + "x"; },
     Outcome::ResumesNoting},
    {"with a NUL line after it", [](const std::string& j) { return j + std::string(1, '\0') + "\n+up\n"; },
     Outcome::ResumesNoting},
    {"with a key not known after it", [](const std::string& j) { return j + "+enter\n"; }, Outcome::ResumesNoting},
    {"with half a UTF-16 pair typed after it", [](const std::string& j) { return j + "c 55296\n"; },
     Outcome::ResumesNoting},
    {"with a second header after it", [](const std::string& j) { return j + "trafikon journal 1\nseed 3\n"; },
     Outcome::ResumesNoting},
};

// What the cases below compare with.
struct Expected {
  const KilledGame& killed;
  KeyGame fromTheKill;  // the game, from the score file the kill left
  StraightRun whole;    // played straight through
  std::string newGame;  // the keys of a game started as usual, on seed 99
  StraightRun asUsual;  // and its end
};

// Nothing to resume: a new game as usual, the journal set aside or replaced.
std::string StartsAsUsual(const Damage& damage, const std::string& damaged, const Expected& expected) {
  std::ostringstream failure;
  const GameFolder folder(expected.killed.scores);
  WriteFile(folder.File("game.journal"), damaged);
  GameEnd played = PlayOn(folder, expected.newGame, {"--seed", "99"});
  const std::string said = "trafikon: the last game's journal " + folder.File("game.journal") + " cannot be used (";
  const std::string setAside = "); it is set aside as " + folder.File("unreadable.journal") + "\n";
  if (damage.outcome == Outcome::SetAside) {
    if (!played.err.starts_with(said) || !played.err.ends_with(setAside) ||
        played.err.find('\n') != played.err.size() - 1) {
      failure << "standard error '" << played.err << "', not one line '" << said << "...' '" << setAside << "'\n";
    }
    if (ReadFile(folder.File("unreadable.journal")) != damaged) failure << "unreadable.journal is not the journal\n";
    played.err.clear();
  } else if (fs::exists(folder.File("unreadable.journal"))) {
    failure << "set aside as unreadable\n";
  }
  if (fs::exists(folder.File("last-game.journal"))) failure << "kept as the last game's\n";
  if (const auto same = SameEnd(played, expected.asUsual.end); !same) failure << "not the new game: " << same.message();
  if (!ReadFile(folder.File("game.journal")).starts_with("trafikon journal 1\nseed 99\n")) {
    failure << "no new journal\n";
  }
  return failure.str();
}

// Resumed: the game of the journal's last whole event, and from there on the
// rest of the game, its journal whole and exported to the same end.
std::string ResumesToItsLastWholeEvent(const Damage& damage, const std::string& damaged, const Expected& expected) {
  std::ostringstream failure;
  const KilledGame& killed = expected.killed;
  // What is understood: the whole lines of a cut journal, all its lines under garbage.
  const std::string understood = damaged.substr(0, std::min(damaged.rfind('\n') + 1, killed.lines.size()));
  const std::size_t events = EventsIn(understood);
  const GameFolder folder(killed.scores);
  WriteFile(folder.File("game.journal"), damaged);
  GameEnd left = PlayOn(folder, "soft1\n");
  const std::string said = "trafikon: the end of " + folder.File("game.journal") + " was not whole (";
  if (damage.outcome == Outcome::ResumesNoting) {
    if (!left.err.starts_with(said) || !left.err.ends_with("); the game resumes before it\n") ||
        left.err.find('\n') != left.err.size() - 1) {
      failure << "standard error '" << left.err << "', not one line '" << said << "...'\n";
    }
    left.err.clear();
  }
  const StraightRun first = PlayStraight(expected.fromTheKill, FirstEvents(killed.game, events), killed.game.seed);
  if (const auto same = SameEnd(left, first.end); !same) {
    failure << "resumed to another game than its first " << events << " events: " << same.message() << "\n";
  }
  if (ReadFile(folder.File("game.journal")) != understood) failure << "the journal is not the lines understood\n";

  const GameFolder again(killed.scores);
  WriteFile(again.File("game.journal"), damaged);
  GameEnd played = PlayOn(again, "soft1\n" + EventsAfter(killed.game, events));
  if (damage.outcome == Outcome::ResumesNoting) played.err.clear();
  if (const auto same = SameEnd(played, expected.whole.end); !same) {
    failure << "played on: " << same.message() << "\n";
  }
  const std::string journal = ReadFile(again.File("game.journal"));
  std::size_t allEvents = 0;
  for (const std::string& line : killed.game.lines) allEvents += EventsOf(line);
  if (!journal.starts_with(understood) || EventsIn(journal) != allEvents || journal.back() != '\n') {
    failure << "played on, the journal does not hold the whole game\n";
  }
  const ProgramRun exported = RunTrafikon({"--data-dir", again.Data(), "--export-replay", again.Scratch("e.keys")});
  const ProgramRun replayed = RunTrafikon({"--headless", "--keys", again.Scratch("e.keys"), "--data-dir",
                                           again.Scratch(""), "--dump-state", again.Scratch("e.json")});
  if (exported.exitCode != 0 || ReadFile(again.Scratch("e.json")) != expected.whole.end.dump) {
    failure << "played on, its exported replay ends elsewhere: " << exported.err << replayed.err << "\n";
  }
  if (fs::exists(again.Scratch("Trafikon.dat"))) failure << "the exported replay saved its scores\n";
  return failure.str();
}

TEST(JournalReadBack, ATornOrGarbageTailResumesToTheLastWholeEvent) {
  const QuietUser user;
  KilledGame killed;
  ASSERT_NO_FATAL_FAILURE(Kill(killed));
  Expected expected{killed, killed.game, PlayStraight(killed.game), KeyLines(killed.game, 0, 40), {}};
  ASSERT_EQ(expected.whole.end.exitCode, 0) << expected.whole.end.err;
  expected.fromTheKill.startScores = killed.scores;
  expected.asUsual = PlayStraight(expected.fromTheKill, expected.newGame, 99);

  std::vector<std::string> failures(std::size(kDamages));
  ForEachInParallel(static_cast<int>(std::size(kDamages)), [&](int i) {
    const Damage& damage = kDamages[static_cast<std::size_t>(i)];
    const std::string damaged = damage.of(killed.lines);
    const bool resumes = damage.outcome == Outcome::Resumes || damage.outcome == Outcome::ResumesNoting;
    failures[static_cast<std::size_t>(i)] =
        resumes ? ResumesToItsLastWholeEvent(damage, damaged, expected) : StartsAsUsual(damage, damaged, expected);
  });
  for (std::size_t i = 0; i < std::size(kDamages); ++i) EXPECT_EQ(failures[i], "") << kDamages[i].what;
}

// --export-replay FILE in folder's data folder, which it leaves as it was;
// the script, or "" with the failure added.
std::string Exported(const GameFolder& folder) {
  const FolderSnapshot before = SnapshotOf(folder.Data());
  const std::string file = folder.Scratch("exported.keys");
  const ProgramRun run = RunTrafikon({"--data-dir", folder.Data(), "--export-replay", file});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(DifferenceBetween(before, SnapshotOf(folder.Data())), "") << "the export changed the data folder";
  return run.exitCode == 0 ? ReadFile(file) : "";
}

// The dump a key script ends in, replayed on a data folder with a score file
// of its own, which the replay leaves as it was.
std::string ReplayedDump(const std::string& script) {
  const GameFolder folder(std::string("Zed,1,No\n"));
  WriteFile(folder.Scratch("replay.keys"), script);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", folder.Scratch("replay.keys"), "--data-dir",
                                      folder.Data(), "--dump-state", folder.Scratch("replay.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(folder.File("Trafikon.dat")), "Zed,1,No\n") << "the replay saved into the data folder";
  return ReadFile(folder.Scratch("replay.json"));
}

TEST(JournalReadBack, AKilledGameExportedReplaysToWhereItWasKilled) {
  const QuietUser user;
  KilledGame killed;
  ASSERT_NO_FATAL_FAILURE(Kill(killed));
  const std::string script = Exported(killed.folder);
  EXPECT_TRUE(script.starts_with("# A game of Trafikon exported by trafikon ")) << script.substr(0, 80);
  EXPECT_NE(script.find(" from game.journal.\n"), std::string::npos);
  EXPECT_EQ(ReplayedDump(script),
            PlayStraight(killed.game, KeyLines(killed.game, 0, killed.line), killed.game.seed).end.dump);
}

TEST(JournalReadBack, AFinishedGameExportedReplaysToItsEndBeforeAndAfterTheNextStart) {
  const QuietUser user;
  const KeyGame game = RecordedGame("thirty_days");
  const GameFolder folder(game);
  const GameEnd played = PlayOn(folder, KeyLines(game, 0, game.lines.size()), {"--seed", std::to_string(game.seed)});
  const std::string recorded = ReadFile(std::string(TRAFIKON_SOURCE_DIR) + "/tests/replays/thirty_days.dump.json");
  ASSERT_EQ(played.dump, recorded);

  const std::string before = Exported(folder);
  EXPECT_NE(before.find(" from game.journal.\n"), std::string::npos) << before.substr(0, 100);
  EXPECT_EQ(ReplayedDump(before), recorded);

  // The next start sets the finished game's journal aside as the last game's.
  const GameEnd next = PlayOn(folder, "");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  ASSERT_TRUE(fs::exists(folder.File("last-game.journal")));
  const std::string after = Exported(folder);
  EXPECT_NE(after.find(" from last-game.journal.\n"), std::string::npos) << after.substr(0, 100);
  EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n'))) << "the same script";
}

TEST(JournalReadBack, WithoutAGamesJournalTheExportFailsAndSaysSo) {
  const QuietUser user;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
  };
  const Case cases[] = {
      {"no journal", {}},
      {"the journal of a run that played no game", {{"game.journal", "trafikon journal 1\nseed 4\nscores \n"}}},
      {"a journal set aside as unreadable", {{"unreadable.journal", "trafikon journal 1\nseed 4\nscores \nbegin\n"}}},
      {"a last game's journal with no whole header", {{"last-game.journal", "trafikon journal 1\nseed 4\n+up\n"}}},
  };
  for (const Case& c : cases) {
    const GameFolder folder(std::nullopt);
    for (const auto& [name, bytes] : c.files) WriteFile(folder.File(name), bytes);
    const FolderSnapshot before = SnapshotOf(folder.Data());
    const ProgramRun run = RunTrafikon({"--data-dir", folder.Data(), "--export-replay", folder.Scratch("out.keys")});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.err, "trafikon: --export-replay: no game's journal in " + folder.Data() + "/\n") << c.what;
    EXPECT_FALSE(fs::exists(folder.Scratch("out.keys"))) << c.what;
    EXPECT_EQ(DifferenceBetween(before, SnapshotOf(folder.Data())), "") << c.what;
  }
}

// Keys held while others are pressed, Ctrl+M and typed text come back line
// for line from a journal, and replay to the same end.
TEST(JournalReadBack, HalfPressesMuteAndTextRoundTrip) {
  const QuietUser user;
  KeyGame game;
  game.name = "halves";
  game.seed = 21;
  game.lines = {
      "soft2",
      "action",
      "down",
      "action",  // File > New..., the Bronx
      "mute",    // the sounds off
      "hold right",
      "up",
      "release right",  // the finance screen opens on the release
      "hold soft1",
      "hold down",
      "release soft1",  // two keys held at once
      "release down",
      "up",
      "down",
      "action",           // the market, the first drug
      "text  1\xc3\xa9",  // a blank, a digit and a letter the field refuses
      "action",
      "mute",
      "hold action",  // a key held when the game ended
  };
  const GameFolder folder(game);
  const GameEnd played = PlayOn(folder, KeyLines(game, 0, game.lines.size()), {"--seed", "21"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const std::string script = Exported(folder);
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("#")) lines.push_back(line);
  }
  EXPECT_EQ(lines, game.lines);
  EXPECT_NE(script.find("\n# seed: 21\n"), std::string::npos);
  EXPECT_EQ(ReplayedDump(script), played.dump);
  EXPECT_EQ(played.dump, PlayStraight(game, KeyLines(game, 0, game.lines.size()), 21).end.dump);
}

}  // namespace
