#include "tests/support/rules_fixture.h"

#include "rules/message_log.h"
#include "rules/money.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"

::testing::AssertionResult RecordIsConsistent(const GameState& game) {
  const std::int32_t worth = SaturateToInt32(static_cast<std::int64_t>(game.cash) + game.bank - game.debt);
  if (game.netWorth != worth) {
    return ::testing::AssertionFailure() << "netWorth " << game.netWorth << " but cash + bank - debt is " << worth;
  }
  std::int64_t coat = 0;
  for (const auto& held : game.drugsHeld) coat += held.quantity;
  std::int32_t guns = 0;
  for (int g = 0; g < kGunCount; ++g) {
    coat += static_cast<std::int64_t>(game.gunsHeld[g].quantity) * game.guns[g].space;
    guns += game.gunsHeld[g].quantity;
  }
  if (game.coatUsed != coat) {
    return ::testing::AssertionFailure() << "coatUsed " << game.coatUsed << " but the coat holds " << coat;
  }
  if (game.coatUsed < 0 || game.coatUsed > game.coatCapacity) {
    return ::testing::AssertionFailure() << "coatUsed " << game.coatUsed << " outside 0.." << game.coatCapacity;
  }
  if (game.gunCount != guns) {
    return ::testing::AssertionFailure() << "gunCount " << game.gunCount << " but " << guns << " guns are held";
  }
  for (int d = 0; d < kDrugCount; ++d) {
    if (game.prices[d] < 0) return ::testing::AssertionFailure() << "negative price for drug " << d;
  }
  return ::testing::AssertionSuccess();
}

void ResetProcessState() {
  gameState = GameState();
  runFlags = RunFlags();
  DialogTexts = {};
  AmountRequest = {};
  nameEntry[0] = L'\0';
  chosenDestination = -1;
  CopEncounter = {};
  currentScreen = nullptr;
  ClearLog();
  ClearHighScoreTable();
}
