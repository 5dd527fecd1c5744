// Key script lines: keys, typed text, comments, and the refusal of the rest.
#include <gtest/gtest.h>

#include <string>

#include "app/key_script.h"
#include "platform/backend/handset_keys.h"

using namespace app;

namespace {

using platform::InputEvent;
using platform::Key;

TEST(KeyScript, KeysTextAndComments) {
  const KeyScript s = ParseKeyScriptLines(
      "# start a game\n"
      "soft2\r\n"
      "\n"
      "   down  \n"
      "text K\xc3\xa9 x\n"
      "hash");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].lineNumber, 2);
  EXPECT_EQ(s.steps[0].events[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(s.steps[0].events[0].key, Key::SoftRight);
  EXPECT_EQ(s.steps[0].events[1].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(s.steps[1].events[0].key, Key::Down);
  ASSERT_EQ(s.steps[2].events.size(), 4u);  // 'K', 'é', ' ', 'x'
  EXPECT_EQ(s.steps[2].events[1].character, L'\u00e9');
  EXPECT_EQ(s.steps[2].events[2].character, L' ');
  EXPECT_EQ(s.steps[3].events[0].key, Key::Hash);
}

TEST(KeyScript, TextTypesEverythingAfterItsBlankEvenOnlyBlanks) {
  struct Case {
    const char* line;
    std::wstring typed;
  };
  const Case cases[] = {
      {"text a  ", L"a  "}, {"text  a", L" a"}, {"text  ", L" "}, {"  text   \r", L"  "}, {"text", L""}, {"text ", L""},
  };
  for (const Case& c : cases) {
    ScriptStep step;
    std::string error;
    ASSERT_TRUE(ParseKeyScriptLine(c.line, 1, step, error)) << c.line << ": " << error;
    std::wstring typed;
    for (const InputEvent& event : step.events) {
      EXPECT_EQ(event.type, InputEvent::Type::Char) << c.line;
      typed += event.character;
    }
    EXPECT_EQ(typed, c.typed) << '"' << c.line << '"';
  }
}

TEST(KeyScript, EveryWordOfTheKeyTablePressesItsKey) {
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    ScriptStep step;
    std::string error;
    ASSERT_TRUE(ParseKeyScriptLine(std::string(key.word), 1, step, error)) << key.word << ": " << error;
    ASSERT_EQ(step.events.size(), 2u) << key.word;
    EXPECT_EQ(step.events[0].type, InputEvent::Type::KeyDown) << key.word;
    EXPECT_EQ(step.events[0].key, key.key) << key.word;
    EXPECT_EQ(step.events[1].type, InputEvent::Type::KeyUp) << key.word;
    EXPECT_EQ(step.events[1].key, key.key) << key.word;
  }
}

TEST(KeyScript, UnknownLineNamesItsNumber) {
  const KeyScript s = ParseKeyScriptLines("up\n# fine\njump\n");
  EXPECT_EQ(s.error,
            "line 3: unknown key 'jump' (keys: action up down left right soft1 soft2 back 0-9 star hash, or 'text "
            "...')");
  EXPECT_TRUE(s.steps.empty());
  // A key line is one word: no half presses, no typing without "text ", no
  // comment after a key.
  for (const char* line : {"type:Jo", "down:action", "soft2 # open the menu", "Action", "10"}) {
    ScriptStep step;
    std::string error;
    EXPECT_FALSE(ParseKeyScriptLine(line, 4, step, error)) << line;
    EXPECT_EQ(error.rfind("line 4: unknown key '" + std::string(line) + "' (keys: ", 0), 0u) << error;
  }
}

}  // namespace
