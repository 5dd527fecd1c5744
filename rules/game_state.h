// The record of one game: the player's holdings and money, the day, the
// district, today's prices, and every rule table and tuning constant.
#pragma once

#include <cstdint>

namespace rules {

inline constexpr int kLocationCount = 8;
inline constexpr int kDrugCount = 12;
inline constexpr int kGunCount = 4;
inline constexpr int kPastimeCount = 5;
inline constexpr int kPlayerNameSize = 20;  // terminator included

// Districts with a service, by index.
inline constexpr std::int32_t kFinanceDistrict = 0;   // Bronx
inline constexpr std::int32_t kGunShopDistrict = 1;   // Ghetto
inline constexpr std::int32_t kHospitalDistrict = 6;  // Queens

struct Holding {
  std::int32_t averagePrice;  // whole dollars paid per unit held
  std::int32_t quantity;
};

struct Location {
  const wchar_t* name;
  std::int32_t minDrugs;
  std::int32_t maxDrugs;
};

struct DrugType {
  const wchar_t* name;
  std::int32_t minPrice;
  std::int32_t maxPrice;
  std::int32_t cheapEvent;
  std::int32_t expensiveEvent;
  const wchar_t* cheapMessage;  // empty for a drug without a cheap event
};

struct GunType {
  const wchar_t* name;
  std::int32_t price;
  std::int32_t space;
  std::int32_t damage;
};

class GameState {
 public:
  GameState();
  virtual ~GameState();

  std::int32_t loanAvailable;
  std::int32_t gunPurchaseAvailable;
  wchar_t playerName[kPlayerNameSize];
  Holding drugsHeld[kDrugCount];
  Holding gunsHeld[kGunCount];
  std::int32_t gunCount;
  std::int32_t cash;
  std::int32_t debt;
  std::int32_t bank;
  std::int32_t netWorth;
  std::int32_t coatCapacity;
  std::int32_t coatUsed;
  std::int32_t health;
  std::int32_t day;
  std::int32_t lastDay;
  std::int32_t location;  // -1: no district (no game begun)
  std::int32_t prices[kDrugCount];  // 0: not on sale today
  Location locations[kLocationCount];
  DrugType drugs[kDrugCount];
  GunType guns[kGunCount];
  const wchar_t* pastimes[kPastimeCount];
  std::int32_t escapeChance;
  std::int32_t deputyEscapePenalty;
  std::int32_t copHitChance;
  std::int32_t deputyHitBonus;
  std::int32_t copDamage;
  std::int32_t copEvasion;
  std::int32_t dropChaseChance;
  std::int32_t cheapDivisor;
  std::int32_t expensiveMultiplier;
  std::int32_t coatPriceMin;
  std::int32_t coatPriceMax;
  std::int32_t lawyerChance;

  // netWorth = cash + bank - debt, saturated to the 32-bit range.
  void RecomputeNetWorth();
  // The room left in the coat, saturated to the 32-bit range.
  std::int32_t FreeCoatSpace() const;

  // Rules that act on the record (each defined with its own rule file).
  void GeneratePrices();
  void StartNewGame();
  void TravelTo(std::int32_t district);
  void RollArrivalEvent();
  void OfferDeal();
  void StreetEncounter();
  std::int32_t FindCarriedDrug(std::int32_t minimumQuantity);
  void StartCopEncounter();
  // Pays the price and carries one more gun of the type; the caller has
  // checked the cash and the room.
  void AddGun(std::int32_t gun, std::int32_t price);
};

// The one game of the process, built by static initialisation.
extern GameState gameState;

}  // namespace rules
