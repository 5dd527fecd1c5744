// The destination screen: its status line, the eight rows, the wrap of Up
// and Down, choosing with the action key and cancelling.
#include <gtest/gtest.h>

#include "rules/game_state.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "tests/ui/screen_test.h"

using namespace rules;

namespace {

using platform::Key;

// Drives the whole program from its main window and checks both what the screen shows and the
// rules' records behind it.
class DestinationScreen : public ScreenTest {
 protected:
  // The screen as a trip from the district opens it.
  void OpenFrom(std::int32_t district) {
    // The running game and its district are in place before the program starts, so the action key
    // leads to a trip and not to a new game. A failed ASSERT below leaves only this helper; the
    // test body goes on.
    runFlags.noGameInProgress = 0;
    gameState.location = district;
    StartProgram();
    Press(Key::Action);
    ASSERT_EQ(Screen().title, L"Destination");
  }
  const platform::ControlView& List() {
    // Kept in a member so that the returned reference stays valid after the call; the next call
    // overwrites it.
    list_ = Control(L"SysListView32");
    return list_;
  }
  int SelectedRow() {
    const auto& rows = List().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].selected) return static_cast<int>(i);
    }
    // No row selected, which is how the screen opens.
    return -1;
  }

 private:
  platform::ControlView list_;
};

TEST_F(DestinationScreen, ANewGameStartsWithoutADistrict) {
  StartProgram();
  ChooseFromFileMenu(L"New...");
  const auto screen = Screen();
  ASSERT_EQ(screen.title, L"Destination");
  EXPECT_EQ(screen.FindControl(L"Static", 0)->text, L"Starting a new game");
  EXPECT_EQ(screen.FindControl(L"Static", 1)->text, L"Where do you want to go?");
  EXPECT_EQ(screen.leftSoftKey, L"OK");
  EXPECT_EQ(screen.rightSoftKey, L"Cancel");
  // Points into the local screen copy, which therefore has to outlive it.
  const auto* list = screen.FindControl(L"SysListView32");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->hasFocus);
  EXPECT_EQ(RowCells(*list), (std::vector<std::vector<std::wstring>>{{L"Bronx"},
                                                                     {L"Ghetto"},
                                                                     {L"Central Park"},
                                                                     {L"Manhattan"},
                                                                     {L"Coney Island"},
                                                                     {L"Brooklyn"},
                                                                     {L"Queens"},
                                                                     {L"Staten Island"}}));
  EXPECT_EQ(SelectedRow(), -1) << "no row is chosen for the player";

  // Cancelling must leave neither a chosen district nor a started game behind.
  Press(Key::SoftRight);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(chosenDestination, -1);
  EXPECT_EQ(runFlags.noGameInProgress, 1);
}

TEST_F(DestinationScreen, ATripNamesTheCurrentDistrict) {
  // Districts count from 0 in the order of the rows, so 6 is the seventh, Queens.
  OpenFrom(6);
  EXPECT_EQ(Control(L"Static", 0).text, L"Currently at: Queens.");
}

TEST_F(DestinationScreen, UpAndDownWrapAroundTheList) {
  // From no selection the rows visited are 7, 0, 7 and 6: both ends wrap, and the last step shows
  // an ordinary move up.
  OpenFrom(2);
  Press(Key::Up);
  EXPECT_EQ(SelectedRow(), 7) << "Up with no selection goes to Staten Island";
  Press(Key::Down);
  EXPECT_EQ(SelectedRow(), 0) << "Down on the last row goes to Bronx";
  Press(Key::Up);
  EXPECT_EQ(SelectedRow(), 7) << "Up on the first row goes to the last";
  Press(Key::Up);
  EXPECT_EQ(SelectedRow(), 6);
}

TEST_F(DestinationScreen, TheActionKeyWithoutARowKeepsTheScreenOpen) {
  OpenFrom(2);
  // Only the press is sent, not the release, so the flag is checked while the key is still down.
  Ui().Down(Key::Action);
  EXPECT_EQ(Screen().title, L"Destination");
  EXPECT_EQ(chosenDestination, -1);
  EXPECT_EQ(runFlags.skipEnterFromDialog, 1);
}

TEST_F(DestinationScreen, CancelOnATripChangesNothing) {
  OpenFrom(2);
  // Set while the screen is open, so the final check compares with a value chosen here.
  gameState.day = 4;
  // Selects a row first, so that cancelling has a district to discard.
  Press(Key::Down);
  Press(Key::SoftRight);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(chosenDestination, -1);
  EXPECT_EQ(gameState.location, 2);
  EXPECT_EQ(gameState.day, 4);
}

}  // namespace
