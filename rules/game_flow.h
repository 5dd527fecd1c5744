// The life of a game as the main window drives it: starting, travelling,
// opening the district's services, and the end with its ranking.
#pragma once

namespace rules {

// Soft-key bars of the main window.
inline constexpr int kPlayingMenuBar = 101;   // "Jet" and the File menu
inline constexpr int kFinalDayMenuBar = 116;  // "End Game" only

// Asks for the starting district; cancelled, no game is in progress.
void BeginNewGame();
// One trip; on the final day (or after a fatal trip) the end of the game.
void Jet();
// Ranks the result, records a placed one under the player's name, shows the
// scores and offers the next game at once.
void EndGame();
// The drug market in every district; the game ends if the player died there.
void OpenDrugMarket();
void OpenGunShop();  // Ghetto only
void OpenFinance();  // Bronx only

}  // namespace rules
