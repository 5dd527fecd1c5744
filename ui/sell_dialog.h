// The selling dialog: how many to sell, with the payout and the profit.
#pragma once

namespace ui {

// Over the open screen; 1 with AmountRequest.entered as typed (unchecked), 2 when cancelled.
int ShowSellScreen();

}  // namespace ui
