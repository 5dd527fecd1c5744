// The selling dialog on bar 106 ("OK" / "Cancel"): what is carried, the payout
// and the profit of the whole holding (red for a loss), and the number to sell.
#include "ui/sell_dialog.h"

#include "platform/runtime/wformat.h"
#include "rules/money.h"
#include "rules/screen_requests.h"
#include "ui/entry_field.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"

namespace ui {

using namespace rules;

namespace {

constexpr RECT kProfitLine = {1, 36, 170, 52};

// Of the whole quantity held, not of the number typed; formed wide so that a
// big holding cannot overflow.
std::int32_t Payout() {
  return SaturateToInt32(static_cast<std::int64_t>(AmountRequest.maximum) * AmountRequest.sellPrice);
}

std::int32_t Profit() {
  // Both factors fit 33 bits, so the wide product cannot overflow.
  const std::int64_t perUnit = static_cast<std::int64_t>(AmountRequest.sellPrice) - AmountRequest.averagePaid;
  return SaturateToInt32(perUnit * AmountRequest.maximum);
}

LRESULT Initialise(HWND screen) {
  HWND bar = controls::CreateBar(screen, kBarOkCancel);
  if (bar == nullptr) return -1;
  SetWindowTextW(screen, L"Selling Drugs");
  controls::CreateStatic(screen, DialogTexts.info, 1, 0, 169, 16, fontNormal);
  controls::CreateStatic(screen, crt::Format(L"Payout: $%ld", Payout()).c_str(), 1, 18, 169, 16, fontNormal);
  controls::CreateStatic(screen, L"How many do you want to sell?", 1, 54, 169, 16, fontNormal);
  HWND field = CreateEntryField(screen, kSellEntryStyle, MaximumText().c_str(), 70);
  UseNumberInput(field);
  OverrideBack(bar);
  return 0;
}

void PaintProfitLine(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);
  SelectObject(dc, fontNormal);
  if (AmountRequest.sellPrice < AmountRequest.averagePaid) SetTextColor(dc, RGB(255, 0, 0));
  controls::Draw(dc, crt::Format(L"Profit:    $%ld", Profit()).c_str(), kProfitLine);
  EndPaint(screen, &paint);
}

void Accept(HWND screen) {
  AmountRequest.entered = ReadEnteredNumber();
  EndDialog(screen, kDialogAccepted);
}

// The market takes the action key's release itself.
bool Command(HWND screen, UINT command) { return OkCancelCommand(screen, command, Accept, ActionRelease::Keep); }

constexpr ScreenMessages kSellDialog{
    .initialise = Initialise, .command = Command, .paint = PaintProfitLine, .backToEntryField = true};

}  // namespace

int ShowSellScreen() { return RunEntryScreen(ScreenProcedure<kSellDialog>, currentScreen); }

}  // namespace ui
