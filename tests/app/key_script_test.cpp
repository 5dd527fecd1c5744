// Key script lines: keys, typed text, comments, and the refusal of the rest.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "platform/backend/handset_keys.h"
#include "tests/app/run_trafikon.h"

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

// One blank after "text" separates and is not typed; what follows is kept as it stands, apart from
// a carriage return at the end. "  text   \r" has three blanks after the word and so types two. A
// bare "text" is accepted and types nothing.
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

// The cases come from the key table itself, so a key added there is tested without a change here.
// The size is asserted before events are indexed, as a failed EXPECT would carry on into a missing
// element.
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

// A half press gives one event where a plain key word gives two, and extra blanks around the key's
// name do not matter. Mute is a single WindowKey event without a release.
TEST(KeyScript, HalfPressesAndTheMuteKey) {
  const KeyScript s = ParseKeyScriptLines("hold up\nrelease  up \nmute\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.steps.size(), 3u);
  ASSERT_EQ(s.steps[0].events.size(), 1u);
  EXPECT_EQ(s.steps[0].events[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(s.steps[0].events[0].key, Key::Up);
  ASSERT_EQ(s.steps[1].events.size(), 1u);
  EXPECT_EQ(s.steps[1].events[0].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(s.steps[1].events[0].key, Key::Up);
  ASSERT_EQ(s.steps[2].events.size(), 1u);
  EXPECT_EQ(s.steps[2].events[0].type, InputEvent::Type::WindowKey);
  EXPECT_EQ(s.steps[2].events[0].windowKey, platform::WindowKey::Mute);
  // Only handset keys have halves; the window's own keys have no line.
  for (const char* line : {"hold", "hold jump", "release mute", "holdup", "fullscreen", "screenshot", "Mute"}) {
    ScriptStep step;
    std::string error;
    EXPECT_FALSE(ParseKeyScriptLine(line, 1, step, error)) << line;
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
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // list of keys after it open. The 4 passed in above is the number the message must show.
    EXPECT_EQ(error.rfind("line 4: unknown key '" + std::string(line) + "' (keys: ", 0), 0u) << error;
  }
}

// The lines a file gives, as "N: line" (or the error, as "! error").
std::vector<std::string> Played(const std::string& file) {
  // Next returns false both at the end and at a bad line, and only a filled error tells them
  // apart. The lines played before an error stay in the result, in front of it.
  KeyScriptFile script;
  std::string error;
  if (!script.Open(file, error)) return {"! " + error};
  std::vector<std::string> played;
  ScriptStep step;
  while (script.Next(step, error)) played.push_back(std::to_string(step.lineNumber) + ": " + step.line);
  if (!error.empty()) played.push_back("! " + error);
  return played;
}

TEST(KeyScriptFile, IsCheckedWholeThenPlayedLineByLineAsTheWholeParseWouldGiveIt) {
  TempFolder folder;
  const std::string file = folder.File("script.keys");
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> played;
  } cases[] = {
      {"keys, comments and typing", "# a game\nsoft2\n\n  down \r\ntext Zoë\ntext\n", {"2: soft2", "4: down", "5: text Zoë"}},
      {"no newline at the end", "up\naction", {"1: up", "2: action"}},
      {"empty", "", {}},
      {"only blank lines", "\n\n\r\n", {}},
      {"a bad line after keys: nothing is played",
       "up\ndown\njump\n", {"! " + file + ": line 3: unknown key 'jump' (keys: action up down left right soft1 soft2 back 0-9 star hash, or 'text ...')"}},
      {"a bad last line without a newline", "up\nup\nup\ntext fine\nhop", {"! " + file + ": line 5: unknown key 'hop' (keys: action up down left right soft1 soft2 back 0-9 star hash, or 'text ...')"}},
  };
  for (const auto& c : cases) {
    WriteFile(file, c.text);
    EXPECT_EQ(Played(file), c.played) << c.what;
    // The same lines as the whole text parsed at once.
    const KeyScript whole = ParseKeyScriptLines(c.text);
    // A text with an error is left out here: the whole parse has no steps then, while c.played
    // holds the message.
    if (whole.error.empty()) {
      ASSERT_EQ(whole.steps.size(), c.played.size()) << c.what;
      for (std::size_t i = 0; i < whole.steps.size(); ++i) {
        EXPECT_EQ(std::to_string(whole.steps[i].lineNumber) + ": " + whole.steps[i].line, c.played[i]) << c.what;
      }
    }
  }
  // A missing file, a folder and a device are refused with the same message. /dev/zero never ends,
  // so reading it to check its lines would not finish.
  for (const std::string& notAFile : {folder.File("missing.keys"), folder.Path(), std::string("/dev/zero")}) {
    EXPECT_EQ(Played(notAFile), (std::vector<std::string>{"! cannot read key script " + notAFile + " (not a file)"}));
  }
}

// The file is rewritten between Open and the first Next. Its first line is the same as before and
// still plays; the second was "down" when checked and is "jump" when its turn comes, so Next must
// parse again what it reads and report the line with the file's name.
TEST(KeyScriptFile, PlaysOnlyTheLinesItCheckedAndStopsAtOneChangedAfterTheCheck) {
  TempFolder folder;
  const std::string file = folder.File("script.keys");
  WriteFile(file, "up\ndown\nleft\n");
  KeyScriptFile script;
  std::string error;
  ASSERT_TRUE(script.Open(file, error)) << error;
  // Changed while it is played: a line not understood now stops it there,
  // and a line added after the check is not played.
  WriteFile(file, "up\njump\nleft\nright\n");
  ScriptStep step;
  ASSERT_TRUE(script.Next(step, error));
  EXPECT_EQ(step.line, "up");
  EXPECT_FALSE(script.Next(step, error));
  EXPECT_EQ(error.rfind(file + ": line 2: unknown key 'jump'", 0), 0u) << error;
}

// On Linux ru_maxrss is in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so a difference of two readings shows only growth beyond the earlier peak.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(KeyScriptFile, AMillionLinesAreReadInLittleMemory) {
  TempFolder folder;
  const std::string file = folder.File("long.keys");
  constexpr int kLines = 1000000;
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kLines; ++i) out << (i % 3 == 0 ? "soft2\n" : i % 3 == 1 ? "# a comment\n" : "text 12\n");
  }
  // Read after the file is written, so that the memory used for writing belongs to the starting
  // value.
  const long before = PeakKilobytes();
  KeyScriptFile script;
  std::string error;
  ASSERT_TRUE(script.Open(file, error)) << error;
  // Lines() counts the comment lines too, unlike the steps below.
  EXPECT_EQ(script.Lines(), kLines);
  ScriptStep step;
  int steps = 0;
  std::size_t events = 0;
  while (script.Next(step, error)) {
    ++steps;
    events += step.events.size();
  }
  EXPECT_TRUE(error.empty()) << error;
  // Of the numbers 0 to 999999, 333334 leave remainder 0 (soft2) and 333333 leave remainder 2
  // (text 12), together 666667; the comments give no step. Either kind has two events, a press and
  // a release or two typed characters, hence the factor 2 in the next check.
  EXPECT_EQ(steps, 666667);
  EXPECT_EQ(events, 666667u * 2);
  // The whole script kept as steps took about 100 bytes a line.
  EXPECT_LT(PeakKilobytes() - before, 4096) << "kilobytes more at the peak";
}

}  // namespace
