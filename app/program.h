// Runs the game with the chosen backend; the process's exit code.
#pragma once

#include "app/command_line.h"

// The folder, seed and resources that every backend shares.
// Returns false (after printing why) when the options cannot be used.
bool PrepareGame(const CommandLine& options);

int RunHeadless(const CommandLine& options);
// The game in an SDL window; 1 with a message when there is no display.
int RunWindowed(const CommandLine& options);
