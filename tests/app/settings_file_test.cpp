// The settings file: a table of good and bad lines, each bad one told with
// its number and ignored while every other line still counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "tests/app/run_trafikon.h"
#include "tests/support/temp_program_folder.h"

namespace {

using app::KeyNames;
using app::ReadSettings;
using app::Settings;
using platform::Key;

// A window system that knows a few keys and buttons, by its own spelling.
std::string Known(std::string_view name, const std::vector<std::string>& names) {
  for (const std::string& known : names) {
    // The sizes are compared first because std::equal walks the length of known and would read
    // past the end of a shorter name.
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for negative values, which a plain char above 0x7F may have,
          // hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      // The list's spelling is returned, not the caller's: "printscreen" gives "PrintScreen". No
      // match gives an empty name.
      return known;
    }
  }
  return {};
}

// The first function looks up PC keys, the second controller buttons. A name that a test expects
// to be accepted must be listed here, and "Foo" and "z" must stay out, as the table of bad lines
// counts on their being unknown.
const KeyNames kNames{
    [](std::string_view name) {
      return Known(name, {"Q", "W", "K", "J", "F1", "F3", "F12", "PrintScreen", "Space", "Return", "Keypad 8"});
    },
    [](std::string_view name) { return Known(name, {"a", "b", "x", "y", "leftshoulder", "dpup"}); },
};

// Holds a line number and its text in a form that EXPECT_EQ can compare and print. GoogleTest
// finds PrintTo through the argument's type, so a failed test shows "3: text" instead of raw
// bytes.
struct Message {
  int line;
  std::string text;
  bool operator==(const Message&) const = default;
  friend void PrintTo(const Message& m, std::ostream* out) { *out << m.line << ": " << m.text; }
};

// Reads text with the names above and returns the messages in the order they were given, so a test
// checks their order too. A caller that passes settings gets them overwritten as a whole.
std::vector<Message> MessagesOf(const std::string& text, Settings* settings = nullptr) {
  const app::SettingsRead read = ReadSettings(text, kNames);
  if (settings != nullptr) *settings = read.settings;
  std::vector<Message> messages;
  for (const app::SettingsMessage& m : read.messages) messages.push_back({m.line, m.text});
  return messages;
}

// One text holds the forms a good file may take: a byte order mark, both line endings, two kinds
// of comment, spaces around names, values and section names, and a last line without a newline.
TEST(SettingsFile, GoodLinesSetWhatTheyName) {
  Settings s;
  const std::vector<Message> messages = MessagesOf(
      "\xEF\xBB\xBF# my settings\r\n"
      "; also a comment\n"
      "\n"
      "[window]\n"
      "  scale = 4  \n"
      "fullscreen=yes\n"
      "pixel-look = on\n"
      "frame = off\r\n"
      "[game]\n"
      "resume = no\n"
      "[ keys ]\n"
      "soft1 = f1, q\n"
      "up = Keypad 8\n"
      "[buttons]\n"
      "action = X, a\n"
      "back=b",
      &s);
  EXPECT_EQ(messages, std::vector<Message>{});
  EXPECT_EQ(s.scale, 4);
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.pixelLook, true);
  EXPECT_EQ(s.frame, false);
  EXPECT_EQ(s.resume, false);
  // The choices keep the order of the line, so "f1, q" becomes F1 and then Q. The first map is for
  // PC keys, the second for buttons.
  const platform::KeyChoices expected{
      {{Key::SoftLeft, {"F1", "Q"}}, {Key::Up, {"Keypad 8"}}},
      {{Key::Action, {"x", "a"}}, {Key::Back, {"b"}}},
  };
  EXPECT_EQ(s.keys, expected) << "names as the window system spells them";
}

TEST(SettingsFile, EmptyTextSetsNothing) {
  Settings s;
  EXPECT_EQ(MessagesOf("", &s), std::vector<Message>{});
  // scale is an optional, so this asks whether it was set at all, not what it holds.
  EXPECT_FALSE(s.scale || s.fullscreen || s.pixelLook || s.frame);
  EXPECT_EQ(s.keys, platform::KeyChoices{});
}

// Each bad line on its own after a good one: one message naming the line
// (the good line is 2), and the good line still counts.
TEST(SettingsFile, EachBadLineIsToldByNumberAndIgnored) {
  // section picks both the heading and the good line put before the bad one; message is the whole
  // text expected for line.
  struct Case {
    std::string section;
    std::string line;
    std::string message;
  };
  const Case cases[] = {
      {"window", "scale", "expected 'name = value' or a [section], not 'scale'"},
      {"window", "= 3", "a value without a name"},
      {"window", "scale = 0", "scale takes a whole factor from 1 to 16, not '0'"},
      {"window", "scale = 17", "scale takes a whole factor from 1 to 16, not '17'"},
      {"window", "scale = 3x", "scale takes a whole factor from 1 to 16, not '3x'"},
      {"window", "scale = -2", "scale takes a whole factor from 1 to 16, not '-2'"},
      {"window", "scale =", "scale takes a whole factor from 1 to 16, not ''"},
      {"window", "scale = 99999999999999999999", "scale takes a whole factor from 1 to 16, not '99999999999999999999'"},
      {"window", "fullscreen = maybe", "fullscreen takes yes or no, not 'maybe'"},
      {"window", "frame = YES", "frame takes yes or no, not 'YES'"},
      {"window", "pixel_look = yes", "unknown setting 'pixel_look' (known: scale, fullscreen, pixel-look, frame)"},
      {"window", "soft1 = Q", "unknown setting 'soft1' (known: scale, fullscreen, pixel-look, frame)"},
      {"window", "[window", "a section is written [name], not '[window'"},
      {"game", "resume = later", "resume takes yes or no, not 'later'"},
      {"game", "scale = 2", "unknown setting 'scale' (known: resume)"},
      {"window", "[sound]", "unknown section [sound] (known: [window], [game], [keys], [buttons]); its lines are ignored"},
      {"window", "[wind\x1Aow]", "unknown section [wind?ow] (known: [window], [game], [keys], [buttons]); its lines are ignored"},
      {"keys", "jump = Q",
       "unknown handset key 'jump' (known: action up down left right soft1 soft2 back 0-9 star hash)"},
      {"keys", "Action = Q",
       "unknown handset key 'Action' (known: action up down left right soft1 soft2 back 0-9 star hash)"},
      {"keys", "soft1 = Foo",
       "unknown PC key 'Foo' (the names are SDL's: Q, F1, Space, Return, Keypad 8, Left Ctrl, ...)"},
      {"keys", "soft1 = Q, W, K", "soft1 takes one or two PC keys, not 3"},
      {"keys", "soft1 =", "soft1 needs a PC key name after '='"},
      {"keys", "soft1 = Q,", "soft1 needs a PC key name after '=' and each ','"},
      {"keys", "soft1 = Q, q", "soft1 names Q twice"},
      {"keys", "action = F3", "F3 is the window's key for: the handset's pixel look on / off"},
      {"keys", "action = printscreen",
       "PrintScreen is the window's key for: save the handset screen as a PNG in your pictures folder"},
      {"keys", "soft2 = J", "J is already up's, on line 2"},
      {"keys", "up = K", "up was set on line 2; this line is ignored"},
      {"buttons", "action = z",
       "unknown controller button 'z' (the names are SDL's: a, b, x, y, back, start, leftshoulder, rightshoulder, "
       "dpup, dpdown, dpleft, dpright, ...)"},
      {"buttons", "soft2 = a, b, x", "soft2 takes one or two controller buttons, not 3"},
  };
  for (const Case& c : cases) {
    // The last choice serves [buttons], so a case for a new section needs its own branch here and
    // in the checks below.
    const std::string good = c.section == "window" ? "scale = 2"
                             : c.section == "game" ? "resume = yes"
                             : c.section == "keys" ? "up = J"
                                                   : "up = dpup";
    Settings s;
    const std::vector<Message> messages = MessagesOf("[" + c.section + "]\n" + good + "\n" + c.line + "\n", &s);
    // The whole list is compared, so a second message for the same line fails too. The extra
    // parentheses keep the macro from splitting its arguments at the comma within the braces.
    EXPECT_EQ(messages, (std::vector<Message>{{3, c.message}})) << c.line;
    if (c.section == "window") {
      // A value out of range must not be clamped either: after "scale = 17" the scale is still 2,
      // not 16.
      EXPECT_EQ(s.scale, 2) << c.line;
    } else if (c.section == "game") {
      EXPECT_EQ(s.resume, true) << c.line;
    } else if (c.section == "keys") {
      // The whole map is compared, so a bad line may not count in part: "soft1 = Q, W, K" must not
      // leave Q and W behind.
      EXPECT_EQ(s.keys.pcKeys, (std::map<Key, std::vector<std::string>>{{Key::Up, {"J"}}})) << c.line;
    } else {
      EXPECT_EQ(s.keys.buttons, (std::map<Key, std::vector<std::string>>{{Key::Up, {"dpup"}}})) << c.line;
    }
  }
}

TEST(SettingsFile, LinesBeforeAnySectionAndInAnUnknownOneCountForNothing) {
  Settings s;
  EXPECT_EQ(MessagesOf("scale = 3\n[colours]\nscale = 5\nsky = blue\n[window]\nframe = no\n", &s),
            (std::vector<Message>{
                {1, "'scale' comes before any section; settings of the window go under [window]"},
                {2, "unknown section [colours] (known: [window], [game], [keys], [buttons]); its lines are ignored"},
            }));
  // Neither the 3 before the sections nor the 5 under [colours] may reach the window's scale.
  EXPECT_FALSE(s.scale.has_value());
  EXPECT_EQ(s.frame, false);
}

// The first of two lines for one thing stands; a key or button taken is
// not taken again by a later line, but may be chosen again for the same key.
TEST(SettingsFile, TheFirstLineForAThingStands) {
  Settings s;
  EXPECT_EQ(MessagesOf("[window]\nframe = no\nframe = yes\n[keys]\nback = Q\nsoft1 = Q\n[buttons]\nback = a\n"
                       "action = a\nback = b\n",
                       &s),
            (std::vector<Message>{
                {3, "frame was set on line 2; this line is ignored"},
                {6, "Q is already back's, on line 5"},
                {9, "a is already back's, on line 8"},
                {10, "back was set on line 8; this line is ignored"},
            }));
  EXPECT_EQ(s.frame, false);
  // soft1 must have no entry at all, not one with an empty list.
  EXPECT_EQ(s.keys.pcKeys, (std::map<Key, std::vector<std::string>>{{Key::Back, {"Q"}}}));
  EXPECT_EQ(s.keys.buttons, (std::map<Key, std::vector<std::string>>{{Key::Back, {"a"}}}));
}

TEST(SettingsFile, BinaryAndHugeLinesAreBadLinesNotCrashes) {
  std::string text = "[window]\n";
  // The length is given because the text starts with a zero byte, where a plain C string would
  // end. The '=' makes the bytes before it a setting's name, so the message is about an unknown
  // setting; in it the two control bytes show as '?'.
  text += std::string("\0\xff\x01=", 4) + "\n";
  // The message quotes only the first 60 of these bytes and then "...", so a huge line cannot
  // flood the output.
  text += std::string(100000, 'x') + "\n";
  text += "scale = 3\n";
  Settings s;
  text += "[window]\n" + std::string(70, 'e') + "\xC3\xA9 = 1\n";  // an é across the cut
  const std::vector<Message> messages = MessagesOf(text, &s);
  EXPECT_EQ(messages, (std::vector<Message>{
                          {2, "unknown setting '?\xFF?' (known: scale, fullscreen, pixel-look, frame)"},
                          {3, "expected 'name = value' or a [section], not '" + std::string(60, 'x') + "...'"},
                          {6, "unknown setting '" + std::string(60, 'e') + "...' (known: scale, fullscreen, "
                              "pixel-look, frame)"},
                      }));
  EXPECT_EQ(s.scale, 3);
}

// The file itself: where it is looked for, and its messages naming it.
TEST(SettingsFile, IsReadFromTheConfigFolderAndItsMessagesNameIt) {
  TempProgramFolder home;
  const std::filesystem::path config = home.Path() / "config";
  // Made here because std::ofstream creates a file but not the folders above it.
  std::filesystem::create_directories(config / "trafikon");
  // An optional, so that the variable can be given another value later in the same test.
  std::optional<ScopedEnv> configHome(std::in_place, "XDG_CONFIG_HOME", config.c_str());
  const std::string path = app::SettingsFilePath();
  EXPECT_EQ(path, (config / "trafikon" / "trafikon.ini").string());

  EXPECT_FALSE(app::LoadSettings(path, kNames).scale.has_value()) << "no file: the defaults";
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // LoadSettings reads it.
  std::ofstream(path) << "[window]\nscale = 5\nscale = x\n";
  testing::internal::CaptureStderr();
  const Settings s = app::LoadSettings(path, kNames);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.scale, 5);
  EXPECT_EQ(err, "trafikon: " + path + ":3: scale takes a whole factor from 1 to 16, not 'x'\n");

  // The file has to go first, as a folder cannot be made under a name that is taken.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app::LoadSettings(path, kNames).scale.has_value());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "trafikon: " + path + " is a folder, not a settings file; the defaults are used\n");

  // emplace destroys the old ScopedEnv first, which puts back the variable's first value; the new
  // one saves that and restores it at the end of the test.
  configHome.emplace("XDG_CONFIG_HOME", "relative/folder");  // to be ignored, as XDG says
  const ScopedEnv userHome("HOME", home.Path().c_str());
  EXPECT_EQ(app::SettingsFilePath(), (home.Path() / ".config/trafikon/trafikon.ini").string());
  // With no HOME and only a relative XDG_CONFIG_HOME there is no place to look, and the path is
  // empty. This object is destroyed before userHome, so HOME goes back step by step to its first
  // value.
  const ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(app::SettingsFilePath(), "");
}

}  // namespace
