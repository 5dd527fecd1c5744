// Reading trafikon.ini: sections, names and values, each line on its own.
#include "app/settings_file.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "app/user_folders.h"
#include "platform/backend/key_help.h"

namespace app {

namespace {

// The most PC keys, or controller buttons, one handset key may be given on a line.
constexpr std::size_t kMostNames = 2;

// None holds before the first section line, Unknown after a section name that is not known; both
// take no settings, but only None complains about each line.
enum class Section { None, Window, Game, Keys, Buttons, Unknown };

// The carriage return counts as a blank, so files with Windows line ends read the same. Text of
// blanks alone gives an empty view; otherwise the view points into the text passed in.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text as a message may show it: no control bytes, not too long (cut
// between characters, not inside one).
std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 60;
  const bool cut = text.size() > kLongest;
  if (cut) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 60 is one, the cut moves back
    // to the byte that starts the character, so the whole character is left out.
    std::size_t end = kLongest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
  }
  std::string shown;
  for (const char c : text) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return cut ? shown + "..." : shown;
}

std::string Quoted(std::string_view text) { return "'" + Shown(text) + "'"; }

// The words are matched exactly, in lower case: "Yes" gives no value, and the caller then reports
// the line.
std::optional<bool> Switch(std::string_view value) {
  for (std::string_view on : {"yes", "on", "true", "1"}) {
    if (value == on) return true;
  }
  for (std::string_view off : {"no", "off", "false", "0"}) {
    if (value == off) return false;
  }
  return std::nullopt;
}

// Yields one more name than there are commas, empty ones included: "Q, F1" gives two names, "Q,"
// gives "Q" and an empty one, and an empty value gives one empty name. KeyLine relies on this to
// report a missing name.
std::vector<std::string_view> NamesIn(std::string_view value) {
  std::vector<std::string_view> names;
  while (true) {
    const std::size_t comma = value.find(',');
    names.push_back(Trimmed(value.substr(0, comma)));
    if (comma == std::string_view::npos) return names;
    value.remove_prefix(comma + 1);
  }
}

// The window's own key a PC key already is, or null.
const platform::WindowKeyText* WindowKeyNamed(std::string_view name) {
  // Keys matched by character or held with another key are passed over, since a setting names a
  // plain key and does not collide with them.
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    for (const platform::PcKey& pc : key.pcKeys) {
      if (pc.held == platform::Held::None && !pc.byCharacter && pc.name == name) return &key;
    }
  }
  return nullptr;
}

// Takes the lines in order and remembers the section, the names already set and who owns each key.
// A line that cannot be used leaves a message and changes no setting, and reading goes on with the
// next.
class Reader {
 public:
  explicit Reader(const KeyNames& names) : names_(names) {}

  void Line(int number, std::string_view line) {
    number_ = number;
    line = Trimmed(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    if (line.front() == '[') return SectionLine(line);
    // Only the first '=' divides the line, so a value may hold more of them.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return Bad("expected 'name = value' or a [section], not " + Quoted(line));
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (name.empty()) return Bad("a value without a name");
    switch (section_) {
      case Section::None:
        return Bad(Quoted(name) + " comes before any section; settings of the window go under [window]");
      case Section::Window:
        return WindowLine(name, value);
      case Section::Game:
        return GameLine(name, value);
      case Section::Keys:
      case Section::Buttons:
        return KeyLine(name, value);
      case Section::Unknown:
        return;  // told once, at the section's own line
    }
  }

  // Callable only on a reader being given up, because it moves the settings and messages out.
  SettingsRead Result() && { return std::move(read_); }

 private:
  void Bad(std::string text) { read_.messages.push_back({number_, std::move(text)}); }

  void SectionLine(std::string_view line) {
    // A malformed section line leaves the section as it was, so the lines after it still belong to
    // the earlier one.
    if (line.back() != ']') return Bad("a section is written [name], not " + Quoted(line));
    const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
    section_ = name == "window" ? Section::Window
               : name == "game" ? Section::Game
               : name == "keys" ? Section::Keys
               : name == "buttons" ? Section::Buttons
                                   : Section::Unknown;
    if (section_ == Section::Unknown) {
      Bad("unknown section [" + Shown(name) + "] (known: [window], [game], [keys], [buttons]); its lines are ignored");
    }
  }

  // A name given twice: the first one stands.
  bool FirstTime(const std::string& what) {
    // The section's name in front keeps "keys" and "buttons" entries for the same handset key
    // apart; the message drops it up to the first space. Callers ask only once the value has
    // proved good, so a refused line does not use up the name and a later good one still counts.
    const auto [at, fresh] = seen_.emplace(what, number_);
    if (!fresh) Bad(what.substr(what.find(' ') + 1) + " was set on line " + std::to_string(at->second) +
                    "; this line is ignored");
    return fresh;
  }

  void WindowLine(std::string_view name, std::string_view value) {
    Settings& s = read_.settings;
    if (name == "scale") {
      int scale = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
      // The number must reach the end of the value: "2x" stops at the x and is refused, as are 0
      // and 17.
      if (value.empty() || error != std::errc() || end != value.data() + value.size() || scale < 1 || scale > 16) {
        return Bad("scale takes a whole factor from 1 to 16, not " + Quoted(value));
      }
      if (FirstTime("window scale")) s.scale = scale;
      return;
    }
    // Points at the field to fill, so the three switches share one check of the value and one test
    // for duplicates.
    std::optional<bool>* target = name == "fullscreen"   ? &s.fullscreen
                                  : name == "pixel-look" ? &s.pixelLook
                                  : name == "frame"      ? &s.frame
                                                         : nullptr;
    if (target == nullptr) {
      return Bad("unknown setting " + Quoted(name) + " (known: scale, fullscreen, pixel-look, frame)");
    }
    const std::optional<bool> on = Switch(value);
    if (!on) return Bad(std::string(name) + " takes yes or no, not " + Quoted(value));
    if (FirstTime("window " + std::string(name))) *target = on;
  }

  void GameLine(std::string_view name, std::string_view value) {
    if (name != "resume") return Bad("unknown setting " + Quoted(name) + " (known: resume)");
    const std::optional<bool> on = Switch(value);
    if (!on) return Bad("resume takes yes or no, not " + Quoted(value));
    if (FirstTime("game resume")) read_.settings.resume = on;
  }

  // Checks the whole line before it stores anything: the handset key, the count of names, then
  // each name in turn. One bad name refuses the line, and the keys it named stay free for later
  // lines.
  void KeyLine(std::string_view word, std::string_view value) {
    const bool buttons = section_ == Section::Buttons;
    const std::string_view what = buttons ? "controller button" : "PC key";
    const platform::HandsetKey* key = platform::HandsetKeyOfWord(word);
    if (key == nullptr) {
      return Bad("unknown handset key " + Quoted(word) + " (known: " + platform::KeyScriptWordList() + ")");
    }
    const std::vector<std::string_view> given = NamesIn(value);
    if (given.size() > kMostNames) {
      return Bad(std::string(word) + " takes one or two " + std::string(what) + "s, not " +
                 std::to_string(given.size()));
    }
    std::vector<std::string> names;
    for (const std::string_view name : given) {
      if (name.empty()) return Bad(std::string(word) + " needs a " + std::string(what) + " name after '='" +
                                   (given.size() > 1 ? " and each ','" : ""));
      // The lookup returns the name as it is stored and compared from here on, or an empty string
      // when it is not known.
      const std::string known = buttons ? names_.button(name) : names_.pcKey(name);
      if (known.empty()) {
        return Bad("unknown " + std::string(what) + " " + Quoted(name) +
                   (buttons ? " (the names are SDL's: a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, "
                              "dpdown, dpleft, dpright, ...)"
                            : " (the names are SDL's: Q, F1, Space, Return, Keypad 8, Left Ctrl, ...)"));
      }
      // A key the window itself uses cannot be given to the handset. Controller buttons have no
      // such list here.
      if (!buttons) {
        if (const platform::WindowKeyText* windowKey = WindowKeyNamed(known)) {
          return Bad(known + " is the window's key for: " + std::string(windowKey->does));
        }
      }
      for (const std::string& earlier : names) {
        if (earlier == known) return Bad(std::string(word) + " names " + known + " twice");
      }
      auto& owners = buttons ? buttonOwners_ : keyOwners_;
      // A name owned by the same handset key passes here: the line then repeats an earlier one,
      // and FirstTime below reports that more plainly.
      if (const auto owner = owners.find(known); owner != owners.end() && owner->second.first != key->key) {
        // The key's value is used as an index, so the table of handset keys must stay in the order
        // of the enumeration.
        return Bad(known + " is already " + std::string(platform::HandsetKeys()[static_cast<std::size_t>(
                                                                   owner->second.first)].word) +
                   "'s, on line " + std::to_string(owner->second.second));
      }
      names.push_back(known);
    }
    if (!FirstTime(std::string(buttons ? "buttons " : "keys ") + std::string(word))) return;
    auto& owners = buttons ? buttonOwners_ : keyOwners_;
    // The owners are recorded from copies before the names are moved into the settings. Keys and
    // buttons have separate owners, so a PC key and a button of the same name do not clash.
    for (const std::string& name : names) owners.emplace(name, std::make_pair(key->key, number_));
    (buttons ? read_.settings.keys.buttons : read_.settings.keys.pcKeys)[key->key] = std::move(names);
  }

  // Held by reference, so the names must outlive the reader; ReadSettings keeps its reader within
  // the call.
  const KeyNames& names_;
  SettingsRead read_;
  Section section_ = Section::None;
  int number_ = 0;
  std::map<std::string, int> seen_;
  std::map<std::string, std::pair<platform::Key, int>> keyOwners_;
  std::map<std::string, std::pair<platform::Key, int>> buttonOwners_;
};

}  // namespace

SettingsRead ReadSettings(std::string_view text, const KeyNames& names) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a BOM some editors write
  Reader reader(names);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Lines count from 1. A last line without a line feed is still read, and a line feed at the
    // very end adds no empty line after it.
    reader.Line(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::move(reader).Result();
}

// With no folder to be found the path is empty, which LoadSettings takes as having no settings
// file.
std::string SettingsFilePath() {
  const std::filesystem::path folder = UserFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? std::string() : (folder / "trafikon" / "trafikon.ini").string();
}

// Does not fail: a file that is absent or cannot be opened gives the defaults, and bad lines cost
// only themselves. With tell false the same settings come back without a word on standard error.
Settings LoadSettings(const std::string& path, const KeyNames& names, bool tell) {
  if (path.empty()) return {};
  std::error_code error;
  // Asked before opening, because on Linux a folder can open for reading and only the read then
  // fails, which would pass for an empty file.
  if (std::filesystem::is_directory(path, error)) {
    if (tell) std::fprintf(stderr, "trafikon: %s is a folder, not a settings file; the defaults are used\n", path.c_str());
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Having no settings file is the usual case and is not worth a message; other failures are
    // told.
    if (errno != ENOENT && tell) {
      std::fprintf(stderr, "trafikon: cannot read %s: %s; the defaults are used\n", path.c_str(), std::strerror(errno));
    }
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SettingsRead read = ReadSettings(text, names);
  // Both branches make a temporary vector, which the loop keeps alive while it runs; without tell
  // it is empty and nothing is printed.
  for (const SettingsMessage& message : tell ? read.messages : std::vector<SettingsMessage>{}) {
    std::fprintf(stderr, "trafikon: %s:%d: %s\n", path.c_str(), message.line, message.text.c_str());
  }
  return std::move(read.settings);
}

}  // namespace app
