#include "tests/fuzz/whole_program_run.h"

#include "resources/game_resources.h"
#include "rules/random.h"
#include "tests/support/process_state.h"
#include "tests/support/single_thread_run.h"
#include "ui/main_window.h"
#include "ui/screen_framework.h"
#include "ui/shell.h"
#include "ui/trading_lists.h"

using namespace rules;
using namespace ui;

namespace {

// Handles a run that was cut short left behind; the next run's windows must
// not be taken for them.
void ForgetWindows() {
  mainWindow = healthBar = focusedList = entryField = currentScreen = nullptr;
  saleList = ownList = nullptr;
  shell::menuBar = nullptr;
  fontBold = fontNormal = fontSmall = nullptr;
}

// The lock of one run is let go however the run ends, so the next one starts.
class InstanceLockRelease {
 public:
  InstanceLockRelease() = default;
  ~InstanceLockRelease() { shell::ReleaseInstanceLock(); }
  InstanceLockRelease(const InstanceLockRelease&) = delete;
  InstanceLockRelease& operator=(const InstanceLockRelease&) = delete;
};

}  // namespace

bool RunWholeProgram(std::uint32_t seed, const std::function<void(headless::HeadlessBackend&)>& feed) {
  ResetProcessState();
  ForgetWindows();
  resources::RegisterGameResources();
  SetFixedSeed(seed);
  const InstanceLockRelease release;
  return RunOnThisThread([] { TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW); }, feed);
}
