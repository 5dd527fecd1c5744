// The gun shop: the guns for sale above, the guns carried below; buy, sell, drop.
#include "ui/gun_shop_screen.h"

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

constexpr int kShopHelpTopic = 2;
constexpr int kFigureSize = 20;

// The open shop; null while it is closed, so that a refresh never fills the
// drug market's lists with guns.
HWND shopScreen = nullptr;

const wchar_t* GunName(int gun) { return gameState.guns[gun].name; }

int SelectedGun(HWND list) { return SelectedEntry(list, kGunCount, GunName); }

void FillSaleList() {
  SendMessageW(saleList, LVM_DELETEALLITEMS, 0, 0);
  for (const GunType& gun : gameState.guns) {
    wchar_t price[kFigureSize];
    wchar_t space[kFigureSize];
    wchar_t damage[kFigureSize];
    crt::swprintf(price, L"%d", gun.price);
    crt::swprintf(space, L"%ld", gun.space);
    crt::swprintf(damage, L"%ld", gun.damage);
    AppendRow(saleList, {gun.name, price, space, damage});
  }
}

void FillOwnList() {
  SendMessageW(ownList, LVM_DELETEALLITEMS, 0, 0);
  for (int gun = 0; gun < kGunCount; ++gun) {
    const std::int32_t quantity = gameState.gunsHeld[gun].quantity;
    if (quantity == 0) continue;
    wchar_t price[kFigureSize];
    wchar_t count[kFigureSize];
    // The shop's price: what a sale pays, whatever was paid for the gun.
    crt::swprintf(price, L"%d", gameState.guns[gun].price);
    crt::swprintf(count, L"%ld", quantity);
    AppendRow(ownList, {gameState.guns[gun].name, price, count});
  }
}

void Trade() {
  if (focusedList == saleList) {
    const int gun = SelectedGun(saleList);
    if (gun >= 0) BuyGun(gun);
  } else if (focusedList == ownList) {
    const int gun = SelectedGun(ownList);
    if (gun >= 0) SellGun(gun);
  }
  // As on the drug market: the release of the key that accepted the amount
  // comes back here, and must not cost the player the next trip.
  runFlags.skipEnterFromDialog = 0;
}

// Only the lower list holds guns to drop, whichever list has the focus.
void Drop() {
  const int gun = SelectedGun(ownList);
  if (gun < 0) return;
  DropGun(gun);
  runFlags.skipEnterFromDialog = 0;
}

LRESULT InitialiseShop(HWND screen) {
  if (controls::CreateBar(screen, kBarTrading) == nullptr) return -1;
  SetWindowTextW(screen, L"Guns Shop");
  currentScreen = screen;
  shopScreen = screen;
  SendMessageW(screen, WM_SETFONT, reinterpret_cast<WPARAM>(fontNormal), TRUE);

  controls::CreateStatic(screen, L"Cash:", 1, 0, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Coat:", 100, 0, 30, 16, fontBold);
  controls::CreateStatic(screen, L"Guns for sale:", 1, 16, 174, 16, fontNormal);
  saleList = CreateTradingList(screen, 1, 32, 174, 78, {{L"Name", 82}, {L"Price", 50}, {L"S", 20}, {L"D", 20}});
  controls::CreateStatic(screen, L"Your Guns:", 1, 110, 174, 16, fontNormal);
  ownList = CreateTradingList(screen, 1, 126, 174, 52, {{L"Name", 102}, {L"Price", 50}, {L"#", 20}});
  RefreshGunShopScreen(1, 1);

  ShowWindow(ownList, SW_SHOW);
  ShowWindow(saleList, SW_SHOW);
  SetFocus(saleList);
  focusedList = saleList;
  PlaySoundFile(L"store.wav");
  return 0;
}

void PaintFigures(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);
  SelectObject(dc, fontNormal);
  wchar_t figure[kFigureSize];
  RECT cash{34, 0, 84, 16};
  crt::swprintf(figure, L"%ld", gameState.cash);
  DrawTextW(dc, figure, -1, &cash, DT_LEFT | DT_SINGLELINE);
  RECT coat{132, 0, 166, 16};
  crt::swprintf(figure, L"%d/%d", gameState.coatUsed, gameState.coatCapacity);
  DrawTextW(dc, figure, -1, &coat, DT_LEFT | DT_SINGLELINE);
  EndPaint(screen, &paint);
}

LRESULT GunShopProcedure(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitialiseShop(screen);
    case WM_PAINT:
      PaintFigures(screen);
      return 0;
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
          ShowHelp(kShopHelpTopic);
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

void ForgetShop() {
  currentScreen = nullptr;
  shopScreen = saleList = ownList = focusedList = nullptr;
}

}  // namespace

void ShowGunShopScreen() {
  ForgetShop();
  RunScreen(GunShopProcedure, mainWindow);
  ForgetShop();
}

void RefreshGunShopScreen(int refreshSale, int refreshOwn) {
  if (shopScreen == nullptr) return;
  if (refreshSale) FillSaleList();
  if (refreshOwn) FillOwnList();
  InvalidateRect(shopScreen, nullptr, TRUE);
}

}  // namespace ui
