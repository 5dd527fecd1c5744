// The score list: name, score and whether the player lived, best first; the
// first place without a positive score ends it. "Clear" empties the table,
// the list and the file.
#include "ui/high_score_screen.h"

#include "platform/runtime/wformat.h"
#include "rules/score_file_box.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;
using namespace scores;

namespace {

// Set by Initialise and null again after the screen closes; filling and clearing the list both
// work through it.
HWND scoreList = nullptr;

void FillScoreList() {
  // The count is tested before the entry is read, so the loop cannot run past the table. Scores of
  // 900, 400 and 0 give two rows.
  for (int row = 0; row < kHighScoreCount && HighScoreTable[row].score > 0; ++row) {
    const HighScoreEntry& entry = HighScoreTable[row];
    // The row has to exist before SetCell can write to it, so it goes in empty and all three cells
    // follow.
    controls::InsertRow(scoreList, row, L"");
    wchar_t name[25];
    crt::swprintf(name, L"%s", entry.name);
    controls::SetCell(scoreList, row, 0, name);
    wchar_t score[16];
    crt::swprintf(score, L"$%ld", entry.score);
    controls::SetCell(scoreList, row, 1, score);
    wchar_t alive[kHighScoreAliveSize];
    crt::swprintf(alive, L"%s", entry.alive);
    controls::SetCell(scoreList, row, 2, alive);
  }
}

// The table is emptied before it is saved, so the empty table is what goes to the file. If saving
// fails, the player is told, but the table and the list stay empty.
void ClearHighScores() {
  ClearHighScoreTable();
  SendMessageW(scoreList, LVM_DELETEALLITEMS, 0, 0);
  TellIfScoreFileFailed(SaveHighScores());
}

LRESULT Initialise(HWND screen) {
  if (controls::CreateBar(screen, kBarScores) == nullptr) return -1;
  SetWindowTextW(screen, kHighScoresTitle);
  currentScreen = screen;
  controls::SetFont(screen, fontNormal);
  controls::CreateStatic(screen, L"Trafikon High Scores", 1, 0, 174, 16, fontNormal);

  // Created without WS_VISIBLE and shown only once it is filled, so the player does not see
  // columns and rows arrive one by one.
  scoreList = CreateWindowExW(WS_EX_STATICEDGE, WC_LISTVIEW, L"",
                              WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 1, 16, 174, 162, screen,
                              nullptr, appInstance, nullptr);
  controls::SetFont(scoreList, fontSmall);
  SendMessageW(scoreList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  // Each column goes in at the front, so this reverse order ends as Name, Score, Alive. The cell
  // numbers 0, 1 and 2 in FillScoreList depend on it.
  controls::InsertColumnAtFront(scoreList, L"Alive", 38);
  controls::InsertColumnAtFront(scoreList, L"Score", 66);
  controls::InsertColumnAtFront(scoreList, L"Name", 68);
  FillScoreList();
  ShowWindow(scoreList, SW_SHOW);
  SetFocus(scoreList);
  return 0;
}

bool Command(HWND screen, UINT command) {
  switch (command) {
    case kCommandScoresOk:
      EndDialog(screen, kDialogAccepted);
      return true;
    case kCommandClearScores:
      // Either answer leaves the screen open and counts as handled; the emptied list shows the
      // result at once.
      if (MessageBoxW(GetActiveWindow(), L"Do you really want to clear the scores?", appCaption, MB_YESNO) == IDYES) {
        ClearHighScores();
      }
      return true;
    default:
      return false;
  }
}

// The list moves its selection itself and does not wrap.
constexpr ScreenMessages kHighScoreScreen{.initialise = Initialise, .command = Command};

}  // namespace

void ShowHighScoreScreen() {
  RunScreen(ScreenProcedure<kHighScoreScreen>, GetActiveWindow());
  // Both handles name windows that are gone once RunScreen returns, so neither may be kept.
  currentScreen = nullptr;
  scoreList = nullptr;
}

}  // namespace ui
