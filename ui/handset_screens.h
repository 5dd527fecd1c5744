// The screens behind the rules' requests: each request opens its screen, and
// the rules' message boxes become the handset's.
#pragma once

#include "rules/screen_requests.h"

namespace ui {

class HandsetScreens : public rules::ScreenRequests {
 public:
  int ShowAmountDialog() override;
  int ShowSellDialog() override;
  int ShowNameDialog() override;
  int ShowDestinationDialog() override;
  void ShowFightScreen() override;
  void ShowDrugMarket() override;
  void ShowGunShop() override;
  void ShowFinance() override;
  void ShowHighScores() override;
  void ShowAbout() override;
  void RefreshDrugMarket(int refreshSale, int refreshOwn) override;
  void RefreshGunShop(int refreshSale, int refreshOwn) override;
  void CloseActiveScreen(int result) override;
  bool SetMenuBar(int barId) override;
  void PlaySound(const wchar_t* fileName) override;
  void Tell(rules::MessageOwner owner, const wchar_t* text) override;
  bool Ask(rules::MessageOwner owner, const wchar_t* text) override;
};

// Binds the one HandsetScreens of the process to the rules' requests.
void BindHandsetScreens();

}  // namespace ui
