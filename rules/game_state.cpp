/*
 * Defines the one game and the run flags that the rules share, and sets up a game's starting
 * values. The constructor copies the constant tables into the object, and the rules read names and
 * prices from there. Net worth is stored, not worked out on reading, so code that changes cash,
 * bank or debt must call RecomputeNetWorth afterwards.
 */
#include "rules/game_state.h"

#include <algorithm>
#include <iterator>

#include "rules/money.h"
#include "rules/run_flags.h"

namespace rules {

namespace {

constexpr Location kLocations[kLocationCount] = {
    {L"Bronx", 7, 12},        {L"Ghetto", 8, 12},   {L"Central Park", 6, 12}, {L"Manhattan", 4, 10},
    {L"Coney Island", 6, 12}, {L"Brooklyn", 4, 11}, {L"Queens", 6, 12},       {L"Staten Island", 6, 12},
};

// The order is fixed: arrival_events.cpp picks Hashish and Pot by their positions, 2 and 11.
constexpr DrugType kDrugs[kDrugCount] = {
    {L"Acid", 1000, 4400, 1, 0, L"The market is flooded with cheap home-made acid!"},
    {L"Cocaine", 15000, 29000, 0, 1, L""},
    {L"Hashish", 480, 1280, 1, 0, L"The Marrakesh Express has arrived!"},
    {L"Heroin", 5500, 13000, 0, 1, L""},
    {L"Ecstasy", 11, 60, 1, 0, L"Rival drug dealers raided a pharmacy and are selling cheap ecstasy!"},
    {L"Xanax", 1500, 4400, 0, 0, L""},
    {L"Special K", 540, 1250, 0, 1, L""},
    {L"GHB", 1000, 2500, 0, 0, L""},
    {L"Viagra", 220, 700, 0, 0, L""},
    {L"Morphine", 630, 1300, 0, 0, L""},
    {L"Speed", 90, 250, 0, 1, L""},
    {L"Pot", 315, 890, 1, 0, L"Columbian freighter dusted the Coast Guard!  Pot prices have bottomed out!"},
};

constexpr GunType kGuns[kGunCount] = {
    {L"Baretta", 3000, 4, 5},
    {L".38", 3500, 4, 9},
    {L"Ruger", 2900, 4, 4},
    {L"Saturday Night Special", 3100, 4, 7},
};

constexpr const wchar_t* kPastimes[kPastimeCount] = {
    L"have a beer", L"smoke a joint", L"smoke a cigar", L"smoke a Djarum", L"smoke a cigarette",
};

}  // namespace

GameState gameState;
RunFlags runFlags;

// The starting net worth must match the other figures: 2000 cash + 0 bank - 5500 debt = -3500.
// Location -1 means that no district is chosen yet.
GameState::GameState()
    : loanAvailable(1),
      gunPurchaseAvailable(1),
      playerName{},
      drugsHeld{},
      gunsHeld{},
      gunCount(0),
      cash(2000),
      debt(5500),
      bank(0),
      netWorth(-3500),
      coatCapacity(100),
      coatUsed(0),
      health(100),
      day(1),
      lastDay(30),
      location(-1),
      prices{},
      locations{},
      drugs{},
      guns{},
      pastimes{},
      escapeChance(70),
      deputyEscapePenalty(2),
      copHitChance(65),
      deputyHitBonus(2),
      copDamage(5),
      copEvasion(2),
      dropChaseChance(30),
      cheapDivisor(4),
      expensiveMultiplier(4),
      coatPriceMin(200),
      coatPriceMax(300),
      lawyerChance(10) {
  // The tables are constexpr, so they are ready when the global gameState is constructed before
  // main.
  std::copy(std::begin(kLocations), std::end(kLocations), locations);
  std::copy(std::begin(kDrugs), std::end(kDrugs), drugs);
  std::copy(std::begin(kGuns), std::end(kGuns), guns);
  std::copy(std::begin(kPastimes), std::end(kPastimes), pastimes);
}

GameState::~GameState() = default;

void GameState::RecomputeNetWorth() {
  // Summed in 64 bits, then clamped: 2,000,000,000 cash and 1,000,000,000 in the bank without debt
  // give 2,147,483,647.
  netWorth = SaturateToInt32(static_cast<std::int64_t>(cash) + bank - debt);
}

std::int32_t GameState::FreeCoatSpace() const {
  return SaturateToInt32(static_cast<std::int64_t>(coatCapacity) - coatUsed);
}

}  // namespace rules
