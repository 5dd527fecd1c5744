// A police chase: how many cops come, their volley, and the player's three
// choices (run, stay and be searched, fight back).
#include "rules/police.h"

#include <cstdint>

#include "platform/runtime/wformat.h"
#include "rules/finance.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/questions.h"
#include "rules/random.h"
#include "rules/screen_requests.h"

namespace rules {

namespace {

// Draws exclude drawHi: a worth of 600,000 takes the third band and meets 6 to 9 officers. Exactly
// 3,000,000 is not above the first limit, so it falls to the second band.
struct CopBand {
  std::int64_t aboveWorth;  // the band applies when W is above this
  std::int32_t drawLo;
  std::int32_t drawHi;
};

// Richest first; the last band takes everything down to the lowest debt.
constexpr CopBand kCopBands[] = {
    {3'000'000, 11, 12},
    {1'000'000, 7, 12},
    {500'000, 6, 10},
    {100'000, 2, 8},
    {INT64_MIN, 1, 5},
};

constexpr std::int32_t kFineWhenNothingToTake = 5000;
constexpr std::int32_t kDoctorChance = 75;

bool OneCop() { return CopEncounter.copCount <= 1; }

// A dead player's encounter is over; one still alive goes on, its heading
// brought up to the officers still chasing.
void EndChoice() {
  CopEncounter.encounterOver = gameState.health <= 0 ? 1 : 0;
  if (CopEncounter.encounterOver == 0) UpdateFightHeading();
}

bool CarriesDrugs() {
  for (const Holding& held : gameState.drugsHeld) {
    if (held.quantity != 0) return true;
  }
  return false;
}

// Cash first, then the bank, then the loan shark carries what is left.
void PayFine(std::int32_t fine) {
  // The shortfall travels on as a negative amount. With cash 300, bank 500, debt 100 and a fine of
  // 1000, cash becomes -700, bank -200, and debt ends at 300 with cash and bank at 0. Net worth
  // goes from 700 to -300, down by exactly the fine.
  std::int64_t cash = static_cast<std::int64_t>(gameState.cash) - fine;
  std::int64_t bank = gameState.bank;
  std::int64_t debt = gameState.debt;
  if (cash < 0) {
    bank += cash;
    cash = 0;
    if (bank <= 0) {
      debt -= bank;
      bank = 0;
    }
  }
  gameState.cash = SaturateToInt32(cash);
  gameState.bank = SaturateToInt32(bank);
  gameState.debt = SaturateToInt32(debt);
  gameState.RecomputeNetWorth();
}

void ConfiscateDrugs() {
  for (Holding& held : gameState.drugsHeld) {
    // The coat gives up the units before the holding is cleared, since the quantity is gone
    // afterwards. Guns are untouched and keep their space.
    gameState.coatUsed -= held.quantity;
    held = Holding{0, 0};
  }
}

void DoctorAfterFight() {
  const std::int32_t fee = DoctorFee();
  // The draw comes before the cash and health tests, so the generator advances even when no offer
  // can follow. Values 0 to 74 of 0 to 99 let the offer through.
  const std::int32_t doctorDraw = RandomBetween(0, 100);
  if (doctorDraw >= kDoctorChance || gameState.cash < fee || gameState.health >= 100) return;
  OfferDoctor(MessageOwner::OpenScreen, fee);
}

void KillOfficerHardAss() {
  const std::int32_t reward = RandomBetween(1500, 3000);
  // The reward is added before the doctor is considered, so money just found can pay the fee.
  gameState.cash = SaturatingAdd(gameState.cash, reward);
  gameState.RecomputeNetWorth();
  Screens().Tell(MessageOwner::OpenScreen,
                 crt::Format(L"You killed Officer HardAss! \n\n You find $%d on his corpse!", reward).c_str());
  DoctorAfterFight();
  CopEncounter.encounterOver = 1;
}

}  // namespace

void GameState::StartCopEncounter() {
  // Worth is summed afresh in 64 bits, so it lies above INT64_MIN and the last band catches
  // whatever the others leave. The first match wins, which is why the table must stay in
  // descending order.
  const std::int64_t worth = static_cast<std::int64_t>(cash) + bank - debt;
  for (const CopBand& band : kCopBands) {
    if (worth > band.aboveWorth) {
      ShowFight(RandomBetween(band.drawLo, band.drawHi));
      return;
    }
  }
}

void CopsShoot(std::wstring& text) {
  const std::int32_t cops = CopEncounter.copCount;
  text += OneCop() ? L"He's firing on you, man!\n" : L"They're firing on you, man!\n";
  // Deputies add to the first officer's chance. If copHitChance were 30 and deputyHitBonus 5,
  // three cops would hit on draws below 30 + 2 * 5 = 40.
  const std::int64_t hitThreshold =
      gameState.copHitChance + static_cast<std::int64_t>(cops - 1) * gameState.deputyHitBonus;
  if (RandomBetween(0, 100) >= hitThreshold) {
    text += OneCop() ? L"He missed!" : L"They missed!";
    return;
  }
  std::int32_t damage = 0;
  for (std::int32_t shot = 0; shot < cops; ++shot) damage += RandomBetween(0, gameState.copDamage);
  // The per-cop draws start at 0 and may all come up 0, but a volley that hit must cost at least
  // one point.
  if (damage == 0) damage = 1;
  text += crt::Format(L"You've been hit for %d!\n", damage);
  // Damage equal to the remaining health kills too, and health is set to 0 rather than going
  // negative, which EndChoice reads as death.
  if (damage < gameState.health) {
    gameState.health -= damage;
  } else {
    text += OneCop() ? L"He wasted you, man!  What a drag!" : L"They wasted you, man!  What a drag!";
    gameState.health = 0;
  }
}

void TryRun() {
  CopEncounter.encounterOver = 0;
  // The penalty counts deputies, not officers: were escapeChance 60 and the penalty 5, four cops
  // would leave 60 - 3 * 5 = 45. At 0 or below no draw can escape.
  const std::int64_t escapeThreshold =
      gameState.escapeChance - static_cast<std::int64_t>(CopEncounter.copCount - 1) * gameState.deputyEscapePenalty;
  if (RandomBetween(0, 100) < escapeThreshold) {
    Screens().Tell(MessageOwner::OpenScreen, L"You lose him in the alleys.");
    CopEncounter.encounterOver = 1;
    return;
  }
  std::wstring message = OneCop() ? L"You can't lose him!" : L"You can't lose them!";
  message += L"\n\n";
  CopsShoot(message);
  Screens().Tell(MessageOwner::OpenScreen, message.c_str());
  EndChoice();
}

void Surrender() {
  CopEncounter.encounterOver = 0;
  if (!CarriesDrugs()) {
    Screens().Tell(MessageOwner::OpenScreen,
                   L"The police frisk you, but you are not carrying any drugs!  "
                   L"They let you go with a reluctant apology.");
    CopEncounter.encounterOver = 1;
    return;
  }
  const std::int32_t lawyerDraw = RandomBetween(0, 100);
  // A net worth of 80,000 gives a fine of 10,000 to 19,999. A negative worth, or one so small that
  // the division gives 0, yields a draw of 0 or less, and the fixed fine replaces it so that
  // PayFine never hands out money.
  std::int32_t fine = RandomBetween(gameState.netWorth / 8, gameState.netWorth / 4);
  if (fine <= 0) fine = kFineWhenNothingToTake;

  std::wstring message;
  if (lawyerDraw < gameState.lawyerChance) {
    message = crt::Format(
        L"The police confiscate all your drugs, but your lawyer gets the criminal charges dropped on a "
        L"technicality!  Court fees are $%d.",
        fine);
  } else {
    const std::int32_t days = RandomBetween(1, 4);
    message = days == 1 ? crt::Format(L"The police confiscate all your drugs and you spend %d day in jail.  "
                                      L"You are charged $%d in fines",
                                      days, fine)
                        : crt::Format(L"The police confiscate all your drugs and you spend %d days in jail.  "
                                      L"You are charged $%d in fines",
                                      days, fine);
    Screens().PlaySound(L"jaildoor.wav");
    gameState.day = SaturatingAdd(gameState.day, days);
  }
  PayFine(fine);
  ConfiscateDrugs();
  Screens().Tell(MessageOwner::OpenScreen, message.c_str());
  CopEncounter.encounterOver = 1;
}

void FightBack() {
  if (gameState.gunCount < 1) return;
  const std::int32_t evasion = RandomBetween(0, CopEncounter.copCount);
  // A score of 100 hits. Evasion is drawn from 0 to copCount - 1, so a lone officer gets 0 and the
  // score starts at 100. With two cops and a copEvasion of, say, 20, a draw of 1 starts it at 80
  // and the guns must add 20, with one draw per gun carried.
  std::int64_t score = 100 - static_cast<std::int64_t>(evasion) * gameState.copEvasion;
  for (int type = 0; type < kGunCount; ++type) {
    for (std::int32_t gun = 0; gun < gameState.gunsHeld[type].quantity; ++gun) {
      score += RandomBetween(0, gameState.guns[type].damage);
    }
  }
  CopEncounter.encounterOver = 0;

  std::wstring message;
  if (score < 100) {
    message = L"You missed!";
  } else if (CopEncounter.copCount == 1) {
    KillOfficerHardAss();
    return;
  } else {
    message = L"You got one, man!";
    // Lowered before the volley, so the officer just shot neither fires nor raises the hit chance.
    CopEncounter.copCount -= 1;
  }
  message += L"\n\n";
  CopsShoot(message);
  Screens().Tell(MessageOwner::OpenScreen, message.c_str());
  EndChoice();
}

}  // namespace rules
