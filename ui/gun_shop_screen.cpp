// The gun shop: the guns for sale above, the guns carried below; buy, sell, drop.
#include "ui/gun_shop_screen.h"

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

constexpr int kShopHelpTopic = 2;

// gun has to be a valid index into gameState.guns, as it is not checked here.
const wchar_t* GunName(int gun) { return gameState.guns[gun].name; }

// Makes the labels and the two lists. The rows come from AppendSaleRows and AppendOwnRows, and the
// cash and coat figures from PaintFigures, which draws them in the gaps beside their labels.
void Build(HWND screen) {
  SendMessageW(screen, WM_SETFONT, reinterpret_cast<WPARAM>(fontNormal), TRUE);
  controls::CreateStatic(screen, L"Cash:", 1, 0, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Coat:", 100, 0, 30, 16, fontBold);
  controls::CreateStatic(screen, L"Guns for sale:", 1, 16, 174, 16, fontNormal);
  // The column widths add up to 172 in both lists, 82 + 50 + 20 + 20 here and 102 + 50 + 20 below,
  // so they fit the list width of 174.
  saleList = CreateTradingList(screen, 1, 32, 174, 78, {{L"Name", 82}, {L"Price", 50}, {L"S", 20}, {L"D", 20}});
  controls::CreateStatic(screen, L"Your Guns:", 1, 110, 174, 16, fontNormal);
  ownList = CreateTradingList(screen, 1, 126, 174, 52, {{L"Name", 102}, {L"Price", 50}, {L"#", 20}});
}

void AppendSaleRows() {
  for (const GunType& gun : gameState.guns) {
    // The formatted strings are temporaries that live until the end of this statement, so their
    // pointers are good only during the call.
    AppendRow(saleList, {gun.name, crt::Format(L"%d", gun.price).c_str(), crt::Format(L"%ld", gun.space).c_str(),
                         crt::Format(L"%ld", gun.damage).c_str()});
  }
}

void AppendOwnRows() {
  for (int gun = 0; gun < kGunCount; ++gun) {
    const std::int32_t quantity = gameState.gunsHeld[gun].quantity;
    // Guns not held get no row, so a row number in this list is not a gun index: with gun 0
    // missing, gun 1 comes first.
    if (quantity == 0) continue;
    // The shop's price: what a sale pays, whatever was paid for the gun.
    AppendRow(ownList, {gameState.guns[gun].name, crt::Format(L"%d", gameState.guns[gun].price).c_str(),
                        crt::Format(L"%ld", quantity).c_str()});
  }
}

// The figures are painted, not controls.
void ShowFigures(HWND screen) { InvalidateRect(screen, nullptr, TRUE); }

void PaintFigures(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);
  SelectObject(dc, fontNormal);
  // The label "Cash:" ends at 32 and "Coat:" starts at 100, so the figure from 34 to 84 touches
  // neither control.
  controls::Draw(dc, CashFigure().c_str(), {34, 0, 84, 16}, DT_LEFT | DT_SINGLELINE);
  controls::Draw(dc, CoatFigure().c_str(), {132, 0, 166, 16}, DT_LEFT | DT_SINGLELINE);
  EndPaint(screen, &paint);
}

// Describes guns to the shared trading screen. Opening and refreshing both pass this same record,
// so the two work with the same callbacks and row builders.
constexpr TradedGoods kGuns{
    .title = L"Guns Shop",
    .helpTopic = kShopHelpTopic,
    .kinds = kGunCount,
    .nameOf = GunName,
    .buy = BuyGun,
    .sell = SellGun,
    .drop = DropGun,
    // Only the lower list holds guns to drop, whichever list has the focus.
    .dropsFromEitherList = false,
    .build = Build,
    .appendSaleRows = AppendSaleRows,
    .appendOwnRows = AppendOwnRows,
    .showFigures = ShowFigures,
    .paint = PaintFigures,
    .openingSound = L"store.wav",
};

}  // namespace

void ShowGunShopScreen() { ShowTradingScreen(kGuns); }

void RefreshGunShopScreen(int refreshSale, int refreshOwn) { RefreshTradingScreen(kGuns, refreshSale, refreshOwn); }

}  // namespace ui
