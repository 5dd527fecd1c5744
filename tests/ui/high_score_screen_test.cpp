// The high-score screen: the rows of the table, and Clear answered Yes or No.
#include <gtest/gtest.h>

#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "tests/ui/screen_test.h"
#include "ui/screen_framework.h"

using namespace rules;
using namespace scores;

namespace {

using platform::Key;
using Rows = std::vector<std::vector<std::wstring>>;

class HighScoreScreen : public ScreenTest {
 protected:
  // Fills three places with falling scores and saves them, so table and file agree when a test
  // starts. The file's contents are kept for comparison after Clear. A failed ASSERT here keeps
  // the test body from running.
  void SetUp() override {
    ScreenTest::SetUp();
    StoreResult(HighScoreTable[0], L"Mira", 120000, L"Yes");
    StoreResult(HighScoreTable[1], L"Kestrin", 5000, L"No");
    StoreResult(HighScoreTable[2], L"", 12, L"Yes");
    ASSERT_EQ(SaveHighScores(), ScoreFileResult::Done);
    savedFile_ = folder_.Read("Trafikon.dat");
    ASSERT_FALSE(savedFile_.empty());
  }
  // ShowHighScores returns only when the screen closes, so closed_ stays false as long as it is
  // open.
  void Open() {
    RunRequest([this] {
      Screens().ShowHighScores();
      closed_ = true;
    });
  }
  Rows ListRows() { return RowCells(Control(L"SysListView32")); }

  std::string savedFile_;
  bool closed_ = false;
};

TEST_F(HighScoreScreen, ListsThePlacedResultsBestFirst) {
  // Place 3 is left unfilled and its score is below 0. The list ends there, so the valid 900 in
  // place 4 is not reached.
  StoreResult(HighScoreTable[4], L"Hidden", 900, L"Yes");  // below a score of 0: not shown
  Open();
  const auto screen = Screen();
  EXPECT_EQ(screen.title, L"High Scores");
  EXPECT_EQ(screen.FindControl(L"Static")->text, L"Trafikon High Scores");
  EXPECT_EQ(screen.leftSoftKey, L"OK");
  EXPECT_EQ(screen.rightSoftKey, L"Clear");
  const auto* list = screen.FindControl(L"SysListView32");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columns, (std::vector<std::wstring>{L"Name", L"Score", L"Alive"}));
  EXPECT_TRUE(list->visible);
  EXPECT_TRUE(list->hasFocus);
  // The third result has an empty name and is still listed: the score decides whether a place is
  // shown, not the name.
  EXPECT_EQ(ListRows(), (Rows{{L"Mira", L"$120000", L"Yes"}, {L"Kestrin", L"$5000", L"No"}, {L"", L"$12", L"Yes"}}));
}

TEST_F(HighScoreScreen, OnlyTheOkSoftKeyClosesIt) {
  Open();
  Press(Key::Action);
  EXPECT_FALSE(closed_);
  Press(Key::SoftLeft);
  EXPECT_TRUE(closed_);
  EXPECT_EQ(ui::currentScreen, nullptr);
}

// The right soft key has two meanings in turn: on the screen it is Clear, and in the box that
// follows it is No. The file must be the same, byte for byte, as the one saved in SetUp.
TEST_F(HighScoreScreen, ClearAnsweredNoKeepsEverything) {
  Open();
  Press(Key::SoftRight);
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text, L"Do you really want to clear the scores?");
  EXPECT_TRUE(Screen().messageBox->yesNo);
  Press(Key::SoftRight);  // No
  EXPECT_EQ(Screen().title, L"High Scores");
  EXPECT_EQ(ListRows().size(), 3u);
  EXPECT_EQ(HighScoreTable[0].score, 120000);
  EXPECT_EQ(folder_.Read("Trafikon.dat"), savedFile_);
}

// Yes clears three things that have to stay in step: the table in memory, the rows on screen and
// the saved file. Emptied places get a score of -1, which is what keeps them off the list.
TEST_F(HighScoreScreen, ClearAnsweredYesEmptiesTableListAndFile) {
  Open();
  Press(Key::SoftRight);
  Press(Key::SoftLeft);  // Yes
  EXPECT_EQ(Screen().title, L"High Scores") << "the screen stays open";
  EXPECT_TRUE(ListRows().empty());
  for (const auto& entry : HighScoreTable) {
    EXPECT_EQ(entry.score, -1);
    EXPECT_STREQ(entry.name, L"");
    EXPECT_STREQ(entry.alive, L"");
  }
  EXPECT_EQ(folder_.Read("Trafikon.dat"), "");
}

}  // namespace
