// Buying, selling and dropping drugs and guns.
#include "rules/trading.h"

#include <algorithm>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/questions.h"
#include "rules/random.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

bool IsDrug(std::int32_t drug) { return drug >= 0 && drug < kDrugCount; }
bool IsGun(std::int32_t gun) { return gun >= 0 && gun < kGunCount; }

// Whole-dollar average of what was held and what is added.
std::int32_t AveragePrice(const Holding& held, std::int64_t addedCost, std::int32_t addedUnits) {
  // Callers must pass the holding before raising its quantity. Ten units at 100 plus five costing
  // 800 in total give (1000 + 800) / 15 = 120; any fraction is dropped. The units must not sum to
  // 0.
  const std::int64_t units = static_cast<std::int64_t>(held.quantity) + addedUnits;
  return SaturateToInt32((static_cast<std::int64_t>(held.averagePrice) * held.quantity + addedCost) / units);
}

// Takes up to `amount` units out of a holding; returns how many it took.
std::int32_t TakeOut(Holding& held, std::int32_t amount) {
  // Expects an amount of 0 or more, which AskAmount ensures. Asking for 8 of 5 takes 5, so callers
  // must settle coat space and cash with the returned count, not the requested one.
  const std::int32_t taken = std::min(amount, held.quantity);
  held.quantity -= taken;
  if (held.quantity <= 0) {
    held.quantity = 0;
    // An emptied holding forgets its average, while a partial removal keeps it, as the remaining
    // units cost the same.
    held.averagePrice = 0;
  }
  return taken;
}

// Takes guns out of the coat and the count; returns how many it took.
std::int32_t RemoveGuns(std::int32_t gun, std::int32_t amount) {
  GameState& game = gameState;
  const std::int32_t removed = TakeOut(game.gunsHeld[gun], amount);
  game.gunCount -= removed;
  // Guns take up space by type, unlike drugs, which use one unit of room apiece.
  game.coatUsed -= game.guns[gun].space * removed;
  return removed;
}

}  // namespace

void GameState::AddGun(std::int32_t gun, std::int32_t price) {
  Holding& held = gunsHeld[gun];
  cash = SaturatingAdd(cash, -static_cast<std::int64_t>(price));
  RecomputeNetWorth();
  // The average needs the old quantity, so it is worked out before the count goes up.
  held.averagePrice = AveragePrice(held, price, 1);
  held.quantity += 1;
  gunCount += 1;
  coatUsed += guns[gun].space;
}

void BuyDrug(std::int32_t drug) {
  GameState& game = gameState;
  // Only drugs on sale are offered; a price of 0 would divide by zero.
  if (!IsDrug(drug) || game.prices[drug] <= 0) return;
  const std::int32_t price = game.prices[drug];
  // Whole units only: cash of 1000 at a price of 300 buys 3. With room for 2, the maximum below
  // becomes 2.
  const std::int32_t affordable = game.cash / price;
  const std::int32_t room = game.FreeCoatSpace();
  if (affordable <= 0) {
    Screens().Tell(MessageOwner::OpenScreen, crt::Format(L"You can not afford %s!", game.drugs[drug].name).c_str());
    return;
  }
  if (room <= 0) {
    Screens().Tell(MessageOwner::OpenScreen, L"You have no more room in your coat!");
    return;
  }
  const std::int32_t maximum = std::min(affordable, room);
  const auto bought = AskAmount({.title = {L"Buy Drugs"},
                                 .info = {L"You can afford %d.\r\nYou have enough room for %d.", maximum, room},
                                 .prompt = {L"How many do you want to buy?"},
                                 .maximum = maximum});
  if (!bought) return;
  // An entry of 0 is a valid answer that changes nothing; skipping the block also keeps
  // AveragePrice from dividing by zero when none are held.
  if (*bought > 0) {
    Holding& held = game.drugsHeld[drug];
    // Formed in 64 bits, and passed on as the total cost, so that the average is weighted by
    // units.
    const std::int64_t cost = static_cast<std::int64_t>(price) * *bought;
    game.cash = SaturatingAdd(game.cash, -cost);
    game.RecomputeNetWorth();
    held.averagePrice = AveragePrice(held, cost, *bought);
    held.quantity += *bought;
    game.coatUsed += *bought;
  }
  Screens().RefreshDrugMarket(0, 1);
}

void SellDrug(std::int32_t drug) {
  GameState& game = gameState;
  if (!IsDrug(drug)) return;
  Holding& held = game.drugsHeld[drug];
  const auto wanted = AskAmount({.info = {L"You are carrying %d", held.quantity},
                                 .maximum = held.quantity,
                                 .sale = SaleFigures{held.averagePrice, game.prices[drug]}});
  if (!wanted) return;
  // The selling dialog may return more than is held, so the sale is limited here and both the coat
  // and the cash follow what was really taken.
  const std::int32_t sold = TakeOut(held, *wanted);
  game.coatUsed -= sold;
  // At today's price, which is 0 where the drug is not on sale.
  game.cash = SaturatingAdd(game.cash, static_cast<std::int64_t>(game.prices[drug]) * sold);
  game.RecomputeNetWorth();
  Screens().RefreshDrugMarket(0, 1);
}

void DropDrug(std::int32_t drug) {
  GameState& game = gameState;
  if (!IsDrug(drug)) return;
  Holding& held = game.drugsHeld[drug];
  const auto wanted = AskAmount({.title = {L"Drop Drugs"},
                                 .info = {L"\nYou are carrying %d", held.quantity},
                                 .prompt = {L"How many do you drop?"},
                                 .maximum = held.quantity});
  if (!wanted) return;
  Screens().PlaySound(L"dump.wav");
  // Dropping brings in no money, and net worth counts only cash, bank and debt, so it needs no
  // recomputing.
  game.coatUsed -= TakeOut(held, *wanted);
  Screens().RefreshDrugMarket(0, 1);
  // Every accepted drop draws for a chase, even one of 0 units.
  if (RandomBetween(0, 100) < game.dropChaseChance) {
    game.StartCopEncounter();
    // The chase has run to its end by the time StartCopEncounter returns. If it killed the player,
    // the screen the drop was made from is closed as cancelled.
    if (game.health <= 0) Screens().CloseActiveScreen(kDialogCancelled);
  }
}

void BuyGun(std::int32_t gun) {
  GameState& game = gameState;
  if (!IsGun(gun) || game.gunPurchaseAvailable == 0) return;
  const GunType& type = game.guns[gun];
  if (static_cast<std::int64_t>(game.cash) - type.price <= 0) {
    Screens().Tell(MessageOwner::OpenScreen, L"You can not afford this gun!");
    return;
  }
  // Room is checked against the type's own space, because AddGun adds that space without testing
  // it.
  if (game.FreeCoatSpace() < type.space) {
    Screens().Tell(MessageOwner::OpenScreen, L"You do not have enough room!");
    return;
  }
  game.AddGun(gun, type.price);
  // One purchase uses up the offer: the check at the top refuses further guns until the flag is
  // set again.
  game.gunPurchaseAvailable = 0;
  Screens().RefreshGunShop(0, 1);
}

void SellGun(std::int32_t gun) {
  GameState& game = gameState;
  // The count covers guns of all types, so a type with none held still opens the dialog, with a
  // maximum of 0.
  if (!IsGun(gun) || game.gunCount <= 0) return;
  const std::int32_t held = game.gunsHeld[gun].quantity;
  const auto wanted = AskAmount({.title = {L"Sell Guns"},
                                 .info = {L"\nYou are carrying %d", held},
                                 .prompt = {L"How many do you sell?"},
                                 .maximum = held});
  if (!wanted) return;
  const std::int32_t sold = RemoveGuns(gun, *wanted);
  // Guns sell at the type's list price whatever was paid for them, multiplied by the number
  // removed.
  game.cash = SaturatingAdd(game.cash, static_cast<std::int64_t>(game.guns[gun].price) * sold);
  game.RecomputeNetWorth();
  Screens().RefreshGunShop(0, 1);
}

void DropGun(std::int32_t gun) {
  GameState& game = gameState;
  if (!IsGun(gun) || game.gunCount <= 0) return;
  const std::int32_t held = game.gunsHeld[gun].quantity;
  const auto wanted = AskAmount({.title = {L"Drop Guns"},
                                 .info = {L"\nYou are carrying %d gun(s).", held},
                                 .prompt = {L"How many do you drop?"},
                                 .maximum = held});
  if (!wanted) return;
  // The returned count is not needed, since no money changes hands. Unlike a drug drop, this makes
  // no draw for a chase.
  RemoveGuns(gun, *wanted);
  Screens().RefreshGunShop(0, 1);
}

}  // namespace rules
