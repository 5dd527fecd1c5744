// The key table: each handset key once with a word of its own, every group
// with its text, and the README's key tables as the table makes them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/handset_keys.h"
#include "platform/backend/key_help.h"

namespace {

using platform::HandsetKey;
using platform::Key;
using platform::KeyGroup;

TEST(HandsetKeys, EachKeyHasOneRowInKeyOrderWithAWordOfItsOwn) {
  const auto keys = platform::HandsetKeys();
  ASSERT_EQ(keys.size(), 20u);
  // This takes Hash for the last enumerator: its value plus one must equal the row count, so Hash
  // has to be 19 beside 20 rows.
  ASSERT_EQ(static_cast<std::size_t>(Key::Hash) + 1, keys.size()) << "a key of the enum without a row";
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const HandsetKey& row = keys[i];
    // A row's index equals its enum value, so a key added in the middle of the enum needs its row
    // at the same place.
    EXPECT_EQ(row.key, static_cast<Key>(i)) << row.word;
    EXPECT_TRUE(words.insert(row.word).second) << "word used twice: " << row.word;
    // A script line is trimmed and "#" starts a comment; "text" types.
    EXPECT_FALSE(row.word.empty()) << i;
    EXPECT_EQ(row.word.find_first_of(" \t\r\n"), std::string_view::npos) << row.word;
    EXPECT_NE(row.word.front(), '#') << row.word;
    EXPECT_NE(row.word, "text");
    EXPECT_FALSE(row.pcKeys.empty()) << row.word << " cannot be pressed on a PC";
    // The lookup is compared by address: it must return the row inside the table itself, so
    // neither a copy nor an equal row elsewhere would pass.
    EXPECT_EQ(platform::HandsetKeyOfWord(row.word), &row) << row.word;
  }
  EXPECT_EQ(platform::HandsetKeyOfWord("Action"), nullptr) << "words are exact";
  EXPECT_EQ(platform::HandsetKeyOfWord(""), nullptr);
}

TEST(HandsetKeys, EveryGroupHasOneTextAndAButtonOnlyWhereItsKeysHaveOne) {
  const auto groups = platform::KeyGroups();
  std::set<KeyGroup> seen;
  for (const platform::KeyGroupText& group : groups) {
    // A second text for the same group fails here, and the last loop over the keys catches a group
    // without a text, so together they demand exactly one text for each group in use.
    EXPECT_TRUE(seen.insert(group.group).second) << group.handset << " twice";
    EXPECT_FALSE(group.keyboard.empty()) << group.handset;
    EXPECT_FALSE(group.handset.empty()) << group.keyboard;
    bool keyWithButton = false;
    bool keyInGroup = false;
    for (const HandsetKey& key : platform::HandsetKeys()) {
      if (key.group != group.group) continue;
      keyInGroup = true;
      keyWithButton = keyWithButton || !key.button.empty();
    }
    EXPECT_TRUE(keyInGroup) << group.handset << " has no key";
    // Both comparisons work in two directions: a group with a button on some key must have a
    // controller text and a short name, and a group without a button must leave both empty.
    EXPECT_EQ(!group.controller.empty(), keyWithButton) << group.handset;
    EXPECT_EQ(!group.shortName.empty(), keyWithButton) << group.handset;
  }
  for (const HandsetKey& key : platform::HandsetKeys()) {
    EXPECT_EQ(seen.count(key.group), 1u) << key.word << "'s group has no text";
  }
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    EXPECT_FALSE(key.pcKeys.empty()) << key.keyboard;
    EXPECT_FALSE(key.does.empty()) << key.keyboard;
  }
}

TEST(HandsetKeys, ARunOfDigitsIsOneItem) {
  const auto word = [](const HandsetKey& key) { return std::string(key.word); };
  const auto keys = platform::HandsetKeys();
  struct Case {
    std::size_t first, count;
    std::vector<std::string> items;
  };
  // The first two numbers are the start row and the row count. The digits begin at row 8, so {9,
  // 3} covers 1, 2 and 3 and folds into "1-3", while {16, 4} starts at digit 8 and has just two
  // digits before star, which stay separate.
  const Case cases[] = {
      {0, 20, {"action", "up", "down", "left", "right", "soft1", "soft2", "back", "0-9", "star", "hash"}},
      {8, 2, {"0", "1"}},  // two digits are no run
      {9, 3, {"1-3"}},
      {16, 4, {"8", "9", "star", "hash"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::KeyItems(keys.subspan(c.first, c.count), "-", word), c.items) << c.first;
  }
  EXPECT_EQ(platform::KeyScriptWordList(), "action up down left right soft1 soft2 back 0-9 star hash");
}

// Markdown cells: the table's * and | are taken literally.
std::string Cell(std::string_view text) {
  std::string cell;
  for (const char c : text) {
    // A backslash goes before each of the two characters, so "*" becomes "\*" and a "|" cannot end
    // the cell early.
    if (c == '*' || c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

std::string Row(const std::vector<std::string>& cells) {
  std::string row = "|";
  // An empty cell adds just " |", so the cells a, empty and b give "| a | | b |". The README must
  // have the same spacing, because the tables are compared as exact text.
  for (const std::string& cell : cells) row += cell.empty() ? " |" : " " + cell + " |";
  return row + "\n";
}

std::string WindowKeysTable() {
  std::string table = "| PC keyboard | game controller | handset |\n|---|---|---|\n";
  for (const platform::KeyGroupText& group : platform::KeyGroups()) {
    std::string keyboard(group.keyboard);
    if (!group.keyboardNote.empty()) keyboard += " " + std::string(group.keyboardNote);
    table += Row({Cell(keyboard), Cell(group.controller), Cell(group.handset)});
  }
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    // The middle cell stays empty because these rows have no controller text, yet it must be there
    // to keep the three columns lined up.
    table += Row({Cell(key.keyboard), "", Cell(key.does)});
  }
  return table;
}

// One row for each run of keys of one group, in key order.
std::string ScriptKeysTable() {
  std::string table = "| line | handset |\n|---|---|\n";
  const auto keys = platform::HandsetKeys();
  std::size_t first = 0;
  // Each pass handles the rows from first up to end. The row at first always matches its own
  // group, so end moves on by at least one and the loop finishes. A group whose keys are not
  // neighbours would get several rows.
  while (first < keys.size()) {
    std::size_t end = first;
    while (end < keys.size() && keys[end].group == keys[first].group) ++end;
    const auto quoted = [](const HandsetKey& key) { return "`" + std::string(key.word) + "`"; };
    std::string words;
    for (const std::string& item : platform::KeyItems(keys.subspan(first, end - first), " … ", quoted)) {
      words += (words.empty() ? "" : ", ") + item;
    }
    // The words are not passed through Cell: they stand in backticks, where Markdown would show an
    // added backslash as it is.
    table += Row({words, Cell(platform::KeyGroupRow(keys[first].group).handset)});
    first = end;
  }
  return table;
}

// The lines between "<!-- NAME: ..." and "<!-- end of NAME -->".
std::string ReadmeSection(const std::string& readme, const std::string& name) {
  // A missing marker gives back a message instead of a section, so the comparison in the test
  // fails with text that names the marker to restore.
  const std::string begin = "<!-- " + name + ": ";
  const std::string end = "<!-- end of " + name + " -->";
  const std::size_t from = readme.find(begin);
  if (from == std::string::npos) return "no \"" + begin + "\" line";
  // The body starts after the line break that ends the opening marker's line, so any remark after
  // the colon on that line is not compared.
  const std::size_t body = readme.find('\n', from) + 1;
  const std::size_t to = readme.find(end, body);
  if (to == std::string::npos) return "no \"" + end + "\" line";
  return readme.substr(body, to - body);
}

TEST(HandsetKeys, TheReadmeTablesAreTheKeyTables) {
  // The macro must be a string literal, since it is joined to "/README.md" at compile time. Binary
  // mode keeps the line ends as they are in the file.
  std::ifstream in(TRAFIKON_SOURCE_DIR "/README.md", std::ios::binary);
  ASSERT_TRUE(in) << "README.md";
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ReadmeSection(readme, "window keys"), WindowKeysTable()) << "copy these rows into README.md";
  EXPECT_EQ(ReadmeSection(readme, "script keys"), ScriptKeysTable()) << "copy these rows into README.md";
}

}  // namespace
