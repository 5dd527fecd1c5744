// Generator values for the parts of an arrival a test does not look at: no
// event, and a market without news.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/game_state.h"

// The one draw of RollArrivalEvent that brings nothing (for any net worth).
std::vector<int> NoArrivalEvent();

// GeneratePrices in the given district: no special drug, the fewest drugs
// on sale (drugs 0, 1, 2, ... each at its lowest price).
std::vector<int> QuietMarket(const rules::GameState& game, std::int32_t district);

// The prices QuietMarket leaves.
std::vector<std::int32_t> QuietMarketPrices(const rules::GameState& game, std::int32_t district);
