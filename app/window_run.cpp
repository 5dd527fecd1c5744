// Play in a window: the SDL backend, a key script played visibly, the
// screenshot and the state dump when the program ends. Built into the window module.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/key_script.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "app/state_dump.h"
#include "app/user_folders.h"
#include "app/window_memory.h"
#include "app/window_module.h"
#include "platform/program_folder.h"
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

// Where the window was, for the next start; a copy that never played
// leaves the last one's.
void RememberWindow() {
  const std::string path = WindowMemoryPath();
  if (path.empty()) return;
  const sdl::WindowPlace place = TheWindow()->Place();
  std::string error;
  if (!SaveWindowMemory(path, {place.x, place.y, place.width, place.height, place.scale, place.fullscreen}, error)) {
    std::fprintf(stderr, "trafikon: the window's place is not remembered: %s\n", error.c_str());
  }
}

void CloseWindow() {
  platform::SetBackend(nullptr);
  TheWindow().reset();
}

// The settings file, then the command line over it; the last run's place.
sdl::WindowOptions ChosenWindow(const CommandLine& options) {
  const Settings settings = LoadSettings(SettingsFilePath(), KeyNames{sdl::PlaceName, sdl::ButtonName});
  const std::optional<WindowMemory> memory = LoadWindowMemory(WindowMemoryPath());
  sdl::WindowOptions window;
  window.scale = options.scale > 0 ? options.scale : settings.scale.value_or(0);
  window.fullscreen = options.fullscreen || settings.fullscreen.value_or(memory && memory->fullscreen);
  window.pixelLook = settings.pixelLook.value_or(false);
  window.frame = options.frame && settings.frame.value_or(true);  // --no-frame wins
  window.keys = settings.keys;
  window.screenshotFolder = PicturesFolder(platform::ProgramFolderPath()).string();
  if (memory) window.place = sdl::WindowPlace{memory->x, memory->y, memory->width, memory->height, memory->scale,
                                              memory->fullscreen};
  return window;
}

void TellCappedScale(const CommandLine& options, const sdl::ScaleCap& cap) {
  const std::string asked = options.scale > 0 ? "--scale " + std::to_string(cap.asked)
                                              : "scale " + std::to_string(cap.asked) + " of " + SettingsFilePath();
  std::fprintf(stderr, "trafikon: %s does not fit the %d x %d desktop; the window uses scale %d\n", asked.c_str(),
               cap.usableWidth, cap.usableHeight, cap.used);
}

// Saves what was asked for and closes the window; the exit code.
int Finish(const CommandLine& options, int code) {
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
  RememberWindow();
  CloseWindow();
  std::fflush(stdout);
  return code;
}

}  // namespace

int RunWindowed(const CommandLine& options) {
  // The window plays its script at its own pace, so it is given the events
  // whole; only they are kept, not the lines.
  std::vector<platform::InputEvent> events;
  if (options.keysFile == "-") {
    const KeyScript script = ReadStandardInputScript();
    if (!script.error.empty()) {
      std::fprintf(stderr, "trafikon: %s\n", script.error.c_str());
      return 2;
    }
    for (const ScriptStep& step : script.steps) events.insert(events.end(), step.events.begin(), step.events.end());
  } else if (!options.keysFile.empty()) {
    KeyScriptFile script;
    std::string error;
    ScriptStep step;
    bool read = script.Open(options.keysFile, error);
    while (read && script.Next(step, error)) events.insert(events.end(), step.events.begin(), step.events.end());
    if (!read || !error.empty()) {
      std::fprintf(stderr, "trafikon: %s\n", error.c_str());
      return 2;
    }
  }

  std::string error;
  TheWindow() = sdl::SdlBackend::Open(ChosenWindow(options), error);
  if (TheWindow() == nullptr) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return 1;
  }
  if (const std::optional<sdl::ScaleCap> cap = TheWindow()->CappedScale()) TellCappedScale(options, *cap);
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
