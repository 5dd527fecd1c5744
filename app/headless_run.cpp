// Headless play: keys from a script, the screen as text, the state as JSON.
#include <cstdio>
#include <cstdlib>

#include "app/key_script.h"
#include "app/line_reader.h"
#include "app/program.h"
#include "app/sound_log_backend.h"
#include "app/state_dump.h"
#include "platform/api.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/layer.h"
#include "platform/screen_view.h"
#include "ui/shell.h"

namespace app {

using namespace ui;

namespace {

int Finish(const CommandLine& options, int code);

// Script lines from a file (checked whole before the game starts, then read
// again as it is played) or from standard input (read as the program asks for
// them, so keys can be typed live; it cannot be read twice, so a bad line
// there stops the program when it is reached).
class ScriptSource {
 public:
  explicit ScriptSource(const CommandLine& options) : options_(options) {}

  bool Open(const std::string& file, std::string& error) {
    if (file.empty()) return true;
    if (file == "-") {
      live_ = true;
      standardInput_.UseStandardInput();
      return true;
    }
    fromFile_ = true;
    return file_.Open(file, error);
  }

  // The next step with events; false at the end of the script.
  bool Next(ScriptStep& step) {
    std::string error;
    if (fromFile_) {
      if (file_.Next(step, error)) return true;
      if (!error.empty()) Stop(error);
      return false;
    }
    if (!live_) return false;
    while (standardInput_.Next(line_)) {
      if (!ParseKeyScriptLine(line_, ++lineNumber_, step, error)) Stop("-: " + error);
      if (!step.events.empty()) return true;
    }
    if (standardInput_.Failed()) Stop("cannot read key script -");
    return false;
  }

 private:
  [[noreturn]] void Stop(const std::string& error) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    std::exit(Finish(options_, 2));
  }

  const CommandLine& options_;
  bool live_ = false;
  bool fromFile_ = false;
  KeyScriptFile file_;
  LineReader standardInput_;
  std::string line_;
  int lineNumber_ = 0;
};

// The dump, when one was asked for; the exit code, made 1 if the dump or the
// score file failed.
int Finish(const CommandLine& options, int code) {
  if (!options.dumpStateFile.empty() && !WriteStateDump(options.dumpStateFile, platform::CurrentScreen().title)) {
    code = 1;
  }
  if (code == 0 && ScoreFileFailed()) code = 1;
  if (options.trace) std::fflush(stdout);  // the trace is all it printed
  return code;
}

}  // namespace

int RunHeadless(const CommandLine& options) {
  static ScriptSource source(options);
  std::string error;
  if (!source.Open(options.keysFile, error)) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return 2;
  }

  static SoundLogBackend backend;
  static ScriptStep step;
  static bool started = false;
  // One script line at a time, taken only once everything before it has been
  // handled and the program waits for input.
  backend.SetStarvedHandler([&options] {
    if (options.trace && started) {
      std::printf("# after line %d: %s\n%s\n", step.lineNumber, step.line.c_str(),
                  platform::CurrentScreen().Render().c_str());
      std::fflush(stdout);
    }
    if (source.Next(step)) {
      started = true;
      for (const auto& event : step.events) backend.Append(event);
    }
  });
  // Another copy started on this folder: the trace says so where the window would have come forward.
  backend.SetBroughtToFrontHandler([&options] {
    if (!options.trace) return;
    std::printf("# brought to the front by another copy\n");
    std::fflush(stdout);
  });
  platform::SetBackend(&backend);
  // Nothing shows the screen; only the trace reads what the windows drew.
  platform::PaintWindows(options.trace);
  // The script's end ends the process wherever the program was: a handset
  // switched off mid-screen.
  platform::SetEndOfInputHook([&options] { std::exit(Finish(options, 0)); });
  const int code = TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
  // A copy that never played writes no dump: it has no game to show.
  if (const auto failed = StartUpFailure(options)) return *failed;
  return Finish(options, code);  // File > Exit
}

}  // namespace app
