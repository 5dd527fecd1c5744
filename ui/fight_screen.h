// "Fight": the police chase in progress and its three choices.
#pragma once

namespace ui {

// Runs the screen over the active window until a choice ends the encounter
// (CopEncounter is already set).
void ShowCopFightScreen();

}  // namespace ui
