// The state dump: its layout, and the record read back from it as it was.
#include <gtest/gtest.h>

#include <cwchar>
#include <nlohmann/json.hpp>
#include <string>

#include "app/dump_layout.h"
#include "app/state_dump.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "scores/high_scores.h"
#include "tests/support/process_state.h"

using namespace app;
using nlohmann::ordered_json;

namespace {

// Checks the dump from both ends. LaidOut is compared character by character on small parsed
// values, then the text of StateDumpJson is parsed again and compared with what was put into the
// global game state, the message log and the score table. The second test changes state that the
// whole process shares, so it resets it before filling it and once more at the end.
TEST(StateDump, LayoutOfEachKindOfValue) {
  struct Case {
    const char* json;
    const char* laidOut;
  };
  // An array whose objects hold just numbers stays on one line, while one whose objects hold a
  // string puts each member on a line of its own.
  const Case cases[] = {
      {R"({"a": 1, "b": -2})", "{\n\"a\": 1,\n\"b\": -2}"},
      {R"({"list": [1, 2, 3]})", "{\n\"list\": [1, 2, 3]}"},
      {R"({"inner": {"x": 1, "y": 2}})", "{\n\"inner\": {\n\"x\": 1,\n\"y\": 2}}"},
      {R"([{"x": 1, "y": 2}, {"x": 3, "y": 4}])", "[{\"x\": 1, \"y\": 2}, {\"x\": 3, \"y\": 4}]"},
      {R"([{"n": "A", "s": 1}, {"n": "B", "s": 2}])", "[{\n\"n\": \"A\",\n\"s\": 1},{\n\"n\": \"B\",\n\"s\": 2}]"},
      {R"({"empty": {}, "none": []})", "{\n\"empty\": {},\n\"none\": []}"},
      {R"({"z": 1, "a": 2})", "{\n\"z\": 1,\n\"a\": 2}"},  // in the order written
      {R"(["q\"b\\n\nt\tc\u0001", "Zo\u00eb"])", "[\"q\\\"b\\\\n\\nt\\tc\\u0001\", \"Zo\xC3\xAB\"]"},
  };
  // ordered_json keeps the keys as parsed; plain json would sort them and turn z, a into a, z.
  for (const Case& c : cases) {
    EXPECT_EQ(LaidOut(ordered_json::parse(c.json)), c.laidOut) << c.json;
  }
}

TEST(StateDump, ReadsBackAsTheRecordWithEveryCharacterOfItsTexts) {
  ResetProcessState();
  std::wcsncpy(rules::gameState.playerName, L"Zo\u00eb \"Q\" \\", rules::kPlayerNameSize - 1);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  rules::gameState.cash = -2147483647 - 1;
  rules::gameState.prices[11] = 4200;
  rules::gameState.drugsHeld[3] = {310, 7};
  std::wcsncpy(rules::MessageLog, L"Cops!\nRun\t\u20ac", rules::kMessageLogSize - 1);
  scores::StoreResult(scores::HighScoreTable[9], L"Last, \u00e9", -5, L"No");

  // The count is above 4294967295, so a dump that cut it to 32 bits would fail.
  const std::string text = StateDumpJson(L"Bank \u00fcber", 12345678901ull);
  ASSERT_EQ(text.back(), '\n');
  const nlohmann::json state = nlohmann::json::parse(text);
  EXPECT_EQ(state.at("playerName"), "Zo\xC3\xAB \"Q\" \\");
  EXPECT_EQ(state.at("cash"), -2147483648LL);
  EXPECT_EQ(state.at("prices").size(), 12u);
  EXPECT_EQ(state.at("prices")[11], 4200);
  EXPECT_EQ(state.at("drugsHeld")[3], (nlohmann::json{{"averagePrice", 310}, {"quantity", 7}}));
  EXPECT_EQ(state.at("messageLog"), "Cops!\nRun\t\xE2\x82\xAC");
  EXPECT_EQ(state.at("highScores").size(), 10u);
  EXPECT_EQ(state.at("highScores")[9], (nlohmann::json{{"name", "Last, \xC3\xA9"}, {"score", -5}, {"alive", "No"}}));
  EXPECT_EQ(state.at("runFlags").at("noGameInProgress"), 1);
  // The literal is split after \xBC because b and e are hex digits and would be read as part of
  // the escape.
  EXPECT_EQ(state.at("screen"), "Bank \xC3\xBC" "ber");
  EXPECT_EQ(state.at("draws"), 12345678901ull);
  ResetProcessState();
}

}  // namespace
