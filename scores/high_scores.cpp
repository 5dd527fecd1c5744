/*
 * Keeps the score table in memory, best result first, purely by where results go in. A caller asks
 * FindHighScoreRank for a place and passes it to InsertHighScore, which writes the result there
 * and shifts lower ones down. New text passes through StoreResult, so it is cut, cleaned and
 * terminated.
 */
#include "scores/high_scores.h"

#include <cstddef>
#include <cwchar>

namespace scores {

std::array<HighScoreEntry, kHighScoreCount> HighScoreTable = [] {
  std::array<HighScoreEntry, kHighScoreCount> empty{};
  // A zeroed entry has score 0, which would turn a result of -1 away from an empty table.
  for (auto& entry : empty) ClearHighScoreEntry(entry);
  return empty;
}();

namespace {

template <std::size_t N>
void StoreCleaned(wchar_t (&field)[N], std::wstring_view text) {
  std::size_t length = 0;
  for (; length < N - 1 && length < text.size(); ++length) {
    field[length] = IsAllowedNameCharacter(text[length]) ? text[length] : L' ';
  }
  field[length] = L'\0';
}

std::wstring_view TextOrEmpty(const wchar_t* text) {
  return text != nullptr ? std::wstring_view(text) : std::wstring_view();
}

}  // namespace

void ClearHighScoreTable() {
  for (auto& entry : HighScoreTable) ClearHighScoreEntry(entry);
}

void ClearHighScoreEntry(HighScoreEntry& entry) {
  StoreResult(entry, L"", kEmptyScore, L"");
  // Must follow StoreResult, which marks the entry used.
  entry.used = false;
}

int FindHighScoreRank(std::int32_t score) {
  for (int place = 1; place <= kHighScoreCount; ++place) {
    if (HighScoreTable[place - 1].score <= score) return place;
  }
  return 0;
}

void InsertHighScore(int rank, const wchar_t* name, std::int32_t score, const wchar_t* alive) {
  if (rank < 1 || rank > kHighScoreCount) return;
  HighScoreEntry displaced = HighScoreTable[rank - 1];
  StoreResult(HighScoreTable[rank - 1], TextOrEmpty(name), score, TextOrEmpty(alive));
  // Each step swaps the carried result with the one in the next place: 900, 500, 300 with 700 put
  // at 2 becomes 900, 700, 500, 300.
  for (int place = rank + 1; place <= kHighScoreCount; ++place) {
    if (!displaced.used || displaced.score == -1 || displaced.score == 0) return;
    const HighScoreEntry next = HighScoreTable[place - 1];
    HighScoreTable[place - 1] = displaced;
    displaced = next;
  }
}

bool IsAllowedNameCharacter(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;  // control characters
  if (code >= 0xD800 && code <= 0xDFFF) return false;                // surrogates: UTF-8 cannot store them
  return code <= 0x10FFFF;
}

void StoreResult(HighScoreEntry& entry, std::wstring_view name, std::int32_t score, std::wstring_view alive) {
  StoreCleaned(entry.name, name);
  entry.score = score;
  StoreCleaned(entry.alive, alive);
  entry.used = true;
}

}  // namespace scores
