// The lines of the score file "Trafikon.dat" (read and written by score_file.cpp).
//
// The file is UTF-8 text, one result per line in table order, each written as
// "%s,%ld,%s\n": the name, a comma, the score in decimal, a comma, the alive
// text and a line feed. It ends before the table's first empty place.
//
// Reading takes what it can from any content:
// - a line ends at a line feed, a CR LF, or the end of the file; empty lines
//   are skipped; only the first kMaxScoreLineBytes bytes of a line count;
// - with three or more comma-separated fields the last two are the score and
//   the alive text and everything before them (commas included) is the name,
//   so an empty name or one with commas reads back as written; with two
//   fields they are name and score, with one the name; a missing field gives
//   "" or a score of 0;
// - the score is read like wcstol: blanks, a sign, the digits up to the first
//   other character, 0 without digits, held at the 32-bit limits;
// - names longer than 19 and alive texts longer than 5 characters are cut,
//   bytes that are not UTF-8 become U+FFFD, control characters blanks;
// - at most ten lines are read; the rest of the file is not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scores/high_scores.h"

namespace scores {

inline constexpr wchar_t kScoreFileName[] = L"Trafikon.dat";
inline constexpr std::size_t kMaxScoreLineBytes = 1024;

// One line, without its line end.
HighScoreEntry ParseScoreLine(std::wstring_view line);

// The line written for an entry, line feed included.
std::wstring FormatScoreLine(const HighScoreEntry& entry);

}  // namespace scores
