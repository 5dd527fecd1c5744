// The invariants of the game record, free of any test framework: each check
// returns what is wrong, or an empty text when nothing is.
#pragma once

#include <cstdint>
#include <string>

#include "rules/game_state.h"

// netWorth is cash + bank - debt; the coat holds exactly the drugs and the
// guns' space and stays within its capacity; gunCount is the guns held; no
// price is negative.
std::string RecordInconsistency(const rules::GameState& game);

// What a game played by the rules keeps within bounds: no negative cash,
// bank, debt, holding or average price paid, health at most 100, the day from
// 1 to latestDay (the last day, or later where a jail stay carried it past),
// the district 0 to 7, or -1 for none (between games).
std::string RecordOutOfRange(const rules::GameState& game, std::int32_t latestDay);
