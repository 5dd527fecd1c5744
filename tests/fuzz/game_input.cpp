/*
 * Turns bytes into the seed, starting scores and handset events of one game. DecodeGameInput
 * spends three bytes on the start, then takes a step at a time: a byte picks the kind of step and,
 * through KeyAt or a character table, its key or character. The score file's text comes separately
 * from StartingScoreFile, by the value decoded.
 */
#include "tests/fuzz/game_input.h"

#include <array>

namespace {

using platform::InputEvent;
using platform::Key;

// The decoder's bounds 160, 180 and 200 are multiples of this and have to move with it.
constexpr int kKeyCount = 20;  // Action .. Hash

// What a player may type, and what no handset key sends: controls (backspace,
// CR, LF, tab, escape, DEL, a C1 control), non-ASCII, a lone surrogate, and
// characters past Unicode's last.
constexpr std::array<wchar_t, 39> kTyped = {
    L'0', L'1', L'2', L'3', L'4', L'5', L'6', L'7', L'8', L'9', L'a', L'Z', L' ', L',', L'-', L'+', L'.', L'#',
    L'*', L'\b', L'\r', L'\n', L'\t', L'\x1B', L'\x7F', L'\x85', L'\x01', L'\0', L'\u00E9', L'\u20AC',
    L'\uFFFD', L'\U0001F680', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'%', L'"',
    L'\\', L'\u00A0', L'\u200B',
};

// The characters of long runs: a number too big, a long name, separators.
constexpr std::array<wchar_t, 16> kRuns = {
    L'9', L'0', L'1', L'a', L'Z', L' ', L',', L'-', L'\b', L'\r', L'\x01', L'\u00E9', L'\U0001F680', L'%', L'#', L'*',
};

Key KeyAt(int index) { return static_cast<Key>(index % kKeyCount); }

}  // namespace

GameInput DecodeGameInput(const std::uint8_t* data, std::size_t size) {
  GameInput input;
  std::size_t at = 0;
  // Subtracting cannot wrap, since the position never passes the size.
  auto more = [&](std::size_t count) { return size - at >= count; };
  if (!more(3)) return input;
  input.seed = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8;
  // Two bits give 0 to 3, exactly the four enumerators; a byte of 7 gives TopResults.
  input.scores = static_cast<StartingScores>(data[2] & 3);
  at = 3;
  std::vector<InputEvent>& events = input.events;
  // The limit is checked before a step, and a press adds two events: from 4999 it reaches 5001,
  // which the resize at the end cuts back.
  while (more(1) && events.size() < kMaxGameEvents) {
    const int b = data[at++];
    if (b < 160) {
      events.push_back(InputEvent::Down(KeyAt(b)));
      events.push_back(InputEvent::Up(KeyAt(b)));
    } else if (b < 180) {
      events.push_back(InputEvent::Down(KeyAt(b - 160)));
    } else if (b < 200) {
      events.push_back(InputEvent::Up(KeyAt(b - 180)));
    } else if (b < 239) {
      // 200 to 238 gives index 0 to 38, the whole of the 39 characters.
      events.push_back(InputEvent::Typed(kTyped[static_cast<std::size_t>(b - 200)]));
    } else if (b == 239) {
      if (!more(2)) break;
      // The bytes 0x20 0xAC type U+20AC; lone surrogates come through as well.
      events.push_back(InputEvent::Typed(static_cast<wchar_t>(data[at] << 8 | data[at + 1])));
      at += 2;
    } else {
      if (!more(1)) break;
      // One to 256 characters, so a byte of 0 still types one.
      const int count = data[at++] + 1;
      for (int i = 0; i < count && events.size() < kMaxGameEvents; ++i) {
        events.push_back(InputEvent::Typed(kRuns[static_cast<std::size_t>(b - 240)]));
      }
    }
  }
  if (events.size() > kMaxGameEvents) events.resize(kMaxGameEvents);
  return input;
}

const char* StartingScoreFile(StartingScores scores) {
  switch (scores) {
    case StartingScores::SmallResults:
      return "Ann,900,Yes\nBo,800,No\nCy,700,Yes\nDi,600,Yes\nEd,500,No\n"
             "Fay,400,Yes\nGus,300,No\nHal,200,Yes\nIvy,100,Yes\nJo,0,No\n";
    case StartingScores::TopResults:
      return "Top,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\n"
             "Top,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\nTop,2147483647,Yes\n";
    // Both give no text, so whether a file exists at all must be told from the enum.
    case StartingScores::None:
    case StartingScores::Empty:
      break;
  }
  return "";
}
