// Saves the score file of a folder again and again, as the game saves it,
// until it is killed: for the test that kills saves half-way.
//
//   score_save_loop FOLDER SAVES
//
// Loads the file, then saves two tables in turn: save 1, 3, 5 ... the table
// as loaded, save 2, 4, 6 ... the same with one more result ("Loop", 1, Yes)
// in first place. Exits 0 after SAVES saves, 1 when the game would have shown
// a box (a failure to load or save).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scores/high_scores.h"

using namespace scores;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: score_save_loop FOLDER SAVES\n", stderr);
    return 2;
  }
  // A failure's reason goes to standard error as the game's reporter writes it.
  SetScoreFolder(argv[1]);
  if (LoadHighScores() != ScoreFileResult::Done) return 1;
  const auto loaded = HighScoreTable;
  InsertHighScore(1, L"Loop", 1, L"Yes");
  const auto withLoop = HighScoreTable;
  const long saves = std::atol(argv[2]);
  for (long save = 1; save <= saves; ++save) {
    HighScoreTable = save % 2 == 1 ? loaded : withLoop;
    if (SaveHighScores() != ScoreFileResult::Done) return 1;
  }
  return 0;
}
