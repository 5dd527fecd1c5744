// From the first district to the high-score table, and on to the next game.
#include "rules/game_flow.h"

#include <cwchar>

#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/questions.h"
#include "rules/run_flags.h"
#include "rules/score_file_box.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"

namespace rules {

using namespace scores;

namespace {

bool GameInProgress() { return runFlags.noGameInProgress == 0; }

void SetPlayerName(const wchar_t* name) {
  // nameEntry and playerName are the same size; the copy is cut regardless.
  std::wcsncpy(gameState.playerName, name, kPlayerNameSize - 1);
  gameState.playerName[kPlayerNameSize - 1] = L'\0';
}

}  // namespace

void BeginNewGame() {
  gameState.location = -1;  // the destination screen then reads "Starting a new game"
  if (const auto district = AskDestination()) {
    gameState.location = *district;
    ClearLog();
    gameState.StartNewGame();
    runFlags.noGameInProgress = 0;
  } else {
    // A game that was in progress is dropped without scoring.
    runFlags.noGameInProgress = 1;
  }
  Screens().SetMenuBar(kPlayingMenuBar);
}

void Jet() {
  if (!GameInProgress()) return;
  GameState& game = gameState;
  if (game.day >= game.lastDay) {
    EndGame();
    return;
  }
  const auto district = AskDestination();
  if (!district) return;
  game.location = *district;
  ClearLog();
  game.TravelTo(*district);
  if (game.health <= 0) {
    EndGame();
    return;
  }
  if (game.day >= game.lastDay) {
    Screens().SetMenuBar(kFinalDayMenuBar);
  } else if (game.day + 1 == game.lastDay) {
    runFlags.skipEnterFromMessage = 1;
    Screens().Tell(MessageOwner::MainWindow, L"You have only one day left!");
  }
}

void EndGame() {
  GameState& game = gameState;
  const int rank = FindHighScoreRank(game.netWorth);
  runFlags.skipEnterFromDialog = 1;
  if (rank == 0) {
    Screens().Tell(MessageOwner::MainWindow, L"You didn't place this time");
  } else {
    const wchar_t* alive = game.health > 0 ? L"Yes" : L"No";
    SetPlayerName(L"Kestrin");
    Screens().PlaySound(L"clap.wav");
    // The title too, or the name dialog would carry the last amount dialog's.
    const auto name =
        AskName({.title = {L"High Score"}, .info = {L"Number %d", rank}, .prompt = {L"Please enter your name"}});
    if (name) SetPlayerName(name->c_str());
    InsertHighScore(rank, game.playerName, game.netWorth, alive);
    TellIfScoreFileFailed(SaveHighScores());
  }
  Screens().ShowHighScores();
  game.location = -1;
  runFlags.noGameInProgress = 1;
  BeginNewGame();
}

void OpenDrugMarket() {
  if (!GameInProgress()) return;
  Screens().ShowDrugMarket();
  // A chase after a drop may have killed the player.
  if (gameState.health <= 0) EndGame();
}

void OpenGunShop() {
  if (GameInProgress() && gameState.location == kGunShopDistrict) Screens().ShowGunShop();
}

void OpenFinance() {
  if (GameInProgress() && gameState.location == kFinanceDistrict) Screens().ShowFinance();
}

}  // namespace rules
