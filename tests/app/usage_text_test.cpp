// --help word for word, the key lines made from the key table included.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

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
  --data-dir DIR      keep the score file and find the sounds in DIR
                      (default: the executable's folder)
  --scale N           the 176 x 220 screen (and the frame) enlarged a whole N times
  --fullscreen        desktop fullscreen (Alt+Enter toggles)
  --no-frame          the handset screen alone, without the phone's keys around it
  --delay MS          pause between scripted keys in a window
  --screenshot FILE   when the program ends, save the handset screen as a PNG
  --help, --version

Key script lines: action, up, down, left, right, soft1 (left soft key),
soft2 (right soft key), back, 0 .. 9, star, hash -- each pressed and released;
'text WORDS' types the characters after 'text '. Empty lines and lines
starting with '#' are skipped.

Keys in the window:
  arrows              navigation pad
  Enter, keypad Enter, Space
                      action key (centre of the pad)
  F1 / F2             left / right soft key (or click the soft-key label)
  Escape, Backspace   Back
  0 .. 9, *, #        keypad (number row or keypad)
  Alt+Enter           fullscreen on / off
  F3                  the handset's pixel look on / off
Gamepad: d-pad = pad, A = action, B = Back, shoulder buttons = soft keys.
)");
}

}  // namespace
