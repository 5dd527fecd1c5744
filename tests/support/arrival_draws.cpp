/*
 * Builds generator values for arrivals by stating each draw's range and result, in the order the
 * rules draw them, through Draws and ValueFor.
 */
#include "tests/support/arrival_draws.h"

#include "tests/support/draws.h"

using namespace rules;

std::vector<int> NoArrivalEvent() { return Draws({{0, 100, 0}}); }

std::vector<int> QuietMarket(const GameState& game, std::int32_t district) {
  const Location& place = game.locations[district];
  std::vector<int> values = Draws({{0, 100, 70}, {0, 100, 99}, {0, 100, 99}, {place.minDrugs, place.maxDrugs, place.minDrugs}});
  // Each drug takes two values, the pick and then its price; with minDrugs 3 the picks are 0, 1
  // and 2, so none repeats.
  for (int drug = 0; drug < place.minDrugs; ++drug) {
    values.push_back(ValueFor({0, kDrugCount, drug}));
    values.push_back(ValueFor({game.drugs[drug].minPrice, game.drugs[drug].maxPrice, game.drugs[drug].minPrice}));
  }
  return values;
}

std::vector<std::int32_t> QuietMarketPrices(const GameState& game, std::int32_t district) {
  std::vector<std::int32_t> prices(kDrugCount, 0);
  for (int drug = 0; drug < game.locations[district].minDrugs; ++drug) prices[drug] = game.drugs[drug].minPrice;
  return prices;
}
