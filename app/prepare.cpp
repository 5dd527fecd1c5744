// Before the game starts: its folders, the lock, the seed and the resources.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/build_facts.h"
#include "app/data_folders.h"
#include "app/private_score_folder.h"
#include "app/program.h"
#include "platform/layer.h"
#include "platform/program_folder.h"
#include "platform/runtime/utf8.h"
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
std::filesystem::path dataFolder;
std::filesystem::path scoreFolder;

FolderFacts FactsOf(const CommandLine& options) {
  FolderFacts facts;
  facts.executableFolder = platform::ProgramFolderPath();
  std::error_code ignored;
  facts.markerBesideExecutable = std::filesystem::exists(facts.executableFolder / PortableMarker(), ignored);
  facts.dataDir = options.dataDir;
  facts.xdgDataHome = std::getenv("XDG_DATA_HOME");
  facts.home = std::getenv("HOME");
  facts.installedDataFromExecutable = InstalledDataFromExecutable();
  return facts;
}

bool TooLong(const std::filesystem::path& folder) {
  if (platform::LeavesRoomForAFileName(folder)) return false;
  std::fprintf(stderr, "trafikon: the folder %s is too long a path\n", folder.c_str());
  return true;
}

// The score file's folder, made when missing and named in full; empty (after
// saying why) when it cannot be used. An installed copy goes on with a folder
// it could not make: a player who started it from the desktop reads no
// standard error, and the score file's box then tells them.
std::filesystem::path UsableFolder(const Folders& folders) {
  const std::string& named = folders.scores.native();
  if (TooLong(folders.scores)) return {};  // before anything is made
  if (const std::string whyNot = MakeFolder(folders.scores); !whyNot.empty()) {
    if (folders.mode == FolderMode::Chosen && whyNot == "not a folder") {
      std::fprintf(stderr, "trafikon: --data-dir %s is not a folder\n", named.c_str());
    } else {
      std::fprintf(stderr, "trafikon: cannot make the data folder %s: %s\n", named.c_str(), whyNot.c_str());
    }
    return folders.mode == FolderMode::Installed ? folders.scores : std::filesystem::path();
  }
  char resolved[PATH_MAX];
  if (realpath(named.c_str(), resolved) == nullptr) {
    std::fprintf(stderr, "trafikon: cannot use the data folder %s: %s\n", named.c_str(), std::strerror(errno));
    return folders.mode == FolderMode::Installed ? folders.scores : std::filesystem::path();
  }
  return resolved;
}

std::filesystem::path WithSeparator(std::filesystem::path folder) {
  if (!folder.native().empty() && folder.native().back() != '/') folder += "/";
  return folder;
}

// A replay that brings its own starting scores keeps them in a folder of its
// own, removed at exit: the player's score file is not the replay's.
std::filesystem::path ReplayScoreFolder(const std::string& bytes) {
  static std::filesystem::path folder;
  std::string error;
  folder = MakePrivateScoreFolder(bytes, "the replay's scores", error);
  if (folder.empty()) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return {};
  }
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

}  // namespace

const std::filesystem::path& LockFolderInUse() { return lockFolder; }
const std::filesystem::path& DataFolderInUse() { return dataFolder; }
const std::filesystem::path& ScoreFolderInUse() { return scoreFolder; }

bool PrepareGame(const CommandLine& options) {
  const Folders folders = ChooseFolders(FactsOf(options));
  if (!folders.error.empty()) {
    std::fprintf(stderr, "trafikon: %s\n", folders.error.c_str());
    return false;
  }
  if (folders.mode == FolderMode::Portable) {
    // Beside the executable, as the handset had it.
    dataFolder = platform::ProgramFolderPath();
  } else {
    const std::filesystem::path usable = UsableFolder(folders);
    if (usable.empty()) return false;
    dataFolder = WithSeparator(usable);
    const std::filesystem::path& sounds = folders.mode == FolderMode::Chosen ? usable : folders.sounds;
    // The score file's path and each sound's must fit the handset's paths.
    for (const std::filesystem::path& folder : {usable, sounds}) {
      if (TooLong(folder)) return false;
    }
    platform::SetProgramFolder(sounds);
  }
  // Copies that share a data folder share one lock; others run side by side.
  // The lock lives in the user's private runtime folder, else in the data
  // folder (where a planted link or someone else's file is refused), else in
  // a private folder of the temporary folder.
  platform::SetMutexNamespace(crt::WidePath(dataFolder.native()));
  lockFolder = LockFolderFor(dataFolder);
  platform::SetLockFolder(lockFolder);
  // A second copy then finds this one's window and brings it forward. A
  // headless run from a key file waits for no one and ends by itself, so it
  // spares the listening thread its start-up.
  platform::AnswerOtherCopies(!options.headless || options.keysFile == "-");
  if (options.startScores) {
    const std::filesystem::path replayScores = ReplayScoreFolder(*options.startScores);
    if (replayScores.empty()) return false;
    scoreFolder = replayScores;
  } else {
    scoreFolder = dataFolder;
  }
  scores::SetScoreFolder(scoreFolder);
  ReportScoreFileFailures();
  SetFixedSeed(options.seed);
  resources::RegisterGameResources();
  return true;
}

}  // namespace app
