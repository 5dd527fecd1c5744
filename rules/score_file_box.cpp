// The score file's failure box, shown wherever the game loads or saves the table.
#include "rules/score_file_box.h"

#include "rules/screen_requests.h"

namespace rules {

void TellIfScoreFileFailed(scores::ScoreFileResult result) {
  if (result == scores::ScoreFileResult::Failed) Screens().Tell(MessageOwner::ActiveWindow, L"Failed to open highscores file!");
}

}  // namespace rules
