// A replay's header: options in the comment lines at the top of a key script.
//
//   # A whole game of thirty days, ...   a comment, as anywhere
//   # seed: 11                            the dice's seed, as --seed 11
//   # scores: 416e6e2c...                 the score file the game began with
//                                         (its bytes in hex); the replay then
//                                         keeps its scores in a folder of its
//                                         own, not in the data folder
//   soft2                                 the first key ends the header
//
// A comment that starts with a lower-case name and a colon is a header line,
// and its name must be one the header knows ("seed", "scores").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace app {

struct ReplayHeader {
  std::optional<std::uint32_t> seed;
  std::optional<std::string> startScores;
  std::string error;  // "line N: ..." when a header line is not understood
};

ReplayHeader ParseReplayHeader(std::string_view script);

// Fills in what the command line left open from the header of the key script
// file it names; an option given on the command line wins. False, with the
// error naming the file, when the header is not understood. Standard input
// and a file that cannot be read are left to the key script's reader.
bool ApplyReplayHeader(CommandLine& options, std::string& error);

}  // namespace app
