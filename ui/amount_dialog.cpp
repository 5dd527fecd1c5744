// The amount dialog on bar 106 ("OK" / "Cancel"), its texts from DialogTexts.
// A number above the maximum leaves it open without a word; Back deletes a
// character in the field.
#include "ui/amount_dialog.h"

#include "rules/screen_requests.h"
#include "ui/entry_field.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

LRESULT Initialise(HWND screen) {
  HWND bar = ShowBarAndTexts(screen, 32);
  if (bar == nullptr) return -1;
  HWND field = CreateEntryField(screen, kEntryStyle, MaximumText().c_str(), 80);
  UseNumberInput(field);
  OverrideBack(bar);
  return 0;
}

void AcceptIfAllowed(HWND screen) {
  // Kept even when refused: the screen simply stays open.
  AmountRequest.entered = ReadEnteredNumber();
  if (AmountRequest.entered <= AmountRequest.maximum) EndDialog(screen, kDialogAccepted);
}

bool Command(HWND screen, UINT command) { return OkCancelCommand(screen, command, AcceptIfAllowed, ActionRelease::Skip); }

constexpr ScreenMessages kAmountDialog{.initialise = Initialise, .command = Command, .backToEntryField = true};

}  // namespace

int ShowAmountScreen() { return RunEntryScreen(ScreenProcedure<kAmountDialog>, currentScreen); }

}  // namespace ui
