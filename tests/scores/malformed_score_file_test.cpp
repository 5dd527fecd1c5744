// Whatever bytes the score file holds, a load takes what it can and does
// not fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/high_scores.h"
#include "tests/scores/score_folder.h"
#include "tests/scores/score_table.h"

using namespace scores;

namespace {

using namespace std::string_literals;

// Each case pairs the raw bytes of a score file with the table a load must leave behind. The one
// parameterized test writes the bytes, puts a stale result in the table, loads, and compares every
// place; it then reads the file again to see that it is untouched. The two helpers build the input
// and the expected rows of the case with more lines than the table takes.
struct ContentCase {
  const char* what;
  std::string bytes;
  std::vector<Result> table;
};

// Scores fall from 99, so Lines(2) gives "P1,99,Yes" and "P2,98,Yes", each ended by a line feed.
std::string Lines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "P" + std::to_string(i) + "," + std::to_string(100 - i) + ",Yes\n";
  return lines;
}

// Keep the formula equal to the one in Lines: the last row here is P10 with 90, while P11 and P12
// of Lines(12) must not appear.
std::vector<Result> FirstTen() {
  std::vector<Result> table;
  for (int i = 1; i <= 10; ++i) table.push_back({L"P" + std::to_wstring(i), 100 - i, L"Yes"});
  return table;
}

// Score and alive text are the last two fields, so "a,b,,c,7,No" leaves "a,b,,c" as the name.
// Names are cut to 19 characters and alive text to 5. Bytes with a NUL inside need the s suffix,
// as a plain literal would end at the first one. "\xFF\xFE" stands apart from "A" because a hex
// escape would take the A as another digit.
const ContentCase kCases[] = {
    {"empty", "", {}},
    {"no final line feed", "Al,100,Yes\nBo,50,No", {{L"Al", 100, L"Yes"}, {L"Bo", 50, L"No"}}},
    {"CR LF line ends", "Al,100,Yes\r\nBo,50,No\r\n", {{L"Al", 100, L"Yes"}, {L"Bo", 50, L"No"}}},
    {"empty lines take no place", "\nAl,1,Yes\n\n\r\nBo,2,No\n\n", {{L"Al", 1, L"Yes"}, {L"Bo", 2, L"No"}}},
    {"an empty name as the old writer left it", ",100,Yes\n", {{L"", 100, L"Yes"}}},
    {"more fields: the name keeps its commas", "a,b,,c,7,No\n", {{L"a,b,,c", 7, L"No"}}},
    {"two fields: name and score", "Al,100\n", {{L"Al", 100, L""}}},
    {"one field: a name", "Al\n", {{L"Al", 0, L""}}},
    {"nothing but separators", ",,\n", {{L"", 0, L""}}},
    {"long name and alive text are cut", "An overlong name of thirty c,5,Yesterday\n",
     {{L"An overlong name of", 5, L"Yeste"}}},
    {"a line longer than a line may be counts up to its limit", std::string(5000, 'x') + ",1,Yes\nBo,2,No\n",
     {{std::wstring(19, L'x'), 0, L""}, {L"Bo", 2, L"No"}}},
    {"only ten lines are read", Lines(12), FirstTen()},
    {"score as wcstol reads it", "A, +42abc,Yes\nB,\t-7,No\nC,,\n",
     {{L"A", 42, L"Yes"}, {L"B", -7, L"No"}, {L"C", 0, L""}}},
    {"scores beyond 32 bits stop at the limits", "Hi,99999999999,Yes\nLo,-99999999999,No\n",
     {{L"Hi", 2147483647, L"Yes"}, {L"Lo", -2147483647 - 1, L"No"}}},
    {"UTF-8 names", "Zo\xC3\xAB \xF0\x9F\x9A\x80,7,Yes\n", {{L"Zo\u00EB \U0001F680", 7, L"Yes"}}},
    {"bytes that are not UTF-8", "\xFF\xFE" "A\xC3,5,Y\xE2\x82\n", {{L"\uFFFD\uFFFDA\uFFFD", 5, L"Y\uFFFD"}}},
    {"NUL bytes and control characters", "Al\0ce\x1B,5,Y\0s\n"s, {{L"Al ce ", 5, L"Y s"}}},
    {"a lone CR inside a line", "Al\rBo,5,No\n", {{L"Al Bo", 5, L"No"}}},
    {"binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10"s,
     {{L"\uFFFDPNG", 0, L""}, {L" ", 0, L""}, {L"    IHDR    ", 0, L""}}},
};

class MalformedScoreFile : public ScoreFile, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(MalformedScoreFile, LoadsWhatItCan) {
  Write(File(), GetParam().bytes);
  // Without this row, a load that left the table alone would pass the cases that expect no
  // results.
  FillTable({{L"Stale", 1, L"Yes"}});
  EXPECT_EQ(LoadHighScores(), kDone);
  EXPECT_TRUE(TableIs(GetParam().table));
  EXPECT_EQ(Read(File()), GetParam().bytes) << "loading never writes";
}

// gtest needs unique names, and CaseName drops spaces and punctuation: "CR LF line ends" becomes
// "CRLFLineEnds". Descriptions must differ in their letters or digits.
INSTANTIATE_TEST_SUITE_P(Contents, MalformedScoreFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContentCase>& info) {
                           return CaseName(info.param.what);
                         });

}  // namespace
