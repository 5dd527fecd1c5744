// The finance screen: cash, bank and debt; borrow, deposit, repay, withdraw.
#include "ui/finance_screen.h"

#include "platform/runtime/wformat.h"
#include "rules/finance.h"
#include "rules/game_state.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

// Seven characters and the terminator: "30/30" takes five of them, "100/100" fills it.
constexpr int kDayFigureSize = 8;
constexpr int kFigureSize = 20;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The bar comes first: without it the result is -1, with no control made and currentScreen left as
// it was.
LRESULT InitialiseFinance(HWND screen) {
  if (controls::CreateBar(screen, kBarOk) == nullptr) return -1;
  SetWindowTextW(screen, L"Finance");
  currentScreen = screen;
  SendMessageW(screen, WM_SETFONT, reinterpret_cast<WPARAM>(fontNormal), TRUE);

  controls::CreateStatic(screen, L"Day:", 1, 0, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Cash:", 1, 18, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Bank:", 1, 36, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Debt:", 1, 54, 31, 16, fontBold);
  controls::CreateStatic(screen, L"Total:", 1, 72, 31, 16, fontBold);
  controls::CreateStatic(screen,
                     L"UP/DOWN buttons to deposit/withdraw money\r\nLEFT/RIGHT buttons to borrow/repay loan", 1,
                     98, 175, 54, fontSmall);
  // The day is written once into a static control, unlike the money figures, which PaintFigures
  // draws anew on every paint.
  wchar_t day[kDayFigureSize];
  crt::swprintf(day, L"%d/%d", gameState.day, gameState.lastDay);
  controls::CreateStatic(screen, day, 36, 0, 64, 16, fontNormal);

  // The screen itself takes the focus, so that the arrow keys arrive here and not at a control.
  SetFocus(screen);
  PlaySoundFile(L"cashreg.wav");
  return 0;
}

// top has to match the label's row in InitialiseFinance: the cash figure at 18 covers 18 to 34,
// beside "Cash:" at 18 with height 16.
void DrawFigure(HDC dc, std::int32_t value, LONG top) {
  wchar_t figure[kFigureSize];
  crt::swprintf(figure, L"%ld", value);
  RECT rect{36, top, 100, top + 16};
  DrawTextW(dc, figure, -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void PaintFigures(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);
  SelectObject(dc, fontNormal);
  DrawFigure(dc, gameState.cash, 18);
  DrawFigure(dc, gameState.bank, 36);
  SetTextColor(dc, kRed);
  DrawFigure(dc, gameState.debt, 54);
  SelectObject(dc, fontBold);
  // Red is still selected from the debt, so a total of -500 stays red, while 0 and above go back
  // to black.
  if (gameState.netWorth >= 0) SetTextColor(dc, kBlack);
  DrawFigure(dc, gameState.netWorth, 72);
  EndPaint(screen, &paint);
}

// The four arrows leave the switch and reach the repaint at the end; Enter and unknown keys return
// before it.
void OnKeyUp(HWND screen, WPARAM key) {
  switch (key) {
    case VK_LEFT:
      Borrow();
      break;
    case VK_UP:
      Deposit();
      break;
    case VK_RIGHT:
      Repay();
      break;
    case VK_DOWN:
      Withdraw();
      break;
    case VK_RETURN:
      // The release of the key that accepted an amount is not a request to leave.
      if (runFlags.skipEnterFromDialog) {
        // Clearing the flag uses up this one release, so the next Enter closes the screen.
        runFlags.skipEnterFromDialog = 0;
      } else {
        EndDialog(screen, IDOK);
      }
      return;
    default:
      return;
  }
  // The background must be erased: a right-aligned figure that shrinks from 1000 to 50 would
  // otherwise leave its old left digits standing.
  InvalidateRect(screen, nullptr, TRUE);
}

bool Command(HWND screen, UINT command) {
  if (command != kCommandOk) return false;
  EndDialog(screen, IDOK);
  return true;
}

constexpr ScreenMessages kFinanceScreen{
    .initialise = InitialiseFinance, .command = Command, .paint = PaintFigures, .keyUp = OnKeyUp};

}  // namespace

void ShowFinanceScreen() {
  // The owner is read from currentScreen before InitialiseFinance puts this screen there.
  // Afterwards the variable is null; the earlier value is not restored.
  RunScreen(ScreenProcedure<kFinanceScreen>, currentScreen);
  currentScreen = nullptr;
}

}  // namespace ui
