/*
 * Routes a screen's window messages to the functions its ScreenMessages names, and gives OK /
 * Cancel dialogs one command handler. A message whose optional function is null, a notification
 * other than a key-down and a command the screen refuses fall through to DefWindowProcW. The
 * initialise and command entries are called without a null check, so each description must supply
 * them.
 */
#include "ui/screen_procedure.h"

#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"

namespace ui {

LRESULT HandleScreenMessage(const ScreenMessages& screen, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return screen.initialise(window);
    case WM_PAINT:
      if (screen.paint == nullptr) break;
      screen.paint(window);
      return 0;
    case WM_NOTIFY:
      if (screen.listKeyDown == nullptr) break;
      if (const NMLVKEYDOWN* key = controls::ListKeyDown(lParam)) {
        screen.listKeyDown(*key);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (screen.keyUp == nullptr) break;
      screen.keyUp(window, wParam);
      return 0;
    case WM_HOTKEY:
      if (!screen.backToEntryField) break;
      // WM_HOTKEY carries the virtual key in the upper half of lParam.
      if (HIWORD(lParam) == VK_TBACK) SHSendBackToFocusWindow(WM_HOTKEY, wParam, lParam);
      return 1;
    case WM_COMMAND:
      if (screen.command(window, LOWORD(wParam))) return 1;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool OkCancelCommand(HWND screen, UINT command, void (*accept)(HWND screen), ActionRelease release) {
  switch (command) {
    case IDOK:
      // Set before accept runs, because accept may end the screen and the key's release only
      // follows later.
      if (release == ActionRelease::Skip) rules::runFlags.skipEnterFromDialog = 1;
      accept(screen);
      return true;
    case kCommandOk:
      accept(screen);
      return true;
    case kCommandCancel:
      EndDialog(screen, rules::kDialogCancelled);
      return true;
    default:
      return false;
  }
}

}  // namespace ui
