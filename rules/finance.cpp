// Borrowing, repaying and banking money, and paying the doctor.
#include "rules/finance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/runtime/wformat.h"
#include "rules/amount_entry.h"
#include "rules/game_state.h"
#include "rules/money.h"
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

}  // namespace

void Borrow() {
  GameState& game = gameState;
  if (game.loanAvailable == 0 && RandomBetween(0, 100) < kSecondLoanRefusalChance) {
    Tell(MessageOwner::OpenScreen, L"No loan is possible! Tough luck!");
    return;
  }
  const std::int64_t offer =
      std::max<std::int64_t>(static_cast<std::int64_t>(kLoanCashMultiple) * game.cash, kSmallestLoanOffer);
  const std::int32_t maximum = OfferAtMost(offer, std::min(RoomAbove(game.cash), RoomAbove(game.debt)));
  crt::swprintf(DialogTexts.info, L"You have $%d in cash and $%d in the bank", game.cash, game.bank);
  crt::swprintf(DialogTexts.prompt, L"How much would you like to borrow?");
  crt::swprintf(DialogTexts.title, L"Borrow Money");
  const auto loan = AskAmount(maximum);
  if (!loan) return;
  // Even a loan of 0 uses up the day's unrefused loan.
  game.loanAvailable = 0;
  game.cash = SaturatingAdd(game.cash, *loan);
  game.debt = SaturatingAdd(game.debt, *loan);
  game.RecomputeNetWorth();
}

void Repay() {
  GameState& game = gameState;
  if (game.cash <= 0) return;
  const std::int32_t maximum = OfferAtMost(game.cash, game.debt);
  crt::swprintf(DialogTexts.info, L"You have $%d in cash and owe $%d", game.cash, game.debt);
  crt::swprintf(DialogTexts.prompt, L"How much do you wish to payback?");
  crt::swprintf(DialogTexts.title, L"Payback Money");
  const auto paid = AskAmount(maximum);
  if (!paid) return;
  game.cash -= *paid;
  game.debt -= *paid;
  game.RecomputeNetWorth();
}

void Deposit() {
  GameState& game = gameState;
  if (game.cash <= 0) return;
  const std::int32_t maximum = OfferAtMost(game.cash, RoomAbove(game.bank));
  crt::swprintf(DialogTexts.info, L"You have $%d in cash", game.cash);
  crt::swprintf(DialogTexts.prompt, L"How much do you wish to deposit?");
  crt::swprintf(DialogTexts.title, L"Deposit Money");
  const auto deposited = AskAmount(maximum);
  if (!deposited) return;
  game.cash -= *deposited;
  game.bank += *deposited;
  game.RecomputeNetWorth();
}

void Withdraw() {
  GameState& game = gameState;
  if (game.bank <= 0) return;
  const std::int32_t maximum = OfferAtMost(game.bank, RoomAbove(game.cash));
  crt::swprintf(DialogTexts.info, L"You have $%d in the bank", game.bank);
  crt::swprintf(DialogTexts.prompt, L"How much do you wish to withdraw?");
  crt::swprintf(DialogTexts.title, L"Withdrawl Money");
  const auto withdrawn = AskAmount(maximum);
  if (!withdrawn) return;
  game.bank -= *withdrawn;
  game.cash += *withdrawn;
  game.RecomputeNetWorth();
}

void VisitHospital() {
  GameState& game = gameState;
  if (runFlags.noGameInProgress != 0 || game.location != kHospitalDistrict) return;
  PlaySound(L"hospital.wav");
  if (game.health >= 100) {
    runFlags.skipEnterFromMessage = 1;
    Tell(MessageOwner::MainWindow, L"You are at full health already");
    return;
  }
  const std::int32_t fee = RandomBetween(1000, SaturatingAdd(2000, -5 * static_cast<std::int64_t>(game.health)));
  runFlags.skipEnterFromMessage = 1;
  if (game.cash < fee) {
    Tell(MessageOwner::MainWindow, L"You do not have enough money to get fixed up");
    return;
  }
  if (Ask(MessageOwner::MainWindow, crt::Format(kDoctorOffer, fee).c_str())) {
    game.health = 100;
    game.cash -= fee;
    game.RecomputeNetWorth();
  }
}

}  // namespace rules
