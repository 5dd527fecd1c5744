// What may happen on arrival in a district: an offer, a street encounter or a
// police chase.
#include <cstdint>
#include <string>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/money.h"
#include "rules/random.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

// Positions in the drug table of game_state.cpp, where entry 2 is Hashish and entry 11 is Pot;
// reordering that table means changing these.
constexpr int kHashish = 2;
constexpr int kPot = 11;
constexpr std::int32_t kTrenchcoatRoom = 20;
constexpr int kFindTries = 5;

// Holdings and used coat space must change together. Negative units take away; callers check the
// room or the holding first.
void AddCarried(GameState& game, int drug, std::int32_t units) {
  game.drugsHeld[drug].quantity += units;
  game.coatUsed += units;
}

void OfferTrenchcoat(GameState& game) {
  const std::int32_t price = RandomBetween(game.coatPriceMin, game.coatPriceMax);
  // A player who can't pay is not asked at all, and the arrival passes without an event.
  if (game.cash < price) return;
  if (!Screens().Ask(MessageOwner::ActiveWindow,
                     crt::Format(L"Would you like to buy a bigger trenchcoat for $%d?", price).c_str())) {
    return;
  }
  game.coatCapacity = SaturatingAdd(game.coatCapacity, kTrenchcoatRoom);
  game.cash -= price;
  game.RecomputeNetWorth();
}

void OfferGun(GameState& game) {
  const std::int32_t type = RandomBetween(0, kGunCount);
  const GunType& gun = game.guns[type];
  // A tenth of the listed price, rounded down: a gun listed at 3500 is offered for 350.
  const std::int32_t price = gun.price / 10;
  if (game.cash < price || game.FreeCoatSpace() < gun.space) return;
  if (Screens().Ask(MessageOwner::ActiveWindow,
                    crt::Format(L"Would you like to buy a %s for $%d?", gun.name, price).c_str())) {
    game.AddGun(type, price);
  }
}

std::wstring Mugging(GameState& game) {
  // With 2000 in cash and a draw of 90, 180000 / 1001 leaves 179. The product is taken in 64 bits
  // because large cash times 95 would overflow 32.
  const std::int32_t kept = RandomBetween(80, 95);
  // 1001, not 100: a mugging leaves about a tenth of the cash.
  game.cash = SaturateToInt32(static_cast<std::int64_t>(game.cash) * kept / 1001);
  game.RecomputeNetWorth();
  return L"You were mugged in the subway!";
}

std::wstring Friend(GameState& game) {
  const std::int32_t units = RandomBetween(3, 7);
  std::int32_t drug = game.FindCarriedDrug(units);
  // Without room nothing changes hands; the message names the carried drug found above or, failing
  // that, a random one.
  if (units > game.FreeCoatSpace()) {
    if (drug == -1) drug = RandomBetween(0, kDrugCount);
    return crt::Format(L"Your friend tries to give you %d %s, but you don't have enough room!", units,
                       game.drugs[drug].name);
  }
  if (drug == -1) {
    drug = RandomBetween(0, kDrugCount);
    AddCarried(game, drug, units);
    return crt::Format(L"You meet a friend! He gives you %d %s", units, game.drugs[drug].name);
  }
  // FindCarriedDrug only returns a drug held in at least this quantity, so the holding can't drop
  // below zero.
  AddCarried(game, drug, -units);
  return crt::Format(L"You meet a friend! You give him %d %s", units, game.drugs[drug].name);
}

std::wstring DogsOrFind(GameState& game) {
  const std::int32_t lost = RandomBetween(3, 7);
  const std::int32_t drug = game.FindCarriedDrug(lost);
  if (drug != -1) {
    const std::int32_t blocks = RandomBetween(3, 7);
    AddCarried(game, drug, -lost);
    return crt::Format(L"Police dogs chase you for %d blocks! You dropped some %s! That's a drag, man!", blocks,
                       game.drugs[drug].name);
  }
  const std::int32_t found = RandomBetween(0, kDrugCount);
  const std::int32_t units = RandomBetween(3, 7);
  std::wstring text =
      crt::Format(L"You find %d %s on a dead dude in the subway.", units, game.drugs[found].name);
  // Both endings complete the sentence begun above; only the second adds anything to the coat.
  if (units > game.FreeCoatSpace()) return text + L", but you don't have room for it!";
  AddCarried(game, found, units);
  return text + L"!";
}

std::wstring Brownies(GameState& game) {
  const Holding& hashish = game.drugsHeld[kHashish];
  const Holding& pot = game.drugsHeld[kPot];
  // An empty text tells StreetEncounter that nothing happened, so nothing is logged.
  if (static_cast<std::int64_t>(hashish.quantity) + pot.quantity <= 0) return {};
  // The larger holding is used, hashish on a tie. The cap below keeps the amount eaten within it.
  const int drug = pot.quantity > hashish.quantity ? kPot : kHashish;
  std::int32_t eaten = RandomBetween(2, 6);
  if (eaten > game.drugsHeld[drug].quantity) eaten = game.drugsHeld[drug].quantity;
  AddCarried(game, drug, -eaten);
  return crt::Format(L"Your mama made brownies with some of your %s! They were great!", game.drugs[drug].name);
}

std::wstring Pastime(GameState& game) {
  const std::int32_t cost = RandomBetween(1, 10);
  const bool affordable = game.cash >= cost;
  const std::int32_t pastime = RandomBetween(0, kPastimeCount);
  if (!affordable) {
    return crt::Format(L"You would have liked to %s, but you don't have the cash!", game.pastimes[pastime]);
  }
  game.cash -= cost;
  game.RecomputeNetWorth();
  return crt::Format(L"You stopped to %s", game.pastimes[pastime]);
}

}  // namespace

void GameState::RollArrivalEvent() {
  // Wealth makes events likelier. The upper bound is excluded, so rolls from 76 up are 24 of 100,
  // 39 of 115 above one million and 54 of 130 above three million.
  const std::int32_t bound = netWorth > 3'000'000 ? 130 : netWorth > 1'000'000 ? 115 : 100;
  if (RandomBetween(0, bound) < 76) return;
  const std::int32_t kind = RandomBetween(0, 100);
  // Of 100 values, 33 bring an offer, 17 a street encounter and 50 a police chase.
  if (kind <= 32) {
    OfferDeal();
  } else if (kind <= 49) {
    StreetEncounter();
  } else {
    StartCopEncounter();
  }
}

void GameState::OfferDeal() {
  if (RandomBetween(0, 100) < 50) {
    OfferTrenchcoat(*this);
  } else {
    OfferGun(*this);
  }
}

void GameState::StreetEncounter() {
  const std::int32_t r = RandomBetween(0, 100);
  std::wstring text;
  // The ranges give mugging 10 in 100, friend 20, dogs or find 20, brownies 10 and pastime 35.
  // Values 60 to 64 match no branch and leave the text empty.
  if (r <= 9) {
    text = Mugging(*this);
  } else if (r <= 29) {
    text = Friend(*this);
  } else if (r <= 49) {
    text = DogsOrFind(*this);
  } else if (r <= 59) {
    text = Brownies(*this);
  } else if (r >= 65) {
    text = Pastime(*this);
  }
  if (text.empty()) return;
  text += L"\r\n";
  AppendToLog(text.c_str());
}

std::int32_t GameState::FindCarriedDrug(std::int32_t minimumQuantity) {
  // Samples at random, perhaps the same drug twice, instead of searching. It can return -1
  // although a fitting drug is held: with one such drug among 12, five tries find it about 35
  // times in 100.
  for (int attempt = 0; attempt < kFindTries; ++attempt) {
    const std::int32_t drug = RandomBetween(0, kDrugCount);
    if (drugsHeld[drug].quantity >= minimumQuantity) return drug;
  }
  return -1;
}

}  // namespace rules
