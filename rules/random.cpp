/*
 * Scales values of the runtime generator into ranges and seeds it from the clock or a fixed seed.
 * A fixed seed takes effect at the next SeedRandom, not when it is set, and SeedInUse gives 0
 * until the first seeding.
 */
#include "rules/random.h"

#include "platform/runtime/rand.h"
#include "platform/runtime/system_time.h"

namespace rules {

namespace {
std::optional<std::uint32_t> fixedSeed;
std::uint32_t seedInUse = 0;
}

std::int32_t RandomBetween(std::int32_t lo, std::int32_t hi) { return ScaleDraw(crt::rand(), lo, hi); }

std::int32_t ScaleDraw(int r, std::int32_t lo, std::int32_t hi) {
  // hi - lo wraps like the handset's 32-bit arithmetic instead of overflowing.
  const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo));
  const float product = static_cast<float>(r) * static_cast<float>(difference);
  // The factor is -1/32768, and the cast truncates toward zero. For lo 1500, hi 3000 and r 16384
  // the product is 24,576,000, t is -750 and the result 2250.
  const double scaled = static_cast<double>(product) * -3.0517578125e-05;
  const auto t = static_cast<std::int32_t>(scaled);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) - static_cast<std::uint32_t>(t));
}

std::uint32_t MillisecondsSinceMidnight(const SYSTEMTIME& time) {
  return ((time.wHour * 60u + time.wMinute) * 60u + time.wSecond) * 1000u + time.wMilliseconds;
}

void SeedRandom() {
  if (fixedSeed) {
    seedInUse = *fixedSeed;
  } else {
    SYSTEMTIME now;
    GetSystemTime(&now);
    seedInUse = MillisecondsSinceMidnight(now);
  }
  crt::srand(seedInUse);
}

std::uint32_t SeedInUse() { return seedInUse; }

void SetFixedSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }

}  // namespace rules
