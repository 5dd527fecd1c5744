// The amount, selling and name dialogs on bar 106 ("OK" / "Cancel"). Back
// deletes a character in the field; only "Cancel" leaves without a result.
#include "ui/amount_dialogs.h"

#include <cwchar>
#include <string>

#include "platform/runtime/wformat.h"
#include "rules/money.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"

namespace ui {

using namespace rules;
using namespace scores;

namespace {

constexpr DWORD kEntryStyle = 0x40020000u;      // WS_EX_NODRAG | WS_EX_STATICEDGE
constexpr DWORD kSellEntryStyle = 0x40820000u;  // the same and 0x00800000
constexpr RECT kProfitLine = {1, 36, 170, 52};
constexpr int kFieldReadSize = 30;

HWND CreateEntryField(HWND screen, DWORD exStyle, const wchar_t* text, int y) {
  HWND field = CreateWindowExW(exStyle, WC_EDIT, text, WS_CHILD | WS_VISIBLE, 1, y, 69, 22, screen, nullptr,
                               appInstance, nullptr);
  controls::SetFont(field, fontNormal);
  entryField = field;
  SetFocus(field);
  return field;
}

void UseNumberInput(HWND field) { SendMessageW(field, EM_SETINPUTMODE, 0, EIM_NUMBERS); }

// Back then reaches the screen as WM_HOTKEY instead of closing it.
void OverrideBack(HWND bar) {
  constexpr WORD flags = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
  SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(flags, flags));
}

LRESULT OnHotKey(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(lParam) == VK_TBACK) SHSendBackToFocusWindow(WM_HOTKEY, wParam, lParam);
  return 1;
}

// Leading blanks, a sign, digits up to the first other character; no digits
// give 0. Read as the handset's 32-bit long does: out of range stops at its limits.
std::int32_t ReadEnteredNumber() {
  wchar_t text[kFieldReadSize] = {};
  GetWindowTextW(entryField, text, kFieldReadSize);
  return SaturateToInt32(std::wcstol(text, nullptr, 10));
}

std::wstring MaximumText() { return crt::Format(L"%ld", AmountRequest.maximum); }

// ---- Amount dialog

LRESULT InitialiseAmount(HWND screen) {
  HWND bar = controls::CreateBar(screen, kBarOkCancel);
  if (bar == nullptr) return -1;
  SetWindowTextW(screen, DialogTexts.title);
  controls::SetFont(screen, fontNormal);
  controls::CreateStatic(screen, DialogTexts.info, 1, 0, 169, 48, fontNormal);
  controls::CreateStatic(screen, DialogTexts.prompt, 1, 48, 169, 32, fontNormal);
  HWND field = CreateEntryField(screen, kEntryStyle, MaximumText().c_str(), 80);
  UseNumberInput(field);
  OverrideBack(bar);
  return 0;
}

void AcceptAmountIfAllowed(HWND screen) {
  // Kept even when refused: the screen simply stays open.
  AmountRequest.entered = ReadEnteredNumber();
  if (AmountRequest.entered <= AmountRequest.maximum) EndDialog(screen, kDialogAccepted);
}

LRESULT AmountScreenProc(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitialiseAmount(screen);
    case WM_HOTKEY:
      return OnHotKey(wParam, lParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          runFlags.skipEnterFromDialog = 1;
          AcceptAmountIfAllowed(screen);
          return 1;
        case kCommandOk:
          AcceptAmountIfAllowed(screen);
          return 1;
        case kCommandCancel:
          EndDialog(screen, kDialogCancelled);
          return 1;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

// ---- Selling dialog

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

LRESULT InitialiseSell(HWND screen) {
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

LRESULT PaintProfitLine(HWND screen) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(screen, &paint);
  SelectObject(dc, fontNormal);
  if (AmountRequest.sellPrice < AmountRequest.averagePaid) SetTextColor(dc, RGB(255, 0, 0));
  wchar_t line[64];
  crt::swprintf(line, L"Profit:    $%ld", Profit());
  RECT rect = kProfitLine;
  DrawTextW(dc, line, -1, &rect, DT_SINGLELINE | DT_VCENTER);
  EndPaint(screen, &paint);
  return 0;
}

LRESULT SellScreenProc(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitialiseSell(screen);
    case WM_PAINT:
      return PaintProfitLine(screen);
    case WM_HOTKEY:
      return OnHotKey(wParam, lParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:  // no skip: the market takes the action key's release itself
        case kCommandOk:
          AmountRequest.entered = ReadEnteredNumber();
          EndDialog(screen, kDialogAccepted);
          return 1;
        case kCommandCancel:
          EndDialog(screen, kDialogCancelled);
          return 1;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

// ---- Name dialog

LRESULT InitialiseName(HWND screen) {
  HWND bar = controls::CreateBar(screen, kBarOkCancel);
  if (bar == nullptr) return -1;
  SetWindowTextW(screen, DialogTexts.title);
  controls::SetFont(screen, fontNormal);
  controls::CreateStatic(screen, DialogTexts.info, 1, 0, 169, 48, fontNormal);
  controls::CreateStatic(screen, DialogTexts.prompt, 1, 48, 169, 16, fontNormal);
  CreateEntryField(screen, kEntryStyle, nameEntry, 64);
  OverrideBack(bar);
  return 0;
}

// Characters a name may not hold are refused, as if never typed; the first
// 19 of the rest make the name.
void TakeName() {
  const auto length = static_cast<int>(SendMessageW(entryField, WM_GETTEXTLENGTH, 0, 0));
  std::wstring typed(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  GetWindowTextW(entryField, typed.data(), static_cast<int>(typed.size()));
  int kept = 0;
  for (wchar_t c : typed) {
    if (c == L'\0' || kept == kNameEntrySize - 1) break;
    if (IsAllowedNameCharacter(c)) nameEntry[kept++] = c;
  }
  nameEntry[kept] = L'\0';
}

LRESULT NameScreenProc(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return InitialiseName(screen);
    case WM_HOTKEY:
      return OnHotKey(wParam, lParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case kCommandOk:
          TakeName();
          EndDialog(screen, kDialogAccepted);
          return 1;
        case kCommandCancel:
          EndDialog(screen, kDialogCancelled);
          return 1;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(screen, message, wParam, lParam);
}

int RunEntryScreen(DLGPROC procedure, HWND owner) {
  entryField = nullptr;
  const auto result = static_cast<int>(RunScreen(procedure, owner));
  entryField = nullptr;
  return result;
}

}  // namespace

int ShowAmountScreen() { return RunEntryScreen(AmountScreenProc, currentScreen); }
int ShowSellScreen() { return RunEntryScreen(SellScreenProc, currentScreen); }
int ShowNameScreen() { return RunEntryScreen(NameScreenProc, GetActiveWindow()); }

}  // namespace ui
