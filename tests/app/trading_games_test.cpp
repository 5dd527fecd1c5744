// The trading replay's first days played through the screens and straight
// through the rules with the same seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/replay_header.h"

#include "platform/runtime/rand.h"
#include "rules/finance.h"
#include "rules/game_flow.h"
#include "rules/game_state.h"
#include "rules/random.h"
#include "rules/trading.h"
#include "tests/app/dumped_state.h"
#include "tests/app/run_trafikon.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

const std::string kScript = std::string(TRAFIKON_SOURCE_DIR) + "/tests/replays/trading_game.keys";

// The script's lines up to (not including) the first line that starts with `stop`.
std::string ScriptUntil(const std::string& stop) {
  std::istringstream script(ReadFile(kScript));
  std::string line, prefix;
  while (std::getline(script, line) && line.rfind(stop, 0) != 0) prefix += line + "\n";
  return prefix;
}

// The first two days through the screens, and the same choices made straight
// through the rules with the same seed: the screens must trade exactly as the
// rules say, drawing nothing of their own.
TEST(TradingGames, TheScreensTradeAsTheRulesDo) {
  TempFolder data;
  const std::string twoDays = ScriptUntil("# Jet to Central Park");
  const std::optional<std::uint32_t> seed = app::ParseReplayHeader(twoDays).seed;
  ASSERT_TRUE(seed.has_value()) << "the replay's header gives its seed";
  WriteFile(data.File("two_days.keys"), twoDays);
  const ProgramRun run = RunTrafikon({"--headless", "--keys", data.File("two_days.keys"), "--data-dir", data.Path(),
                                      "--dump-state", data.File("state.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json state = ParseDump(ReadFile(data.File("state.json")));

  constexpr int kHashish = 2;
  constexpr int kEcstasy = 4;
  constexpr int kBaretta = 0;
  ResetProcessState();
  FakeScreens screens;
  SetFixedSeed(*seed);
  SeedRandom();
  const auto drawsBefore = crt::RandDrawCount();
  screens.Destination(0);  // start in the Bronx
  BeginNewGame();
  screens.Accept(3000);
  Borrow();
  screens.Accept(16);
  BuyDrug(kHashish);
  screens.Destination(1);  // the Ghetto
  Jet();
  screens.Accept(16);
  SellDrug(kHashish);
  screens.Accept(90);
  BuyDrug(kEcstasy);
  BuyGun(kBaretta);
  SetFixedSeed(std::nullopt);
  EXPECT_EQ(screens.UnusedAnswers(), 0u);

  const GameState& game = gameState;
  EXPECT_EQ(state.at("day"), game.day);
  EXPECT_EQ(state.at("location"), game.location);
  EXPECT_EQ(state.at("cash"), game.cash);
  EXPECT_EQ(state.at("debt"), game.debt);
  EXPECT_EQ(state.at("coatUsed"), game.coatUsed);
  EXPECT_EQ(state.at("gunCount"), game.gunCount);
  EXPECT_EQ(state.at("drugsHeld")[kEcstasy].at("quantity"), 90);
  EXPECT_EQ(state.at("drugsHeld")[kEcstasy].at("averagePrice"), 11);
  EXPECT_EQ(game.drugsHeld[kEcstasy].quantity, 90);
  EXPECT_EQ(game.drugsHeld[kEcstasy].averagePrice, 11);
  EXPECT_EQ(state.at("draws"), crt::RandDrawCount() - drawsBefore);
}

}  // namespace
