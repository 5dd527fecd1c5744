// Random key scripts from a seed that still play whole games: trips, trades,
// the finance screen, fights, the name entry, the File menu, odd typed text.
#pragma once

#include <cstdint>
#include <string>

// A whole script, one line per key; the same seed gives the same script.
std::string MonkeyScript(std::uint32_t seed);

// A score file to start from: none (empty text), plain results, or results
// with unused-looking places, CR LF line ends and over-long lines.
std::string MonkeyScoreFile(std::uint32_t seed);
