// Errors, the module handle, sleeping and sound.
#include <chrono>
#include <thread>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/input_tap.h"
#include "platform/runtime/utf8.h"

struct Module {};

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
Module theModule;

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

HINSTANCE GetModuleHandleW(LPCWSTR) { return &theModule; }

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

BOOL sndPlaySoundW(LPCWSTR path, UINT) {
  if (platform::CatchingUp()) return TRUE;  // a game caught up with is silent
  platform::CurrentBackend().PlaySound(path != nullptr ? crt::PathBytes(path) : std::string());
  return TRUE;
}
