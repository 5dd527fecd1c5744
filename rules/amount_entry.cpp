/*
 * Fills the shared AmountRequest, runs the matching dialog and reads the number back from the same
 * record, so the fields must be set before the dialog opens.
 */
#include "rules/amount_entry.h"

#include "rules/screen_requests.h"

namespace rules {

std::optional<std::int32_t> AskAmount(std::int32_t maximum) {
  AmountRequest.maximum = maximum;
  if (ShowAmountDialog() != kDialogAccepted) return std::nullopt;
  const std::int32_t entered = AmountRequest.entered;
  // Zero passes: it is an amount, not a refusal.
  if (entered < 0 || entered > maximum) return std::nullopt;
  return entered;
}

std::optional<std::int32_t> AskSellAmount(std::int32_t held, std::int32_t averagePaid, std::int32_t sellPrice) {
  AmountRequest.maximum = held;
  AmountRequest.averagePaid = averagePaid;
  AmountRequest.sellPrice = sellPrice;
  if (ShowSellDialog() != kDialogAccepted) return std::nullopt;
  const std::int32_t entered = AmountRequest.entered;
  if (entered < 0) return std::nullopt;
  return entered;
}

}  // namespace rules
