// --help word for word, the key lines made from the key table included, and
// the manual page saying the same of every option.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Holds the help text to one fixed wording, then holds the manual page to the help. For the second
// check ManualOptions and HelpOptions bring two different formats to the same "head | text"
// strings, one per option, and the two lists are compared whole. A change to an option's wording
// therefore has to be made in the program, in the expected text here and in the manual page.
TEST(UsageText, IsWordForWordTheHelpPlayersKnow) {
  EXPECT_EQ(app::UsageText(), R"(Usage: trafikon [options]

Trafikon, the street-trading game of a Windows Mobile Smartphone handset.

Options:
  --headless          run without a window (for scripts and tests)
  --seed N            seed the dice with N (0 .. 4294967295) to replay a game
  --keys FILE         play handset keys from FILE, one per line ('-': standard input);
                      the program ends when the script ends; a '# seed: N' line
                      among the comments at its top seeds the game (--seed wins)
  --dump-state FILE   when the program ends, write the game's state to FILE as JSON
  --trace             after each scripted key, print what the screen shows
                      (with --headless only)
  --data-dir DIR      keep the score file and find the sounds in DIR, made if missing
                      (default: the executable's folder if it holds trafikon.portable,
                      else $XDG_DATA_HOME/trafikon and the installed sounds)
  --scale N           the 176 x 220 screen (and the frame) enlarged a whole N times
  --fullscreen        desktop fullscreen (Alt+Enter toggles)
  --no-frame          the handset screen alone, without the phone's keys around it
  --delay MS          pause between scripted keys in a window
  --screenshot FILE   when the program ends, save the handset screen as a PNG
  --journal           keep the game's journal, and offer to resume a game that did not end,
                      even with --headless or --keys (a window game without --keys always does)
  --no-resume         never offer to resume a game that did not end: its journal is kept
                      as the last game's (also 'resume = no' under [game] in the settings)
  --export-replay FILE  write the current (else the last) game's journal as a key script to
                      FILE ('-': standard output) that --headless --keys FILE replays, and exit
  --help              print this help and exit (also -h)
  --version           print the version and exit

Key script lines: action, up, down, left, right, soft1 (left soft key),
soft2 (right soft key), back, 0 .. 9, star, hash -- each pressed and released;
'hold KEY' and 'release KEY' do one half of it; 'text WORDS' types the
characters after 'text '. 'mute' is Ctrl+M. Empty lines and lines starting
with '#' are skipped.

Keys in the window:
  arrows              navigation pad
  Enter, keypad Enter, Space
                      action key (centre of the pad)
  F1 / F2, Q / W      left / right soft key (or click the soft-key label)
  Escape, Backspace   Back
  0 .. 9, *, #        keypad (number row or keypad)
  Alt+Enter           fullscreen on / off
  F3                  the handset's pixel look on / off
  F12, PrintScreen    save the handset screen as a PNG in your pictures folder
  Ctrl+M              sounds on / off (as File > Sounds)
Gamepad: d-pad = pad, A = action, B = Back, shoulder buttons = soft keys.
)");
}

}  // namespace

namespace {

// Each option of the manual page (".TP", then its head, then its text) as
// --help prints it: the head, then the text with its lines joined.
std::vector<std::string> ManualOptions(const std::string& page) {
  // The page's font marks are dropped and its escaped hyphens made plain first, so that
  // \fB\-\-seed\fR \fIN\fR becomes --seed N, as the help has it.
  std::string plain;
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page.compare(i, 3, "\\fB") == 0 || page.compare(i, 3, "\\fI") == 0 || page.compare(i, 3, "\\fR") == 0) {
      // Two characters are skipped here and the third by the loop's own step.
      i += 2;
    } else if (page.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else {
      plain += page[i];
    }
  }
  std::vector<std::string> options;
  const std::size_t from = plain.find(".SH OPTIONS\n");
  // The search starts one past the OPTIONS heading so that it finds the next section and not the
  // same heading again. If OPTIONS is the last section, the cut runs to the end of the page.
  const std::size_t to = plain.find(".SH", from + 1);
  std::istringstream section(plain.substr(from, to - from));
  std::string line, head, text;
  while (std::getline(section, line)) {
    // After .TP exactly two lines are taken, the head and the text. An option's text must
    // therefore stand on one line of the page, however long; a second line would be passed over
    // here and the comparison would fail.
    if (line != ".TP") continue;
    std::getline(section, head);
    std::getline(section, text);
    options.push_back(head + " | " + text);
  }
  return options;
}

// Reads the block from "Options:" to the first empty line. An option starts at an indent of two
// spaces, and deeper lines continue the text of the option before them.
std::vector<std::string> HelpOptions(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream in(help.substr(help.find("Options:\n"), help.find("\n\n", help.find("Options:\n")) -
                                                                 help.find("Options:\n")));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  --", 0) == 0) {
      // The head ends at the first double space after the indent, so an option and its text need
      // at least two spaces between them. In "  --seed N            seed the dice" the gap is
      // found at 10, which gives the 8 characters "--seed N" as the head.
      const std::size_t text = line.find_first_not_of(' ', line.find("  ", 2));
      options.push_back(line.substr(2, line.find("  ", 2) - 2) + " | " + line.substr(text));
    } else if (line.rfind("    ", 0) == 0 && !options.empty()) {
      // The column padding is replaced by one space, so the wrapped lines of --keys FILE join into
      // one sentence as on the manual page.
      options.back() += " " + line.substr(line.find_first_not_of(' '));
    }
  }
  return options;
}

TEST(UsageText, TheManualPageSaysOfEachOptionWhatHelpSays) {
  std::ifstream file(TRAFIKON_MAN_PAGE);
  ASSERT_TRUE(file) << "no manual page at " << TRAFIKON_MAN_PAGE;
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<std::string> help = HelpOptions(app::UsageText());
  // Without a minimum, two empty lists would compare equal and the test would pass having checked
  // nothing.
  ASSERT_GE(help.size(), 10u);
  // The order of the options counts too, as the vectors are compared element by element.
  EXPECT_EQ(ManualOptions(page), help);
}

}  // namespace
