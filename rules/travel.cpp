// A new game's starting position, and one day's trip with its interest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "rules/game_state.h"

namespace rules {

namespace {

constexpr double kDebtRate = 1.1;
constexpr double kBankRate = 1.05;

// The product in double precision, truncated toward zero; kept in the 32-bit
// range so that a huge debt or balance stops growing instead of wrapping.
std::int32_t WithInterest(std::int32_t amount, double rate) {
  const double grown = std::trunc(static_cast<double>(amount) * rate);
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  if (grown >= highest) return std::numeric_limits<std::int32_t>::max();
  if (grown <= lowest) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(grown);
}

}  // namespace

void GameState::StartNewGame() {
  // The starting position is the freshly built record's; the district, the
  // last day, the name and the tables stay as they are.
  const GameState start;
  std::copy(std::begin(start.drugsHeld), std::end(start.drugsHeld), drugsHeld);
  std::copy(std::begin(start.prices), std::end(start.prices), prices);
  std::copy(std::begin(start.gunsHeld), std::end(start.gunsHeld), gunsHeld);
  gunCount = start.gunCount;
  cash = start.cash;
  bank = start.bank;
  coatUsed = start.coatUsed;
  debt = start.debt;
  day = start.day;
  loanAvailable = start.loanAvailable;
  gunPurchaseAvailable = start.gunPurchaseAvailable;
  netWorth = start.netWorth;
  coatCapacity = start.coatCapacity;
  health = start.health;
  RollArrivalEvent();
  // Even a player killed on arrival gets the first day's market.
  GeneratePrices();
}

void GameState::TravelTo(std::int32_t district) {
  location = district;
  day += 1;
  debt = WithInterest(debt, kDebtRate);
  bank = WithInterest(bank, kBankRate);
  loanAvailable = 1;
  gunPurchaseAvailable = 1;
  RecomputeNetWorth();
  RollArrivalEvent();
  if (health <= 0) return;  // died on the way: the old prices stay, the day is not clamped
  // A jail stay on arrival may have carried the day past the last one.
  if (day > lastDay) day = lastDay;
  GeneratePrices();
}

}  // namespace rules
