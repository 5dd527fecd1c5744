// Controls of the layer itself that the Win32-shaped surface has no call for:
// the mutex namespace, the end-of-input hook (platform/backend/backend.h) and
// resetting all window state between test runs.
#pragma once

#include <string>

namespace platform {

// Mutexes of the same name collide only within the same namespace (the app
// passes its data folder; test drivers a name of their own). Empty by default.
void SetMutexNamespace(std::wstring space);

// Destroys every window, class, font, menu and queued message without sending
// any message, closes no mutex. For tests, after the code under test has
// stopped running.
void ResetWindowManager();

}  // namespace platform
