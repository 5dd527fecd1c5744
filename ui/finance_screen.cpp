// The finance screen: cash, bank and debt; borrow, deposit, repay, withdraw.
#include "ui/finance_screen.h"

void ShowFinanceScreen() {}
