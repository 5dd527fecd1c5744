/*
 * Converts a table entry to its line of text and back. Both ways pass the fields through
 * StoreResult, so the length limits and character rules hold for what is read and for what is
 * written.
 */
#include <cstdint>
#include <cwctype>
#include <limits>

#include "platform/runtime/wformat.h"
#include "scores/score_line.h"

namespace scores {

namespace {

// As wcstol with base 10 where long is 32 bits: out-of-range values stop at
// the limits.
std::int32_t ReadScore(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // One above the highest value, which is the size of the lowest: "-2147483648" reads exactly,
  // "2147483648" gives 2147483647.
  constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // Digits past the limit are skipped, so the 64-bit value cannot overflow however long the
    // number.
    if (magnitude < limit) magnitude = magnitude * 10 + (text[i] - L'0');
  }
  if (negative) return static_cast<std::int32_t>(magnitude >= limit ? -limit : -magnitude);
  return static_cast<std::int32_t>(magnitude >= limit ? limit - 1 : magnitude);
}

template <std::size_t N>
std::wstring_view FieldText(const wchar_t (&field)[N]) {
  // Bounded by the array, so a field without a terminator is not read past its end.
  const std::wstring_view whole(field, N);
  return whole.substr(0, whole.find(L'\0'));
}

}  // namespace

HighScoreEntry ParseScoreLine(std::wstring_view line) {
  HighScoreEntry entry{};
  const std::size_t lastComma = line.rfind(L',');
  if (lastComma == std::wstring_view::npos) {
    StoreResult(entry, line, 0, L"");
    return entry;
  }
  // With the comma first, lastComma - 1 would wrap to npos and find that same comma again; ",5" is
  // an empty name with 5.
  const std::size_t scoreComma = lastComma == 0 ? std::wstring_view::npos : line.rfind(L',', lastComma - 1);
  if (scoreComma == std::wstring_view::npos) {
    StoreResult(entry, line.substr(0, lastComma), ReadScore(line.substr(lastComma + 1)), L"");
    return entry;
  }
  StoreResult(entry, line.substr(0, scoreComma),
              ReadScore(line.substr(scoreComma + 1, lastComma - scoreComma - 1)), line.substr(lastComma + 1));
  return entry;
}

std::wstring FormatScoreLine(const HighScoreEntry& entry) {
  // Cleaned again: the table may have been filled by other means than a load or an insertion.
  HighScoreEntry clean{};
  StoreResult(clean, FieldText(entry.name), entry.score, FieldText(entry.alive));
  return crt::Format(L"%s,%ld,%s\n", clean.name, clean.score, clean.alive);
}

}  // namespace scores
