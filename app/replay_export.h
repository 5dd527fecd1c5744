// --export-replay: a game's journal written as a key script that replays it.
#pragma once

#include <string>

#include "app/command_line.h"
#include "app/journal_file.h"

namespace app {

// The key script of a journal's events, its seed and starting scores in its
// header; false with error set for what a key script cannot hold.
bool KeyScriptOfJournal(const journal::Contents& contents, const std::string& from, std::string& script,
                        std::string& error);

// Writes the data folder's current journal (else the last game's) to
// options.exportReplayFile; the exit code, with a message when it fails.
int ExportReplay(const CommandLine& options);

}  // namespace app
