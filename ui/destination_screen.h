// The district list on which a new game starts and each trip goes.
#pragma once

namespace ui {

// Runs the screen over the main window; 1 with chosenDestination 0..7, else 2.
int ShowDestinationScreen();

}  // namespace ui
