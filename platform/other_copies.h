// Inside the layer: windows of other processes. The holder of a named mutex
// answers, on a local socket beside its lock file, copies that look for its
// top-level windows and ask to bring one to the front.
#pragma once

#include <filesystem>
#include <string>

#include "platform/api.h"

namespace platform {
class Backend;
}

namespace platform::others {

// The socket's path for a lock file: the same name with ".sock" for ".lock".
std::filesystem::path SocketPathFor(const std::filesystem::path& lockFile);

// Starts answering at socketPath (this process has just taken the lock
// beside it), when platform::AnswerOtherCopies is on. A socket left there by a copy that died is replaced; a path
// that is no socket of ours, or one that still answers, is left alone with
// a line on standard error. Never blocks: a thread of its own listens.
void Listen(const std::filesystem::path& socketPath);
// Stops answering there and removes the socket (the lock is being let go).
void StopListening(const std::filesystem::path& socketPath);

// The mutex at this socket is held by another process: FindWindowW may ask it.
void NoteHolder(const std::filesystem::path& socketPath);

// Asks the holder noted last whether it has a top-level window of this class
// and text (null matches any); the handle of that window, which only
// SetForegroundWindow understands, or null.
HWND FindWindowOfHolder(LPCWSTR className, LPCWSTR text);
// True when window is a handle FindWindowOfHolder gave.
bool IsHolderWindow(HWND window);
// Asks the holder to bring that window to the front (with its owned popups
// when withPopups); true when it said it would.
bool BringHolderWindowForward(bool withPopups);

// On the thread that runs the windows, each time input is awaited: tells the
// listener which windows there are, and brings one forward when another copy
// asked. True when it did (the screen may have to be painted again).
bool ServeOtherCopies();

// The backend that a request wakes from its input wait (null: none).
void SetWaker(Backend* backend);

}  // namespace platform::others
