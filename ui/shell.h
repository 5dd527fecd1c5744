// The program's entry and its one top-level window: start-up, the key and
// command maps of the main window, and its soft-key bar.
#pragma once

#include "platform/api.h"

// Runs the program until File > Exit (or the end of input); 0 when start-up
// stops early, else the quit message's value.
int TrafikonMain(HINSTANCE instance, int showCommand);

namespace shell {

// Exactly one copy runs per mutex name: false with alreadyRunning set when
// another copy was found and brought to the front; the platform's E_FAIL when
// the lock cannot be taken or the other copy never shows a window.
LONG CheckSingleInstance(const wchar_t* name, const wchar_t* caption, bool& alreadyRunning);

// Replaces the main window's soft-key bar by bar resource barId; on failure
// the old bar stays. The Sounds check mark of a new File menu follows soundsOn.
bool SetMenuBar(int barId);

// File > Sounds: flips soundsOn and the menu item's check mark together.
void ToggleSounds();

}  // namespace shell
