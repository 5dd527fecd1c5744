// The main window: what it builds at creation, and how it answers key
// releases and the soft-key commands.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cwchar>

#include "rules/finance.h"
#include "rules/game_flow.h"
#include "rules/run_flags.h"
#include "rules/score_file_box.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "ui/about_box.h"
#include "ui/high_score_screen.h"
#include "ui/main_screen.h"
#include "ui/main_window.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/shell.h"

namespace ui {

using namespace rules;
using namespace scores;

namespace shell {

HWND menuBar = nullptr;

namespace {

constexpr int kMainHelpTopic = 3;
// Ctrl+M: the PC's mute key, File > Sounds without opening the menu.
constexpr int kHotKeySounds = 1;

// Changes only weight and height in the caller's record, so CreateFonts can set the face once and
// use the record for all three fonts.
HFONT CreateNinaFont(LOGFONTW& font, LONG weight, LONG height) {
  font.lfWeight = weight;
  font.lfHeight = height;
  return CreateFontIndirectW(&font);
}

void CreateFonts(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  // 11 points turned into pixels, with the fraction dropped: at 96 dots per inch 11 * 96 / 72
  // gives 14. The positive sign makes it the height of the whole character cell.
  const auto height = static_cast<LONG>(static_cast<std::int64_t>(11) * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  LOGFONTW font{};
  constexpr wchar_t kFace[] = L"Nina";
  // Copies the terminator too; the five characters fit easily into the 32 of lfFaceName.
  std::copy(std::begin(kFace), std::end(kFace), font.lfFaceName);
  fontBold = CreateNinaFont(font, FW_BOLD, height);
  fontNormal = CreateNinaFont(font, FW_NORMAL, height);
  fontSmall = CreateNinaFont(font, FW_NORMAL, height - 1);
  EndPaint(window, &paint);
}

// Returning -1 for WM_CREATE makes the system destroy the window and the creating call return
// null. The two checks that can lead to this come before the fonts, the health bar and the hot key
// are made.
LRESULT OnCreate(HWND window) {
  HWND bar = controls::CreateBar(window, kBarMain);
  if (bar == nullptr) return -1;
  // Only proves the help text is there; each help box loads its own.
  if (LoadStringW(appInstance, kStringDrugsHelp, helpText, kHelpTextSize) == 0) return -1;
  CreateFonts(window);
  healthBar = CreateWindowExW(0, PROGRESS_CLASS, L"Progess Bar", WS_CHILD | WS_VISIBLE, 72, 48, 100, 16, window,
                              nullptr, appInstance, nullptr);
  SendMessageW(healthBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(healthBar, PBM_SETSTEP, 1, 0);
  menuBar = bar;
  // Pressing it arrives as WM_HOTKEY with this id in wParam, where MainWindowProc runs the menu's
  // sounds command.
  RegisterHotKey(window, kHotKeySounds, MOD_CONTROL, 'M');
  TellIfScoreFileFailed(LoadHighScores());
  return 0;
}

// True for the keys the main window answers.
bool OnKeyRelease(WPARAM key) {
  switch (key) {
    case VK_RETURN:
      // One flag is enough to hold Jet back, and a single release clears both, so the Enter after
      // it travels again.
      if (runFlags.skipEnterFromDialog == 0 && runFlags.skipEnterFromMessage == 0) {
        Jet();
      } else {
        // This release belongs to the key that closed a dialog or a box.
        runFlags.skipEnterFromDialog = 0;
        runFlags.skipEnterFromMessage = 0;
      }
      return true;
    // A dialog or box closed with a soft key leaves no Enter release behind. The flags are dropped
    // here, or the player's next real Enter would be swallowed.
    case VK_TSOFT1:
    case VK_TSOFT2:
      runFlags.skipEnterFromDialog = 0;
      runFlags.skipEnterFromMessage = 0;
      return true;
    case VK_LEFT:
      OpenGunShop();
      return true;
    case VK_UP:
      OpenDrugMarket();
      return true;
    case VK_RIGHT:
      OpenFinance();
      return true;
    case VK_DOWN:
      VisitHospital();
      return true;
    default:
      return false;
  }
}

// The command's result, or -1 for a command that is not the main window's.
LRESULT OnCommand(HWND window, UINT command) {
  switch (command) {
    case kCommandJet:
      Jet();
      return 1;
    case kCommandNew:
      BeginNewGame();
      return 1;
    case kCommandHighScores:
      // The file is read again first, because the score screen shows the table as it stands in
      // memory.
      TellIfScoreFileFailed(LoadHighScores());
      ShowHighScoreScreen();
      return 1;
    case kCommandSounds:
      ToggleSounds();
      return 1;
    case kCommandHelp:
      // Set before the box opens: the Enter that closes it is released over the main window and
      // would otherwise call Jet.
      runFlags.skipEnterFromMessage = 1;
      ShowHelp(kMainHelpTopic);
      return 0;
    case kCommandAbout:
      ShowAboutScreen();
      return 1;
    case kCommandExit:
      // Saved before the window goes, so a failure can still be told. DestroyWindow then brings
      // WM_DESTROY, whose quit message ends the message loop.
      TellIfScoreFileFailed(SaveHighScores());
      DestroyWindow(window);
      return 1;
    case kCommandEndGame:
      EndGame();
      return 1;
    default:
      return -1;
  }
}

}  // namespace

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 1;
    case WM_PAINT:
      return PaintMainScreen(window);
    case WM_KEYUP:
      if (OnKeyRelease(wParam)) return 1;
      break;
    case WM_COMMAND: {
      const LRESULT result = OnCommand(window, LOWORD(wParam));
      // Help answers 0 and is handled too, so the test includes zero; only -1 goes on to the
      // default procedure.
      if (result >= 0) return result;
      break;
    }
    case WM_HOTKEY:
      if (wParam == kHotKeySounds) return OnCommand(window, kCommandSounds);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace shell

}  // namespace ui
