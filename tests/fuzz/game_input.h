// A fuzz input read as one game: the seed, the score file the game starts
// with, and the handset events, so that every byte string is a valid game.
//
//   bytes 0-1   the seed (little-endian)
//   byte 2      the score file: 0 none, 1 empty, 2 ten small results, 3 ten
//               results at the highest score (low two bits)
//   then one event or more per byte b:
//     0-159     press key b % 20 (down, then up)
//     160-199   half a press: key down (160-179) or up (180-199)
//     200-238   type one character of a table: digits, letters, blank,
//               comma, signs, control characters, non-ASCII
//     239       type the character of the next two bytes (big-endian)
//     240-255   type one of 16 characters (b - 240) as many times as the
//               next byte + 1 says
// Input that ends inside a step ends there. At most kMaxGameEvents events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/backend.h"

inline constexpr std::size_t kMaxGameEvents = 5000;

enum class StartingScores { None, Empty, SmallResults, TopResults };

struct GameInput {
  std::uint32_t seed = 0;
  StartingScores scores = StartingScores::None;
  std::vector<platform::InputEvent> events;
};

GameInput DecodeGameInput(const std::uint8_t* data, std::size_t size);

// The bytes of a score file that gives this start; empty for None and Empty.
const char* StartingScoreFile(StartingScores scores);
