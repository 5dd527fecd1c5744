// Key script lines: keys, typed text, comments, and the refusal of the rest.
#include <gtest/gtest.h>

#include <string>

#include "app/key_script.h"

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

TEST(KeyScript, UnknownLineNamesItsNumber) {
  const KeyScript s = ParseKeyScriptLines("up\n# fine\njump\n");
  EXPECT_EQ(s.error.rfind("line 3: unknown key 'jump'", 0), 0u) << s.error;
  EXPECT_TRUE(s.steps.empty());
}

}  // namespace
