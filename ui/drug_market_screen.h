// The drug market: today's prices above, the coat below; buy, sell, drop.
#pragma once

namespace ui {

void ShowDrugMarketScreen();
// Rebuilds the upper (on sale) and/or lower (owned) list when the flag is non-zero.
void RefreshDrugMarketScreen(int refreshSale, int refreshOwn);

}  // namespace ui
