#include "rules/screen_requests.h"

#include <cstdio>
#include <cstdlib>

namespace rules {

DialogTextsRecord DialogTexts = {};
AmountRequestRecord AmountRequest;
wchar_t nameEntry[kNameEntrySize] = {};
std::int32_t chosenDestination = -1;
CopEncounterRecord CopEncounter;

namespace {

ScreenRequests* bound = nullptr;

ScreenRequests& Screens() {
  if (bound == nullptr) {
    std::fputs("internal error: a rule asked the player before the screens were bound\n", stderr);
    std::abort();
  }
  return *bound;
}

void ClearInfoAndPrompt() {
  DialogTexts.info[0] = L'\0';
  DialogTexts.prompt[0] = L'\0';
}

}  // namespace

void BindScreenRequests(ScreenRequests* screens) { bound = screens; }
ScreenRequests* BoundScreenRequests() { return bound; }

int ShowAmountDialog() {
  AmountRequest.entered = -1;
  const int result = Screens().ShowAmountDialog();
  ClearInfoAndPrompt();
  AmountRequest.maximum = -1;
  return result;
}

int ShowSellDialog() {
  AmountRequest.entered = -1;
  const int result = Screens().ShowSellDialog();
  ClearInfoAndPrompt();
  AmountRequest.maximum = -1;
  AmountRequest.averagePaid = -1;
  AmountRequest.sellPrice = -1;
  return result;
}

int ShowNameDialog() {
  nameEntry[0] = L'\0';
  const int result = Screens().ShowNameDialog();
  ClearInfoAndPrompt();
  return result;
}

int ShowDestinationDialog() {
  chosenDestination = -1;
  return Screens().ShowDestinationDialog();
}

void ShowFightScreen(std::int32_t copCount) {
  CopEncounter.copCount = copCount;
  CopEncounter.encounterOver = 0;
  Screens().ShowFightScreen();
}

void ShowDrugMarket() { Screens().ShowDrugMarket(); }
void ShowGunShop() { Screens().ShowGunShop(); }
void ShowFinance() { Screens().ShowFinance(); }
void ShowHighScores() { Screens().ShowHighScores(); }
void ShowAbout() { Screens().ShowAbout(); }
void RefreshDrugMarket(int refreshSale, int refreshOwn) { Screens().RefreshDrugMarket(refreshSale, refreshOwn); }
void RefreshGunShop(int refreshSale, int refreshOwn) { Screens().RefreshGunShop(refreshSale, refreshOwn); }
void CloseActiveScreen(int result) { Screens().CloseActiveScreen(result); }
bool SetMenuBar(int barId) { return Screens().SetMenuBar(barId); }
void PlaySound(const wchar_t* fileName) { Screens().PlaySound(fileName); }
void Tell(MessageOwner owner, const wchar_t* text) { Screens().Tell(owner, text); }
bool Ask(MessageOwner owner, const wchar_t* text) { return Screens().Ask(owner, text); }

}  // namespace rules
