// The player's side of the record as one line of text, so that a test can
// assert "nothing changed" and see what did when it fails.
#pragma once

#include <string>

#include "rules/game_state.h"

std::string PlayerFields(const rules::GameState& game);
