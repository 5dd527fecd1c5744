// The browser page's entry: the game in the page's storage folder, the web
// backend, the shell; the state dump for whoever drives the page.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "app/state_dump.h"
#include "platform/api.h"
#include "platform/backend/web/web_backend.h"
#include "platform/layer.h"
#include "platform/program_folder.h"
#include "platform/runtime/rand.h"
#include "platform/window_inspect.h"
#include "resources/game_resources.h"
#include "rules/random.h"
#include "rules/score_file_box.h"
#include "scores/high_scores.h"
#include "ui/shell.h"

namespace {

// The page mounts the browser's storage here before the program starts; when
// the browser has none, the folder that is not there makes the game say that
// its score file failed, as it says on the desktop.
constexpr char kStoredFolder[] = "/trafikon";
constexpr char kMissingFolder[] = "/no-storage";

web::WebBackend backend;
std::string storedScores;

std::string ReadScoreFile() {
  std::ifstream in(platform::ProgramFolderPath() / "Trafikon.dat", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A changed score file goes to the browser's storage before the next key is
// waited for, so that a reload or a closed browser loses nothing.
void StoreChangedScores() {
  const std::string scores = ReadScoreFile();
  if (scores == storedScores) return;
  storedScores = scores;
  if (!web::WebBackend::StoreFiles()) rules::TellIfScoreFileFailed(scores::ScoreFileResult::Failed);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* trafikon_state_dump() {
  static std::string dump;
  dump = app::StateDumpJson(platform::ComposeScreen().title, crt::RandDrawCount());
  return dump.c_str();
}

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trafikon: %s\n", parsed.error.c_str());
    return 2;
  }
  platform::SetProgramFolder(web::WebBackend::StorageWorks() ? kStoredFolder : kMissingFolder);
  wchar_t programFolder[platform::kMaxPath] = {};
  platform::ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  platform::SetLockFolder("/tmp");
  scores::SetScoreFolder(platform::ProgramFolderPath());
  app::ReportScoreFileFailures();
  rules::SetFixedSeed(parsed.options.seed);
  resources::RegisterGameResources();
  storedScores = ReadScoreFile();

  backend.SetBeforeWait(StoreChangedScores);
  platform::SetBackend(&backend);
  const int code = ui::TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
  StoreChangedScores();
  web::WebBackend::Ended();
  return code;
}
