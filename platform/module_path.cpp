// The running executable's path, from /proc.
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/api.h"
#include "platform/runtime/utf8.h"

// Copies as much of the path as fits and returns the length copied, or 0 if the link cannot be
// read.
DWORD GetModuleFileNameW(HINSTANCE, wchar_t* path, DWORD size) {
  if (path == nullptr || size == 0) return 0;
  char bytes[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", bytes, sizeof bytes - 1);
  const std::wstring wide = n > 0 ? crt::WidePath(std::string_view(bytes, static_cast<std::size_t>(n))) : L"";
  // One place is kept for the terminator: size 5 takes 4 characters.
  const std::size_t copied = wide.size() < size - 1 ? wide.size() : size - 1;
  wide.copy(path, copied);
  path[copied] = L'\0';
  return static_cast<DWORD>(copied);
}
