// The main window's keys and commands: the skip flags, the File menu with its
// Sounds check mark, the final day's bar, and Exit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/rand.h"
#include "platform/window_inspect.h"
#include "rules/game_state.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "tests/support/arrival_draws.h"
#include "tests/ui/screen_test.h"
#include "ui/shell.h"

using namespace rules;
using namespace scores;
using namespace ui;

namespace {

using platform::Key;

// A test that needs a game under way sets the flags and the record before StartProgram, which
// leaves them as they are. ScreenTest::SetUp has reset both by then.
class Shell : public ScreenTest {
 protected:
  // A quiet day in the district: no event, a market without news.
  static std::vector<int> QuietDay(std::int32_t district) {
    // Scripted values are handed out in order, so the arrival draws must stand before the market
    // draws. The market part is built from the record as it is at the time of the call.
    std::vector<int> values = NoArrivalEvent();
    const std::vector<int> market = QuietMarket(gameState, district);
    values.insert(values.end(), market.begin(), market.end());
    return values;
  }

  bool SoundsChecked() {
    Press(Key::SoftRight);
    const auto menu = Screen().menu;
    // The menu was copied before Back closes it, so the main window is free again for the caller's
    // next key. A menu that did not open yields an empty list, and the function reports failures
    // and returns false.
    Press(Key::Back);
    if (!menu) ADD_FAILURE() << "the File menu did not open";
    for (const auto& line : menu.value_or(std::vector<platform::MenuLine>{})) {
      if (line.text == L"Sounds") return line.checked;
    }
    ADD_FAILURE() << "no Sounds item";
    return false;
  }
};

TEST_F(Shell, AnEnterReleaseAfterADialogClosedWithTheActionKeyStartsNoTrip) {
  crt::ScriptedRand script(QuietDay(0));
  StartProgram();
  ChooseFromFileMenu(L"New...");
  ASSERT_EQ(Screen().title, L"Destination");
  Press(Key::Down);  // Bronx
  // Press and release are sent apart, because the press closes the dialog and the release then
  // goes to the window below. Between the two the skip flag must be 1.
  Ui().Down(Key::Action);
  // The script holds the draws of one quiet day and no more, so an empty script shows that the new
  // game ran its arrival and market to the end.
  EXPECT_EQ(script.Remaining(), 0u) << "the first day's arrival and market";
  EXPECT_EQ(runFlags.skipEnterFromDialog, 1);
  Ui().Up(Key::Action);  // reaches the main window: ignored
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0);
  EXPECT_EQ(runFlags.noGameInProgress, 0);
  EXPECT_EQ(gameState.day, 1);

  Press(Key::Action);  // the next release starts a trip
  EXPECT_EQ(Screen().title, L"Destination");
  EXPECT_TRUE(Screen().Shows(L"Currently at: Bronx."));
}

TEST_F(Shell, ASoftKeyReleaseOnlyClearsTheSkipFlags) {
  StartProgram();
  runFlags.skipEnterFromDialog = 1;
  runFlags.skipEnterFromMessage = 1;
  // A release without a press reaches the main window directly. Both flags were set by hand, so
  // this shows that a key other than Enter clears them too.
  Ui().Up(Key::SoftLeft);
  EXPECT_EQ(runFlags.skipEnterFromDialog, 0);
  EXPECT_EQ(runFlags.skipEnterFromMessage, 0);
  EXPECT_EQ(Screen().title, L"Trafikon");
}

TEST_F(Shell, TheFileMenuListsItsItemsAndSoundsTogglesItsCheckMark) {
  StartProgram();
  Press(Key::SoftRight);
  const auto menu = Screen().menu;
  ASSERT_TRUE(menu.has_value());
  std::vector<std::wstring> items;
  for (const auto& line : *menu) items.push_back(line.separator ? L"-" : line.text);
  EXPECT_EQ(items, (std::vector<std::wstring>{L"New...", L"High Scores", L"Sounds", L"Help", L"About", L"-", L"Exit"}));
  Press(Key::Back);
  EXPECT_FALSE(Screen().menu.has_value());

  ChooseFromFileMenu(L"Sounds");
  EXPECT_EQ(runFlags.soundsOn, 1);
  EXPECT_TRUE(SoundsChecked());
  ChooseFromFileMenu(L"Sounds");
  EXPECT_EQ(runFlags.soundsOn, 0);
  EXPECT_FALSE(SoundsChecked()) << "twice returns to silence, unchecked";
}

// Ctrl+M is File > Sounds: one state, one check mark, whichever way it was
// flipped, and a press while a screen or the menu is open counts too.
TEST_F(Shell, TheMuteKeyAndTheMenuFlipTheSameSoundsAndCheckMark) {
  runFlags.noGameInProgress = 0;
  gameState.location = 2;
  StartProgram();
  const auto mute = [this] { Ui().PressWindowKey(platform::WindowKey::Mute); };
  struct Step {
    std::function<void()> flip;
    const char* how;
    int soundsOn;
  };
  // The steps run in order on one program, so each expected value is the flip of the one before:
  // 1, 0, 1, 0, 1, 0. A step added or removed in the middle turns round all that follow.
  const Step steps[] = {
      {mute, "the key", 1},
      {[this] { ChooseFromFileMenu(L"Sounds"); }, "the menu after the key", 0},
      {[this] { ChooseFromFileMenu(L"Sounds"); }, "the menu", 1},
      {mute, "the key after the menu", 0},
      {[&] {
         ChooseFromFileMenu(L"Help");
         mute();
         // An assertion that fails inside a lambda leaves the lambda alone, and the checks in the
         // loop below still run.
         ASSERT_TRUE(Screen().messageBox.has_value()) << "the key closes nothing";
         Press(Key::Action);
       },
       "the key over a message box", 1},
      {[&] {
         Press(Key::SoftRight);  // the File menu stays open
         mute();
         const auto menu = Screen().menu;
         ASSERT_TRUE(menu.has_value());
         for (const auto& line : *menu) {
           if (line.text == L"Sounds") {
             // Sounds were on after the previous step, so the flip must clear the mark in the menu
             // that is already open, not just in the next one opened.
             EXPECT_FALSE(line.checked) << "the open menu's check mark";
           }
         }
         Press(Key::Back);
       },
       "the key while the menu is open", 0},
  };
  for (const Step& step : steps) {
    step.flip();
    EXPECT_EQ(Screen().title, L"Trafikon") << step.how;
    EXPECT_EQ(runFlags.soundsOn, step.soundsOn) << step.how;
    // SoundsChecked opens the File menu itself, so each step has to end with its box or menu
    // closed.
    EXPECT_EQ(SoundsChecked(), step.soundsOn == 1) << step.how;
  }
}

TEST_F(Shell, ANewBarKeepsTheSoundsCheckMarkTruthful) {
  StartProgram();
  // Sounds are turned on before the bar is replaced, since a new bar that merely came up unchecked
  // would look right with sounds off.
  ChooseFromFileMenu(L"Sounds");
  ChooseFromFileMenu(L"New...");
  Press(Key::SoftRight);  // Cancel: no game, and the bar is built afresh
  ASSERT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(runFlags.soundsOn, 1);
  EXPECT_TRUE(SoundsChecked());
}

TEST_F(Shell, TheLastDaysWarnThenOfferOnlyEndGame) {
  runFlags.noGameInProgress = 0;
  gameState.location = 2;
  // The first trip goes from day 28 to 29, one short of the last day, and brings the warning. The
  // second reaches day 30, where the bar changes and no box comes.
  gameState.day = 28;
  // The first Down in the destination list selects district 0, so the six presses below reach
  // district 5. The scripted market has to be for that same district.
  crt::ScriptedRand script(QuietDay(5));
  StartProgram();

  Press(Key::Action);
  PressTimes(Key::Down, 6);  // Brooklyn
  Press(Key::Action);
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text, L"You have only one day left!");
  EXPECT_EQ(Screen().messageBox->caption, L"Trafikon");
  EXPECT_EQ(gameState.day, 29);
  Press(Key::Action);  // closes the box; its release is ignored
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().leftSoftKey, L"Jet");

  // The second day is scripted only now, because its market draws are worked out from the record
  // that the first trip has changed.
  script.Append(QuietDay(5));
  Press(Key::Action);
  PressTimes(Key::Down, 6);
  Press(Key::Action);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(gameState.day, 30);
  const auto screen = Screen();
  EXPECT_FALSE(screen.messageBox.has_value()) << "no message on reaching the last day";
  EXPECT_EQ(screen.leftSoftKey, L"End Game");
  EXPECT_EQ(screen.rightSoftKey, L"");
  Press(Key::SoftRight);
  EXPECT_FALSE(Screen().menu.has_value()) << "no File menu on the last day";
}

TEST_F(Shell, AHelpBoxClosedWithTheActionKeyStartsNoTrip) {
  runFlags.noGameInProgress = 0;
  gameState.location = 2;
  StartProgram();
  ChooseFromFileMenu(L"Help");
  ASSERT_TRUE(Screen().messageBox.has_value());
  EXPECT_EQ(Screen().messageBox->text.rfind(L"Press Enter button to Jet, Left button for Guns Shop", 0), 0u);
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_FALSE(Screen().messageBox.has_value());
  // The press closes the box and its release uses up the skip flag. Were the flag still set, the
  // next Enter would be swallowed instead of opening the destination list.
  EXPECT_EQ(runFlags.skipEnterFromMessage, 0);
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Destination");
}

TEST_F(Shell, AHelpBoxClosedWithASoftKeyLeavesTheNextEnterToJet) {
  runFlags.noGameInProgress = 0;
  gameState.location = 2;
  StartProgram();
  ChooseFromFileMenu(L"Help");
  ASSERT_TRUE(Screen().messageBox.has_value());
  // This release is not an Enter, yet it must clear the skip flag as well, or the first real Enter
  // afterwards would be lost.
  Press(Key::SoftLeft);  // OK; the release reaches the main window
  EXPECT_FALSE(Screen().messageBox.has_value());
  EXPECT_EQ(runFlags.skipEnterFromMessage, 0);
  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"Destination");
}

// 11 points at 96 dots per inch: 14 pixels for the bold and normal fonts, one
// fewer for the small one the lists use.
TEST_F(Shell, TheFontsFollowTheScreensResolution) {
  runFlags.noGameInProgress = 0;
  gameState.location = 2;
  StartProgram();
  const auto main = Screen();
  ASSERT_NE(main.FindText(L"Day:"), nullptr);
  // 11 points at 96 dots per inch are 11 * 96 / 72 = 14.67, cut to 14. The weights 700 and 400 are
  // FW_BOLD and FW_NORMAL.
  EXPECT_EQ(main.FindText(L"Day:")->font, (platform::FontSpec{L"Nina", 14, 700}));
  ASSERT_NE(TextAt(main, {26, 0, 44, 16}), nullptr);
  EXPECT_EQ(TextAt(main, {26, 0, 44, 16})->font, (platform::FontSpec{L"Nina", 14, 400}));

  Press(Key::Up);  // the drug market: its lists are in the small font
  const auto market = platform::SnapshotTopWindow();
  ASSERT_TRUE(market.has_value());
  std::vector<platform::FontSpec> listFonts;
  for (const auto& child : market->children) {
    if (child.className != L"SysListView32") continue;
    for (const auto& op : child.ops) {
      if (op.kind == platform::DrawKind::Text) listFonts.push_back(op.font);
    }
  }
  // Without this check the loop below would pass on an empty vector and prove nothing about the
  // small font.
  ASSERT_FALSE(listFonts.empty()) << "the column headings";
  for (const auto& font : listFonts) EXPECT_EQ(font, (platform::FontSpec{L"Nina", 13, 400}));
}

TEST_F(Shell, TheEndOfAGamePlacesTheResultAndOffersTheNextGame) {
  runFlags.noGameInProgress = 0;
  gameState.location = 4;
  // With the day equal to the last day, Enter ends the game instead of starting a trip.
  gameState.day = gameState.lastDay;
  gameState.cash = 6500;
  gameState.RecomputeNetWorth();  // 1000
  runFlags.soundsOn = 1;
  StartProgram();

  Press(Key::Action);
  auto screen = Screen();
  ASSERT_EQ(screen.title, L"High Score") << "the name dialog, not the title an earlier dialog left behind";
  // SetUp cleared the score table, so a net worth of 1000 takes the first place.
  EXPECT_EQ(Control(L"Static", 0).text, L"Number 1");
  EXPECT_EQ(Control(L"Static", 1).text, L"Please enter your name");
  EXPECT_EQ(Ui().Sounds().size(), 1u);
  Ui().Type(L"Mira");
  Press(Key::SoftLeft);

  ASSERT_TRUE(Screen().FindControl(L"SysListView32") != nullptr);
  EXPECT_EQ(RowCells(Control(L"SysListView32")), (std::vector<std::vector<std::wstring>>{{L"Mira", L"$1000", L"Yes"}}));
  // The file is read while the score list is still open, so the result must be saved before the
  // player closes that list.
  EXPECT_EQ(folder_.Read("Trafikon.dat"), "Mira,1000,Yes\n");
  Press(Key::SoftLeft);

  EXPECT_EQ(Screen().title, L"Destination");
  EXPECT_EQ(Control(L"Static", 0).text, L"Starting a new game");
  Press(Key::SoftRight);
  EXPECT_EQ(Screen().title, L"Trafikon");
  EXPECT_EQ(runFlags.noGameInProgress, 1);
  EXPECT_EQ(PaintedTexts(Screen()).size(), 8u) << "labels only";
}

TEST_F(Shell, ExitWritesTheScoresAndEndsTheProgram) {
  StartProgram();
  // The result goes into the table after start-up and no game is played, so the line in the file
  // can come from Exit alone.
  StoreResult(HighScoreTable[0], L"Mira", 7000, L"Yes");
  ChooseFromFileMenu(L"Exit");
  EXPECT_TRUE(Ui().Finished());
  EXPECT_EQ(folder_.Read("Trafikon.dat"), "Mira,7000,Yes\n");
}

}  // namespace

namespace {

TEST_F(Shell, ASecondCopyFindsTheFirstAndStops) {
  StartProgram();
  ChooseFromFileMenu(L"New...");  // a screen owned by the main window is open
  bool alreadyRunning = false;
  // The check is called a second time in the same process, in place of a second copy. It still
  // returns 0, so the caller learns of the running program from alreadyRunning and not from the
  // result.
  EXPECT_EQ(shell::CheckSingleInstance(L"HelloApp", L"Trafikon", alreadyRunning), 0);
  EXPECT_TRUE(alreadyRunning);
  EXPECT_EQ(Screen().title, L"Destination") << "the open screen comes to the front with it";
}

}  // namespace
