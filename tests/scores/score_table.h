// Writing and checking the high-score table in tests as a list of results.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"

struct Result {
  std::wstring name;
  std::int32_t score;
  std::wstring alive;
  bool operator==(const Result&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Result& result) {
  return out << '{' << crt::ToUtf8(result.name) << " | " << result.score << " | " << crt::ToUtf8(result.alive) << '}';
}

// Stands for an unused place in FillTable and TableIs.
inline const Result kUnused{L"", scores::kEmptyScore, L""};

// The table holds these results from place 1 on, the other places unused.
inline void FillTable(const std::vector<Result>& results) {
  scores::ClearHighScoreTable();
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i] == kUnused) continue;
    scores::StoreResult(scores::HighScoreTable[i], results[i].name, results[i].score, results[i].alive);
  }
}

// A test-case name made of a description's words.
inline std::string CaseName(const char* what) {
  std::string name;
  bool startWord = true;
  for (const char* c = what; *c != '\0'; ++c) {
    const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (!alnum) {
      startWord = true;
      continue;
    }
    name += startWord && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    startWord = false;
  }
  return name;
}

inline ::testing::AssertionResult TableIs(const std::vector<Result>& expected) {
  auto failure = ::testing::AssertionFailure();
  bool same = true;
  for (std::size_t i = 0; i < scores::HighScoreTable.size(); ++i) {
    const scores::HighScoreEntry& entry = scores::HighScoreTable[i];
    const Result actual{entry.name, entry.score, entry.alive};
    const Result& wanted = i < expected.size() ? expected[i] : kUnused;
    const bool wantUnused = wanted == kUnused;
    if (actual == wanted && entry.used != wantUnused) continue;
    same = false;
    failure << "\n  place " << i + 1 << ": " << (entry.used ? "" : "unused ") << actual << ", expected "
            << (wantUnused ? "unused " : "") << wanted;
  }
  return same ? ::testing::AssertionSuccess() : failure;
}
