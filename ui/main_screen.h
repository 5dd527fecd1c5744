// The main window's client area: the game's status above, the news below.
#pragma once

#include "platform/api.h"

namespace ui {

// Draws from the record, the log and the run flags; changes nothing. Returns 0.
LRESULT PaintMainScreen(HWND window);

}  // namespace ui
