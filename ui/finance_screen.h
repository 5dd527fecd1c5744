// The finance screen: cash, bank and debt; borrow, deposit, repay, withdraw.
#pragma once

namespace ui {

void ShowFinanceScreen();

}  // namespace ui
