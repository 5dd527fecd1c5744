#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "platform/backend/key_help.h"

namespace app {

namespace {

// The flags take an optional value only so that "--headless=yes" comes back
// to us for our own message; getopt's would differ.
const std::vector<option>& LongOptions() {
  static const std::vector<option> options = [] {
    std::vector<option> made;
    for (const OptionText& o : OptionTexts()) {
      made.push_back({o.name, o.value != nullptr ? required_argument : optional_argument, nullptr, o.id});
    }
    made.push_back({nullptr, 0, nullptr, 0});
    return made;
  }();
  return options;
}

// '-': every argument comes back in order, a bare word as 1, so nothing is
// moved past the options; ':': a missing value comes back as ':'.
constexpr char kShortOptions[] = "-:h";

const option* LongOption(int id) {
  for (const option& o : LongOptions()) {
    if (o.name != nullptr && o.val == id) return &o;
  }
  return nullptr;
}

// getopt_long also takes an unambiguous abbreviation; only the whole name is ours.
bool WrittenInFull(std::string_view argument, const option& o) {
  return argument.substr(0, argument.find('=')) == "--" + std::string(o.name);
}

bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value <= max;
}

}  // namespace

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  std::uint64_t number = 0;
  if (!ParseNumber(text, 4294967295u, number)) return false;
  seed = static_cast<std::uint32_t>(number);
  return true;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  CommandLine& o = result.options;
  // getopt_long wants writable arguments; it gets copies.
  std::vector<std::string> copies(argv, argv + argc);
  std::vector<char*> args;
  for (std::string& copy : copies) args.push_back(copy.data());
  args.push_back(nullptr);

  opterr = 0;  // our messages, not getopt's
  optind = 0;  // a fresh start, even after a parse that stopped inside "-hx"
  while (true) {
    const int at = std::max(optind, 1);  // the argument getopt_long is about to read
    const int code = getopt_long(argc, args.data(), kShortOptions, LongOptions().data(), nullptr);
    if (code == -1 && at >= argc) break;
    const std::string_view argument = argv[at];
    if (code == 'h' && argument == "-h") {
      o.showHelp = true;
      continue;
    }
    // Anything else that is not a whole long name: an unknown or abbreviated
    // name, "-x", "-hh", a bare word, "--" (after which getopt_long stops).
    const option* known = LongOption(code == ':' ? optopt : code);
    if (known == nullptr || !WrittenInFull(argument, *known)) {
      result.error = "unknown option '" + std::string(argument) + "' (see --help)";
      return result;
    }
    const std::string name = "--" + std::string(known->name);
    if (code == ':') {
      result.error = name + " needs a value";
      return result;
    }
    const std::string_view v = optarg != nullptr ? optarg : "";
    if (known->has_arg == optional_argument && optarg != nullptr && known->val != kHelp && known->val != kVersion) {
      result.error = name + " takes no value";
      return result;
    }
    std::uint64_t number = 0;
    switch (known->val) {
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
        if (!ParseNumber(v, 16, number) || number == 0) {
          result.error = "--scale takes a whole factor from 1 to 16, not '" + std::string(v) + "'";
          return result;
        }
        o.scale = static_cast<int>(number);
        break;
      case kDelay:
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
        std::string& target = known->val == kKeys        ? o.keysFile
                              : known->val == kDumpState ? o.dumpStateFile
                              : known->val == kDataDir   ? o.dataDir
                              : known->val == kExportReplay ? o.exportReplayFile
                                                        : o.screenshotFile;
        target = std::string(v);
      }
    }
  }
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
    line.append(kTextColumn - std::min(line.size(), kTextColumn - 2), ' ');
    std::string_view does = o.does;
    for (std::size_t end = does.find('\n'); end != std::string_view::npos; end = does.find('\n')) {
      (line += does.substr(0, end)) += "\n" + std::string(kTextColumn, ' ');
      does.remove_prefix(end + 1);
    }
    text += line + std::string(does) + "\n";
  }
  return text + "\n" + platform::HandsetKeysHelp();
}

}  // namespace app
