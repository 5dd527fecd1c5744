// What the person running the program is told on standard error, and the exit
// code it makes: a copy that did not start, a score file that failed.
#include <cstdio>
#include <string>

#include "app/program.h"
#include "scores/high_scores.h"
#include "ui/shell.h"

namespace app {

using namespace scores;
using namespace ui;

namespace {

bool scoreFileFailed = false;

std::string DataFolderName() {
  std::string folder = DataFolderInUse().native();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "." : folder;
}

}  // namespace

void ReportScoreFileFailures() {
  SetScoreFileReporter([](const std::string& line) {
    scoreFileFailed = true;
    std::fprintf(stderr, "trafikon: %s\n", line.c_str());
  });
}

bool ScoreFileFailed() { return scoreFileFailed; }

std::optional<int> StartUpFailure(const CommandLine& options) {
  switch (shell::LastStartUp()) {
    case shell::StartUp::Ran:
      return std::nullopt;
    case shell::StartUp::AnotherCopyRunning:
    case shell::StartUp::AnotherCopyRaised: {
      const bool raised = shell::LastStartUp() == shell::StartUp::AnotherCopyRaised;
      std::fprintf(stderr, "trafikon: Trafikon is already running on the data folder %s%s\n", DataFolderName().c_str(),
                   raised ? "; its window was brought to the front" : "");
      // A player who opened the game twice has it already; a script or a
      // test that asked for a result must not take this for a game.
      const bool resultWanted = options.headless || !options.dumpStateFile.empty() || !options.screenshotFile.empty();
      return resultWanted ? 1 : 0;
    }
    case shell::StartUp::NoLock:
      std::fprintf(stderr, "trafikon: cannot make the lock that keeps two copies off one data folder in %s\n",
                   LockFolderInUse().c_str());
      return 1;
    case shell::StartUp::Stopped:
      break;
  }
  std::fputs("trafikon: the game could not start\n", stderr);
  return 1;
}

}  // namespace app
