// "About Trafikon": title, version, credit and thanks.
#pragma once

// Runs the box over the open screen, if any; closed only by its "OK" soft key.
void ShowAboutScreen();
