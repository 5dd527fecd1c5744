// The browser page's entry: the game in the page's storage folder, the web
// backend, the shell; the state dump for whoever drives the page.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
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
#include "scores/score_line.h"
#include "ui/shell.h"

namespace {

// The game plays in a folder of memory; its score file is copied to the
// browser's storage (mounted by the page) once the game has saved it, so
// that the program suspends only in its wait for the page. When the browser
// has no storage, the folder that is not there makes the game say that its
// score file failed, as it says on the desktop.
constexpr char kPlayFolder[] = "/trafikon";
constexpr char kStoredFolder[] = "/stored";
constexpr char kMissingFolder[] = "/no-storage";

web::WebBackend backend;
std::string storedScores;

std::filesystem::path ScoreFileIn(const std::filesystem::path& folder) { return folder / scores::kScoreFileName; }

bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

std::string ScoreFile() {
  std::string text;
  ReadWhole(ScoreFileIn(platform::ProgramFolderPath()), text);
  return text;
}

// The stored scores, if any, as the game's score file.
void TakeStoredScores() {
  std::error_code ignored;
  std::filesystem::create_directories(kPlayFolder, ignored);
  if (!ReadWhole(ScoreFileIn(kStoredFolder), storedScores)) return;
  std::ofstream(ScoreFileIn(kPlayFolder), std::ios::binary) << storedScores;
}

// A changed score file goes to the browser's storage before the next key is
// waited for, so that a reload or a closed browser loses nothing.
void StoreChangedScores() {
  if (platform::ProgramFolderPath() != std::filesystem::path(kPlayFolder) / "") return;
  const std::string scores = ScoreFile();
  if (scores == storedScores) return;
  storedScores = scores;
  std::ofstream copy(ScoreFileIn(kStoredFolder), std::ios::binary | std::ios::trunc);
  copy << scores;
  copy.close();
  if (!copy || !web::WebBackend::StoreFiles()) rules::TellIfScoreFileFailed(scores::ScoreFileResult::Failed);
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
  const bool stored = web::WebBackend::StorageWorks();
  if (stored) TakeStoredScores();
  platform::SetProgramFolder(stored ? kPlayFolder : kMissingFolder);
  wchar_t programFolder[platform::kMaxPath] = {};
  platform::ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  platform::SetLockFolder("/tmp");
  scores::SetScoreFolder(platform::ProgramFolderPath());
  app::ReportScoreFileFailures();
  rules::SetFixedSeed(parsed.options.seed);
  resources::RegisterGameResources();

  backend.SetBeforeWait(StoreChangedScores);
  platform::SetBackend(&backend);
  const int code = ui::TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
  StoreChangedScores();
  web::WebBackend::Ended();
  return code;
}
