/*
 * Assigns fresh values to the global rule records and clears the log and score table; -1 in
 * chosenDestination means no district chosen.
 */
#include "tests/support/process_state.h"

#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"

using namespace rules;
using namespace scores;

void ResetProcessState() {
  gameState = GameState();
  runFlags = RunFlags();
  DialogTexts = {};
  AmountRequest = {};
  nameEntry[0] = L'\0';
  chosenDestination = -1;
  CopEncounter = {};
  ClearLog();
  ClearHighScoreTable();
}
