/*
 * Recomputes the derived figures of a game record from its parts and compares them with the stored
 * ones, and separately checks plain bounds. Both functions stop at the first fault and return its
 * text, so later faults stay hidden until that one is gone.
 */
#include "tests/support/record_checks.h"

#include "rules/money.h"

using namespace rules;

std::string RecordInconsistency(const GameState& game) {
  // Summed in 64 bits and then saturated, so a sum beyond 32 bits is compared with the clamped
  // value: cash 2000, bank 500 and debt 3000 give -500.
  const std::int32_t worth = SaturateToInt32(static_cast<std::int64_t>(game.cash) + game.bank - game.debt);
  if (game.netWorth != worth) {
    return "netWorth " + std::to_string(game.netWorth) + " but cash + bank - debt is " + std::to_string(worth);
  }
  std::int64_t coat = 0;
  for (const auto& held : game.drugsHeld) coat += held.quantity;
  std::int32_t guns = 0;
  for (int g = 0; g < kGunCount; ++g) {
    // Guns count by the space each takes, drugs one per unit: 7 drugs and 2 guns of space 5 fill
    // 17.
    coat += static_cast<std::int64_t>(game.gunsHeld[g].quantity) * game.guns[g].space;
    guns += game.gunsHeld[g].quantity;
  }
  if (game.coatUsed != coat) {
    return "coatUsed " + std::to_string(game.coatUsed) + " but the coat holds " + std::to_string(coat);
  }
  // Reached only when coatUsed matches its contents, so this is about the limits alone; a
  // completely full coat passes.
  if (game.coatUsed < 0 || game.coatUsed > game.coatCapacity) {
    return "coatUsed " + std::to_string(game.coatUsed) + " outside 0.." + std::to_string(game.coatCapacity);
  }
  if (game.gunCount != guns) {
    return "gunCount " + std::to_string(game.gunCount) + " but " + std::to_string(guns) + " guns are held";
  }
  for (int d = 0; d < kDrugCount; ++d) {
    if (game.prices[d] < 0) return "negative price for drug " + std::to_string(d);
  }
  return {};
}

std::string RecordOutOfRange(const GameState& game, std::int32_t latestDay) {
  if (game.cash < 0) return "negative cash " + std::to_string(game.cash);
  if (game.bank < 0) return "negative bank balance " + std::to_string(game.bank);
  if (game.debt < 0) return "negative debt " + std::to_string(game.debt);
  if (game.health > 100) return "health " + std::to_string(game.health) + " above 100";
  if (game.day < 1 || game.day > latestDay) {
    return "day " + std::to_string(game.day) + " outside 1.." + std::to_string(latestDay);
  }
  // -1 passes as the district of a record between games.
  if (game.location < -1 || game.location >= kLocationCount) return "district " + std::to_string(game.location);
  for (int d = 0; d < kDrugCount; ++d) {
    const Holding& held = game.drugsHeld[d];
    if (held.quantity < 0 || held.averagePrice < 0) return "drug " + std::to_string(d) + " held negative";
  }
  for (int g = 0; g < kGunCount; ++g) {
    const Holding& held = game.gunsHeld[g];
    if (held.quantity < 0 || held.averagePrice < 0) return "gun " + std::to_string(g) + " held negative";
  }
  return {};
}
