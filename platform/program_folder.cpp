// The program folder: the executable's own, unless one was chosen.
#include "platform/program_folder.h"

#include <string>

#include "platform/api.h"
#include "platform/runtime/utf8.h"

namespace platform {

namespace {
std::string chosenFolder;  // bytes, with the trailing '/'
}

std::filesystem::path ProgramFolderPath() {
  if (!chosenFolder.empty()) return chosenFolder;
  wchar_t path[kMaxPath] = {};
  GetModuleFileNameW(nullptr, path, kMaxPath);
  const std::wstring_view module(path);
  // The slash stays in the result: "/opt/game/app" gives "/opt/game/".
  const std::size_t separator = module.rfind(L'/');
  if (separator == std::wstring_view::npos) return {};
  return crt::PathBytes(module.substr(0, separator + 1));
}

void ProgramFolder(wchar_t (&destination)[kMaxPath]) {
  const std::wstring folder = crt::WidePath(ProgramFolderPath().native());
  // At most 259 characters are copied and no terminator is written, so the string's end comes from
  // the zeros already in the destination.
  folder.copy(destination, kMaxPath - 1);
}

namespace {
std::string WithSeparator(const std::filesystem::path& folder) {
  std::string bytes = folder.native();
  if (!bytes.empty() && bytes.back() != '/') bytes += '/';
  return bytes;
}
}  // namespace

bool LeavesRoomForAFileName(const std::filesystem::path& folder) {
  // Measured in wide characters, as ProgramFolder copies them. At most 243 pass, slash included,
  // which leaves 16 for a name: 243 + 16 + 1 terminator = 260.
  return crt::WidePath(WithSeparator(folder)).size() < kMaxPath - 16;
}

bool SetProgramFolder(const std::filesystem::path& folder) {
  if (!LeavesRoomForAFileName(folder)) return false;
  chosenFolder = WithSeparator(folder);
  return true;
}

}  // namespace platform
