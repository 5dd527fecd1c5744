// The screen framework: opening screens, help boxes, sounds, list wrapping.
#include "ui/screen_framework.h"

#include "platform/program_folder.h"
#include "platform/runtime/wformat.h"
#include "resources/game_resources.h"
#include "rules/run_flags.h"

namespace ui {

using namespace rules;

HINSTANCE appInstance = nullptr;
wchar_t appCaption[kAppCaptionSize] = {};
HWND mainWindow = nullptr;
HWND healthBar = nullptr;
wchar_t helpText[kHelpTextSize] = {};
HFONT fontBold = nullptr;
HFONT fontNormal = nullptr;
HFONT fontSmall = nullptr;
HWND focusedList = nullptr;
HWND entryField = nullptr;
HWND currentScreen = nullptr;

namespace {

// Only the state bits named in mask change; the rest stay as they are. Row -1 applies the change
// to every row of the list.
LRESULT SetRowState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  return SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Starting from -1 makes the search include row 0; the answer is -1 when no row is selected.
int FirstSelected(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ClearSelectionAndFocus(HWND list) {
  SetRowState(list, -1, 0, LVIS_SELECTED);
  SetRowState(list, -1, 0, LVIS_FOCUSED);
}

}  // namespace

INT_PTR RunScreen(DLGPROC procedure, HWND owner) {
  HRSRC found = FindResourceW(appInstance, MAKEINTRESOURCE(resources::IDD_SCREEN), RT_DIALOG);
  if (found == nullptr) return -1;
  const auto* screenTemplate = static_cast<const DLGTEMPLATEW*>(LoadResource(appInstance, found));
  return DialogBoxIndirectParamW(appInstance, screenTemplate, owner, procedure, 0);
}

void ShowHelp(int topic) {
  // Also keeps topic - 1 inside the three-entry table below: topic 3 reads entry 2, the main
  // window's text.
  if (topic < 1 || topic > 3) return;
  const UINT strings[] = {resources::IDS_HELP_DRUGS, resources::IDS_HELP_GUNS, resources::IDS_HELP_MAIN};
  if (LoadStringW(appInstance, strings[topic - 1], helpText, kHelpTextSize) == 0) return;
  MessageBoxW(GetActiveWindow(), helpText, appCaption, MB_OK);
}

void PlaySoundFile(const wchar_t* fileName) {
  if (runFlags.soundsOn == 0 || fileName == nullptr) return;
  wchar_t path[platform::kMaxPath] = {};
  wchar_t folder[platform::kMaxPath] = {};
  platform::ProgramFolder(folder);
  crt::swprintf(path, L"%s%s", folder, fileName);
  // SND_ASYNC returns while the sound still plays, and SND_NODEFAULT keeps a missing file silent
  // instead of playing the system's default sound.
  sndPlaySoundW(path, SND_ASYNC | SND_NODEFAULT);
}

void EndActiveScreen(int result) { EndDialog(GetActiveWindow(), result); }

void EnsureListSelection() {
  // An existing selection is kept, so returning to a list does not lose the player's row.
  if (FirstSelected(focusedList) != -1) return;
  ClearSelectionAndFocus(focusedList);
  SetRowState(focusedList, 0, LVIS_SELECTED, LVIS_SELECTED);
  SetRowState(focusedList, 0, LVIS_FOCUSED, LVIS_FOCUSED);
}

void WrapListSelection(HWND list, UINT key) {
  if (key != VK_UP && key != VK_DOWN) return;
  const int selected = FirstSelected(list);
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (key == VK_UP) {
    // Lets 0 and -1 through to the wrap; from row 1 on, the list moves the selection up itself.
    if (selected >= 1) return;
    ClearSelectionAndFocus(list);
    SetRowState(list, count - 1, LVIS_SELECTED, LVIS_SELECTED);
    SetRowState(list, count - 1, LVIS_FOCUSED, LVIS_FOCUSED);
    return;
  }
  // With five rows, row 4 gives 5 < 5, which is false, so it wraps; row 3 gives 4 < 5 and is left
  // to the list.
  if (selected + 1 < count) return;
  ClearSelectionAndFocus(list);
  SetRowState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
}

}  // namespace ui
