/*
 * Answers the rules' screen requests from a script and records them, so rules can be tested
 * without a window. The test queues answers in the order they will be needed. A dialog or question
 * describes itself in one line, passes that line to Take for the front answer, puts an accepted
 * value into the global that carries it, such as AmountRequest or nameEntry, and logs the line
 * with the outcome. Other requests are logged without needing an answer. A script that does not
 * match what is asked ends in a std::logic_error.
 */
#include "tests/support/fake_screens.h"

#include <stdexcept>

#include "platform/runtime/utf8.h"
#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/police.h"

using namespace rules;

namespace {

const wchar_t* OwnerName(MessageOwner owner) {
  switch (owner) {
    case MessageOwner::OpenScreen: return L"screen";
    case MessageOwner::MainWindow: return L"main";
    case MessageOwner::ActiveWindow: return L"active";
  }
  return L"?";
}

[[noreturn]] void Fail(const std::wstring& why) { throw std::logic_error(crt::ToUtf8(why)); }

}  // namespace

// The screens bound before are remembered and bound again by the destructor, so nested fakes must
// go in the reverse order of their creation.
FakeScreens::FakeScreens() : previous_(BoundScreenRequests()) { BindScreenRequests(this); }
FakeScreens::~FakeScreens() { BindScreenRequests(previous_); }

FakeScreens& FakeScreens::Yes() { answers_.push_back(Answer{Kind::Yes, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::No() { answers_.push_back(Answer{Kind::No, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::Accept(int amount) { answers_.push_back(Answer{Kind::Accept, amount, {}, {}}); return *this; }
FakeScreens& FakeScreens::Cancel() { answers_.push_back(Answer{Kind::Cancel, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::Name(const std::wstring& name) { answers_.push_back(Answer{Kind::Name, 0, name, {}}); return *this; }
FakeScreens& FakeScreens::Destination(int district) { answers_.push_back(Answer{Kind::Destination, district, {}, {}}); return *this; }
FakeScreens& FakeScreens::Fight() { answers_.push_back(Answer{Kind::Fight, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::Run() { answers_.push_back(Answer{Kind::Run, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::Stay() { answers_.push_back(Answer{Kind::Stay, 0, {}, {}}); return *this; }
FakeScreens& FakeScreens::WhileOpen(std::function<void()> actions) {
  answers_.push_back(Answer{Kind::WhileOpen, 0, {}, std::move(actions)});
  return *this;
}

FakeScreens& FakeScreens::WhenUnscripted(std::function<void(const std::wstring&)> plan) {
  whenUnscripted_ = std::move(plan);
  return *this;
}

std::vector<std::wstring> FakeScreens::Boxes() const {
  std::vector<std::wstring> boxes;
  for (const auto& line : log_) {
    // The first ": " ends the owner's prefix, so a colon inside the message stays in the text.
    const auto colon = line.find(L": ");
    if ((line.rfind(L"tell ", 0) == 0 || line.rfind(L"ask ", 0) == 0) && colon != std::wstring::npos) {
      std::wstring text = line.substr(colon + 2);
      // Cuts at the last arrow, the one Ask appended: "ask main: Sell? -> yes" gives "Sell?", and
      // an arrow within the question itself survives.
      if (line.rfind(L"ask ", 0) == 0) text = text.substr(0, text.rfind(L" -> "));
      boxes.push_back(text);
    }
  }
  return boxes;
}

FakeScreens::Answer FakeScreens::Take(std::initializer_list<Kind> wanted, const std::wstring& request) {
  // The plan runs only once the queue is empty and may queue answers for this request; the second
  // check catches a plan that added none.
  if (answers_.empty() && whenUnscripted_) whenUnscripted_(request);
  if (answers_.empty()) Fail(L"no scripted answer for: " + request);
  Answer answer = answers_.front();
  for (Kind k : wanted) {
    if (answer.kind == k) {
      // Removed only when its kind fits, so a mismatch leaves the answer at the front. The caller
      // gets a copy, which stays valid whatever happens to the queue afterwards.
      answers_.pop_front();
      return answer;
    }
  }
  Fail(L"the next scripted answer does not fit: " + request);
}

int FakeScreens::ShowAmountDialog() {
  std::wstring line = crt::Format(L"amount '%s' '%s' '%s' max=%ld", DialogTexts.title, DialogTexts.info,
                                  DialogTexts.prompt, AmountRequest.maximum);
  const Answer a = Take({Kind::Accept, Kind::Cancel}, line);
  // Cancelling returns before AmountRequest.entered is written, so the field keeps its earlier
  // value.
  if (a.kind == Kind::Cancel) {
    log_.push_back(line + L" -> cancel");
    return kDialogCancelled;
  }
  // The real dialog stays open on a number above the maximum.
  if (a.number > AmountRequest.maximum) Fail(line + L": scripted amount is above the maximum");
  AmountRequest.entered = a.number;
  log_.push_back(crt::Format(L"%s -> %d", line, a.number));
  return kDialogAccepted;
}

int FakeScreens::ShowSellDialog() {
  std::wstring line = crt::Format(L"sell '%s' max=%ld paid=%ld price=%ld", DialogTexts.info, AmountRequest.maximum,
                                  AmountRequest.averagePaid, AmountRequest.sellPrice);
  const Answer a = Take({Kind::Accept, Kind::Cancel}, line);
  if (a.kind == Kind::Cancel) {
    log_.push_back(line + L" -> cancel");
    return kDialogCancelled;
  }
  AmountRequest.entered = a.number;
  log_.push_back(crt::Format(L"%s -> %d", line, a.number));
  return kDialogAccepted;
}

int FakeScreens::ShowNameDialog() {
  std::wstring line = crt::Format(L"name '%s' '%s'", DialogTexts.info, DialogTexts.prompt);
  const Answer a = Take({Kind::Name, Kind::Cancel}, line);
  if (a.kind == Kind::Cancel) {
    log_.push_back(line + L" -> cancel");
    return kDialogCancelled;
  }
  // The entry field holds at most 19 characters.
  const std::wstring typed = a.text.substr(0, kNameEntrySize - 1);
  // std::wstring::copy writes no terminator, so the next line adds it. A name of 25 characters is
  // cut to 19 and its terminator lands at index 19, the last slot; a shorter name leaves old
  // characters behind the terminator.
  typed.copy(nameEntry, typed.size());
  nameEntry[typed.size()] = L'\0';
  log_.push_back(line + L" -> '" + typed + L"'");
  return kDialogAccepted;
}

int FakeScreens::ShowDestinationDialog() {
  const std::wstring line = crt::Format(L"destination from %ld", gameState.location);
  const Answer a = Take({Kind::Destination, Kind::Cancel}, line);
  if (a.kind == Kind::Cancel) {
    log_.push_back(line + L" -> cancel");
    return kDialogCancelled;
  }
  chosenDestination = a.number;
  log_.push_back(crt::Format(L"%s -> %d", line, a.number));
  return kDialogAccepted;
}

void FakeScreens::ShowFightScreen() {
  log_.push_back(crt::Format(L"fight %ld", CopEncounter.copCount));
  // Each choice calls its rule directly, and the loop ends when encounterOver becomes 1. A fight
  // already over on entry takes no answer. The choice is logged before the rule runs, so messages
  // the rule causes follow it in the log.
  for (int round = 0; CopEncounter.encounterOver != 1; ++round) {
    // Stops a fight that a plan keeps answering forever: rounds 0 to 1000 are played, and the next
    // one fails.
    if (round > 1000) Fail(L"the fight never ended");
    const Answer a = Take({Kind::Fight, Kind::Run, Kind::Stay}, L"a fight screen choice");
    if (a.kind == Kind::Fight) {
      log_.push_back(L"choice fight");
      FightBack();
    } else if (a.kind == Kind::Run) {
      log_.push_back(L"choice run");
      TryRun();
    } else {
      log_.push_back(L"choice stay");
      Surrender();
    }
  }
  log_.push_back(L"fight over");
}

void FakeScreens::RunScreen(const std::wstring& name) {
  log_.push_back(name);
  // A WhileOpen answer is optional: with anything else at the front, or nothing, the screen closes
  // at once, the answer stays for the next request and the unscripted plan is not called.
  if (!answers_.empty() && answers_.front().kind == Kind::WhileOpen) {
    const Answer a = Take({Kind::WhileOpen}, name);
    // The answer has already left the queue, so requests made by these actions take the answers
    // after it, and what they log falls between the name and the "closed" line.
    a.actions();
  }
  log_.push_back(name + L" closed");
}

void FakeScreens::ShowDrugMarket() { RunScreen(L"drug market"); }
void FakeScreens::ShowGunShop() { RunScreen(L"gun shop"); }
void FakeScreens::ShowFinance() { RunScreen(L"finance"); }
void FakeScreens::ShowHighScores() { log_.push_back(L"high scores"); }

void FakeScreens::RefreshDrugMarket(int refreshSale, int refreshOwn) {
  log_.push_back(crt::Format(L"refresh drugs %d %d", refreshSale, refreshOwn));
}
void FakeScreens::RefreshGunShop(int refreshSale, int refreshOwn) {
  log_.push_back(crt::Format(L"refresh guns %d %d", refreshSale, refreshOwn));
}
void FakeScreens::CloseActiveScreen(int result) { log_.push_back(crt::Format(L"close screen %d", result)); }
bool FakeScreens::SetMenuBar(int barId) {
  log_.push_back(crt::Format(L"menu bar %d", barId));
  return true;
}
void FakeScreens::PlaySound(const wchar_t* fileName) { log_.push_back(crt::Format(L"sound %s", fileName)); }

void FakeScreens::Tell(MessageOwner owner, const wchar_t* text) {
  log_.push_back(crt::Format(L"tell %s: %s", OwnerName(owner), text));
}

bool FakeScreens::Ask(MessageOwner owner, const wchar_t* text) {
  const std::wstring line = crt::Format(L"ask %s: %s", OwnerName(owner), text);
  // The line goes to Take without its outcome, so a plan can choose by the question's text; the
  // answer is added only for the log.
  const Answer a = Take({Kind::Yes, Kind::No}, line);
  log_.push_back(line + (a.kind == Kind::Yes ? L" -> yes" : L" -> no"));
  return a.kind == Kind::Yes;
}
