// A whole trading game replayed from its key script: every service screen
// reached from the handset keys, and the dumped record compared with the one
// checked in (TRAFIKON_REGENERATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/rand.h"
#include "rules/finance.h"
#include "rules/game_flow.h"
#include "rules/game_state.h"
#include "rules/random.h"
#include "rules/trading.h"
#include "tests/app/run_trafikon.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

const std::string kSource = TRAFIKON_SOURCE_DIR;

const std::string kScript = kSource + "/tests/app/scripts/trading_game.keys";

bool Holds(const std::string& state, const std::string& text) { return state.find(text) != std::string::npos; }

// The number after "name": in the dumped state.
long long Field(const std::string& state, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const auto at = state.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in the state";
    return 0;
  }
  return std::stoll(state.substr(at + key.size()));
}

// The script's lines up to (not including) the first line that starts with `stop`.
std::string ScriptUntil(const std::string& stop) {
  std::istringstream script(ReadFile(kScript));
  std::string line, prefix;
  while (std::getline(script, line) && line.rfind(stop, 0) != 0) prefix += line + "\n";
  return prefix;
}

TEST(TradingGames, BorrowTradeFightHealRepayAndPlace) {
  TempFolder data;
  const std::string dump = data.File("state.json");
  const ProgramRun run =
      RunTrafikon({"--headless", "--seed", "7", "--keys", kScript,
                   "--data-dir", data.Path(), "--dump-state", dump});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string state = ReadFile(dump);
  const std::string expectedFile = kSource + "/tests/app/expected/trading_game.json";
  if (std::getenv("TRAFIKON_REGENERATE") != nullptr) WriteFile(expectedFile, state);
  EXPECT_EQ(state, ReadFile(expectedFile)) << "the replay of the trading game changed";

  // What the script set out to do, read off the record.
  EXPECT_TRUE(Holds(state, "\"debt\": 0,")) << "the loan shark was repaid";
  EXPECT_TRUE(Holds(state, "\"cash\": 24205,\n\"debt\": 0,\n\"bank\": 292515,\n\"netWorth\": 316720,"));
  EXPECT_TRUE(Holds(state, "\"gunsHeld\": [{\"averagePrice\": 3000, \"quantity\": 1}")) << "a Baretta from the shop";
  EXPECT_TRUE(Holds(state, "\"coatUsed\": 13,")) << "nine Viagra and the gun";
  EXPECT_TRUE(Holds(state, "\"health\": 59,")) << "alive after two chases";
  EXPECT_TRUE(Holds(state, "\"name\": \"Trader\",\n\"score\": 316720,\n\"alive\": \"Yes\""));
  EXPECT_TRUE(Holds(state, "\"screen\": \"Destination\"")) << "the next game is offered";
  EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), "Trader,316720,Yes\n");
}

// The first two days through the screens, and the same choices made straight
// through the rules with the same seed: the screens must trade exactly as the
// rules say, drawing nothing of their own.
TEST(TradingGames, TheScreensTradeAsTheRulesDo) {
  TempFolder data;
  WriteFile(data.File("two_days.keys"), ScriptUntil("# Jet to Central Park"));
  const ProgramRun run = RunTrafikon({"--headless", "--seed", "7", "--keys", data.File("two_days.keys"),
                                      "--data-dir", data.Path(), "--dump-state", data.File("state.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string state = ReadFile(data.File("state.json"));

  constexpr int kHashish = 2;
  constexpr int kEcstasy = 4;
  constexpr int kBaretta = 0;
  ResetProcessState();
  FakeScreens screens;
  SetFixedSeed(7);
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
  EXPECT_EQ(Field(state, "day"), game.day);
  EXPECT_EQ(Field(state, "location"), game.location);
  EXPECT_EQ(Field(state, "cash"), game.cash);
  EXPECT_EQ(Field(state, "debt"), game.debt);
  EXPECT_EQ(Field(state, "coatUsed"), game.coatUsed);
  EXPECT_EQ(Field(state, "gunCount"), game.gunCount);
  EXPECT_TRUE(Holds(state, "{\"averagePrice\": 11, \"quantity\": 90}"));
  EXPECT_EQ(game.drugsHeld[kEcstasy].quantity, 90);
  EXPECT_EQ(game.drugsHeld[kEcstasy].averagePrice, 11);
  EXPECT_EQ(static_cast<std::uint64_t>(Field(state, "draws")), crt::RandDrawCount() - drawsBefore);
}

}  // namespace
