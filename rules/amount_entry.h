// The amount a trade or a money service goes ahead with, read from the
// amount dialogs. A number the rules cannot act on counts as a refusal, so
// that a negative amount never turns into a gain.
#pragma once

#include <cstdint>
#include <optional>

namespace rules {

// Opens the amount dialog with AmountRequest.maximum = maximum (DialogTexts
// already filled). Nothing when cancelled or when the number is negative or
// above the maximum.
std::optional<std::int32_t> AskAmount(std::int32_t maximum);

// Opens the selling dialog; the number may exceed what is held (the caller
// limits it). Nothing when cancelled or when the number is negative.
std::optional<std::int32_t> AskSellAmount(std::int32_t held, std::int32_t averagePaid, std::int32_t sellPrice);

}  // namespace rules
