// One window procedure for every screen, made from a description of the
// messages the screen handles; every other message goes to DefWindowProcW.
#pragma once

#include "platform/api.h"

namespace ui {

struct ScreenMessages {
  LRESULT (*initialise)(HWND screen);
  // The soft keys' commands, and IDOK for the action key; false for a command
  // that is not the screen's.
  bool (*command)(HWND screen, UINT command);
  void (*paint)(HWND screen) = nullptr;
  void (*listKeyDown)(const NMLVKEYDOWN& key) = nullptr;
  void (*keyUp)(HWND screen, WPARAM key) = nullptr;
  // The entry dialogs: Back, overridden on the bar, deletes in the entry field.
  bool backToEntryField = false;
};

LRESULT HandleScreenMessage(const ScreenMessages& screen, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of the screen described by kScreen, for RunScreen.
template <const ScreenMessages& kScreen>
LRESULT ScreenProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleScreenMessage(kScreen, window, message, wParam, lParam);
}

// Whether the main window is told to skip the release of the action key that
// accepted: it will reach the main window next unless the screen below takes it.
enum class ActionRelease { Skip, Keep };

// The commands of the "OK" / "Cancel" bar: OK and the action key accept,
// Cancel ends the screen with kDialogCancelled.
bool OkCancelCommand(HWND screen, UINT command, void (*accept)(HWND screen), ActionRelease release);

}  // namespace ui
