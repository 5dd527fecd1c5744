// The window's run lives in a module of its own (trafikon-window.so), loaded
// only when a window is asked for; the executable alone never maps SDL.
#pragma once

#include <filesystem>
#include <vector>

#include "app/command_line.h"

// The module's entry, looked up by this name: RunWindowed within the module.
extern "C" int TrafikonWindowMain(const app::CommandLine& options);

namespace app {

// Where the module may be for an executable at this path, in the order tried:
// beside it (the build folder), then its installed place relative to it.
std::vector<std::filesystem::path> WindowModulePlaces(const std::filesystem::path& executable);

// Loads the module and plays in the window; 1 with a message on standard
// error when the module is missing or cannot be loaded.
int RunWindowModule(const CommandLine& options);

}  // namespace app
