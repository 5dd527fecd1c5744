// The one box that tells the player the score file could not be used.
#pragma once

#include "scores/high_scores.h"

namespace rules {

// "Failed to open highscores file!" in an OK box of the active window when the
// load or save failed; nothing when it was done.
void TellIfScoreFileFailed(scores::ScoreFileResult result);

}  // namespace rules
