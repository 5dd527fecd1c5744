// How the rules ask the player: the process-wide records that carry each
// request's inputs and results, and the one list of the requests, which the
// screens implement and tests fake.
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

// What the screens provide. The rules open the dialogs and the fight screen
// only through rules/questions.h, which fills the records before and returns
// them to idle after, so that an implementation only shows its screen and
// writes the result.
class ScreenRequests {
 public:
  virtual ~ScreenRequests() = default;
  // The dialogs return kDialogAccepted or kDialogCancelled.
  virtual int ShowAmountDialog() = 0;       // on acceptance AmountRequest.entered <= maximum
  virtual int ShowSellDialog() = 0;         // on acceptance entered holds the number typed, unchecked
  virtual int ShowNameDialog() = 0;         // on acceptance nameEntry holds the name
  virtual int ShowDestinationDialog() = 0;  // on acceptance chosenDestination holds the row
  virtual void ShowFightScreen() = 0;       // returns once a choice ended CopEncounter
  virtual void ShowDrugMarket() = 0;
  virtual void ShowGunShop() = 0;
  virtual void ShowFinance() = 0;
  virtual void ShowHighScores() = 0;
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
// The bound implementation; a request before any is bound stops the program.
ScreenRequests& Screens();

}  // namespace rules
