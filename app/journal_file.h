// A game's journal: everything the program took from outside, a line each,
// so that a game can be caught up with after a crash or a closed window, and
// be exported as a key script.
//
//   trafikon journal 1     the format
//   seed 41234567          the seed the dice took at start
//   scores 416e6e2c...     the score file's bytes (hex) as they were at start;
//                          "scores failed" when it could not be read
//   begin                  a game began
//   end                    the game ended, or was dropped
//   +action  -action       a handset key went down / up (its key-script word)
//   c 75                   a character was typed (its code)
//   w mute                 a key of the window that the game answers
//
// Every line ends with '\n'. Reading stops at the first line that does not
// (torn by a kill) or that is not understood (whatever follows it is garbage),
// and at zero bytes that run to the end (room the writer allocated ahead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"

namespace app::journal {

struct Entry {
  enum class Kind { Event, Begin, End };
  Kind kind = Kind::Event;
  platform::InputEvent event;  // Event only
  bool operator==(const Entry&) const = default;
};

struct Contents {
  bool headerWhole = false;  // the format, seed and scores lines were read
  std::uint32_t seed = 0;
  std::optional<std::string> startScores;  // nullopt: the file could not be read at start
  std::vector<Entry> entries;
  std::size_t usableBytes = 0;  // the lines understood, from the start
  std::string problem;          // what stopped the reading early ("line N: ..."); empty when nothing did

  // The events of the entries, in order.
  std::vector<platform::InputEvent> Events() const;
  // A game began and has not ended.
  bool GameOpen() const;
  // Any game ended.
  bool GameEnded() const;
};

Contents Read(std::string_view bytes);

std::string HeaderLines(std::uint32_t seed, const std::optional<std::string>& startScores);
std::string MarkerLine(Entry::Kind kind);
// Empty for what a journal does not keep (a wake-up, the end of input).
std::string EventLine(const platform::InputEvent& event);

// Bytes as lower-case hex digits, and back (false for anything else).
std::string HexOf(std::string_view bytes);
bool BytesOfHex(std::string_view hex, std::string& bytes);

}  // namespace app::journal
