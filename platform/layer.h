// Controls of the layer itself that the Win32-shaped surface has no call for:
// the mutex namespace and folder, the end-of-input hook
// (platform/backend/backend.h) and resetting all window state between test runs.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Mutexes of the same name collide only within the same namespace (the app
// passes its data folder; test drivers a name of their own). Empty by default.
void SetMutexNamespace(std::wstring space);

// Where the mutexes' lock files are kept: a folder only this user can write.
// Without one, a folder of this process's own is made (and removed at exit),
// so mutexes then keep apart only the callers within this process.
void SetLockFolder(std::filesystem::path folder);

// Destroys every window, class, font, menu and queued message without sending
// any message, closes no mutex. For tests, after the code under test has
// stopped running.
void ResetWindowManager();

}  // namespace platform
