// The name dialog for a new high score.
#pragma once

namespace ui {

// Over the active window; 1 with nameEntry holding 0..19 allowed characters, 2 when cancelled.
int ShowNameScreen();

}  // namespace ui
