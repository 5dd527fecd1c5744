// "Destination": the eight districts in table order, so a row's index is the
// district's; the status line says where the player is.
#include "ui/destination_screen.h"

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

// Set in Initialise for ChooseSelectedRow to read, and cleared once the screen has ended.
HWND districtList = nullptr;

// Created without WS_VISIBLE, so the list stays hidden until its column and rows are in and
// Initialise shows it.
HWND CreateDistrictList(HWND screen) {
  HWND list = CreateWindowExW(WS_EX_STATICEDGE, WC_LISTVIEW, L"",
                              WS_CHILD | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 2, 44,
                              168, 126, screen, nullptr, appInstance, nullptr);
  controls::SetFont(list, fontNormal);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  controls::InsertColumnAtFront(list, L"Location", 163);
  for (int i = 0; i < kLocationCount; ++i) controls::InsertRow(list, i, gameState.locations[i].name);
  return list;
}

LRESULT Initialise(HWND screen) {
  if (controls::CreateBar(screen, kBarOkCancel) == nullptr) return -1;
  SetWindowTextW(screen, L"Destination");
  currentScreen = screen;

  districtList = CreateDistrictList(screen);
  ShowWindow(districtList, SW_SHOW);
  SetFocus(districtList);

  wchar_t status[100];
  // The range test also guards the array index: with eight districts, 3 names the fourth one,
  // while -1 or 8 gives the new game text.
  if (gameState.location >= 0 && gameState.location < kLocationCount) {
    crt::swprintf(status, L"Currently at: %s.", gameState.locations[gameState.location].name);
  } else {
    crt::swprintf(status, L"Starting a new game");
  }
  controls::CreateStatic(screen, status, 2, 4, 168, 16, fontNormal);
  controls::CreateStatic(screen, L"Where do you want to go?", 2, 24, 168, 16, fontNormal);
  return 0;  // the list keeps the focus
}

// Stores the row before testing it. With no row selected chosenDestination becomes -1 and the
// screen stays open, so a later cancel can leave -1 behind; the value counts only after an
// accepted result.
void ChooseSelectedRow(HWND screen) {
  chosenDestination = controls::SelectedRow(districtList);
  if (chosenDestination != -1) EndDialog(screen, kDialogAccepted);
}

void ListKeyDown(const NMLVKEYDOWN& key) { WrapListSelection(key.hdr.hwndFrom, key.wVKey); }

// ChooseSelectedRow is passed as the accept step, so an OK without a selection does not close the
// screen.
bool Command(HWND screen, UINT command) {
  return OkCancelCommand(screen, command, ChooseSelectedRow, ActionRelease::Skip);
}

constexpr ScreenMessages kDestinationScreen{.initialise = Initialise, .command = Command, .listKeyDown = ListKeyDown};

}  // namespace

// Owned by mainWindow, whatever currentScreen holds. Both window handles are dropped after the run
// because their windows are gone, while chosenDestination is kept for the caller.
int ShowDestinationScreen() {
  const auto result = static_cast<int>(RunScreen(ScreenProcedure<kDestinationScreen>, mainWindow));
  currentScreen = nullptr;
  districtList = nullptr;
  return result;
}

}  // namespace ui
