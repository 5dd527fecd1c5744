#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/backend/key_help.h"

namespace app {

namespace {

enum OptionId : int {
  kHeadless = 256,  // above every character getopt_long can return
  kTrace,
  kFullscreen,
  kNoFrame,
  kHelp,
  kVersion,
  kSeed,
  kScale,
  kDelay,
  kKeys,
  kDumpState,
  kDataDir,
  kScreenshot,
};

// The flags take an optional value only so that "--headless=yes" comes back
// to us for our own message; getopt's would differ.
constexpr option kOptions[] = {
    {"headless", optional_argument, nullptr, kHeadless},
    {"trace", optional_argument, nullptr, kTrace},
    {"fullscreen", optional_argument, nullptr, kFullscreen},
    {"no-frame", optional_argument, nullptr, kNoFrame},
    {"help", optional_argument, nullptr, kHelp},
    {"version", optional_argument, nullptr, kVersion},
    {"seed", required_argument, nullptr, kSeed},
    {"scale", required_argument, nullptr, kScale},
    {"delay", required_argument, nullptr, kDelay},
    {"keys", required_argument, nullptr, kKeys},
    {"dump-state", required_argument, nullptr, kDumpState},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {nullptr, 0, nullptr, 0},
};

// '-': every argument comes back in order, a bare word as 1, so nothing is
// moved past the options; ':': a missing value comes back as ':'.
constexpr char kShortOptions[] = "-:h";

const option* LongOption(int id) {
  for (const option& o : kOptions) {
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
    const int code = getopt_long(argc, args.data(), kShortOptions, kOptions, nullptr);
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
  return R"(Usage: trafikon [options]

Trafikon, the street-trading game of a Windows Mobile Smartphone handset.

Options:
  --headless          run without a window (for scripts and tests)
  --seed N            seed the dice with N (0 .. 4294967295) to replay a game
  --keys FILE         play handset keys from FILE, one per line ('-': standard input);
                      the program ends when the script ends; a '# seed: N' line
                      among the comments at its top seeds the game (--seed wins)
  --dump-state FILE   when the program ends, write the game's state to FILE as JSON
  --trace             after each scripted key, print what the screen shows
  --data-dir DIR      keep the score file and find the sounds in DIR
                      (default: the executable's folder)
  --scale N           the 176 x 220 screen (and the frame) enlarged a whole N times
  --fullscreen        desktop fullscreen (Alt+Enter toggles)
  --no-frame          the handset screen alone, without the phone's keys around it
  --delay MS          pause between scripted keys in a window
  --screenshot FILE   when the program ends, save the handset screen as a PNG
  --help, --version

)" + platform::HandsetKeysHelp();
}

}  // namespace app
