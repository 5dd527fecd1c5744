// The Linux entry of Trafikon: reads the flags and a replay's header, starts the shell.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/build_facts.h"
#include "app/command_line.h"
#include "app/game_journal.h"
#include "app/mapped_journal_file.h"
#include "app/program.h"
#include "app/replay_export.h"
#include "app/replay_header.h"
#include "app/settings_file.h"
#include "app/window_module.h"
#include "platform/input_tap.h"

namespace {

// A player's game is journaled: a window's without a key script, or any
// that asks. A script is its own record.
bool Journaled(const app::CommandLine& options) {
  return options.journal || (!options.headless && options.keysFile.empty());
}

bool OffersToResume(const app::CommandLine& options) {
  if (options.noResume) return false;
  // Only [game] matters here; the window reads the file again and tells its faults.
  const auto anyName = [](std::string_view name) { return std::string(name); };
  return app::LoadSettings(app::SettingsFilePath(), {anyName, anyName}, false).resume.value_or(true);
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trafikon: %s\n", parsed.error.c_str());
    return 2;
  }
  app::CommandLine options = parsed.options;
  if (options.showHelp) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("trafikon %s\n", app::ProgramVersion());
    return 0;
  }
  std::string error;
  if (!app::ApplyReplayHeader(options, error)) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return 2;
  }
  if (!app::PrepareGame(options)) return 2;
  if (!options.exportReplayFile.empty()) return app::ExportReplay(options);
  // Static: a run that ends where it stands (its input ended) exits from inside.
  static std::optional<app::GameJournal> journal;
  if (Journaled(options)) {
    journal.emplace(app::DataFolderInUse(), app::ScoreFolderInUse(), [options] { return OffersToResume(options); },
                    std::make_unique<app::MappedJournalFile>());
    platform::SetInputTap(&*journal);
  }
  const int code = options.headless ? app::RunHeadless(options) : app::RunWindowModule(options);
  if (journal) journal->ProgramEnded();
  return code;
}
