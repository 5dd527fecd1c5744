// The two list views shared by the drug market and the gun shop.
#pragma once

#include "platform/api.h"

// The upper list (what is on sale) and the lower list (what the player owns)
// of whichever trading screen is open; null while none is.
extern HWND saleList;
extern HWND ownList;
