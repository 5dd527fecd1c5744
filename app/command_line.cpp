#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "platform/backend/key_help.h"

namespace app {

namespace {

bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value <= max;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  CommandLine& o = result.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Flags that take a value accept "--flag value" and "--flag=value".
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    auto value = [&](std::string_view& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= argc) {
        result.error = std::string(name) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto noValue = [&]() -> bool {
      if (!inlineValue) return true;
      result.error = std::string(name) + " takes no value";
      return false;
    };
    std::string_view v;
    std::uint64_t number = 0;
    if (name == "--headless") {
      if (!noValue()) return result;
      o.headless = true;
    } else if (name == "--trace") {
      if (!noValue()) return result;
      o.trace = true;
    } else if (name == "--fullscreen") {
      if (!noValue()) return result;
      o.fullscreen = true;
    } else if (name == "--help" || name == "-h") {
      o.showHelp = true;
    } else if (name == "--version") {
      o.showVersion = true;
    } else if (name == "--seed") {
      if (!value(v)) return result;
      if (!ParseNumber(v, 4294967295u, number)) {
        result.error = "--seed takes a number from 0 to 4294967295, not '" + std::string(v) + "'";
        return result;
      }
      o.seed = static_cast<std::uint32_t>(number);
    } else if (name == "--scale") {
      if (!value(v)) return result;
      if (!ParseNumber(v, 16, number) || number == 0) {
        result.error = "--scale takes a whole factor from 1 to 16, not '" + std::string(v) + "'";
        return result;
      }
      o.scale = static_cast<int>(number);
    } else if (name == "--delay") {
      if (!value(v)) return result;
      if (!ParseNumber(v, 10000, number)) {
        result.error = "--delay takes milliseconds from 0 to 10000, not '" + std::string(v) + "'";
        return result;
      }
      o.delayMs = static_cast<int>(number);
    } else if (name == "--keys" || name == "--dump-state" || name == "--data-dir" || name == "--screenshot") {
      if (!value(v)) return result;
      if (v.empty()) {
        result.error = std::string(name) + " needs a file or folder name";
        return result;
      }
      std::string& target = name == "--keys"         ? o.keysFile
                            : name == "--dump-state" ? o.dumpStateFile
                            : name == "--data-dir"   ? o.dataDir
                                                     : o.screenshotFile;
      target = std::string(v);
    } else {
      result.error = "unknown option '" + std::string(arg) + "' (see --help)";
      return result;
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
                      the program ends when the script ends
  --dump-state FILE   when the program ends, write the game's state to FILE as JSON
  --trace             after each scripted key, print what the screen shows
  --data-dir DIR      keep the score file and find the sounds in DIR
                      (default: the executable's folder)
  --scale N           window size as a whole multiple of the 176 x 220 screen
  --fullscreen        desktop fullscreen (Alt+Enter toggles)
  --delay MS          pause between scripted keys in a window
  --screenshot FILE   when the program ends, save the handset screen as a PNG
  --help, --version

)" + platform::HandsetKeysHelp();
}

}  // namespace app
