// Runs the game with the chosen backend; the process's exit code.
#pragma once

#include <filesystem>
#include <optional>

#include "app/command_line.h"

namespace app {

// The folder, seed and resources that every backend shares.
// Returns false (after printing why) when the options cannot be used.
bool PrepareGame(const CommandLine& options);
// Where PrepareGame put the lock that keeps two copies off one data folder.
const std::filesystem::path& LockFolderInUse();
// The folder of the score file PrepareGame chose, with its trailing '/'.
const std::filesystem::path& DataFolderInUse();
// The folder the score file is kept in: the data folder, or a replay's own.
const std::filesystem::path& ScoreFolderInUse();

int RunHeadless(const CommandLine& options);
// The game in an SDL window; 1 with a message when there is no display.
// Defined in the window module: the program calls RunWindowModule.
int RunWindowed(const CommandLine& options);

// Score-file failures are told on standard error too, and remembered.
void ReportScoreFileFailures();
bool ScoreFileFailed();

// Once the shell has returned: when its start-up stopped early (another copy
// on the data folder, no lock), says why on standard error and gives the exit
// code; nothing when the game ran.
std::optional<int> StartUpFailure(const CommandLine& options);

}  // namespace app
