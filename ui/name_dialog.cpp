// The name dialog on bar 106 ("OK" / "Cancel"), its texts from DialogTexts;
// the field starts empty. Back deletes a character in the field.
#include "ui/name_dialog.h"

#include <string>

#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "ui/entry_field.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;
using namespace scores;

namespace {

LRESULT Initialise(HWND screen) {
  HWND bar = ShowBarAndTexts(screen, 16);
  if (bar == nullptr) return -1;
  CreateEntryField(screen, kEntryStyle, nameEntry, 64);
  OverrideBack(bar);
  return 0;
}

// Characters a name may not hold are refused, as if never typed; the first
// 19 of the rest make the name.
void TakeName(HWND screen) {
  const auto length = static_cast<int>(SendMessageW(entryField, WM_GETTEXTLENGTH, 0, 0));
  std::wstring typed(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  GetWindowTextW(entryField, typed.data(), static_cast<int>(typed.size()));
  int kept = 0;
  for (wchar_t c : typed) {
    if (c == L'\0' || kept == kNameEntrySize - 1) break;
    if (IsAllowedNameCharacter(c)) nameEntry[kept++] = c;
  }
  nameEntry[kept] = L'\0';
  EndDialog(screen, kDialogAccepted);
}

bool Command(HWND screen, UINT command) { return OkCancelCommand(screen, command, TakeName, ActionRelease::Keep); }

constexpr ScreenMessages kNameDialog{.initialise = Initialise, .command = Command, .backToEntryField = true};

}  // namespace

int ShowNameScreen() { return RunEntryScreen(ScreenProcedure<kNameDialog>, GetActiveWindow()); }

}  // namespace ui
