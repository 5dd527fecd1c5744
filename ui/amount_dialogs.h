// The small entry screens: how many or how much, how many to sell, and the
// name for the high scores. Texts and limits come from DialogTexts and
// AmountRequest; the results go back through AmountRequest and nameEntry.
#pragma once

namespace ui {

// Each returns 1 when accepted, 2 when cancelled.
int ShowAmountScreen();  // entered <= maximum on 1
int ShowSellScreen();    // entered unchecked on 1
int ShowNameScreen();    // nameEntry holds 0..19 allowed characters on 1

}  // namespace ui
