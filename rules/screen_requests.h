// How the rules ask the player: the process-wide records that carry each
// request's inputs and results, and the requests themselves. The screens
// implement ScreenRequests; tests bind a fake.
#pragma once

#include <cstdint>

namespace rules {

struct DialogTextsRecord {
  wchar_t title[32];   // never emptied: keeps the last title written
  wchar_t info[100];
  wchar_t prompt[80];
};

struct AmountRequestRecord {
  std::int32_t maximum = -1;      // also the entry field's initial text
  std::int32_t entered = -1;      // the number read on acceptance
  std::int32_t averagePaid = -1;  // selling dialog only
  std::int32_t sellPrice = -1;    // selling dialog only
};

struct CopEncounterRecord {
  std::int32_t copCount = 0;       // officers still chasing, Officer HardAss included
  std::int32_t encounterOver = 0;  // 1: the fight screen closes after the choice that set it
};

inline constexpr int kNameEntrySize = 20;  // terminator included

extern DialogTextsRecord DialogTexts;
extern AmountRequestRecord AmountRequest;
extern wchar_t nameEntry[kNameEntrySize];
extern std::int32_t chosenDestination;  // 0..7, -1 when none was chosen
extern CopEncounterRecord CopEncounter;

// Whose window a rule's message box belongs to.
enum class MessageOwner { OpenScreen, MainWindow, ActiveWindow };

inline constexpr int kDialogAccepted = 1;
inline constexpr int kDialogCancelled = 2;

// What the screens provide. The free functions below wrap these and keep the
// records' protocol (resetting before, returning to idle after), so that an
// implementation only shows its screen and writes the result.
class ScreenRequests {
 public:
  virtual ~ScreenRequests() = default;
  virtual int ShowAmountDialog() = 0;
  virtual int ShowSellDialog() = 0;
  virtual int ShowNameDialog() = 0;
  virtual int ShowDestinationDialog() = 0;
  virtual void ShowFightScreen() = 0;  // CopEncounter is already set
  virtual void ShowDrugMarket() = 0;
  virtual void ShowGunShop() = 0;
  virtual void ShowFinance() = 0;
  virtual void ShowHighScores() = 0;
  virtual void ShowAbout() = 0;
  virtual void RefreshDrugMarket(int refreshSale, int refreshOwn) = 0;
  virtual void RefreshGunShop(int refreshSale, int refreshOwn) = 0;
  virtual void CloseActiveScreen(int result) = 0;
  virtual bool SetMenuBar(int barId) = 0;
  virtual void PlaySound(const wchar_t* fileName) = 0;
  // A message box with an OK button.
  virtual void Tell(MessageOwner owner, const wchar_t* text) = 0;
  // A message box with Yes and No; true only for Yes.
  virtual bool Ask(MessageOwner owner, const wchar_t* text) = 0;
};

// The implementation every request goes to; must be bound before any rule runs.
void BindScreenRequests(ScreenRequests* screens);
ScreenRequests* BoundScreenRequests();

// On 1, AmountRequest.entered <= maximum. Afterwards info and prompt are empty
// and maximum is -1.
int ShowAmountDialog();
// On 1, entered holds the number typed, unchecked. Afterwards info and prompt
// are empty and maximum, averagePaid and sellPrice are -1.
int ShowSellDialog();
// The entry starts empty; on 1, nameEntry holds the name. Afterwards info and
// prompt are empty.
int ShowNameDialog();
// chosenDestination is -1 on entry; 1 with 0..7 chosen, 2 with -1.
int ShowDestinationDialog();
// Sets CopEncounter (count, not over) and returns once a choice ended it.
void ShowFightScreen(std::int32_t copCount);
void ShowDrugMarket();
void ShowGunShop();
void ShowFinance();
void ShowHighScores();
void ShowAbout();
void RefreshDrugMarket(int refreshSale, int refreshOwn);
void RefreshGunShop(int refreshSale, int refreshOwn);
void CloseActiveScreen(int result);
bool SetMenuBar(int barId);
void PlaySound(const wchar_t* fileName);
void Tell(MessageOwner owner, const wchar_t* text);
bool Ask(MessageOwner owner, const wchar_t* text);

}  // namespace rules
