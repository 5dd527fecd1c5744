// Ranking a result and placing it in the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "scores/high_scores.h"
#include "tests/scores/score_table.h"
#include "tests/support/rules_fixture.h"

using namespace scores;

namespace {

// These tests fill the table, rank a score, insert it at that place and compare the whole table
// afterwards. Ranking and inserting are separate steps joined by the rank, which runs from 1 to
// 10, with 0 for a score that does not place. The fixture also checks after each of its tests that
// the table used neither the random generator nor the screens. The test of name characters needs
// no table and runs without the fixture.
class HighScores : public RulesTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(crt::RandDrawCount(), drawsBefore_) << "the table draws nothing";
    EXPECT_TRUE(screens.Log().empty()) << "the table tells nothing";
    RulesTest::TearDown();
  }
  // Read while the fixture is constructed, before SetUp and the test body, so draws made in either
  // would count.
  std::uint64_t drawsBefore_ = crt::RandDrawCount();
};

// The name is built from the score, 900 giving P900, so a row whose name and score were moved
// apart no longer matches.
std::vector<Result> Scores(const std::vector<std::int32_t>& scores) {
  std::vector<Result> results;
  for (std::int32_t score : scores) results.push_back({L"P" + std::to_wstring(score), score, L"Yes"});
  return results;
}

// The name and the "No" differ from what Scores() writes, which tells the new row from an old one
// with the same score.
Result Placed(std::int32_t score) { return {L"New", score, L"No"}; }

struct RankCase {
  // It is turned into the test's name by CaseName, and GoogleTest needs those names to be unique
  // within the suite.
  const char* what;
  std::vector<Result> before;
  std::int32_t score;
  int rank;
  std::vector<Result> after;
};

class Ranking : public HighScores, public ::testing::WithParamInterface<RankCase> {};

// The insert runs even when the rank is 0, so the cases that do not place also prove that the
// table stays as it was.
TEST_P(Ranking, FindsThePlaceAndMovesTheResultsBelow) {
  const RankCase& c = GetParam();
  FillTable(c.before);
  const int rank = FindHighScoreRank(c.score);
  EXPECT_EQ(rank, c.rank);
  InsertHighScore(rank, L"New", c.score, L"No");
  EXPECT_TRUE(TableIs(c.after));
}

std::vector<Result> Join(std::vector<Result> head, const Result& middle, const std::vector<Result>& tail) {
  head.push_back(middle);
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::vector<Result> full = Scores({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});

// A score takes the first place holding the same or less, so a tie goes to the newcomer. An empty
// place counts as -1, which is why -1 still places and -2 does not. Moving down ends at the first
// 0 or -1, which is overwritten: with 100, 50, 0, 30, 20, a new 70 takes place 2, 50 moves into
// the place of the 0, and 30 and 20 stay at 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Ranking,
    ::testing::Values(
        RankCase{"between the fifth and sixth: old 6..9 move to 7..10, the tenth drops", full, 550, 6,
                 Join(Scores({1000, 900, 800, 700, 600}), Placed(550), Scores({500, 400, 300, 200}))},
        RankCase{"equal to the third ranks above it", Scores({300, 200, 100, 50}), 100, 3,
                 Join(Scores({300, 200}), Placed(100), Scores({100, 50}))},
        RankCase{"three results, the new one second: place 5 stays empty", Scores({300, 200, 100}), 250, 2,
                 Join(Scores({300}), Placed(250), Scores({200, 100}))},
        RankCase{"a result of 0 pushed down is dropped, those below keep their places",
                 Scores({100, 50, 0, 30, 20}), 70, 2, Join(Scores({100}), Placed(70), Scores({50, 30, 20}))},
        RankCase{"a real result of minus one pushed down is dropped like a 0", Scores({100, -1, -5}), 50, 2,
                 Join(Scores({100}), Placed(50), Scores({-5}))},
        RankCase{"minus one in an empty table takes place 1", {}, -1, 1, {Placed(-1)}},
        RankCase{"minus two in an empty table does not place", {}, -2, 0, {}},
        RankCase{"below a full table does not place", full, 99, 0, full},
        RankCase{"equal to the tenth takes its place", full, 100, 10,
                 Join(Scores({1000, 900, 800, 700, 600, 500, 400, 300, 200}), Placed(100), {})},
        RankCase{"above everything: all move down", full, 5000, 1,
                 Join({}, Placed(5000), Scores({1000, 900, 800, 700, 600, 500, 400, 300, 200}))},
        RankCase{"the highest score there is", Scores({100}), INT32_MAX, 1, {Placed(INT32_MAX), Scores({100})[0]}},
        RankCase{"a partly filled table places minus one after its results", Scores({100, 50}), -1, 3,
                 Join(Scores({100, 50}), Placed(-1), {})}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return CaseName(info.param.what); });

TEST_F(HighScores, APlaceOutsideOneToTenChangesNothing) {
  FillTable(Scores({300, 200}));
  // The ranks lie just outside both ends, plus INT32_MIN, for which even rank - 1 would overflow.
  for (int rank : {0, -1, 11, INT32_MIN}) InsertHighScore(rank, L"New", 250, L"Yes");
  EXPECT_TRUE(TableIs(Scores({300, 200})));
}

// Names keep 19 characters and the alive text 5. A line break, tab or carriage return becomes one
// space each, and a null pointer an empty text. Each insert at place 1 pushes the earlier ones
// down, so the expected rows read in reverse order.
TEST_F(HighScores, NamesAndAliveTextsAreCutToTheirFieldsAndCleaned) {
  InsertHighScore(1, L"A name far longer than nineteen", 10, L"Yesterday");
  InsertHighScore(1, L"line\nbreak\ttab\r", 20, L"N\no");
  InsertHighScore(1, nullptr, 30, nullptr);
  EXPECT_TRUE(TableIs({{L"", 30, L""}, {L"line break tab ", 20, L"N o"}, {L"A name far longer t", 10, L"Yeste"}}));
}

TEST_F(HighScores, ClearingEmptiesEveryPlace) {
  FillTable(full);
  ClearHighScoreTable();
  EXPECT_TRUE(TableIs({}));
  // A cleared place must read as -1 rather than 0, or a score of -1 would find no place.
  EXPECT_EQ(FindHighScoreRank(-1), 1);
}

TEST(NameCharacters, ControlCharactersAndWhatUtf8CannotHoldAreRefused) {
  // U+00A0 is the first character after the control range that ends at 0x9F, so it marks the upper
  // edge of what is refused there.
  for (wchar_t allowed : {L'a', L' ', L',', L'~', L'\u00E9', L'\u00A0', L'\uFFFD', static_cast<wchar_t>(0x1F680)}) {
    EXPECT_TRUE(IsAllowedNameCharacter(allowed)) << static_cast<std::uint32_t>(allowed);
  }
  // The values cover the control characters below the space, 0x7F and the range up to 0x9F, both
  // ends of the surrogates, and the first number past the last Unicode code point, 0x10FFFF.
  for (wchar_t refused : {L'\0', L'\n', L'\r', L'\t', L'\x1B', L'\x1F', L'\x7F', L'\x85', L'\x9F',
                          static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDFFF), static_cast<wchar_t>(0x110000)}) {
    // The cast makes a failure print the code as a number, since a control character would be
    // unreadable.
    EXPECT_FALSE(IsAllowedNameCharacter(refused)) << static_cast<std::uint32_t>(refused);
  }
}

}  // namespace
