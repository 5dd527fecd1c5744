// The browser page's keys: the key table's PC keys as the browser names them,
// a browser's key events as handset keys, and the page's on-screen keys and
// key legend against the table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "platform/backend/handset_keys.h"
#include "platform/backend/web/dom_keys.h"

namespace {

using platform::Key;

// Reads the page from the source tree, all of it at once. A file that can't be opened gives an
// empty string rather than an error, so callers have to notice that themselves.
std::string PageFile(const std::string& name) {
  std::ifstream in(std::string(TRAFIKON_SOURCE_DIR) + "/platform/backend/web/page/" + name);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A key going by its place needs the browser's name for that place; a name
// the browser has no key for must be one the table really uses.
TEST(WebKeys, EveryPlaceOfTheKeyTableHasItsBrowserCode) {
  std::vector<platform::PcKey> places;
  for (const auto& key : platform::HandsetKeys()) places.insert(places.end(), key.pcKeys.begin(), key.pcKeys.end());
  for (const auto& key : platform::WindowKeys()) places.insert(places.end(), key.pcKeys.begin(), key.pcKeys.end());
  for (const platform::PcKey& pc : places) {
    // A key found by the character it types does not depend on its place, so it needs no code.
    if (pc.byCharacter) continue;
    // Two booleans that must differ act as an exclusive or: the name either has a code or is
    // listed as having none. With neither, both sides are true; with both, both sides are false;
    // each of these fails.
    EXPECT_NE(web::DomCodeOf(pc.name).empty(), !web::HasNoDomKey(pc.name))
        << "'" << pc.name << "': give it its KeyboardEvent.code in platform/backend/web/dom_keys.cpp, or list it "
        << "as a key no browser has (and not both)";
  }
}

// The event starts with the code (the place of the key) and the key (what it types), followed by
// the modifier flags, Shift first. The same event can have two answers: Digit7 is the handset's 7
// outside an entry field and nothing inside one, where the character is typed instead.
struct BrowserKey {
  const char* what;
  web::DomKeyEvent event;
  bool textEntry;
  std::optional<Key> expected;  // nullopt: no handset key (in an entry field: the character is typed)
};

TEST(WebKeys, BrowserEventsPressTheKeysTheWindowsKeysPress) {
  const BrowserKey cases[] = {
      {"Enter", {"Enter", "Enter"}, false, Key::Action},
      {"keypad Enter in an entry field", {"NumpadEnter", "Enter"}, true, Key::Action},
      {"Space", {"Space", " "}, false, Key::Action},
      {"Space in an entry field types", {"Space", " "}, true, std::nullopt},
      {"the up arrow", {"ArrowUp", "ArrowUp"}, false, Key::Up},
      {"F1", {"F1", "F1"}, true, Key::SoftLeft},
      {"F2", {"F2", "F2"}, false, Key::SoftRight},
      {"Escape", {"Escape", "Escape"}, false, Key::Back},
      {"Backspace in an entry field deletes", {"Backspace", "Backspace"}, true, Key::Back},
      {"a digit of the number row", {"Digit7", "7"}, false, Key::Digit7},
      {"a digit of the keypad", {"Numpad3", "3"}, false, Key::Digit3},
      {"a digit in an entry field types", {"Digit7", "7"}, true, std::nullopt},
      {"Shift+8 is the star", {"Digit8", "*", true}, false, Key::Star},
      {"Shift+3 is the hash", {"Digit3", "#", true}, false, Key::Hash},
      {"a # on a key of its own (UK layout)", {"Backslash", "#"}, false, Key::Hash},
      {"the keypad's *", {"NumpadMultiply", "*"}, false, Key::Star},
      {"Q is the left soft key too", {"KeyQ", "q"}, false, Key::SoftLeft},
      {"W in an entry field types", {"KeyW", "W", true}, true, std::nullopt},
      {"a letter", {"KeyA", "a"}, false, std::nullopt},
      {"a letter in an entry field types", {"KeyA", "A", true}, true, std::nullopt},
  };
  for (const BrowserKey& c : cases) {
    const std::optional<Key> got = web::HandsetKeyOf(c.event, c.textEntry);
    // Whether there is a key at all is compared first, and the values only when both sides have
    // one, so an empty optional is never read.
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (got && c.expected) {
      EXPECT_EQ(*got, *c.expected) << c.what;
    }
  }
}

TEST(WebKeys, CtrlMIsTheMuteKeyOfTheWindow) {
  // The last flag is Ctrl. Each combination is tested together with its bare key, so a lookup that
  // ignored the modifiers would fail on the second line of the pair.
  EXPECT_EQ(web::WindowKeyOf({"KeyM", "m", false, false, true}), platform::WindowKey::Mute);
  EXPECT_EQ(web::WindowKeyOf({"KeyM", "m"}), std::nullopt) << "M alone is no window key";
  EXPECT_EQ(web::WindowKeyOf({"Enter", "Enter", false, true}), platform::WindowKey::Fullscreen);
  EXPECT_EQ(web::WindowKeyOf({"Enter", "Enter"}), std::nullopt);
}

// Every handset key can be tapped on the page, once, by its key-script word.
TEST(WebKeys, ThePageHasAnOnScreenKeyForEveryHandsetKey) {
  const std::string html = PageFile("index.html");
  ASSERT_FALSE(html.empty()) << "platform/backend/web/page/index.html is missing";
  std::map<std::string, int> tapped;
  const std::regex dataKey("data-key=\"([^\"]+)\"");
  // The iterator keeps pointing into html, so the string has to stay unchanged during the loop.
  // Group 1 is the attribute's value without its quotes.
  for (auto it = std::sregex_iterator(html.begin(), html.end(), dataKey); it != std::sregex_iterator(); ++it) {
    ++tapped[(*it)[1]];
  }
  for (const auto& key : platform::HandsetKeys()) {
    // Indexing the map with a word the page lacks creates a count of 0, which fails here by name.
    // A count of 2 means the page has the key twice.
    EXPECT_EQ(tapped[std::string(key.word)], 1) << "the on-screen key '" << key.word << "'";
    // Words of known keys are taken out, so whatever is left after the loop belongs to no handset
    // key.
    tapped.erase(std::string(key.word));
  }
  for (const auto& [word, count] : tapped) ADD_FAILURE() << "the page taps '" << word << "', which no key is";
}

TEST(WebKeys, ThePagesLegendNamesTheKeysAsTheTableDoes) {
  const std::string html = PageFile("index.html");
  for (const auto& group : platform::KeyGroups()) {
    // Only the start of the row is built, up to the handset text, so the rest of the row may
    // change freely. The match is exact: a space or an attribute between these tags in the page
    // would break it. An empty page fails for each group.
    const std::string row = "<tr><td>" + std::string(group.keyboard) + "</td><td>" + std::string(group.handset);
    EXPECT_NE(html.find(row), std::string::npos) << "the legend of index.html has no row starting " << row;
  }
}

}  // namespace
