// Every command-line option once: its name, its value and what it does, from
// which the parser's table, --help and the man page are all made.
#pragma once

#include <span>
#include <string>

namespace app {

enum OptionId : int {
  kHeadless,
  kSeed,
  kKeys,
  kDumpState,
  kTrace,
  kDataDir,
  kScale,
  kFullscreen,
  kNoFrame,
  kDelay,
  kScreenshot,
  kJournal,
  kNoResume,
  kExportReplay,
  kHelp,
  kVersion,
};

struct OptionText {
  OptionId id;
  const char* name;   // without the leading "--"
  const char* value;  // the value's placeholder ("N", "FILE"); nullptr for a switch
  // What it does, in the words of --help: a '\n' starts a line of its own.
  const char* does;
};

// In the order --help lists them.
std::span<const OptionText> OptionTexts();

// "--name VALUE", as --help and the man page head an option's text.
std::string OptionHead(const OptionText& option);

}  // namespace app
