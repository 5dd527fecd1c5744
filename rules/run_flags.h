// Process-wide flags of the game flow and the main window.
#pragma once

namespace rules {

struct RunFlags {
  int noGameInProgress = 1;
  // Each makes the main window ignore one release of the action key after a
  // dialog or a message box was closed with that key.
  int skipEnterFromDialog = 0;
  int skipEnterFromMessage = 0;
  int soundsOn = 0;  // flipped by File > Sounds, never stored
};

extern RunFlags runFlags;

}  // namespace rules
