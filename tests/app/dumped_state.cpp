/*
 * Rebuilds a GameState from a parsed JSON dump and tests it against the rules that hold in any
 * game. RecordOf copies the fields and throws when one is absent, has the wrong type or is a list
 * of the wrong length; DumpIsConsistent turns that into a failed assertion. The checks then run in
 * order and the first broken rule is returned, with the offending value in most messages.
 */
#include "tests/app/dumped_state.h"

#include <cstdint>

#include "rules/game_state.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// N is deduced from the record's own array, so the dump must list exactly as many holdings as the
// record has, empty ones included. The length is checked before anything is copied.
template <std::size_t N>
void ReadHoldings(const nlohmann::json& list, Holding (&held)[N]) {
  if (list.size() != N) throw std::runtime_error("a list of holdings of the wrong length");
  for (std::size_t i = 0; i < N; ++i) {
    held[i].averagePrice = list[i].at("averagePrice").get<std::int32_t>();
    held[i].quantity = list[i].at("quantity").get<std::int32_t>();
  }
}

// The dumped part of the record over a fresh one, whose rule tables stay.
GameState RecordOf(const nlohmann::json& state) {
  GameState game;
  ReadHoldings(state.at("drugsHeld"), game.drugsHeld);
  ReadHoldings(state.at("gunsHeld"), game.gunsHeld);
  game.gunCount = state.at("gunCount").get<std::int32_t>();
  game.cash = state.at("cash").get<std::int32_t>();
  game.debt = state.at("debt").get<std::int32_t>();
  game.bank = state.at("bank").get<std::int32_t>();
  game.netWorth = state.at("netWorth").get<std::int32_t>();
  game.coatCapacity = state.at("coatCapacity").get<std::int32_t>();
  game.coatUsed = state.at("coatUsed").get<std::int32_t>();
  game.health = state.at("health").get<std::int32_t>();
  game.day = state.at("day").get<std::int32_t>();
  game.lastDay = state.at("lastDay").get<std::int32_t>();
  game.location = state.at("location").get<std::int32_t>();
  const auto& prices = state.at("prices");
  if (prices.size() != kDrugCount) throw std::runtime_error("not one price for each drug");
  for (int d = 0; d < kDrugCount; ++d) game.prices[d] = prices[static_cast<std::size_t>(d)].get<std::int32_t>();
  return game;
}

}  // namespace

nlohmann::json ParseDump(const std::string& text) { return nlohmann::json::parse(text); }

::testing::AssertionResult DumpIsConsistent(const nlohmann::json& state, int jailDrops) {
  GameState game;
  try {
    game = RecordOf(state);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "the dump is not a whole record: " << e.what();
  }
  // Comes first and hands back its own message when it fails.
  if (auto record = RecordIsConsistent(game); !record) return record;
  if (game.cash < 0 || game.bank < 0 || game.debt < 0) {
    return ::testing::AssertionFailure() << "cash " << game.cash << ", bank " << game.bank << ", debt " << game.debt;
  }
  for (const Holding& held : game.drugsHeld) {
    if (held.quantity < 0) return ::testing::AssertionFailure() << "a negative quantity of a drug";
  }
  if (game.health > 100) return ::testing::AssertionFailure() << "health " << game.health;
  // 4LL makes the sum 64 bits wide, so it cannot overflow. A lastDay of 30 and two drops allow
  // days up to 38.
  const std::int64_t latest = game.lastDay + 4LL * jailDrops;
  if (game.day < 1 || game.day > latest) {
    return ::testing::AssertionFailure() << "day " << game.day << " outside 1.." << latest;
  }
  // -1 is the value for being in no district, so the lower bound is not 0.
  if (game.location < -1 || game.location >= kLocationCount) {
    return ::testing::AssertionFailure() << "district " << game.location;
  }
  if (state.at("highScores").size() != 10) return ::testing::AssertionFailure() << "not ten places of scores";
  return ::testing::AssertionSuccess();
}
