// Start-up, the single-instance lock, the message loop and the main soft-key bar.
#include "ui/shell.h"

#include <cstdint>

#include "rules/random.h"
#include "rules/run_flags.h"
#include "ui/handset_screens.h"
#include "ui/main_window.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"

namespace ui {

using namespace rules;

namespace shell {

namespace {

constexpr LONG kSuccess = 0;
// Each attempt that finds no window sleeps kWindowWaitMs once, so a start gives up after about 5 x
// 500 ms = 2.5 seconds.
constexpr int kInstanceAttempts = 5;
constexpr DWORD kWindowWaitMs = 500;
constexpr wchar_t kClassName[] = L"HelloApp";

// Held until the process ends, which releases it for the next copy.
HANDLE instanceLock = nullptr;
StartUp lastStartUp = StartUp::Stopped;

// Lowest bit set: the platform also raises the window's open screen.
HWND WithOwnedPopups(HWND window) {
  return reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) | 1u);
}

void ApplySoundsCheckMark() {
  const auto fileMenu = reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, kCommandFile));
  if (fileMenu == nullptr) return;  // the End Game bar has no menu
  CheckMenuItem(fileMenu, kCommandSounds, MF_BYCOMMAND | (runFlags.soundsOn != 0 ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

StartUp LastStartUp() { return lastStartUp; }

// The handle is nulled after closing, so a second call does nothing.
void ReleaseInstanceLock() {
  if (instanceLock != nullptr) CloseHandle(instanceLock);
  instanceLock = nullptr;
}

// Callers must test both results: kSuccess is returned when this copy took the lock and also when
// another copy was raised, and only alreadyRunning tells the two apart.
LONG CheckSingleInstance(const wchar_t* name, const wchar_t* caption, bool& alreadyRunning) {
  alreadyRunning = false;
  for (int attempt = 0; attempt < kInstanceAttempts; ++attempt) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
    if (mutex == nullptr) {
      lastStartUp = StartUp::NoLock;
      return E_FAIL;
    }
    // CreateMutexW also succeeds when the name exists, so only the last error shows who made it.
    // It must be read before another call can overwrite it.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ReleaseInstanceLock();  // an earlier run in this process
      instanceLock = mutex;
      return kSuccess;
    }
    // This handle refers to the other copy's mutex. Kept open, it would hold the name alive after
    // that copy ends, and the next attempt could never take the lock.
    CloseHandle(mutex);
    HWND other = FindWindowW(name, caption);
    if (other == nullptr) {
      Sleep(kWindowWaitMs);
      other = FindWindowW(name, caption);
    }
    // Recorded before the window test, so it still stands when all the attempts run out without
    // finding a window.
    lastStartUp = StartUp::AnotherCopyRunning;
    if (other != nullptr) {
      lastStartUp = StartUp::AnotherCopyRaised;
      SetForegroundWindow(WithOwnedPopups(other));
      alreadyRunning = true;
      return kSuccess;
    }
  }
  return E_FAIL;
}

bool SetMenuBar(int barId) {
  // The new bar is built before the old one is destroyed, which is what lets a failure leave the
  // old bar in place.
  HWND bar = controls::CreateBar(mainWindow, barId);
  if (bar == nullptr) return false;
  DestroyWindow(menuBar);
  menuBar = bar;
  // A bar is built afresh from its resource; keep its Sounds item truthful.
  ApplySoundsCheckMark();
  return true;
}

void ToggleSounds() {
  runFlags.soundsOn = runFlags.soundsOn == 0 ? 1 : 0;
  ApplySoundsCheckMark();
}

}  // namespace shell

int TrafikonMain(HINSTANCE instance, int showCommand) {
  // The early returns below report Stopped unless CheckSingleInstance records a more exact reason.
  shell::lastStartUp = shell::StartUp::Stopped;
  appInstance = instance;
  BindHandsetScreens();
  // Must come before the instance check, which looks for the other copy's window by this caption
  // as well as by class name.
  if (LoadStringW(instance, kStringTitle, appCaption, kAppCaptionSize) == 0) return 0;

  bool alreadyRunning = false;
  if (shell::CheckSingleInstance(shell::kClassName, appCaption, alreadyRunning) != shell::kSuccess || alreadyRunning) {
    return 0;
  }

  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = shell::MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = shell::kClassName;
  if (RegisterClassW(&windowClass) == 0) return 0;

  SeedRandom();

  HWND window = CreateWindowExW(0, shell::kClassName, appCaption, WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 0;
  shell::lastStartUp = shell::StartUp::Ran;
  mainWindow = window;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG message{};
  // Ends on WM_QUIT, where GetMessageW gives 0, and on its error value -1, which a plain non-zero
  // test would take for a message.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  DeleteObject(fontBold);
  DeleteObject(fontNormal);
  DeleteObject(fontSmall);
  // Cleared so that a later run in the same process does not start with handles to deleted fonts.
  // The instance lock is not released here; that takes ReleaseInstanceLock.
  fontBold = fontNormal = fontSmall = nullptr;
  mainWindow = nullptr;
  shell::menuBar = nullptr;
  return static_cast<int>(message.wParam);
}

}  // namespace ui
