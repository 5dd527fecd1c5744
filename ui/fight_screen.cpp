// Who is chasing, the choices with their keys, the player's health and guns.
// Stay, Run and Fight tell their own outcomes; the screen closes once a
// choice has ended the encounter.
#include "ui/fight_screen.h"

#include "rules/game_state.h"
#include "rules/police.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

// This screen's own health bar, apart from the main screen's.
HWND fightHealthBar = nullptr;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr UINT kCentredWrapped = DT_CENTER | DT_WORDBREAK;

using controls::Draw;
using controls::DrawNumber;

LRESULT Initialise(HWND screen) {
  if (controls::CreateBar(screen, kBarFight) == nullptr) return -1;
  SetWindowTextW(screen, L"Fight");
  currentScreen = screen;
  controls::SetFont(screen, fontNormal);
  fightHealthBar = CreateWindowExW(0, PROGRESS_CLASS, L"", WS_CHILD | WS_VISIBLE, 72, 76, 100, 16, screen, nullptr,
                                   appInstance, nullptr);
  SendMessageW(fightHealthBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(fightHealthBar, PBM_SETSTEP, 1, 0);
  controls::ShowHealth(fightHealthBar, gameState.health);
  PlaySoundFile(L"copchase.wav");
  SetFocus(screen);
  return 0;
}

void Paint(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);

  SelectObject(dc, fontNormal);
  // Who is chasing, as the rules wrote it for the officers still there.
  Draw(dc, DialogTexts.info, {1, 0, 175, 32}, kCentredWrapped);
  Draw(dc, L"What do you want to do?", {1, 36, 175, 52}, kCentredWrapped);

  SelectObject(dc, fontBold);
  SetTextColor(dc, kRed);
  Draw(dc, L"Stay", {1, 56, 40, 72});
  Draw(dc, L"Run", {50, 56, 90, 72});
  if (gameState.gunCount > 0) Draw(dc, L"Fight(Enter)", {100, 56, 176, 72});

  SelectObject(dc, fontBold);
  SetTextColor(dc, kBlack);
  Draw(dc, L"Health:", {1, 76, 44, 92});
  SelectObject(dc, fontNormal);
  DrawNumber(dc, gameState.health, {46, 76, 70, 92});

  SelectObject(dc, fontBold);
  Draw(dc, L"# Guns:", {1, 96, 44, 112});
  SelectObject(dc, fontNormal);
  DrawNumber(dc, gameState.gunCount, {46, 96, 70, 112});

  EndPaint(screen, &paint);
  controls::ShowHealth(fightHealthBar, gameState.health);
}

void Choose(HWND screen, void (*choice)()) {
  choice();
  if (CopEncounter.encounterOver == 1) EndDialog(screen, kDialogAccepted);
}

bool Command(HWND screen, UINT command) {
  switch (command) {
    case IDOK:  // without guns FightBack changes nothing
      Choose(screen, FightBack);
      return true;
    case kCommandRun:
      Choose(screen, TryRun);
      return true;
    case kCommandStay:
      Choose(screen, Surrender);
      return true;
    default:
      return false;
  }
}

constexpr ScreenMessages kFightScreen{.initialise = Initialise, .command = Command, .paint = Paint};

}  // namespace

void ShowCopFightScreen() {
  RunScreen(ScreenProcedure<kFightScreen>, GetActiveWindow());
  currentScreen = nullptr;
  fightHealthBar = nullptr;
}

}  // namespace ui
