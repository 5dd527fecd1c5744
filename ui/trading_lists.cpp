// The two list views shared by the drug market and the gun shop.
#include "ui/trading_lists.h"

HWND saleList = nullptr;
HWND ownList = nullptr;
