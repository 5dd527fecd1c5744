// The amount dialog: how many or how much, up to AmountRequest.maximum.
#pragma once

namespace ui {

// Over the open screen; 1 with AmountRequest.entered <= maximum, 2 when cancelled.
int ShowAmountScreen();

}  // namespace ui
