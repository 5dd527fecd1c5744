/*
 * Drives the real program with scripted key games and gathers what a run leaves behind, so that a
 * game killed and taken up again can be compared with one played straight through. A KeyGame is
 * built from a replay or a monkey seed, then cut by lines or by events into the key text of a run.
 * PlayJournaledAndKill and PlayOn work on a GameFolder the caller owns, and passing both the same
 * one is what links the killed run to the next. PlayStraight makes a folder of its own. The runs
 * that are compared come back as a GameEnd, which holds file contents, not paths.
 */
#include "tests/app/journaled_game.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <utility>

#include "app/key_script.h"
#include "platform/runtime/utf8.h"
#include "tests/app/monkey_script.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(TRAFIKON_SOURCE_DIR) / "tests" / "replays";

// Lines without events are dropped: comments, blank lines, a bare "text" and whatever does not
// parse. Line n of the text KeyLines makes from the start is therefore lines[n - 1], which keeps
// the line numbers of a trace in step with the game.
std::vector<std::string> KeyLinesOf(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (EventsOf(line) > 0) lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> FileIfThere(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  return ReadFile(path);
}

app::ScriptStep StepOf(const std::string& line) {
  app::ScriptStep step;
  std::string error;
  // A refused line counts as zero events, whatever the parser had already put in the step. The
  // line number 1 matters only to the error text, which is dropped.
  if (!app::ParseKeyScriptLine(line, 1, step, error)) step.events.clear();
  return step;
}

// The key lines before the event numbered `events` (from 0) and from it on.
std::pair<std::string, std::string> SplitAtEvent(const KeyGame& game, std::size_t events) {
  std::pair<std::string, std::string> split;
  for (const std::string& line : game.lines) {
    const app::ScriptStep step = StepOf(line);
    // `events` counts down what the first part still has to get; once it is 0, the remaining lines
    // go to the second. With "up" and "text abc" cut at 3, "up" takes two and leaves 1 inside the
    // text, so the parts end in "text a" and "text bc".
    if (events >= step.events.size() || events == 0) {
      (events == 0 ? split.second : split.first) += line + "\n";
      events -= std::min(events, step.events.size());
      continue;
    }
    // Only a line of two or more events gets here, so a KeyDown in front means a full press, cut
    // between its two halves.
    if (step.events[0].type == platform::InputEvent::Type::KeyDown) {
      split.first += "hold " + step.line + "\n";
      split.second += "release " + step.line + "\n";
    } else {
      // The cut is made in wide characters, one for each event, and only then turned into UTF-8,
      // so a letter of several bytes stays whole.
      std::wstring typed;
      for (const platform::InputEvent& event : step.events) typed += event.character;
      split.first += "text " + crt::ToUtf8(typed.substr(0, events)) + "\n";
      split.second += "text " + crt::ToUtf8(typed.substr(events)) + "\n";
    }
    events = 0;
  }
  return split;
}

// The first line where two texts part, for a message.
std::string WhereTheyPart(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "they differ in their last line end";
    if (la != lb || moreA != moreB) {
      return "line " + std::to_string(n) + " is " + (moreA ? "'" + la + "'" : "missing") + ", not " +
             (moreB ? "'" + lb + "'" : "missing");
    }
  }
}

GameEnd EndIn(const ProgramRun& run, const GameFolder& folder, const std::string& dump) {
  GameEnd end;
  end.exitCode = run.exitCode;
  end.err = run.err;
  end.dump = ReadFile(dump);
  // A missing score file stays nullopt, which SameEnd holds to be different from an empty one.
  end.scores = FileIfThere(folder.File("Trafikon.dat"));
  end.out = run.out;
  return end;
}

}  // namespace

KeyGame RecordedGame(const std::string& replay) {
  KeyGame game;
  game.name = replay;
  const std::string script = ReadFile((kReplays / (replay + ".keys")).string());
  const std::string seedLine = "# seed: ";
  const std::size_t at = script.find(seedLine);
  // stoul stops at the first character after the digits, so the rest of the script may follow. A
  // script without a seed line gets seed 0.
  game.seed = at == std::string::npos ? 0 : static_cast<std::uint32_t>(std::stoul(script.substr(at + seedLine.size())));
  game.lines = KeyLinesOf(script);
  game.startScores = FileIfThere((kReplays / (replay + ".start.scores")).string());
  return game;
}

KeyGame MonkeyGame(std::uint32_t seed) {
  KeyGame game;
  game.name = "monkey game " + std::to_string(seed);
  game.seed = seed;
  game.lines = KeyLinesOf(MonkeyScript(seed));
  const std::string scores = MonkeyScoreFile(seed);
  // An empty text stands for no score file, and GameFolder then writes none.
  if (!scores.empty()) game.startScores = scores;
  return game;
}

std::string KeyLines(const KeyGame& game, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < game.lines.size(); ++i) text += game.lines[i] + "\n";
  return text;
}

std::size_t EventsOf(const std::string& line) { return StepOf(line).events.size(); }

std::string FirstEvents(const KeyGame& game, std::size_t events) { return SplitAtEvent(game, events).first; }
std::string EventsAfter(const KeyGame& game, std::size_t events) { return SplitAtEvent(game, events).second; }

::testing::AssertionResult SameEnd(const GameEnd& got, const GameEnd& want) {
  if (got.exitCode != want.exitCode) {
    return ::testing::AssertionFailure() << "exit " << got.exitCode << ", not " << want.exitCode
                                         << "; standard error: " << got.err;
  }
  if (got.err != want.err) {
    return ::testing::AssertionFailure() << "standard error '" << got.err << "', not '" << want.err << "'";
  }
  // Asked before the comparison, as two runs that both left no dump would otherwise count as
  // equal.
  if (got.dump.empty()) return ::testing::AssertionFailure() << "no dump";
  if (got.dump != want.dump) {
    return ::testing::AssertionFailure() << "another dump: " << WhereTheyPart(got.dump, want.dump);
  }
  if (got.scores != want.scores) {
    return ::testing::AssertionFailure() << "another score file: " << got.scores.value_or("(none)") << "\nnot\n"
                                         << want.scores.value_or("(none)");
  }
  return ::testing::AssertionSuccess();
}

std::map<int, std::string> ScreensOf(const std::string& trace) {
  static const std::string kHeading = "# after line ";
  std::map<int, std::string> screens;
  std::size_t at = trace.find(kHeading);
  while (at != std::string::npos) {
    const int number = std::stoi(trace.substr(at + kHeading.size()));
    const std::size_t body = trace.find('\n', at);
    if (body == std::string::npos) break;
    // The search starts at the newline that ends this heading, so a heading directly below is
    // found too and gives an empty screen.
    const std::size_t next = trace.find("\n" + kHeading, body);
    // The length comes to next - body, which keeps the screen's last newline: with body at 17 and
    // next at 20, three characters are taken, such as "ab\n".
    screens[number] = trace.substr(body + 1, next == std::string::npos ? std::string::npos : next + 1 - body - 1);
    at = next == std::string::npos ? next : next + 1;
  }
  return screens;
}

GameFolder::GameFolder(const KeyGame& game) : GameFolder(game.startScores) {}

// folder_ is declared before data_ and so already exists when data_ asks it for a path. The data
// folder lies one level below the scratch files, which keeps keys and dumps out of it.
GameFolder::GameFolder(const std::optional<std::string>& startScores) : data_(folder_.File("data")) {
  fs::create_directory(data_);
  if (startScores) WriteFile(File("Trafikon.dat"), *startScores);
}

// Only the starting scores come from game here; keys and seed are played as passed, so they may
// differ from the game's own.
StraightRun PlayStraight(const KeyGame& game, const std::string& keys, std::uint32_t seed, bool trace,
                         const std::vector<std::string>& moreArgs) {
  const GameFolder folder(game);
  WriteFile(folder.Scratch("game.keys"), keys);
  std::vector<std::string> args = {"--headless", "--seed", std::to_string(seed), "--keys", folder.Scratch("game.keys")};
  args.insert(args.end(), {"--data-dir", folder.Data(), "--dump-state", folder.Scratch("state.json")});
  if (trace) args.push_back("--trace");
  args.insert(args.end(), moreArgs.begin(), moreArgs.end());
  const ProgramRun run = RunTrafikon(args);
  StraightRun straight;
  straight.end = EndIn(run, folder, folder.Scratch("state.json"));
  if (trace) straight.screens = ScreensOf(run.out);
  return straight;
}

StraightRun PlayStraight(const KeyGame& game) {
  return PlayStraight(game, KeyLines(game, 0, game.lines.size()), game.seed, true);
}

bool PlayJournaledAndKill(const KeyGame& game, std::size_t count, const GameFolder& folder, std::string& why) {
  LiveTrafikon live({"--headless", "--journal", "--keys", "-", "--trace", "--seed", std::to_string(game.seed),
                     "--data-dir", folder.Data()});
  // count must not exceed the game's lines: KeyLines would clip it, and the wait below would be
  // for a line that was not sent.
  live.Send(KeyLines(game, 0, count));
  // The trace of a line is written once everything it did has been handled,
  // as the program waits for the next.
  const bool handled = live.WaitForOutput("# after line " + std::to_string(count) + ": ");
  const int code = live.KillAndWait();
  // 128 + SIGKILL is 137; another code means the program had ended by itself before the kill.
  if (handled && code == 128 + SIGKILL) return true;
  why = game.name + ": " +
        (handled ? "ended (exit " + std::to_string(code) + ") before it was killed"
                 : "never handled line " + std::to_string(count)) +
        "; standard error: " + live.Errors();
  return false;
}

GameEnd PlayOn(const GameFolder& folder, const std::string& keys, const std::vector<std::string>& moreArgs) {
  const std::string dump = folder.Scratch("on.json");
  // The folder may have served an earlier run, whose dump would pass for this one's if this run
  // wrote none.
  fs::remove(dump);
  std::vector<std::string> args = {"--headless", "--journal", "--keys", "-", "--data-dir", folder.Data()};
  args.insert(args.end(), {"--dump-state", dump});
  args.insert(args.end(), moreArgs.begin(), moreArgs.end());
  return EndIn(RunTrafikon(args, keys), folder, dump);
}

bool IsEventLine(const std::string& line) {
  return line.size() > 1 && (line[0] == '+' || line[0] == '-' || line.starts_with("c ") || line.starts_with("w "));
}

std::string WithoutZerosAtTheEnd(const std::string& journal) {
  // Only zeros at the very end go: "a\n" and two zeros give last = 1 and keep two characters,
  // while zeros alone give an empty text.
  const std::size_t last = journal.find_last_not_of('\0');
  return journal.substr(0, last == std::string::npos ? 0 : last + 1);
}

std::vector<bool> GameOpenAfterLines(const KeyGame& game) {
  const GameFolder folder(game);
  WriteFile(folder.Scratch("game.keys"), KeyLines(game, 0, game.lines.size()));
  RunTrafikon({"--headless", "--journal", "--seed", std::to_string(game.seed), "--keys", folder.Scratch("game.keys"),
               "--data-dir", folder.Data()});
  // Whether a game is open after each number of events: the markers written
  // after an event and before the next belong to it.
  std::vector<bool> openAfterEvents;
  bool open = false;
  std::istringstream journal(ReadFile(folder.File("game.journal")));
  for (std::string line; std::getline(journal, line);) {
    if (IsEventLine(line)) {
      // The state is stored before the event counts, so openAfterEvents[k] tells it after k
      // events. For begin, two events, end, one event the loop stores true, true, false, and the
      // push after it adds false.
      openAfterEvents.push_back(open);
    } else if (line == "begin" || line == "end") {
      open = line == "begin";
    }
  }
  openAfterEvents.push_back(open);
  std::vector<bool> openAfterLines(1, false);  // line 0: before any
  std::size_t events = 0;
  for (const std::string& line : game.lines) {
    events += EventsOf(line);
    // This needs one journal line for each event of the key lines. A count beyond the journal's
    // end reads as no game open.
    openAfterLines.push_back(events < openAfterEvents.size() && openAfterEvents[events]);
  }
  return openAfterLines;
}
