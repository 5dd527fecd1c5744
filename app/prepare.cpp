#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "platform/layer.h"
#include "platform/program_folder.h"
#include "resources/game_resources.h"
#include "rules/random.h"
#include "scores/high_scores.h"

namespace app {

using namespace rules;

namespace {

// A folder of the user's own that nobody else can write into: not a link,
// owned by us, no write bits for group or others.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && access(folder.c_str(), W_OK | X_OK) == 0;
}

// The user's runtime folder when it is what it should be.
std::filesystem::path PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/' || !IsPrivateFolder(runtime)) return {};
  return runtime;
}

// A data folder we may not write (an installed copy, say) cannot hold the
// lock either: then a folder of ours in the temporary folder, made private,
// and refused when someone else made it first.
std::filesystem::path PrivateTemporaryFolder() {
  const char* temporary = std::getenv("TMPDIR");
  const std::filesystem::path parent = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
  const std::filesystem::path folder = parent / ("trafikon-" + std::to_string(geteuid()));
  mkdir(folder.c_str(), 0700);
  return IsPrivateFolder(folder) ? folder : std::filesystem::path();
}

std::filesystem::path LockFolderFor(const std::filesystem::path& dataFolder) {
  if (auto runtime = PrivateRuntimeFolder(); !runtime.empty()) return runtime;
  const std::filesystem::path data = dataFolder.empty() ? std::filesystem::path(".") : dataFolder;
  if (access(data.c_str(), W_OK | X_OK) == 0) return data;
  if (auto temporary = PrivateTemporaryFolder(); !temporary.empty()) return temporary;
  return data;  // where the message then says it could not be made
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
    if (!platform::SetProgramFolder(std::filesystem::path(resolved))) {
      std::fprintf(stderr, "trafikon: --data-dir %s is too long a path\n", options.dataDir.c_str());
      return false;
    }
  }
  // Copies that share a folder share one lock; others run side by side. The
  // lock lives in the user's private runtime folder, else in the data folder
  // (where a planted link or someone else's file is refused), else in a
  // private folder of the temporary folder.
  wchar_t programFolder[platform::kMaxPath] = {};
  platform::ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  lockFolder = LockFolderFor(platform::ProgramFolderPath());
  platform::SetLockFolder(lockFolder);
  // A second copy then finds this one's window and brings it forward.
  platform::AnswerOtherCopies(true);
  scores::SetScoreFolder(platform::ProgramFolderPath());
  ReportScoreFileFailures();
  SetFixedSeed(options.seed);
  resources::RegisterGameResources();
  return true;
}

}  // namespace app
