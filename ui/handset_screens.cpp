#include "ui/handset_screens.h"

#include "ui/about_box.h"
#include "ui/amount_dialogs.h"
#include "ui/destination_screen.h"
#include "ui/drug_market_screen.h"
#include "ui/fight_screen.h"
#include "ui/finance_screen.h"
#include "ui/gun_shop_screen.h"
#include "ui/high_score_screen.h"
#include "ui/screen_framework.h"
#include "ui/shell.h"

namespace ui {

using namespace rules;

namespace {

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

}  // namespace

int HandsetScreens::ShowAmountDialog() { return ShowAmountScreen(); }
int HandsetScreens::ShowSellDialog() { return ShowSellScreen(); }
int HandsetScreens::ShowNameDialog() { return ShowNameScreen(); }
int HandsetScreens::ShowDestinationDialog() { return ShowDestinationScreen(); }
void HandsetScreens::ShowFightScreen() { ShowCopFightScreen(); }
void HandsetScreens::ShowDrugMarket() { ShowDrugMarketScreen(); }
void HandsetScreens::ShowGunShop() { ShowGunShopScreen(); }
void HandsetScreens::ShowFinance() { ShowFinanceScreen(); }
void HandsetScreens::ShowHighScores() { ShowHighScoreScreen(); }
void HandsetScreens::ShowAbout() { ShowAboutScreen(); }
void HandsetScreens::RefreshDrugMarket(int refreshSale, int refreshOwn) {
  RefreshDrugMarketScreen(refreshSale, refreshOwn);
}
void HandsetScreens::RefreshGunShop(int refreshSale, int refreshOwn) { RefreshGunShopScreen(refreshSale, refreshOwn); }
void HandsetScreens::CloseActiveScreen(int result) { EndActiveScreen(result); }
bool HandsetScreens::SetMenuBar(int barId) { return shell::SetMenuBar(barId); }
void HandsetScreens::PlaySound(const wchar_t* fileName) { PlaySoundFile(fileName); }

void HandsetScreens::Tell(MessageOwner owner, const wchar_t* text) {
  MessageBoxW(OwnerWindow(owner), text, appCaption, MB_OK);
}

bool HandsetScreens::Ask(MessageOwner owner, const wchar_t* text) {
  return MessageBoxW(OwnerWindow(owner), text, appCaption, MB_YESNO) == IDYES;
}

void BindHandsetScreens() {
  static HandsetScreens screens;
  BindScreenRequests(&screens);
}

}  // namespace ui
