/*
 * Writes the player's figures as name=value pairs on one line, leaving out holdings that are
 * entirely zero. Two records with the same figures give the same text, so a plain string
 * comparison shows any change in them. Market prices are not included.
 */
#include "tests/support/record_snapshot.h"

#include <sstream>

using namespace rules;

std::string PlayerFields(const GameState& game) {
  std::ostringstream out;
  out << "cash=" << game.cash << " bank=" << game.bank << " debt=" << game.debt << " worth=" << game.netWorth
      << " coat=" << game.coatUsed << "/" << game.coatCapacity << " guns=" << game.gunCount
      << " health=" << game.health << " day=" << game.day << " location=" << game.location
      << " loan=" << game.loanAvailable << " gunBuy=" << game.gunPurchaseAvailable;
  for (int d = 0; d < kDrugCount; ++d) {
    const Holding& held = game.drugsHeld[d];
    // Seven of drug 2 at an average of 900 read "drug2=7@900"; a leftover average with no quantity
    // still shows.
    if (held.quantity != 0 || held.averagePrice != 0) out << " drug" << d << "=" << held.quantity << "@" << held.averagePrice;
  }
  for (int g = 0; g < kGunCount; ++g) {
    const Holding& held = game.gunsHeld[g];
    if (held.quantity != 0 || held.averagePrice != 0) out << " gun" << g << "=" << held.quantity << "@" << held.averagePrice;
  }
  return out.str();
}
