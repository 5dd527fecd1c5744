// Placeholder until the police rules land; replaced whole by them.
#include "rules/game_state.h"
#include "rules/police.h"

void FightBack() {}
void TryRun() {}
void Surrender() {}
void CopsShoot(std::wstring&) {}
void GameState::StartCopEncounter() {}
