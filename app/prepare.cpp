#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "platform/layer.h"
#include "resources/game_resources.h"
#include "rules/random.h"
#include "scores/program_folder.h"

namespace {

// The user's runtime folder when it is what it should be: a folder of the
// user's own that nobody else can write into.
std::filesystem::path PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return {};
  struct stat info {};
  if (stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || access(runtime, W_OK | X_OK) != 0) {
    return {};
  }
  return runtime;
}

std::filesystem::path lockFolder;

}  // namespace

const std::filesystem::path& LockFolderInUse() { return lockFolder; }

bool PrepareGame(const CommandLine& options) {
  if (!options.dataDir.empty()) {
    struct stat info {};
    char resolved[PATH_MAX];
    if (stat(options.dataDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        realpath(options.dataDir.c_str(), resolved) == nullptr) {
      std::fprintf(stderr, "trafikon: --data-dir %s is not a folder\n", options.dataDir.c_str());
      return false;
    }
    if (!SetProgramFolder(std::filesystem::path(resolved))) {
      std::fprintf(stderr, "trafikon: --data-dir %s is too long a path\n", options.dataDir.c_str());
      return false;
    }
  }
  // Copies that share a folder share one lock; others run side by side. The
  // lock lives where only this user can write: the runtime folder, else the
  // data folder itself.
  wchar_t programFolder[kMaxPath] = {};
  ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  const std::filesystem::path runtime = PrivateRuntimeFolder();
  const std::filesystem::path dataFolder = ProgramFolderPath();
  lockFolder = !runtime.empty() ? runtime : dataFolder.empty() ? std::filesystem::path(".") : dataFolder;
  platform::SetLockFolder(lockFolder);
  ReportScoreFileFailures();
  SetFixedSeed(options.seed);
  resources::RegisterGameResources();
  return true;
}
