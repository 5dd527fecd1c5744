// Errors, the module handle, sleeping, sound and the named mutex.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/layer.h"
#include "platform/runtime/utf8.h"

struct Module {};

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;
Module theModule;
std::wstring mutexNamespace;

// A mutex handle is a serial number, never given out again, so that a handle
// kept after CloseHandle cannot close a newer mutex. Each holds its lock file open.
struct MutexTable {
  std::unordered_map<std::uintptr_t, int> files;
  std::uintptr_t last = 0;
};

MutexTable& Mutexes() {
  static MutexTable table;
  return table;
}

std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] != '\0' && access(runtime, W_OK) == 0) return runtime;
  return "/tmp";
}

// The file name carries a hash of namespace and name: any text is safe.
std::string LockPath(std::wstring_view name) {
  const std::size_t key = std::hash<std::wstring>{}(mutexNamespace + L'\n' + std::wstring(name));
  return LockFolder() + "/trafikon-" + std::to_string(getuid()) + "-" + std::to_string(key) + ".lock";
}

}  // namespace

namespace platform {
void SetMutexNamespace(std::wstring space) { mutexNamespace = std::move(space); }
}  // namespace platform

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

HINSTANCE GetModuleHandleW(LPCWSTR) { return &theModule; }

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

BOOL sndPlaySoundW(LPCWSTR path, UINT) {
  platform::CurrentBackend().PlaySound(path != nullptr ? std::wstring_view(path) : std::wstring_view());
  return TRUE;
}

HANDLE CreateMutexW(void*, BOOL, LPCWSTR name) {
  if (name == nullptr || name[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = LockPath(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Locks belong to the open file, so a second open in this process collides too.
  const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0;
  const std::uintptr_t id = ++Mutexes().last;
  Mutexes().files.emplace(id, fd);
  SetLastError(taken ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(id);
}

BOOL CloseHandle(HANDLE handle) {
  const auto found = Mutexes().files.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == Mutexes().files.end()) return FALSE;
  close(found->second);
  Mutexes().files.erase(found);
  return TRUE;
}
