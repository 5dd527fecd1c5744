// The drug market: today's prices above, the coat below; buy, sell, drop.
#include "ui/drug_market_screen.h"

#include <cstdint>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/trading.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/trading_lists.h"
#include "ui/trading_screen.h"

namespace ui {

using namespace rules;

namespace {

constexpr int kMarketHelpTopic = 1;

// The market's two figures; made anew each time it opens.
HWND cashFigure = nullptr;
HWND coatFigure = nullptr;

const wchar_t* DrugName(int drug) { return gameState.drugs[drug].name; }

void Build(HWND screen) {
  controls::CreateStatic(screen, L"Drugs for sale:", 1, 0, 109, 16, fontNormal);
  controls::CreateStatic(screen, L"Your Drugs:", 1, 100, 134, 16, fontNormal);
  cashFigure = controls::CreateStatic(screen, L"", 116, 32, 54, 16, fontNormal);
  coatFigure = controls::CreateStatic(screen, L"", 116, 64, 54, 16, fontNormal);
  controls::CreateStatic(screen, L"Cash:", 116, 16, 54, 16, fontBold);
  controls::CreateStatic(screen, L"Coat:", 116, 48, 54, 16, fontBold);
  saleList = CreateTradingList(screen, 1, 16, 109, 84, {{L"Drug", 49}, {L"Price", 51}});
  ownList = CreateTradingList(screen, 1, 116, 139, 59, {{L"Drug", 49}, {L"Qty", 30}, {L"Price", 51}});
}

void AppendSaleRows() {
  for (int drug = 0; drug < kDrugCount; ++drug) {
    if (gameState.prices[drug] == 0) continue;
    AppendRow(saleList, {gameState.drugs[drug].name, crt::Format(L"%ld", gameState.prices[drug]).c_str()});
  }
}

void AppendOwnRows() {
  for (int drug = 0; drug < kDrugCount; ++drug) {
    const Holding& held = gameState.drugsHeld[drug];
    if (held.quantity == 0) continue;
    AppendRow(ownList, {gameState.drugs[drug].name, crt::Format(L"%d", held.quantity).c_str(),
                        crt::Format(L"%ld", held.averagePrice).c_str()});
  }
}

void ShowFigures(HWND) {
  SetWindowTextW(cashFigure, CashFigure().c_str());
  SetWindowTextW(coatFigure, CoatFigure().c_str());
}

void DropAndShowTheChase(std::int32_t drug) {
  const std::int32_t cashBefore = gameState.cash;
  const std::int32_t coatBefore = gameState.coatUsed;
  DropDrug(drug);
  // The drop refreshes before its chase, and a chase may take cash or every
  // drug; a dead player's market is closing anyway.
  if (gameState.health > 0 && (gameState.cash != cashBefore || gameState.coatUsed != coatBefore)) {
    RefreshDrugMarketScreen(0, 1);
  }
}

constexpr TradedGoods kDrugs{
    .title = L"Buy/Sell Drugs",
    .helpTopic = kMarketHelpTopic,
    .kinds = kDrugCount,
    .nameOf = DrugName,
    .buy = BuyDrug,
    .sell = SellDrug,
    .drop = DropAndShowTheChase,
    // The row the player is looking at, in either list.
    .dropsFromEitherList = true,
    .build = Build,
    .appendSaleRows = AppendSaleRows,
    .appendOwnRows = AppendOwnRows,
    .showFigures = ShowFigures,
    .paint = nullptr,
    .openingSound = nullptr,
};

}  // namespace

void ShowDrugMarketScreen() { ShowTradingScreen(kDrugs); }

void RefreshDrugMarketScreen(int refreshSale, int refreshOwn) { RefreshTradingScreen(kDrugs, refreshSale, refreshOwn); }

}  // namespace ui
