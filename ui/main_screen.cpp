// The status panel (labels always, values and the district's service marker
// during a game) and the framed message log.
#include "ui/main_screen.h"

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"

namespace ui {

using namespace rules;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Label {
  const wchar_t* text;
  RECT rect;
};

// The figures in DrawStatusValues are placed to the right of these rectangles: "Cash:" ends at 30
// and its value starts at 32. Moving a label means moving its value as well.
constexpr Label kLabels[] = {
    {L"Day:", {1, 0, 24, 16}},     {L"District:", {46, 0, 88, 16}}, {L"Cash:", {1, 16, 30, 32}},
    {L"Bank:", {84, 16, 114, 32}}, {L"Debt:", {1, 32, 30, 48}},     {L"Total:", {84, 32, 114, 48}},
    {L"Health:", {1, 48, 46, 64}}, {L"Guns:", {1, 64, 30, 80}},
};

struct ServiceMarker {
  std::int32_t location;
  const wchar_t* letter;
  RECT rect;
};

// The markers sit 14 apart and are 10 wide, to the right of the gun count, so each district's
// letter has a place of its own.
constexpr ServiceMarker kMarkers[] = {
    {kFinanceDistrict, L"F", {100, 64, 110, 80}},
    {kGunShopDistrict, L"G", {114, 64, 124, 80}},
    {kHospitalDistrict, L"H", {128, 64, 138, 80}},
};

// Starts one pixel to the right of the frame, so that the text does not cover the frame's left
// edge.
constexpr RECT kLogArea = {1, 80, 176, 180};
constexpr RECT kLogFrame = {0, 80, 176, 180};

using controls::Draw;
using controls::DrawNumber;
using controls::kOneLine;

// Expects the normal font to be selected already, and leaves it selected with black text.
void DrawStatusValues(HDC dc) {
  wchar_t day[16];
  crt::swprintf(day, L"%d", gameState.day);
  Draw(dc, day, {26, 0, 44, 16});
  // A location outside the table shows no name; without the check, -1 would read before the start
  // of the array.
  if (gameState.location >= 0 && gameState.location < kLocationCount) {
    Draw(dc, gameState.locations[gameState.location].name, {90, 0, 172, 16});
  }
  DrawNumber(dc, gameState.cash, {32, 16, 82, 32});
  DrawNumber(dc, gameState.bank, {116, 16, 166, 32});

  SetTextColor(dc, kRed);
  DrawNumber(dc, gameState.debt, {32, 32, 82, 48});
  SetTextColor(dc, gameState.netWorth < 0 ? kRed : kBlack);
  DrawNumber(dc, gameState.netWorth, {116, 32, 166, 48});

  SetTextColor(dc, kBlack);
  wchar_t health[16];
  crt::swprintf(health, L"%d", gameState.health);
  Draw(dc, health, {48, 48, 70, 64});
  controls::ShowHealth(healthBar, gameState.health);
  wchar_t guns[16];
  crt::swprintf(guns, L"%d", gameState.gunCount);
  Draw(dc, guns, {32, 64, 50, 80});

  SetTextColor(dc, kBlue);
  for (const ServiceMarker& marker : kMarkers) {
    if (gameState.location != marker.location) continue;
    // Bold stays selected after a match, which is why the normal font is chosen again before the
    // log is drawn.
    SelectObject(dc, fontBold);
    Draw(dc, marker.letter, marker.rect, kOneLine | DT_CENTER);
    DrawFocusRect(dc, &marker.rect);
  }

  SetTextColor(dc, kBlack);
  SelectObject(dc, fontNormal);
  // The text wraps at word ends and is clipped at the bottom of the area, so only what fits into
  // its height of 100 is seen.
  Draw(dc, MessageLog, kLogArea, DT_WORDBREAK);
}

}  // namespace

LRESULT PaintMainScreen(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  SelectObject(dc, fontBold);
  for (const Label& label : kLabels) Draw(dc, label.text, label.rect);
  controls::ShowHealth(healthBar, gameState.health);
  SelectObject(dc, fontNormal);
  // Without a game the values and the log text are left out, while the labels, the health bar and
  // the frame are still drawn.
  if (runFlags.noGameInProgress == 0) DrawStatusValues(dc);
  // DrawFocusRect works by XOR, so a second call with the same rectangle in one paint would remove
  // the frame again.
  DrawFocusRect(dc, &kLogFrame);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace ui
