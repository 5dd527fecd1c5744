// Headless play: keys from a script, the screen as text, the state as JSON.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/key_script.h"
#include "app/program.h"
#include "app/state_dump.h"
#include "platform/api.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/screen_view.h"
#include "platform/runtime/rand.h"
#include "ui/shell.h"

namespace {

bool ReadAll(const std::string& file, std::string& text) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Writes the dump and ends the process, wherever the program was: a handset
// switched off mid-screen.
[[noreturn]] void SwitchOff(const CommandLine& options) {
  int code = 0;
  if (!options.dumpStateFile.empty()) {
    const headless::ScreenView screen = headless::CurrentScreen();
    std::ofstream out(options.dumpStateFile, std::ios::binary | std::ios::trunc);
    out << StateDumpJson(screen.title, crt::RandDrawCount());
    out.close();
    if (!out) {
      std::fprintf(stderr, "trafikon: could not write %s\n", options.dumpStateFile.c_str());
      code = 1;
    }
  }
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace

int RunHeadless(const CommandLine& options) {
  KeyScript script;
  if (!options.keysFile.empty()) {
    std::string text;
    if (!ReadAll(options.keysFile, text)) {
      std::fprintf(stderr, "trafikon: cannot read key script %s\n", options.keysFile.c_str());
      return 2;
    }
    script = ParseKeyScriptLines(text);
    if (!script.error.empty()) {
      std::fprintf(stderr, "trafikon: %s: %s\n", options.keysFile.c_str(), script.error.c_str());
      return 2;
    }
  }

  static headless::HeadlessBackend backend;
  std::size_t next = 0;
  // One script line at a time, taken only once everything before it has been
  // handled and the program waits for input.
  backend.SetStarvedHandler([&] {
    if (options.trace && next > 0) {
      std::printf("# after line %d: %s\n%s\n", script.steps[next - 1].lineNumber,
                  script.steps[next - 1].line.c_str(), headless::CurrentScreen().Render().c_str());
    }
    if (next < script.steps.size()) {
      for (const auto& event : script.steps[next].events) backend.Append(event);
      ++next;
    }
  });
  platform::SetBackend(&backend);
  platform::SetEndOfInputHook([&] { SwitchOff(options); });
  return TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
}
