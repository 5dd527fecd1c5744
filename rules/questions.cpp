/*
 * Runs a question as one round trip: fill the shared records, open the screen through Screens(),
 * which blocks until it closes, then reset the inputs and check the result. Cancelled or unusable
 * answers come back as an empty optional, so callers need a single test. The fight has no answer
 * to return; its outcome stays in CopEncounter and the game state.
 */
#include "rules/questions.h"

#include "rules/game_state.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

// Cut short to fit, as the runtime's swprintf cuts.
template <std::size_t N>
void WriteLine(wchar_t (&field)[N], const DialogLine& line) {
  // A left-out line leaves the field as it was. Otherwise copy returns at most N - 1, so the
  // terminator lands inside the array.
  if (!line.Text()) return;
  field[line.Text()->copy(field, N - 1)] = L'\0';
}

// The one place the dialog texts are written.
void WriteDialogTexts(const DialogLine& title, const DialogLine& info, const DialogLine& prompt) {
  WriteLine(DialogTexts.title, title);
  WriteLine(DialogTexts.info, info);
  WriteLine(DialogTexts.prompt, prompt);
}

void ClearInfoAndPrompt() {
  DialogTexts.info[0] = L'\0';
  DialogTexts.prompt[0] = L'\0';
}

}  // namespace

std::optional<std::int32_t> AskAmount(const AmountQuestion& question) {
  WriteDialogTexts(question.title, question.info, question.prompt);
  AmountRequest.maximum = question.maximum;
  if (question.sale) {
    AmountRequest.averagePaid = question.sale->averagePaid;
    AmountRequest.sellPrice = question.sale->sellPrice;
  }
  // Starting at -1 means that an accepted dialog which wrote no number is refused below, instead
  // of reusing the previous answer.
  AmountRequest.entered = -1;
  const int result = question.sale ? Screens().ShowSellDialog() : Screens().ShowAmountDialog();
  ClearInfoAndPrompt();
  AmountRequest.maximum = -1;
  if (question.sale) {
    AmountRequest.averagePaid = -1;
    AmountRequest.sellPrice = -1;
  }
  const std::int32_t entered = AmountRequest.entered;
  if (result != kDialogAccepted || entered < 0) return std::nullopt;
  if (!question.sale && entered > question.maximum) return std::nullopt;
  return entered;
}

std::optional<std::wstring> AskName(const NameQuestion& question) {
  WriteDialogTexts(question.title, question.info, question.prompt);
  nameEntry[0] = L'\0';
  const int result = Screens().ShowNameDialog();
  ClearInfoAndPrompt();
  if (result != kDialogAccepted) return std::nullopt;
  return std::wstring(nameEntry);
}

std::optional<std::int32_t> AskDestination() {
  chosenDestination = -1;
  if (Screens().ShowDestinationDialog() != kDialogAccepted) return std::nullopt;
  // Callers get an index that fits the locations table, even if a screen accepts without a row
  // selected.
  if (chosenDestination < 0 || chosenDestination >= kLocationCount) return std::nullopt;
  return chosenDestination;
}

void ShowFight(std::int32_t copCount) {
  CopEncounter.copCount = copCount;
  // An earlier chase leaves this at 1, so it must be cleared before the screen opens.
  CopEncounter.encounterOver = 0;
  UpdateFightHeading();
  Screens().ShowFightScreen();
}

void UpdateFightHeading() {
  const std::int32_t cops = CopEncounter.copCount;
  WriteDialogTexts({}, cops == 1 ? DialogLine(L"Officer HardAss is chasing you!")
                                 : DialogLine(L"Officer HardAss and %d of his deputies are  chasing you!", cops),
                   {});
}

}  // namespace rules
