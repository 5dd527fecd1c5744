// Buying, selling and dropping drugs and guns.
#include "rules/trading.h"

#include <algorithm>

#include "platform/runtime/wformat.h"
#include "rules/amount_entry.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/random.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

bool IsDrug(std::int32_t drug) { return drug >= 0 && drug < kDrugCount; }
bool IsGun(std::int32_t gun) { return gun >= 0 && gun < kGunCount; }

// Whole-dollar average of what was held and what is added.
std::int32_t AveragePrice(const Holding& held, std::int64_t addedCost, std::int32_t addedUnits) {
  const std::int64_t units = static_cast<std::int64_t>(held.quantity) + addedUnits;
  return SaturateToInt32((static_cast<std::int64_t>(held.averagePrice) * held.quantity + addedCost) / units);
}

// Takes up to `amount` units out of a holding; returns how many it took.
std::int32_t TakeOut(Holding& held, std::int32_t amount) {
  const std::int32_t taken = std::min(amount, held.quantity);
  held.quantity -= taken;
  if (held.quantity <= 0) {
    held.quantity = 0;
    held.averagePrice = 0;
  }
  return taken;
}

// Takes guns out of the coat and the count; returns how many it took.
std::int32_t RemoveGuns(std::int32_t gun, std::int32_t amount) {
  GameState& game = gameState;
  const std::int32_t removed = TakeOut(game.gunsHeld[gun], amount);
  game.gunCount -= removed;
  game.coatUsed -= game.guns[gun].space * removed;
  return removed;
}

}  // namespace

void BuyDrug(std::int32_t drug) {
  GameState& game = gameState;
  // Only drugs on sale are offered; a price of 0 would divide by zero.
  if (!IsDrug(drug) || game.prices[drug] <= 0) return;
  const std::int32_t price = game.prices[drug];
  const std::int32_t affordable = game.cash / price;
  const std::int32_t room = game.coatCapacity - game.coatUsed;
  if (affordable <= 0) {
    Tell(MessageOwner::OpenScreen, crt::Format(L"You can not afford %s!", game.drugs[drug].name).c_str());
    return;
  }
  if (room <= 0) {
    Tell(MessageOwner::OpenScreen, L"You have no more room in your coat!");
    return;
  }
  const std::int32_t maximum = std::min(affordable, room);
  crt::swprintf(DialogTexts.info, L"You can afford %d.\r\nYou have enough room for %d.", maximum, room);
  crt::swprintf(DialogTexts.prompt, L"How many do you want to buy?");
  crt::swprintf(DialogTexts.title, L"Buy Drugs");
  const auto bought = AskAmount(maximum);
  if (!bought) return;
  if (*bought > 0) {
    Holding& held = game.drugsHeld[drug];
    const std::int64_t cost = static_cast<std::int64_t>(price) * *bought;
    game.cash = SaturatingAdd(game.cash, -cost);
    game.RecomputeNetWorth();
    held.averagePrice = AveragePrice(held, cost, *bought);
    held.quantity += *bought;
    game.coatUsed += *bought;
  }
  RefreshDrugMarket(0, 1);
}

void SellDrug(std::int32_t drug) {
  GameState& game = gameState;
  if (!IsDrug(drug)) return;
  Holding& held = game.drugsHeld[drug];
  crt::swprintf(DialogTexts.info, L"You are carrying %d", held.quantity);
  const auto wanted = AskSellAmount(held.quantity, held.averagePrice, game.prices[drug]);
  if (!wanted) return;
  const std::int32_t sold = TakeOut(held, *wanted);
  game.coatUsed -= sold;
  // At today's price, which is 0 where the drug is not on sale.
  game.cash = SaturatingAdd(game.cash, static_cast<std::int64_t>(game.prices[drug]) * sold);
  game.RecomputeNetWorth();
  RefreshDrugMarket(0, 1);
}

void DropDrug(std::int32_t drug) {
  GameState& game = gameState;
  if (!IsDrug(drug)) return;
  Holding& held = game.drugsHeld[drug];
  crt::swprintf(DialogTexts.info, L"\nYou are carrying %d", held.quantity);
  crt::swprintf(DialogTexts.prompt, L"How many do you drop?");
  crt::swprintf(DialogTexts.title, L"Drop Drugs");
  const auto wanted = AskAmount(held.quantity);
  if (!wanted) return;
  PlaySound(L"dump.wav");
  game.coatUsed -= TakeOut(held, *wanted);
  RefreshDrugMarket(0, 1);
  // Every accepted drop draws for a chase, even one of 0 units.
  if (RandomBetween(0, 100) < game.dropChaseChance) {
    game.StartCopEncounter();
    if (game.health <= 0) CloseActiveScreen(kDialogCancelled);
  }
}

void BuyGun(std::int32_t gun) {
  GameState& game = gameState;
  if (!IsGun(gun) || game.gunPurchaseAvailable == 0) return;
  const GunType& type = game.guns[gun];
  const std::int64_t left = static_cast<std::int64_t>(game.cash) - type.price;
  if (left <= 0) {
    Tell(MessageOwner::OpenScreen, L"You can not afford this gun!");
    return;
  }
  if (game.coatCapacity - game.coatUsed < type.space) {
    Tell(MessageOwner::OpenScreen, L"You do not have enough room!");
    return;
  }
  Holding& held = game.gunsHeld[gun];
  game.cash = SaturateToInt32(left);
  game.RecomputeNetWorth();
  held.averagePrice = AveragePrice(held, type.price, 1);
  held.quantity += 1;
  game.gunCount += 1;
  game.coatUsed += type.space;
  game.gunPurchaseAvailable = 0;
  RefreshGunShop(0, 1);
}

void SellGun(std::int32_t gun) {
  GameState& game = gameState;
  if (!IsGun(gun) || game.gunCount <= 0) return;
  crt::swprintf(DialogTexts.info, L"\nYou are carrying %d", game.gunsHeld[gun].quantity);
  crt::swprintf(DialogTexts.prompt, L"How many do you sell?");
  crt::swprintf(DialogTexts.title, L"Sell Guns");
  const auto wanted = AskAmount(game.gunsHeld[gun].quantity);
  if (!wanted) return;
  const std::int32_t sold = RemoveGuns(gun, *wanted);
  game.cash = SaturatingAdd(game.cash, static_cast<std::int64_t>(game.guns[gun].price) * sold);
  game.RecomputeNetWorth();
  RefreshGunShop(0, 1);
}

void DropGun(std::int32_t gun) {
  GameState& game = gameState;
  if (!IsGun(gun) || game.gunCount <= 0) return;
  crt::swprintf(DialogTexts.info, L"\nYou are carrying %d gun(s).", game.gunsHeld[gun].quantity);
  crt::swprintf(DialogTexts.prompt, L"How many do you drop?");
  crt::swprintf(DialogTexts.title, L"Drop Guns");
  const auto wanted = AskAmount(game.gunsHeld[gun].quantity);
  if (!wanted) return;
  RemoveGuns(gun, *wanted);
  RefreshGunShop(0, 1);
}

}  // namespace rules
