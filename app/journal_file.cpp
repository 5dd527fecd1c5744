// Writing and reading a journal's lines.
#include "app/journal_file.h"

#include <algorithm>
#include <charconv>

#include "app/command_line.h"

namespace app::journal {

namespace {

constexpr std::string_view kFormatLine = "trafikon journal 1";
constexpr std::string_view kSeed = "seed ";
constexpr std::string_view kScores = "scores ";
constexpr std::string_view kScoresFailed = "failed";
constexpr std::string_view kCharacter = "c ";
constexpr std::string_view kWindowKey = "w ";
constexpr char kHexDigits[] = "0123456789abcdef";

// Gives -1 for anything but 0-9 and a-f. Upper-case digits are refused too, matching the
// lower-case digits that HexOf writes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A character as the layer takes one: no surrogate half, nothing beyond
// Unicode. A NUL is one: a key script types it as any other.
bool ValidCharacter(std::uint32_t c) { return !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF; }

// Matches the whole line, so "begin" with a trailing blank is not a marker. A refused line may
// leave the entry partly set, so the result counts only when this returns true; Read drops the
// entry otherwise.
bool ParseEntry(std::string_view line, Entry& entry) {
  if (line == "begin" || line == "end") {
    entry.kind = line == "begin" ? Entry::Kind::Begin : Entry::Kind::End;
    return true;
  }
  entry.kind = Entry::Kind::Event;
  if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
    const platform::HandsetKey* key = platform::HandsetKeyOfWord(line.substr(1));
    if (key == nullptr) return false;
    entry.event = line.front() == '+' ? platform::InputEvent::Down(key->key) : platform::InputEvent::Up(key->key);
    return true;
  }
  if (line.rfind(kCharacter, 0) == 0) {
    const std::string_view digits = line.substr(kCharacter.size());
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // All the digits must be used up: from_chars stops quietly at the first character it cannot
    // take, so "75x" would otherwise pass as 75. It takes no leading blank or sign here, and a
    // number too large for 32 bits comes back as an error. "c 75" types 'K'.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !ValidCharacter(code)) {
      return false;
    }
    entry.event = platform::InputEvent::Typed(static_cast<wchar_t>(code));
    return true;
  }
  if (line.rfind(kWindowKey, 0) == 0) {
    const platform::WindowKeyText* key = platform::WindowKeyOfWord(line.substr(kWindowKey.size()));
    if (key == nullptr) return false;
    entry.event = platform::InputEvent::Window(key->key);
    return true;
  }
  return false;
}

}  // namespace

std::vector<platform::InputEvent> Contents::Events() const {
  std::vector<platform::InputEvent> events;
  for (const Entry& entry : entries) {
    if (entry.kind == Entry::Kind::Event) events.push_back(entry.event);
  }
  return events;
}

// The last marker decides: begin, end, begin gives true, and entries without any marker give
// false. Key events between markers change nothing.
bool Contents::GameOpen() const {
  bool open = false;
  for (const Entry& entry : entries) {
    if (entry.kind != Entry::Kind::Event) open = entry.kind == Entry::Kind::Begin;
  }
  return open;
}

bool Contents::GameEnded() const {
  for (const Entry& entry : entries) {
    if (entry.kind == Entry::Kind::End) return true;
  }
  return false;
}

Contents Read(std::string_view bytes) {
  Contents contents;
  std::size_t at = 0;
  int number = 0;
  while (at < bytes.size()) {
    // Zeros to the end: room allocated ahead of a journal still being written.
    if (bytes.find_first_not_of('\0', at) == std::string_view::npos) break;
    const std::size_t end = bytes.find('\n', at);
    ++number;
    if (end == std::string_view::npos) {
      contents.problem = "line " + std::to_string(number) + " was cut off";
      break;
    }
    const std::string_view line = bytes.substr(at, end - at);
    bool understood = false;
    if (number == 1) {
      understood = line == kFormatLine;
    } else if (number == 2) {
      understood = line.rfind(kSeed, 0) == 0 && ParseSeed(line.substr(kSeed.size()), contents.seed);
    } else if (number == 3) {
      // The start is clamped because substr throws when it lies beyond the end, as it would for a
      // line shorter than "scores ". The prefix itself is tested below.
      const std::string_view value = line.substr(std::min(line.size(), kScores.size()));
      if (line.rfind(kScores, 0) == 0 && value == kScoresFailed) {
        understood = true;
      } else if (std::string scores; line.rfind(kScores, 0) == 0 && BytesOfHex(value, scores)) {
        // Set only once every digit has been decoded, so a bad score line leaves startScores
        // without a value, the same as "failed" does; headerWhole tells the two apart.
        contents.startScores = std::move(scores);
        understood = true;
      }
      contents.headerWhole = understood;
    } else {
      Entry entry;
      understood = ParseEntry(line, entry);
      if (understood) contents.entries.push_back(entry);
    }
    if (!understood) {
      contents.problem = "line " + std::to_string(number) + " is not understood";
      break;
    }
    at = end + 1;
    // Moves only past a line that was understood, so it always falls just after a '\n'. It is a
    // length the file can be cut to and written on from, without keeping part of a bad line.
    contents.usableBytes = at;
  }
  if (!contents.headerWhole) {
    contents.entries.clear();
    // An empty input, or one of nothing but zeros, ends the loop with no problem noted; it gets
    // its message here. A more exact message from the loop is kept.
    if (contents.problem.empty()) contents.problem = "it has no whole header";
  }
  return contents;
}

std::string HeaderLines(std::uint32_t seed, const std::optional<std::string>& startScores) {
  std::string lines(kFormatLine);
  lines += '\n';
  ((lines += kSeed) += std::to_string(seed)) += '\n';
  ((lines += kScores) += startScores ? HexOf(*startScores) : std::string(kScoresFailed)) += '\n';
  return lines;
}

std::string MarkerLine(Entry::Kind kind) {
  return kind == Entry::Kind::Begin ? "begin\n" : kind == Entry::Kind::End ? "end\n" : "";
}

std::string EventLine(const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      return (event.type == Type::KeyDown ? "+" : "-") + std::string(platform::HandsetKeyRow(event.key).word) +
             '\n';
    case Type::Char:
      return std::string(kCharacter) + std::to_string(static_cast<std::uint32_t>(event.character)) + '\n';
    case Type::WindowKey: {
      // A window key whose row has no word gives no line at all, since a bare "w " would name no
      // key when read back.
      const std::string_view word = platform::WindowKeyRow(event.windowKey).word;
      return word.empty() ? std::string() : std::string(kWindowKey) + std::string(word) + '\n';
    }
    case Type::End:
    case Type::Wake:
      break;
  }
  return {};
}

std::string HexOf(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, because a plain char may be negative from 0x80 up and the shift would then give an
  // index outside the digit table. Byte 0x6e becomes "6e".
  for (const unsigned char byte : bytes) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 15];
  }
  return hex;
}

// An odd length is refused before the output is touched, but a bad digit further on leaves the
// bytes decoded so far in it. The output is therefore to be used only on true. Each pair is one
// byte: "41" gives 4 * 16 + 1 = 65.
bool BytesOfHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace app::journal
