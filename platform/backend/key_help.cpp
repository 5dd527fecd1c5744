// --help's key lines and the word lists, from the key table.
#include "platform/backend/key_help.h"

#include <array>

namespace platform {

namespace {

// Applies to the paragraph that Wrapped fills. The key lines and the gamepad summary are not
// broken to this width.
constexpr std::size_t kHelpWidth = 78;
// Where the meaning starts, as in the options above it in --help.
constexpr std::size_t kMeaningColumn = 22;

// The gamepad summary has always named Back before the soft keys.
constexpr std::array kGamepadSummaryOrder{KeyGroup::NavigationPad, KeyGroup::Action, KeyGroup::Back,
                                          KeyGroup::SoftKeys, KeyGroup::Keypad};

// The size is tested first, so word[0] is never read from an empty word.
bool IsDigit(std::string_view word) { return word.size() == 1 && word[0] >= '0' && word[0] <= '9'; }

// "3" then "4" counts on; "9" then "star" does not, because the second word is longer than one
// character.
bool CountsOn(const HandsetKey& from, const HandsetKey& next) {
  return IsDigit(from.word) && IsDigit(next.word) && next.word[0] == from.word[0] + 1;
}

// The separator depends on whether any text has been written yet, so empty items at the front
// leave no separator behind.
std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

// Lines filled up to the width, breaking only between pieces.
std::string Wrapped(const std::vector<std::string>& pieces) {
  std::string text;
  std::string line;
  for (const std::string& piece : pieces) {
    // The 1 is the blank that would join the piece to the line, so a line of exactly 78 characters
    // still fits. A piece longer than the width gets a line to itself, and the test for an empty
    // line avoids writing a blank one before it.
    if (!line.empty() && line.size() + 1 + piece.size() > kHelpWidth) {
      text += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += piece;
  }
  if (!line.empty()) text += line + "\n";
  return text;
}

// Splits prose at single blanks so that Wrapped may break between its words. Pieces added
// directly, such as "soft1 (left soft key),", keep their inner blanks and stay on one line.
void AddWords(std::vector<std::string>& pieces, std::string_view prose) {
  while (!prose.empty()) {
    const std::size_t blank = prose.find(' ');
    // Copied into a string because callers pass temporaries that are gone before the pieces are
    // wrapped. For the last word blank is npos, and substr then takes all that is left.
    pieces.emplace_back(prose.substr(0, blank));
    prose = blank == std::string_view::npos ? std::string_view() : prose.substr(blank + 1);
  }
}

// The keys, then what they do from the meaning column on; keys too long for
// their column get a line of their own.
std::string HelpLine(std::string_view keys, std::string_view meaning) {
  std::string line = "  " + std::string(keys);
  // At least two blanks must separate keys and meaning, so keys of up to 18 characters share the
  // line. "Escape, Backspace" (17) is padded with three blanks; "Enter, keypad Enter, Space" (26)
  // pushes its meaning to the next line.
  if (line.size() + 2 > kMeaningColumn) {
    line += "\n" + std::string(kMeaningColumn, ' ');
  } else {
    line.append(kMeaningColumn - line.size(), ' ');
  }
  return line + std::string(meaning) + "\n";
}

}  // namespace

// Folds runs of consecutive digits into one item. The text callback is called just for the two
// ends of a run, so a note on a digit in between would not appear.
std::vector<std::string> KeyItems(std::span<const HandsetKey> keys, std::string_view range,
                                  const std::function<std::string(const HandsetKey&)>& text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < keys.size()) {
    std::size_t last = i;
    while (last + 1 < keys.size() && CountsOn(keys[last], keys[last + 1])) ++last;
    // A difference of 2 means three keys or more. A run of two is listed key by key: the first is
    // added, and the next round starts at the second.
    if (last - i >= 2) {
      items.push_back(text(keys[i]) + std::string(range) + text(keys[last]));
      i = last + 1;
    } else {
      items.push_back(text(keys[i]));
      ++i;
    }
  }
  return items;
}

std::string KeyScriptWordList() {
  return Joined(KeyItems(HandsetKeys(), "-", [](const HandsetKey& key) { return std::string(key.word); }), " ");
}

std::string HandsetKeysHelp() {
  std::vector<std::string> pieces;
  AddWords(pieces, "Key script lines:");
  std::vector<std::string> words = KeyItems(HandsetKeys(), " .. ", [](const HandsetKey& key) {
    return key.note.empty() ? std::string(key.word) : std::string(key.word) + " (" + std::string(key.note) + ")";
  });
  // Puts a comma after every word but the last, which the "--" follows. Writing i + 1 < size()
  // rather than i < size() - 1 keeps an empty list from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) words[i] += ',';
  pieces.insert(pieces.end(), words.begin(), words.end());
  AddWords(pieces,
           "-- each pressed and released; 'hold KEY' and 'release KEY' do one half of it; 'text WORDS' types the "
           "characters after 'text '.");
  for (const WindowKeyText& key : WindowKeys()) {
    if (!key.word.empty()) AddWords(pieces, "'" + std::string(key.word) + "' is " + std::string(key.keyboard) + ".");
  }
  AddWords(pieces, "Empty lines and lines starting with '#' are skipped.");
  std::string help = Wrapped(pieces);

  // Wrapped already ends its text with a line break, so the leading one here makes a blank line
  // between the two parts.
  help += "\nKeys in the window:\n";
  for (const KeyGroupText& group : KeyGroups()) {
    std::string meaning(group.handset);
    if (!group.keyboardNote.empty()) (meaning += ' ') += group.keyboardNote;
    help += HelpLine(group.keyboard, meaning);
  }
  for (const WindowKeyText& key : WindowKeys()) help += HelpLine(key.keyboard, key.does);

  std::vector<std::string> buttons;
  for (const KeyGroup group : kGamepadSummaryOrder) {
    const KeyGroupText& row = KeyGroupRow(group);
    // The keypad has no buttons and drops out, leaving "d-pad = pad, A = action, B = Back,
    // shoulder buttons = soft keys".
    if (!row.controller.empty()) buttons.push_back(std::string(row.controller) + " = " + std::string(row.shortName));
  }
  return help + "Gamepad: " + Joined(buttons, ", ") + ".\n";
}

}  // namespace platform
