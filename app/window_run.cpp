// Play in a window: the SDL backend, a key script played visibly, the
// screenshot and the state dump when the program ends. Built into the window module.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/key_script.h"
#include "app/program.h"
#include "app/state_dump.h"
#include "app/window_module.h"
#include "platform/api.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/layer.h"
#include "platform/window_inspect.h"
#include "ui/shell.h"

namespace app {

using namespace ui;

namespace {

constexpr int kDefaultDelayMs = 150;  // slow enough to follow, quick enough not to bore

// Never destroyed at exit: when the display goes away, Xlib ends the process
// from inside, and closing a window on a dead connection would wait forever.
std::unique_ptr<sdl::SdlBackend>& TheWindow() {
  static auto* window = new std::unique_ptr<sdl::SdlBackend>;
  return *window;
}

void CloseWindow() {
  platform::SetBackend(nullptr);
  TheWindow().reset();
}

// For bench/run.sh: with TRAFIKON_BENCH_REPAINTS=N in the environment, the
// screen shown at the end is repainted N times and the mean time of one
// repaint, in ns, goes to standard error.
void MeasureRepaints() {
  const char* asked = std::getenv("TRAFIKON_BENCH_REPAINTS");
  const long repaints = asked != nullptr ? std::atol(asked) : 0;
  if (repaints <= 0) return;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < repaints; ++i) TheWindow()->Repaint();
  const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  std::fprintf(stderr, "repaint_ns %lld\n", static_cast<long long>(took.count() / repaints));
}

// Saves what was asked for and closes the window; the exit code.
int Finish(const CommandLine& options, int code) {
  MeasureRepaints();
  if (!options.dumpStateFile.empty() && !WriteStateDump(options.dumpStateFile, platform::ComposeScreen().title)) {
    code = 1;
  }
  if (!options.screenshotFile.empty()) {
    std::string error;
    if (!TheWindow()->SaveScreenshot(options.screenshotFile, error)) {
      std::fprintf(stderr, "trafikon: screenshot: %s\n", error.c_str());
      code = 1;
    }
  }
  CloseWindow();
  std::fflush(stdout);
  return code;
}

}  // namespace

int RunWindowed(const CommandLine& options) {
  std::vector<platform::InputEvent> events;
  if (!options.keysFile.empty()) {
    const KeyScript script = ReadKeyScript(options.keysFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "trafikon: %s\n", script.error.c_str());
      return 2;
    }
    for (const ScriptStep& step : script.steps) events.insert(events.end(), step.events.begin(), step.events.end());
  }

  std::string error;
  sdl::WindowOptions window;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  window.frame = options.frame;
  TheWindow() = sdl::SdlBackend::Open(window, error);
  if (TheWindow() == nullptr) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return 1;
  }
  if (!options.keysFile.empty()) {
    TheWindow()->SetScript(std::move(events), options.delayMs >= 0 ? options.delayMs : kDefaultDelayMs, true);
  }
  platform::SetBackend(TheWindow().get());
  // The window closed or the script ended, wherever the program was: a
  // handset switched off mid-screen.
  platform::SetEndOfInputHook([&options] { std::exit(Finish(options, 0)); });
  const int code = TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW);
  if (const auto failed = StartUpFailure(options)) {
    CloseWindow();  // a copy that never played saves no screenshot or dump
    return *failed;
  }
  return Finish(options, code);
}

}  // namespace app

extern "C" int TrafikonWindowMain(const app::CommandLine& options) { return app::RunWindowed(options); }
