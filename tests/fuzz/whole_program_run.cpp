#include "tests/fuzz/whole_program_run.h"

#include <unistd.h>

#include <string>

#include "platform/layer.h"
#include "resources/game_resources.h"
#include "rules/random.h"
#include "tests/support/process_state.h"
#include "tests/support/single_thread_run.h"
#include "ui/main_window.h"
#include "ui/screen_framework.h"
#include "ui/shell.h"
#include "ui/trading_lists.h"

namespace {

// Handles a run that was cut short left behind; the next run's windows must
// not be taken for them.
void ForgetWindows() {
  mainWindow = healthBar = focusedList = entryField = nullptr;
  saleList = ownList = nullptr;
  shell::menuBar = nullptr;
  fontBold = fontNormal = fontSmall = nullptr;
}

// Each run keeps the single-instance lock until the next one takes its own.
// Two namespaces in turn: a run never meets the lock of the one before, and
// only two lock files are ever made.
void UseNextLockNamespace() {
  static unsigned runs = 0;
  platform::SetMutexNamespace(L"fuzz-" + std::to_wstring(getpid()) + (++runs % 2 == 0 ? L"-even" : L"-odd"));
}

}  // namespace

bool RunWholeProgram(std::uint32_t seed, const std::function<void(headless::HeadlessBackend&)>& feed) {
  ResetProcessState();
  ForgetWindows();
  resources::RegisterGameResources();
  SetFixedSeed(seed);
  UseNextLockNamespace();
  return RunOnThisThread([] { TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW); }, feed);
}
