// Every chance of the game is one draw of the runtime's generator, scaled.
#pragma once

#include <cstdint>
#include <optional>

struct SYSTEMTIME;

namespace rules {

// One generator value scaled to lo .. hi-1 (for lo > hi: hi+1 .. lo; lo == hi
// gives lo). Always draws exactly one value. The scaling goes through a
// single-precision product on purpose: results must match the handset's.
std::int32_t RandomBetween(std::int32_t lo, std::int32_t hi);

// The scaling of RandomBetween for a given generator value r (0..32767).
std::int32_t ScaleDraw(int r, std::int32_t lo, std::int32_t hi);

// Seeds the generator from the milliseconds since midnight UTC, or with the
// fixed seed when one was set (so that a game can be replayed).
void SeedRandom();
void SetFixedSeed(std::optional<std::uint32_t> seed);
// The seed SeedRandom used last (the clock's reading or the fixed seed).
std::uint32_t SeedInUse();

// Milliseconds since midnight of the given time: 0 .. 86 399 999.
std::uint32_t MillisecondsSinceMidnight(const SYSTEMTIME& time);

}  // namespace rules
