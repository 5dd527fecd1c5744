// The drug market: today's prices above, the coat below; buy, sell, drop.
#include "ui/drug_market_screen.h"

void ShowDrugMarketScreen() {}
void RefreshDrugMarketScreen(int, int) {}
