/*
 * Shows three fixed, centred texts on a screen that runs until its OK soft key ends it; no result
 * reaches the caller.
 */
#include "ui/about_box.h"

#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

constexpr wchar_t kTitleAndVersion[] = L"SmartPhone Trafikon\r\nVersion 1.00";
constexpr wchar_t kCredit[] = L"Trafikon for Linux\r\nwritten by the\r\nTrafikon team";
constexpr wchar_t kThanks[] =
    L"With thanks to all\r\nwho played the original\r\nhandset game\r\n\r\nand to everyone who\r\ntests this one.";

LRESULT Initialise(HWND screen) {
  // Without a bar the box could not be closed, so -1 is returned before currentScreen or the title
  // is touched.
  if (controls::CreateBar(screen, kBarOk) == nullptr) return -1;
  SetWindowTextW(screen, L"About Trafikon");
  currentScreen = screen;
  controls::CreateStatic(screen, kTitleAndVersion, 1, 0, 174, 32, fontBold, SS_CENTER);
  controls::CreateStatic(screen, kCredit, 1, 34, 174, 48, fontSmall, SS_CENTER);
  controls::CreateStatic(screen, kThanks, 1, 90, 174, 90, fontSmall, SS_CENTER);
  return 0;
}

// The action key (command 1) leaves the box open.
bool Command(HWND screen, UINT command) {
  if (command != kCommandOk) return false;
  EndDialog(screen, kDialogAccepted);
  return true;
}

constexpr ScreenMessages kAboutBox{.initialise = Initialise, .command = Command};

}  // namespace

// The owner is read from currentScreen before Initialise points it at the box. Afterwards it is
// null, not the earlier owner.
void ShowAboutScreen() {
  RunScreen(ScreenProcedure<kAboutBox>, currentScreen);
  currentScreen = nullptr;
}

}  // namespace ui
