// The browser page's entry: the game in the page's storage folder, the web
// backend, the journal, the shell; the state dump for whoever drives the page.
#include <emscripten.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/appended_journal_file.h"
#include "app/command_line.h"
#include "app/file_bytes.h"
#include "app/game_journal.h"
#include "app/program.h"
#include "app/state_dump.h"
#include "platform/api.h"
#include "platform/backend/web/web_backend.h"
#include "platform/input_tap.h"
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

// The game plays in a folder of memory; its score file and its journal are
// copied to the browser's storage (mounted by the page) once the game has
// written them, so that the program suspends only in its wait for the page.
// When the browser has no storage, the folder that is not there makes the
// game say that its score file failed, as it says on the desktop, and the
// game is not journaled.
constexpr char kPlayFolder[] = "/trafikon";
constexpr char kStoredFolder[] = "/stored";
constexpr char kMissingFolder[] = "/no-storage";

web::WebBackend backend;
std::string storedScores;

std::filesystem::path ScoreFileIn(const std::filesystem::path& folder) { return folder / scores::kScoreFileName; }

bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::ofstream copy(file, std::ios::binary | std::ios::trunc);
  copy << text;
  copy.close();
  return static_cast<bool>(copy);
}

std::string ScoreFile() { return app::FileBytes(ScoreFileIn(platform::ProgramFolderPath())).value_or(std::string()); }

// The stored scores, if any, as the game's score file.
void TakeStoredScores() {
  std::error_code ignored;
  std::filesystem::create_directories(kPlayFolder, ignored);
  const std::optional<std::string> stored = app::FileBytes(ScoreFileIn(kStoredFolder));
  if (!stored) return;
  storedScores = *stored;
  WriteWhole(ScoreFileIn(kPlayFolder), storedScores);
}

// The journals are kept as the score file is: written in the play folder,
// copied to the storage's when they changed.
constexpr const char* kJournalFiles[] = {app::kJournalFile, app::kLastGameJournalFile, app::kUnreadableJournalFile};
std::optional<std::string> storedJournals[std::size(kJournalFiles)];  // nullopt: none stored
bool journalsStored = false;

void TakeStoredJournals() {
  for (std::size_t i = 0; i < std::size(kJournalFiles); ++i) {
    storedJournals[i] = app::FileBytes(std::filesystem::path(kStoredFolder) / kJournalFiles[i]);
    if (storedJournals[i]) WriteWhole(std::filesystem::path(kPlayFolder) / kJournalFiles[i], *storedJournals[i]);
  }
}

// The score file copied to the storage's folder when it changed, and named
// in `changed`; false when it did not change. `copied`: false when the copy failed.
bool CopyChangedScores(std::vector<std::string>& changed, bool& copied) {
  const std::string scores = ScoreFile();
  if (scores == storedScores) return false;
  storedScores = scores;
  copied = WriteWhole(ScoreFileIn(kStoredFolder), scores);
  changed.push_back(ScoreFileIn(kStoredFolder).string());
  return true;
}

// Each journal that changed (or went) copied to the storage's folder (or
// removed from it), and named in `changed`; false when none did.
bool CopyChangedJournals(std::vector<std::string>& changed, bool& copied) {
  const std::size_t before = changed.size();
  for (std::size_t i = 0; i < std::size(kJournalFiles); ++i) {
    const std::optional<std::string> now = app::FileBytes(std::filesystem::path(kPlayFolder) / kJournalFiles[i]);
    if (now == storedJournals[i]) continue;
    storedJournals[i] = now;
    const std::filesystem::path copy = std::filesystem::path(kStoredFolder) / kJournalFiles[i];
    changed.push_back(copy.string());
    std::error_code removeError;
    if (now) {
      copied = WriteWhole(copy, *now) && copied;
    } else if (std::filesystem::remove(copy, removeError); removeError) {
      copied = false;
    }
  }
  return changed.size() > before;
}

// A changed score file or journal goes to the browser's storage before the
// next key is waited for, so that a reload or a closed browser loses nothing.
void StoreChangedFiles() {
  if (platform::ProgramFolderPath() != std::filesystem::path(kPlayFolder) / "") return;
  std::vector<std::string> changed;
  bool scoresCopied = true;
  bool journalsCopied = true;
  const bool scores = CopyChangedScores(changed, scoresCopied);
  const bool journals = journalsStored && CopyChangedJournals(changed, journalsCopied);
  if (!scores && !journals) return;
  const bool stored = web::WebBackend::StoreFiles(changed);
  if (scores && (!scoresCopied || !stored)) rules::TellIfScoreFileFailed(scores::ScoreFileResult::Failed);
  if (journals && (!journalsCopied || !stored)) {
    // The game plays on as it would without storage.
    std::fputs("trafikon: the browser refused to store the game's journal; the rest of this game is not journaled\n",
               stderr);
    journalsStored = false;
  }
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
  if (!parsed.options.exportReplayFile.empty()) {
    // The page has no file to write it to; a game's journal is the desktop's to export.
    std::fputs("trafikon: --export-replay is not for the page\n", stderr);
    return 2;
  }
  const bool stored = web::WebBackend::StorageWorks();
  if (stored) {
    TakeStoredScores();
    TakeStoredJournals();
  }
  platform::SetProgramFolder(stored ? kPlayFolder : kMissingFolder);
  wchar_t programFolder[platform::kMaxPath] = {};
  platform::ProgramFolder(programFolder);
  platform::SetMutexNamespace(programFolder);
  platform::SetLockFolder("/tmp");
  scores::SetScoreFolder(platform::ProgramFolderPath());
  app::ReportScoreFileFailures();
  rules::SetFixedSeed(parsed.options.seed);
  resources::RegisterGameResources();

  // Without storage a journal would keep nothing past the page.
  static std::optional<app::GameJournal> journal;
  if (stored) {
    journal.emplace(kPlayFolder, kPlayFolder, [noResume = parsed.options.noResume] { return !noResume; },
                    std::make_unique<app::AppendedJournalFile>());
    platform::SetInputTap(&*journal);
    journalsStored = true;
  } else {
    std::fputs("trafikon: the browser has no storage for the page; this game is not journaled\n", stderr);
  }

  backend.SetBeforeWait(StoreChangedFiles);
  platform::SetBackend(&backend);
  const int code = ui::TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
  if (journal) journal->ProgramEnded();
  StoreChangedFiles();
  web::WebBackend::Ended();
  return code;
}
