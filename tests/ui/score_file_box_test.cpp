// The box the player gets wherever the screens load or save a score file that
// cannot be used (a folder stands in its place): at start-up, File > High
// Scores, Clear on the score list and File > Exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/runtime/utf8.h"
#include "tests/ui/screen_test.h"

namespace {

using platform::Key;

class ScoreFileBox : public ScreenTest {
 public:
  using ScreenTest::ChooseFromFileMenu;
  using ScreenTest::Press;

 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::filesystem::create_directory(folder_.Path() / "Trafikon.dat");
  }
  // The failure box is open, as the game shows it, with nothing else of it.
  ::testing::AssertionResult FailureBoxIsOpen() {
    const auto box = Screen().messageBox;
    if (!box) return ::testing::AssertionFailure() << "no box";
    if (box->text != L"Failed to open highscores file!" || box->caption != L"Trafikon" || box->yesNo) {
      return ::testing::AssertionFailure() << "the box \"" << crt::ToUtf8(box->caption) << "\" \""
                                           << crt::ToUtf8(box->text) << "\"" << (box->yesNo ? " yes/no" : "");
    }
    return ::testing::AssertionSuccess();
  }
  void CloseStartUpBox() {
    ASSERT_TRUE(FailureBoxIsOpen()) << "at start-up";
    Press(Key::Action);
  }
};

TEST_F(ScoreFileBox, ComesAtStartUpAndTheMainScreenFollows) {
  StartProgram();
  ASSERT_TRUE(FailureBoxIsOpen());
  Press(Key::Action);
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_TRUE(Ui().Sounds().empty());
}

struct PlaceCase {
  const char* name;
  void (*reach)(ScoreFileBox&);  // from the main screen, its start-up box closed
  const wchar_t* titleAfter;     // once the box is closed; null: the program has ended
};

const PlaceCase kPlaces[] = {
    {"HighScoresBeforeTheListOpens", [](ScoreFileBox& t) { t.ChooseFromFileMenu(L"High Scores"); }, L"High Scores"},
    {"ClearAnsweredYesOverTheList",
     [](ScoreFileBox& t) {
       t.ChooseFromFileMenu(L"High Scores");
       t.Press(Key::Action);     // the load's box
       t.Press(Key::SoftRight);  // Clear
       t.Press(Key::SoftLeft);   // Yes
     },
     L"High Scores"},
    {"ExitBeforeTheWindowCloses", [](ScoreFileBox& t) { t.ChooseFromFileMenu(L"Exit"); }, nullptr},
};

void PrintTo(const PlaceCase& place, std::ostream* out) { *out << place.name; }

class ScoreFileBoxAt : public ScoreFileBox, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ScoreFileBoxAt, ComesWhereTheScreensUseTheFile) {
  StartProgram();
  CloseStartUpBox();
  GetParam().reach(*this);
  ASSERT_TRUE(FailureBoxIsOpen());
  Press(Key::Action);
  if (GetParam().titleAfter == nullptr) {
    EXPECT_TRUE(Ui().Finished());
  } else {
    EXPECT_FALSE(Screen().messageBox.has_value());
    EXPECT_EQ(Screen().title, GetParam().titleAfter);
  }
  EXPECT_TRUE(Ui().Sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, ScoreFileBoxAt, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
