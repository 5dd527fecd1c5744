// The trafikon command line: what the player or a test asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct CommandLine {
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::string keysFile;   // "-" for standard input; empty for none
  std::string dumpStateFile;
  bool trace = false;
  std::string dataDir;
  int scale = 0;          // 0: a size that suits the desktop
  bool fullscreen = false;
  bool frame = true;      // the phone's body and keys around the screen
  int delayMs = -1;       // pause between scripted events in a window; -1: default
  std::string screenshotFile;
  bool journal = false;     // journal even a headless or scripted run
  bool noResume = false;
  std::string exportReplayFile;
  // A replay's score table at its start (the score file's bytes), from its header.
  std::optional<std::string> startScores;
  bool showHelp = false;
  bool showVersion = false;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// A seed as --seed and a replay's header take it: 0 .. 4294967295, digits only.
bool ParseSeed(std::string_view text, std::uint32_t& seed);

// The --help text, key map included.
std::string UsageText();

}  // namespace app
