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

#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"
#include "scores/program_folder.h"
#include "tests/support/fake_screens.h"

using namespace scores;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: score_save_loop FOLDER SAVES\n", stderr);
    return 2;
  }
  FakeScreens screens;
  if (!SetProgramFolder(crt::FromUtf8(argv[1]))) return 2;
  LoadHighScores();
  const auto loaded = HighScoreTable;
  InsertHighScore(1, L"Loop", 1, L"Yes");
  const auto withLoop = HighScoreTable;
  const long saves = std::atol(argv[2]);
  for (long save = 1; save <= saves && screens.Log().empty(); ++save) {
    HighScoreTable = save % 2 == 1 ? loaded : withLoop;
    SaveHighScores();
  }
  for (const auto& box : screens.Log()) std::fprintf(stderr, "%s\n", crt::ToUtf8(box).c_str());
  return screens.Log().empty() ? 0 : 1;
}
