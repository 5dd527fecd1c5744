#include "tests/app/monkey_script.h"

#include <array>
#include <random>
#include <string_view>
#include <utility>

#include "platform/backend/handset_keys.h"

namespace {

// The standard engine (its values are fixed by the standard), drawn from by
// modulo, so a seed names the same script on every library.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  template <std::size_t N>
  const char* Pick(const std::array<const char*, N>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::mt19937 engine_;
};

constexpr std::array<const char*, 4> kPad = {"up", "down", "left", "right"};

// Pieces of typed text that break entry fields and score files when mishandled.
// clang-format off
constexpr std::array<std::string_view, 22> kOddPieces = {
    ",", ",,", ",-1,Yes", ",2147483647,", "#", "text ",                   // the file's and the script's syntax
    "\t", std::string_view("\0", 1), "\x01\x1b", "\x7f", "\xc2\x85",         // control characters: C0, DEL, C1
    "\xc3\xa9", "\xc3\x9f", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x98\x80",  // non-ASCII up to four bytes
    "\xef\xbf\xbd", "\xe2\x80\xae", "\xcc\x81",                              // U+FFFD, right-to-left, a combining accent
    "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xc3",                              // not UTF-8: stray, overlong, surrogate, cut
};
// clang-format on

// The key-script word of the key at that place in the key table.
std::string_view WordOf(int index) { return platform::HandsetKeys()[static_cast<std::size_t>(index)].word; }

class ScriptWriter {
 public:
  explicit ScriptWriter(std::uint32_t seed) : dice_(seed) {}

  std::string Write() {
    if (!dice_.OneIn(10)) NewGame();  // most scripts play from the first key
    const int moves = dice_.Between(60, 160);
    for (int i = 0; i < moves; ++i) Move();
    return std::move(out_);
  }

 private:
  void Key(std::string_view key) {
    out_ += key;
    out_ += '\n';
  }
  void Keys(std::string_view key, int count) {
    for (int i = 0; i < count; ++i) Key(key);
  }

  // An amount typed with the keypad: mostly a few digits, now and then one
  // longer than any 32-bit number.
  void Amount() {
    const int digits = dice_.OneIn(10) ? dice_.Between(10, 24) : dice_.Between(1, 4);
    for (int i = 0; i < digits; ++i) Key(WordOf(static_cast<int>(platform::Key::Digit0) + dice_.Below(10)));
    if (dice_.OneIn(8)) OddText();
  }

  // The action key, or one time in n the right soft key (Cancel) and Back,
  // which closes the File menu that key opened when no dialog was open.
  void AcceptOrCancel(int n) {
    if (dice_.OneIn(n)) {
      Key("soft2");
      Key("back");
    } else {
      Key("action");
    }
  }

  void OddText() {
    std::string text = "text ";
    // Now and then far longer than any field takes.
    if (dice_.OneIn(10)) text.append(static_cast<std::size_t>(dice_.Between(100, 1000)), 'W');
    const int pieces = dice_.Between(1, 8);
    for (int i = 0; i < pieces; ++i) {
      switch (dice_.Below(4)) {
        case 0:
          text.append(static_cast<std::size_t>(dice_.Between(1, 20)), static_cast<char>('A' + dice_.Below(26)));
          break;
        case 1:
          text += std::to_string(dice_.Between(0, 999999));
          break;
        default:
          text += kOddPieces[static_cast<std::size_t>(dice_.Below(static_cast<int>(kOddPieces.size())))];
          break;
      }
    }
    // A line feed would end the line; a carriage return at its end is dropped.
    for (char& c : text) {
      if (c == '\n') c = ' ';
    }
    Key(text);
  }

  void Trip() {
    Key(dice_.OneIn(3) ? "soft1" : "action");  // Jet, by its soft key or the release of the action key
    Keys(dice_.OneIn(6) ? "up" : "down", dice_.Between(1, 9));
    AcceptOrCancel(12);
    if (dice_.OneIn(4)) Fight();
    Keys("action", dice_.Below(2));  // past the news of the day
  }

  void Market() {
    Key("up");
    const int trades = dice_.Between(1, 3);
    for (int t = 0; t < trades; ++t) {
      for (int i = dice_.Between(0, 4); i > 0; --i) Key(dice_.Pick(kPad));
      if (dice_.OneIn(6)) Key("1");  // drop
      Key("action");
      Amount();
      AcceptOrCancel(8);
    }
    Key(dice_.OneIn(10) ? "soft2" : "soft1");  // leave, or the help box first
  }

  void GunShop() {
    Key("left");
    for (int i = dice_.Between(0, 4); i > 0; --i) Key(dice_.Pick(kPad));
    Key("action");
    Amount();
    Key("action");
    Key("soft1");
  }

  void Finance() {
    Key("right");
    const int deals = dice_.Between(1, 3);
    for (int d = 0; d < deals; ++d) {
      Key(dice_.Pick(kPad));  // borrow, deposit, repay, withdraw
      Amount();
      AcceptOrCancel(8);
    }
    Key("action");
  }

  void Hospital() {
    Key("down");
    if (dice_.OneIn(2)) Amount();
    Key(dice_.OneIn(2) ? "action" : "soft1");
  }

  void Fight() {
    // Run, or stay; Back then answers the box that tells how it went, or
    // closes the File menu when there was no fight.
    for (int i = dice_.Between(1, 4); i > 0; --i) {
      Key(dice_.OneIn(4) ? "soft1" : "soft2");
      Key("back");
    }
  }

  void NewGame() {
    Key("soft2");
    Key("action");  // File > New...
    Keys("down", dice_.Between(1, 8));
    AcceptOrCancel(8);  // a district, or Cancel
  }

  // File menu: New..., High Scores, Sounds, Help, About, (separator), Exit.
  void FileMenu() {
    const int roll = dice_.Below(100);
    if (roll < 15) return NewGame();
    const int item = roll < 50 ? 1 : roll < 63 ? 2 : roll < 76 ? 3 : roll < 99 ? 4 : 5;
    Key("soft2");
    if (item == 5 && dice_.OneIn(2)) {
      Key("up");  // wraps round to Exit
    } else {
      Keys("down", item);
    }
    if (dice_.OneIn(10)) Keys("down", 6);  // once round the menu
    Key(dice_.OneIn(15) ? "back" : "action");
    if (item == 1 && dice_.OneIn(3)) {  // Clear, answered Yes or No
      Key("soft2");
      Key(dice_.OneIn(2) ? "soft1" : "soft2");
    }
    Key("soft1");  // closes the score screen, a help or About box
  }

  void NameEntry() {
    if (dice_.OneIn(3)) Keys("back", dice_.Between(1, 25));
    OddText();
    AcceptOrCancel(5);
  }

  void Move() {
    // Back closes a menu or a box that an earlier move opened where it did not
    // expect one, so that what follows is not taken as a menu choice.
    const int roll = dice_.Below(100);
    const bool byThePad = roll >= 40 && roll < 68;  // the screens that the pad opens from the main screen
    if (byThePad || !dice_.OneIn(4)) Key("back");
    if (roll < 40) return Trip();
    if (roll < 54) return Market();
    if (roll < 58) return GunShop();
    if (roll < 65) return Finance();
    if (roll < 68) return Hospital();
    if (roll < 73) return FileMenu();
    if (roll < 85) return NameEntry();
    if (roll < 87) return Keys("back", dice_.Between(1, 3));
    for (int i = dice_.Between(1, 3); i > 0; --i) {
      Key(WordOf(dice_.Below(static_cast<int>(platform::HandsetKeys().size()))));
    }
  }

  Dice dice_;
  std::string out_;
};

}  // namespace

std::string MonkeyScript(std::uint32_t seed) { return ScriptWriter(seed).Write(); }

std::string MonkeyScoreFile(std::uint32_t seed) {
  Dice dice(seed ^ 0x5c0e5u);
  const int kind = dice.Below(3);
  if (kind == 0) return "";
  const char* end = dice.OneIn(3) ? "\r\n" : "\n";
  std::string file;
  for (int i = dice.Between(1, 12); i > 0; --i) {
    if (kind == 1) {
      // Results so poor that a game of random keys still places.
      file += "Z" + std::to_string(i) + "," + std::to_string(-dice.Between(100000, 2000000000)) + ",No";
    } else if (dice.OneIn(8)) {
      file += ",-1,";  // looks like an unused place
    } else if (dice.OneIn(7)) {
      file += std::string(static_cast<std::size_t>(dice.Between(20, 2000)), 'L') + "," +
              std::to_string(dice.Between(-5, 900000)) + ",No";
    } else {
      file +=
          "P" + std::to_string(i) + "," + std::to_string(dice.Between(-1, 400000)) + (dice.OneIn(2) ? ",Yes" : ",No");
    }
    file += end;
  }
  return file;
}
