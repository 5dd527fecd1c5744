// The gun shop: the guns for sale above, the guns carried below; buy, sell, drop.
#pragma once

namespace ui {

void ShowGunShopScreen();
// Rebuilds the upper (on sale) and/or lower (owned) list when the flag is non-zero.
void RefreshGunShopScreen(int refreshSale, int refreshOwn);

}  // namespace ui
