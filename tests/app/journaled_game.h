// Seeded games played through the real program with a journal, killed with
// SIGKILL after a chosen key line and started again; and the same games
// played straight through without one, to compare with.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/run_trafikon.h"

// A game as a seed, its key lines (no comments, no blank lines) and the
// score file it starts with.
struct KeyGame {
  std::string name;
  std::uint32_t seed = 0;
  std::vector<std::string> lines;
  std::optional<std::string> startScores;  // nullopt: no score file
};

// tests/replays/NAME.keys, its seed and NAME.start.scores.
KeyGame RecordedGame(const std::string& replay);
// A monkey game (tests/app/monkey_script.h) of that seed.
KeyGame MonkeyGame(std::uint32_t seed);

// Lines [from, to) of the game, each ending in '\n'.
std::string KeyLines(const KeyGame& game, std::size_t from, std::size_t to);

// How many input events a key line gives (a key: its press and its release).
std::size_t EventsOf(const std::string& line);
// The key lines that give the first `events` events of the game (a key cut
// after its press is held, a text cut short types less), and those that
// give the rest.
std::string FirstEvents(const KeyGame& game, std::size_t events);
std::string EventsAfter(const KeyGame& game, std::size_t events);

// A run's end: what a test compares.
struct GameEnd {
  int exitCode = -1;
  std::string err;
  std::string dump;                   // --dump-state
  std::optional<std::string> scores;  // Trafikon.dat; nullopt: none
  std::string out;                    // standard output, where --trace goes
};

// Equal exit codes, standard errors, dumps and score files.
::testing::AssertionResult SameEnd(const GameEnd& got, const GameEnd& want);

// A data folder holding the game's starting score file.
class GameFolder {
 public:
  explicit GameFolder(const KeyGame& game);
  explicit GameFolder(const std::optional<std::string>& startScores);
  const std::string& Data() const { return data_; }
  std::string File(const std::string& name) const { return data_ + "/" + name; }
  std::string Scratch(const std::string& name) const { return folder_.File(name); }

 private:
  TempFolder folder_;
  std::string data_;
};

// Keys from a file in a fresh folder (its dump written beside them); the end
// and, with trace, the screen after each line by its number (from 1).
struct StraightRun {
  GameEnd end;
  std::map<int, std::string> screens;
};
StraightRun PlayStraight(const KeyGame& game, const std::string& keys, std::uint32_t seed, bool trace = false,
                         const std::vector<std::string>& moreArgs = {});
// The whole game, no journal, traced.
StraightRun PlayStraight(const KeyGame& game);

// The screens of a --trace by the number of the line after which each was shown.
std::map<int, std::string> ScreensOf(const std::string& trace);

// Plays the game's first `count` lines journaled on folder's data folder,
// from standard input, and kills the program once it has handled the last
// of them. False (with the reason in why) when it never got there.
bool PlayJournaledAndKill(const KeyGame& game, std::size_t count, const GameFolder& folder, std::string& why);

// A headless run on folder's data folder with keys on standard input (the
// answer to the resume question first, when there is one) and a dump.
GameEnd PlayOn(const GameFolder& folder, const std::string& keys, const std::vector<std::string>& moreArgs = {});

// For each key line (by number, from 1): whether a game is in progress once
// it has been handled, as the journal of the whole game played from a file tells.
std::vector<bool> GameOpenAfterLines(const KeyGame& game);

// The journal lines that are events (not the header, not begin / end).
bool IsEventLine(const std::string& line);
// A journal's lines without the zeros after them: the room a copy killed
// while writing it had allocated ahead.
std::string WithoutZerosAtTheEnd(const std::string& journal);
