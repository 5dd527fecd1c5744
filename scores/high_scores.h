// The ten best results, best first: ranking a result, placing it, and the
// score file that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace scores {

inline constexpr int kHighScoreCount = 10;
inline constexpr int kHighScoreNameSize = 20;   // terminator included
inline constexpr int kHighScoreAliveSize = 6;   // terminator included
inline constexpr std::int32_t kEmptyScore = -1;  // the score an unused place shows

struct HighScoreEntry {
  wchar_t name[kHighScoreNameSize];
  std::int32_t score;
  wchar_t alive[kHighScoreAliveSize];  // "Yes" or "No"
  // Whether the place holds a result. An unused place also shows a score of
  // -1, but -1 is a real result too (a net worth of -$1), so only this tells
  // them apart.
  bool used;
};

// Place 1 is index 0. The order is kept by InsertHighScore; nothing sorts the
// table after a load.
extern std::array<HighScoreEntry, kHighScoreCount> HighScoreTable;

// Every place unused: name "", score -1, alive "".
void ClearHighScoreTable();

// Makes one place unused.
void ClearHighScoreEntry(HighScoreEntry& entry);

// The place (1 to 10) a result of this score takes: the first place whose
// score is less than or equal to it, so a tie ranks above the older result
// and an empty place takes anything of -1 or more. 0 when it does not place.
int FindHighScoreRank(std::int32_t score);

// Puts a result at place rank (1 to 10, as FindHighScoreRank gave it) and moves
// the results below down one place; moving stops at an unused place, and a
// moved result of score -1 or 0 is dropped there and nothing below it moves;
// the tenth result falls off the end. Any other rank does nothing. The name is
// cut to 19 characters, the alive text to 5, and characters a name may not
// hold become blanks.
void InsertHighScore(int rank, const wchar_t* name, std::int32_t score, const wchar_t* alive);

// Whether a name (or alive text) may hold this character: no control
// characters, which would break the file's lines, and nothing UTF-8 cannot
// store. The name entry refuses the others; the table replaces them by blanks.
bool IsAllowedNameCharacter(wchar_t c);

// Fills one place with a result, cut to the field sizes, refused characters
// made blanks.
void StoreResult(HighScoreEntry& entry, std::wstring_view name, std::int32_t score, std::wstring_view alive);

// Whether the score file could be used. Failed: the player should be told
// (the game shows "Failed to open highscores file!"); the reason has gone to
// the reporter (SetScoreFileReporter).
enum class [[nodiscard]] ScoreFileResult { Done, Failed };

// The folder the score file is kept in, as the program chose it (its data
// folder); empty, the default, is the current folder.
void SetScoreFolder(const std::filesystem::path& folder);

// Replaces the table with the file's content ("Trafikon.dat" in the score
// folder, format in scores/score_line.h); a missing file is created empty.
// On failure the table stays empty.
[[nodiscard]] ScoreFileResult LoadHighScores();

// Writes the table's results to the file, up to its first unused place. The
// new content goes to a file beside it that then replaces the old one, so a
// failed save leaves the old file whole; a score file that is a link is saved
// through it (the file it names is replaced). A file that exists but could
// not be loaded is never written over.
[[nodiscard]] ScoreFileResult SaveHighScores();

// Every failure of the score file is also described in one line naming the
// file and the reason ("cannot save the scores to PATH: REASON"), for whoever
// runs the program: by default on standard error after "trafikon: ".
void SetScoreFileReporter(std::function<void(const std::string& line)> reporter);

}  // namespace scores
