// The gun shop: the guns for sale above, the guns carried below; buy, sell, drop.
#include "ui/gun_shop_screen.h"

void ShowGunShopScreen() {}
void RefreshGunShopScreen(int, int) {}
