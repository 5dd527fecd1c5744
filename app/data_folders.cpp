// The choice of folders and the making of a missing one.
#include "app/data_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace fs = std::filesystem;

namespace {

// Only an absolute path counts: the XDG rules ignore a relative one, and an
// empty or relative HOME names no folder we can trust either.
bool Absolute(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

Folders ChooseFolders(const FolderFacts& facts) {
  Folders folders;
  if (!facts.dataDir.empty()) {
    folders.mode = FolderMode::Chosen;
    folders.sounds = folders.scores = facts.dataDir;
    return folders;
  }
  if (facts.markerBesideExecutable) {
    folders.mode = FolderMode::Portable;
    folders.sounds = folders.scores = facts.executableFolder;
    return folders;
  }
  folders.mode = FolderMode::Installed;
  folders.sounds = (facts.executableFolder / facts.installedDataFromExecutable).lexically_normal();
  if (Absolute(facts.xdgDataHome)) {
    folders.scores = fs::path(facts.xdgDataHome) / "trafikon";
  } else if (Absolute(facts.home)) {
    folders.scores = fs::path(facts.home) / ".local/share/trafikon";
  } else {
    folders.error = std::string("no folder for the score file: ") +
                    (facts.home == nullptr ? "HOME is not set" : "HOME is not an absolute path") +
                    " and neither is XDG_DATA_HOME (or use --data-dir DIR)";
  }
  return folders;
}

std::string MakeFolder(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder.lexically_normal()) {
    made /= part;
    if (part.empty() || part == "/" ) continue;
    if (mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return std::strerror(errno);
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return "not a folder";
  return {};
}

}  // namespace app
