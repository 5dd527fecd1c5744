// The program's entry and its one top-level window: start-up, the key and
// command maps of the main window, and its soft-key bar.
#pragma once

#include "platform/api.h"

namespace ui {

// Runs the program until File > Exit (or the end of input); 0 when start-up
// stops early, else the quit message's value.
int TrafikonMain(HINSTANCE instance, int showCommand);

namespace shell {

// How the last TrafikonMain went at its start: the app tells the player why a
// copy that stopped early did not play.
enum class StartUp {
  Ran,                 // the main window was made (the game may have ended since)
  AnotherCopyRunning,  // the lock is held by another copy, whose window was not found
  AnotherCopyRaised,   // the lock is held by another copy, and its window was brought to the front
  NoLock,              // the lock could not be made (its folder, a planted file)
  Stopped,             // another step of the start-up failed
};
StartUp LastStartUp();

// Lets go of the single-instance lock (and its file), for a later start in
// the same process.
void ReleaseInstanceLock();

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

}  // namespace ui
