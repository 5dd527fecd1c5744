// The options, as the player reads of them.
#include "app/option_table.h"

#include <array>

namespace app {

namespace {

// The array's size is written out, so a seventeenth row fails to compile until the 16 is raised,
// while a missing row would leave a last entry with null texts that OptionHead cannot take. The
// order of the rows is the order of --help; the id, not the position, ties a row to its option. A
// line break inside a text starts a new line of the help.
constexpr std::array<OptionText, 16> kOptionTexts{{
    {kHeadless, "headless", nullptr, "run without a window (for scripts and tests)"},
    {kSeed, "seed", "N", "seed the dice with N (0 .. 4294967295) to replay a game"},
    {kKeys, "keys", "FILE",
     "play handset keys from FILE, one per line ('-': standard input);\n"
     "the program ends when the script ends; a '# seed: N' line\n"
     "among the comments at its top seeds the game (--seed wins)"},
    {kDumpState, "dump-state", "FILE", "when the program ends, write the game's state to FILE as JSON"},
    {kTrace, "trace", nullptr, "after each scripted key, print what the screen shows\n(with --headless only)"},
    {kDataDir, "data-dir", "DIR",
     "keep the score file and find the sounds in DIR, made if missing\n"
     "(default: the executable's folder if it holds trafikon.portable,\n"
     "else $XDG_DATA_HOME/trafikon and the installed sounds)"},
    {kScale, "scale", "N", "the 176 x 220 screen (and the frame) enlarged a whole N times"},
    {kFullscreen, "fullscreen", nullptr, "desktop fullscreen (Alt+Enter toggles)"},
    {kNoFrame, "no-frame", nullptr, "the handset screen alone, without the phone's keys around it"},
    {kDelay, "delay", "MS", "pause between scripted keys in a window"},
    {kScreenshot, "screenshot", "FILE", "when the program ends, save the handset screen as a PNG"},
    {kJournal, "journal", nullptr,
     "keep the game's journal, and offer to resume a game that did not end,\n"
     "even with --headless or --keys (a window game without --keys always does)"},
    {kNoResume, "no-resume", nullptr,
     "never offer to resume a game that did not end: its journal is kept\n"
     "as the last game's (also 'resume = no' under [game] in the settings)"},
    {kExportReplay, "export-replay", "FILE",
     "write the current (else the last) game's journal as a key script to\n"
     "FILE ('-': standard output) that --headless --keys FILE replays, and exit"},
    {kHelp, "help", nullptr, "print this help and exit (also -h)"},
    {kVersion, "version", nullptr, "print the version and exit"},
}};

}  // namespace

// The span points into the constant array above, which lives as long as the program, so callers
// may keep it and the texts it leads to.
std::span<const OptionText> OptionTexts() { return kOptionTexts; }

// The seed row gives "--seed N", the headless row just "--headless".
std::string OptionHead(const OptionText& option) {
  std::string head = "--" + std::string(option.name);
  // The null test must stay, since appending a null pointer to a string is undefined. The inner
  // parentheses append the space first and hand back head, which then takes the value.
  if (option.value != nullptr) (head += ' ') += option.value;
  return head;
}

}  // namespace app
