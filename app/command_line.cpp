/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from the table
 * that OptionTexts() returns. Each argument is looked up there by its full name, given a value
 * from behind its '=' or from the next argument, and then stored by a switch on the option's id.
 * The first argument that does not fit ends the parse with an error, while the options read before
 * it stay in the result. Conflicts between options are looked for only after the last argument.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "platform/backend/key_help.h"

namespace app {

namespace {

// The option an argument names in full, "--name" or "--name=value"; an
// abbreviation, "-x" or a bare word names none.
const OptionText* NamedOption(std::string_view argument) {
  if (!argument.starts_with("--")) return nullptr;
  std::string_view name = argument.substr(2);
  // "--seed=5" is cut to "seed"; without a '=' find gives npos and the whole name stays.
  name = name.substr(0, name.find('='));
  for (const OptionText& o : OptionTexts()) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// The whole text must be digits: from_chars takes no leading space or '+', and no '-' for an
// unsigned type. "12x" fails because end stops short of the text's end, and a number too big for
// 64 bits fails through error.
bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value <= max;
}

}  // namespace

// seed is written only on success, so a caller's value survives a bad text.
bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  std::uint64_t number = 0;
  if (!ParseNumber(text, 4294967295u, number)) return false;
  seed = static_cast<std::uint32_t>(number);
  return true;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  CommandLine& o = result.options;
  // Every argument in order: nothing is moved past the options, and "--"
  // ends nothing.
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (argument == "-h") {
      // Parsing goes on, so a bad argument after -h is still reported.
      o.showHelp = true;
      continue;
    }
    const OptionText* known = NamedOption(argument);
    if (known == nullptr) {
      result.error = "unknown option '" + std::string(argument) + "' (see --help)";
      return result;
    }
    const std::string name = "--" + std::string(known->name);
    const std::size_t equals = argument.find('=');
    std::optional<std::string_view> value;
    // The first '=' splits, so a value may hold more of them. "--scale=" gives an empty value, not
    // a missing one, and so does not take the next argument.
    if (equals != std::string_view::npos) value = argument.substr(equals + 1);
    if (known->value != nullptr && !value) {
      // A value that looks like an option is a value all the same.
      if (at + 1 >= argc) {
        result.error = name + " needs a value";
        return result;
      }
      // Moving at forward keeps the loop from reading the value as an option.
      value = argv[++at];
    }
    if (known->value == nullptr && value && known->id != kHelp && known->id != kVersion) {
      result.error = name + " takes no value";
      return result;
    }
    const std::string_view v = value.value_or("");
    std::uint64_t number = 0;
    switch (known->id) {
      case kHeadless:
        o.headless = true;
        break;
      case kTrace:
        o.trace = true;
        break;
      case kFullscreen:
        o.fullscreen = true;
        break;
      case kNoFrame:
        o.frame = false;
        break;
      case kJournal:
        o.journal = true;
        break;
      case kNoResume:
        o.noResume = true;
        break;
      case kHelp:  // a value given to it has never been looked at
        o.showHelp = true;
        break;
      case kVersion:
        o.showVersion = true;
        break;
      case kSeed: {
        std::uint32_t seed = 0;
        if (!ParseSeed(v, seed)) {
          result.error = "--seed takes a number from 0 to 4294967295, not '" + std::string(v) + "'";
          return result;
        }
        o.seed = seed;
        break;
      }
      case kScale:
        // 0 is refused because in CommandLine it means that no factor was chosen.
        if (!ParseNumber(v, 16, number) || number == 0) {
          result.error = "--scale takes a whole factor from 1 to 16, not '" + std::string(v) + "'";
          return result;
        }
        o.scale = static_cast<int>(number);
        break;
      case kDelay:
        // 0 is a valid pause here; the default of -1 cannot be typed, as only digits pass.
        if (!ParseNumber(v, 10000, number)) {
          result.error = "--delay takes milliseconds from 0 to 10000, not '" + std::string(v) + "'";
          return result;
        }
        o.delayMs = static_cast<int>(number);
        break;
      default: {  // the file and folder names
        if (v.empty()) {
          result.error = name + " needs a file or folder name";
          return result;
        }
        // The last branch takes every id not named before it, so a new option without a case of
        // its own would end up in screenshotFile.
        std::string& target = known->id == kKeys        ? o.keysFile
                              : known->id == kDumpState ? o.dumpStateFile
                              : known->id == kDataDir   ? o.dataDir
                              : known->id == kExportReplay ? o.exportReplayFile
                                                        : o.screenshotFile;
        target = std::string(v);
      }
    }
  }
  // Checked after the loop so that the order of the options does not matter. The two conditions
  // exclude each other, so neither message replaces the other.
  if (o.headless && !o.screenshotFile.empty()) result.error = "--screenshot needs the window; drop --headless";
  if (!o.headless && o.trace) result.error = "--trace prints the screen as text with --headless";
  return result;
}

std::string UsageText() {
  // Where an option's text starts, as in the key lines below it.
  constexpr std::size_t kTextColumn = 22;
  std::string text =
      "Usage: trafikon [options]\n\n"
      "Trafikon, the street-trading game of a Windows Mobile Smartphone handset.\n\n"
      "Options:\n";
  for (const OptionText& o : OptionTexts()) {
    std::string line = "  " + OptionHead(o);
    // A head of 10 characters gets 12 spaces to reach column 22. One of 20 or more gets 2, so the
    // subtraction cannot wrap below zero and the text never touches the head.
    line.append(kTextColumn - std::min(line.size(), kTextColumn - 2), ' ');
    std::string_view does = o.does;
    // Each line feed in the description is followed by 22 spaces, which lines the next part up
    // under the first.
    for (std::size_t end = does.find('\n'); end != std::string_view::npos; end = does.find('\n')) {
      (line += does.substr(0, end)) += "\n" + std::string(kTextColumn, ' ');
      does.remove_prefix(end + 1);
    }
    text += line + std::string(does) + "\n";
  }
  return text + "\n" + platform::HandsetKeysHelp();
}

}  // namespace app
