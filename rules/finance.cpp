// Borrowing, repaying and banking money, and paying the doctor.
#include "rules/finance.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/questions.h"
#include "rules/random.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

constexpr std::int32_t kSecondLoanRefusalChance = 60;
constexpr std::int32_t kSmallestLoanOffer = 5500;
constexpr std::int32_t kLoanCashMultiple = 30;

// How much more a balance can take before it leaves the 32-bit range.
std::int64_t RoomAbove(std::int32_t balance) {
  return std::numeric_limits<std::int32_t>::max() - static_cast<std::int64_t>(balance);
}

std::int32_t OfferAtMost(std::int64_t wanted, std::int64_t limit) {
  return SaturateToInt32(std::max<std::int64_t>(0, std::min(wanted, limit)));
}

// What an accepted amount does where it goes: adds to a balance, never more
// than the balance can hold, or pays off the debt, never more than is owed.
enum class Into { Adds, PaysOff };

// Moves the amount the player accepts out of `from`; nothing is offered while
// `from` holds nothing.
void Move(std::int32_t& from, std::int32_t& to, Into into, DialogLine title, DialogLine info, DialogLine prompt) {
  if (from <= 0) return;
  const std::int64_t limit = into == Into::Adds ? RoomAbove(to) : to;
  const auto amount = AskAmount({.title = std::move(title),
                                 .info = std::move(info),
                                 .prompt = std::move(prompt),
                                 .maximum = OfferAtMost(from, limit)});
  if (!amount) return;
  from -= *amount;
  to += into == Into::Adds ? *amount : -*amount;
  gameState.RecomputeNetWorth();
}

}  // namespace

void Borrow() {
  GameState& game = gameState;
  if (game.loanAvailable == 0 && RandomBetween(0, 100) < kSecondLoanRefusalChance) {
    Screens().Tell(MessageOwner::OpenScreen, L"No loan is possible! Tough luck!");
    return;
  }
  const std::int64_t offer =
      std::max<std::int64_t>(static_cast<std::int64_t>(kLoanCashMultiple) * game.cash, kSmallestLoanOffer);
  const auto loan = AskAmount({.title = {L"Borrow Money"},
                               .info = {L"You have $%d in cash and $%d in the bank", game.cash, game.bank},
                               .prompt = {L"How much would you like to borrow?"},
                               .maximum = OfferAtMost(offer, std::min(RoomAbove(game.cash), RoomAbove(game.debt)))});
  if (!loan) return;
  // Even a loan of 0 uses up the day's unrefused loan.
  game.loanAvailable = 0;
  game.cash = SaturatingAdd(game.cash, *loan);
  game.debt = SaturatingAdd(game.debt, *loan);
  game.RecomputeNetWorth();
}

void Repay() {
  GameState& game = gameState;
  Move(game.cash, game.debt, Into::PaysOff, {L"Payback Money"},
       {L"You have $%d in cash and owe $%d", game.cash, game.debt}, {L"How much do you wish to payback?"});
}

void Deposit() {
  GameState& game = gameState;
  Move(game.cash, game.bank, Into::Adds, {L"Deposit Money"}, {L"You have $%d in cash", game.cash},
       {L"How much do you wish to deposit?"});
}

void Withdraw() {
  GameState& game = gameState;
  Move(game.bank, game.cash, Into::Adds, {L"Withdrawl Money"}, {L"You have $%d in the bank", game.bank},
       {L"How much do you wish to withdraw?"});
}

void VisitHospital() {
  GameState& game = gameState;
  if (runFlags.noGameInProgress != 0 || game.location != kHospitalDistrict) return;
  Screens().PlaySound(L"hospital.wav");
  runFlags.skipEnterFromMessage = 1;
  if (game.health >= 100) {
    Screens().Tell(MessageOwner::MainWindow, L"You are at full health already");
    return;
  }
  const std::int32_t fee = DoctorFee();
  if (game.cash < fee) {
    Screens().Tell(MessageOwner::MainWindow, L"You do not have enough money to get fixed up");
    return;
  }
  OfferDoctor(MessageOwner::MainWindow, fee);
}

std::int32_t DoctorFee() {
  return RandomBetween(1000, SaturatingAdd(2000, -5 * static_cast<std::int64_t>(gameState.health)));
}

void OfferDoctor(MessageOwner owner, std::int32_t fee) {
  GameState& game = gameState;
  if (!Screens().Ask(owner, crt::Format(L"Do you pay a doctor $%d to sew you up?", fee).c_str())) return;
  game.health = 100;
  game.cash -= fee;
  game.RecomputeNetWorth();
}

}  // namespace rules
