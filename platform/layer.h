// Controls of the layer itself that the Win32-shaped surface has no call for:
// the virtual-key codes, the mutex namespace and folder, answering other
// copies, the end-of-input hook and resetting all window state between test
// runs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend/handset_keys.h"

namespace platform {

// The virtual-key code the layer delivers for a handset key.
unsigned VirtualKeyOf(Key key);
// The modifiers and key of a hot key (RegisterHotKey) that a window key of
// the backend stands for; false for the keys the backend keeps to itself.
bool HotKeyOf(WindowKey key, unsigned& modifiers, unsigned& vk);

// Mutexes of the same name collide only within the same namespace (the app
// passes its data folder; test drivers a name of their own). Empty by default.
void SetMutexNamespace(std::wstring space);

// Where the mutexes' lock files are kept: a folder only this user can write.
// Without one, a folder of this process's own is made (and removed at exit),
// so mutexes then keep apart only the callers within this process.
void SetLockFolder(std::filesystem::path folder);

// Whether the holder of a named mutex answers other processes on a socket
// beside its lock file, so that their FindWindowW finds its windows and
// SetForegroundWindow brings them forward. Off by default: a test driver
// that starts the program many times in one process needs no socket and no
// listening thread each time.
void AnswerOtherCopies(bool on);

// Called when a message loop takes End: the program decides what the end of
// input means (the app reports and exits, a test driver unwinds by throwing).
// If the hook returns, or none is set, every running loop ends: modal loops
// return IDCANCEL and GetMessageW returns 0. Without a hook a line goes to
// stderr first.
void SetEndOfInputHook(std::function<void()> hook);

// Whether invalid windows are painted when the program waits for input: on
// by default. A run that neither shows the screen nor reads what the windows
// drew (a headless run without a trace) turns it off, and its windows then
// stay unpainted, as a minimised window's do. The program must not rely on
// its paints for anything but drawing. UpdateWindow still paints.
void PaintWindows(bool on);

// How often the screen has been composed since the last reset, to compare it
// with the one presented last or to present it: only when something that is
// drawn may have changed, and never for a backend that shows nothing.
int ScreenComposes();

// Destroys every window, class, font, menu and queued message without sending
// any message, closes no mutex. For tests, after the code under test has
// stopped running.
void ResetWindowManager();

}  // namespace platform
