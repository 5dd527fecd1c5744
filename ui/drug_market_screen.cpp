// The drug market: today's prices above, the coat below; buy, sell, drop.
#include "ui/drug_market_screen.h"

#include <cstdint>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "rules/trading.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/trading_lists.h"

namespace ui {

using namespace rules;

namespace {

constexpr int kMarketHelpTopic = 1;
constexpr int kFigureSize = 20;

// The open market and its two figures; null while it is closed, so that a
// refresh never fills the gun shop's lists with drugs.
HWND marketScreen = nullptr;
HWND cashFigure = nullptr;
HWND coatFigure = nullptr;

const wchar_t* DrugName(int drug) { return gameState.drugs[drug].name; }

int SelectedDrug(HWND list) { return SelectedEntry(list, kDrugCount, DrugName); }

void FillSaleList() {
  SendMessageW(saleList, LVM_DELETEALLITEMS, 0, 0);
  for (int drug = 0; drug < kDrugCount; ++drug) {
    if (gameState.prices[drug] == 0) continue;
    wchar_t price[kFigureSize];
    crt::swprintf(price, L"%ld", gameState.prices[drug]);
    AppendRow(saleList, {gameState.drugs[drug].name, price});
  }
}

void FillOwnList() {
  SendMessageW(ownList, LVM_DELETEALLITEMS, 0, 0);
  for (int drug = 0; drug < kDrugCount; ++drug) {
    const Holding& held = gameState.drugsHeld[drug];
    if (held.quantity == 0) continue;
    wchar_t quantity[kFigureSize];
    wchar_t average[kFigureSize];
    crt::swprintf(quantity, L"%d", held.quantity);
    crt::swprintf(average, L"%ld", held.averagePrice);
    AppendRow(ownList, {gameState.drugs[drug].name, quantity, average});
  }
}

void Trade() {
  if (focusedList == saleList) {
    const int drug = SelectedDrug(saleList);
    if (drug >= 0) BuyDrug(drug);
  } else if (focusedList == ownList) {
    const int drug = SelectedDrug(ownList);
    if (drug >= 0) SellDrug(drug);
  }
  // The key-up of the action key that accepted the amount comes back here,
  // not to the main window.
  runFlags.skipEnterFromDialog = 0;
}

// The drug is the one the focused list's selected row names: the row the
// player is looking at, in either list.
void Drop() {
  const int drug = SelectedDrug(focusedList);
  if (drug < 0) return;
  const std::int32_t cashBefore = gameState.cash;
  const std::int32_t coatBefore = gameState.coatUsed;
  DropDrug(drug);
  runFlags.skipEnterFromDialog = 0;
  // The drop refreshes before its chase, and a chase may take cash or every
  // drug; a dead player's market is closing anyway.
  if (gameState.health > 0 && (gameState.cash != cashBefore || gameState.coatUsed != coatBefore)) {
    RefreshDrugMarketScreen(0, 1);
  }
}

LRESULT InitialiseMarket(HWND screen) {
  if (controls::CreateBar(screen, kBarTrading) == nullptr) return -1;
  SetWindowTextW(screen, L"Buy/Sell Drugs");
  currentScreen = screen;
  marketScreen = screen;

  controls::CreateStatic(screen, L"Drugs for sale:", 1, 0, 109, 16, fontNormal);
  controls::CreateStatic(screen, L"Your Drugs:", 1, 100, 134, 16, fontNormal);
  cashFigure = controls::CreateStatic(screen, L"", 116, 32, 54, 16, fontNormal);
  coatFigure = controls::CreateStatic(screen, L"", 116, 64, 54, 16, fontNormal);
  controls::CreateStatic(screen, L"Cash:", 116, 16, 54, 16, fontBold);
  controls::CreateStatic(screen, L"Coat:", 116, 48, 54, 16, fontBold);

  saleList = CreateTradingList(screen, 1, 16, 109, 84, {{L"Drug", 49}, {L"Price", 51}});
  ownList = CreateTradingList(screen, 1, 116, 139, 59, {{L"Drug", 49}, {L"Qty", 30}, {L"Price", 51}});
  RefreshDrugMarketScreen(1, 1);

  ShowWindow(saleList, SW_SHOW);
  ShowWindow(ownList, SW_SHOW);
  SetFocus(saleList);
  focusedList = saleList;
  return 0;
}

LRESULT DrugMarketProcedure(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitialiseMarket(screen);
    case WM_NOTIFY:
      if (const NMLVKEYDOWN* key = controls::ListKeyDown(lParam)) {
        if (TradingListKey(*key)) Drop();
        return 0;
      }
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Trade();
          return 0;
        case kCommandOk:
          EndDialog(screen, IDOK);
          return 0;
        case kCommandTradingHelp:
          ShowHelp(kMarketHelpTopic);
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

}  // namespace

void ShowDrugMarketScreen() {
  RunScreen(DrugMarketProcedure, mainWindow);
  currentScreen = nullptr;
  marketScreen = cashFigure = coatFigure = nullptr;
  saleList = ownList = focusedList = nullptr;
}

void RefreshDrugMarketScreen(int refreshSale, int refreshOwn) {
  if (marketScreen == nullptr) return;
  wchar_t figure[kFigureSize];
  crt::swprintf(figure, L"%ld", gameState.cash);
  SetWindowTextW(cashFigure, figure);
  crt::swprintf(figure, L"%d/%d", gameState.coatUsed, gameState.coatCapacity);
  SetWindowTextW(coatFigure, figure);
  if (refreshOwn) FillOwnList();
  if (refreshSale) FillSaleList();
}

}  // namespace ui
