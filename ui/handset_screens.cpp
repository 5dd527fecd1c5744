/*
 * Connects the rules to the screens that carry out their requests. BindHandsetScreens hands the
 * rules a single object, whose methods pass each request to the matching screen function and
 * return the result where there is one. Tell and Ask open a message box instead, and OwnerWindow
 * picks its parent at the moment of the call. The object holds no data of its own.
 */
#include "ui/handset_screens.h"

#include "rules/screen_requests.h"
#include "ui/amount_dialog.h"
#include "ui/destination_screen.h"
#include "ui/drug_market_screen.h"
#include "ui/fight_screen.h"
#include "ui/finance_screen.h"
#include "ui/gun_shop_screen.h"
#include "ui/high_score_screen.h"
#include "ui/name_dialog.h"
#include "ui/screen_framework.h"
#include "ui/sell_dialog.h"
#include "ui/shell.h"

namespace ui {

using namespace rules;

namespace {

// OpenScreen gives null once a screen such as finance has closed and reset currentScreen; the
// message box then has no owner.
HWND OwnerWindow(MessageOwner owner) {
  switch (owner) {
    case MessageOwner::OpenScreen:
      return currentScreen;
    case MessageOwner::MainWindow:
      return mainWindow;
    case MessageOwner::ActiveWindow:
      return GetActiveWindow();
  }
  return nullptr;
}

class HandsetScreens : public ScreenRequests {
 public:
  int ShowAmountDialog() override { return ShowAmountScreen(); }
  int ShowSellDialog() override { return ShowSellScreen(); }
  int ShowNameDialog() override { return ShowNameScreen(); }
  int ShowDestinationDialog() override { return ShowDestinationScreen(); }
  void ShowFightScreen() override { ShowCopFightScreen(); }
  void ShowDrugMarket() override { ShowDrugMarketScreen(); }
  void ShowGunShop() override { ShowGunShopScreen(); }
  void ShowFinance() override { ShowFinanceScreen(); }
  void ShowHighScores() override { ShowHighScoreScreen(); }
  void RefreshDrugMarket(int refreshSale, int refreshOwn) override { RefreshDrugMarketScreen(refreshSale, refreshOwn); }
  void RefreshGunShop(int refreshSale, int refreshOwn) override { RefreshGunShopScreen(refreshSale, refreshOwn); }
  void CloseActiveScreen(int result) override { EndActiveScreen(result); }
  bool SetMenuBar(int barId) override { return shell::SetMenuBar(barId); }
  void PlaySound(const wchar_t* fileName) override { PlaySoundFile(fileName); }
  void Tell(MessageOwner owner, const wchar_t* text) override {
    MessageBoxW(OwnerWindow(owner), text, appCaption, MB_OK);
  }
  bool Ask(MessageOwner owner, const wchar_t* text) override {
    // Only Yes counts as consent: No gives false, and so does the 0 that MessageBoxW returns when
    // it cannot show the box.
    return MessageBoxW(OwnerWindow(owner), text, appCaption, MB_YESNO) == IDYES;
  }
};

}  // namespace

void BindHandsetScreens() {
  // Static, so that the pointer handed over stays valid after this function returns; a second call
  // binds the same object again.
  static HandsetScreens screens;
  BindScreenRequests(&screens);
}

}  // namespace ui
