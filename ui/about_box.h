// "About Trafikon": title, version, credit and thanks.
#pragma once

namespace ui {

// Runs the box over the open screen, if any; closed only by its "OK" soft key.
void ShowAboutScreen();

}  // namespace ui
