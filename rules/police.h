// A police chase: fight back, run, or stay and be searched.
#pragma once

#include <string>

namespace rules {

// Each tells its own outcome and sets CopEncounter.encounterOver; one that
// leaves the encounter open brings the fight screen's heading up to date.
void FightBack();
void TryRun();
void Surrender();
// The cops' volley: appends its lines to text and lowers health.
void CopsShoot(std::wstring& text);

}  // namespace rules
