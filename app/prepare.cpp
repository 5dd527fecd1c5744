#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "platform/layer.h"
#include "platform/runtime/utf8.h"
#include "resources/game_resources.h"
#include "rules/random.h"
#include "scores/program_folder.h"

bool PrepareGame(const CommandLine& options) {
  std::wstring folder;
  if (!options.dataDir.empty()) {
    struct stat info {};
    char resolved[PATH_MAX];
    if (stat(options.dataDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        realpath(options.dataDir.c_str(), resolved) == nullptr) {
      std::fprintf(stderr, "trafikon: --data-dir %s is not a folder\n", options.dataDir.c_str());
      return false;
    }
    folder = crt::FromUtf8(resolved);
    if (!SetProgramFolder(folder)) {
      std::fprintf(stderr, "trafikon: --data-dir %s is too long a path\n", options.dataDir.c_str());
      return false;
    }
  }
  // Copies that share a folder share one lock; others run side by side.
  wchar_t programFolder[kMaxPath] = {};
  ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  SetFixedSeed(options.seed);
  resources::RegisterGameResources();
  return true;
}
