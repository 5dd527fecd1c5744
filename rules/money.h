// Money and counts are signed 32-bit; sums and products are formed wide and
// saturate at the 32-bit limits instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace rules {

inline std::int32_t SaturateToInt32(std::int64_t value) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) { return SaturateToInt32(a + b); }

inline std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
  return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

}  // namespace rules
