/*
 * Builds and reads the one edit field that the entry dialogs share. RunEntryScreen clears
 * entryField, runs the dialog and clears it again. In between, CreateEntryField stores the new
 * control there and ReadEnteredNumber takes its text from it, so a number has to be read before
 * the dialog closes.
 */
#include "ui/entry_field.h"

#include <cwchar>
#include <string>

#include "platform/runtime/wformat.h"
#include "rules/money.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"

namespace ui {

using namespace rules;

namespace {
// Room for 29 characters and the terminator; GetWindowTextW cuts off the rest.
constexpr int kFieldReadSize = 30;
}

HWND ShowBarAndTexts(HWND screen, int promptHeight) {
  HWND bar = controls::CreateBar(screen, kBarOkCancel);
  if (bar == nullptr) return nullptr;
  SetWindowTextW(screen, DialogTexts.title);
  controls::SetFont(screen, fontNormal);
  controls::CreateStatic(screen, DialogTexts.info, 1, 0, 169, 48, fontNormal);
  controls::CreateStatic(screen, DialogTexts.prompt, 1, 48, 169, promptHeight, fontNormal);
  return bar;
}

HWND CreateEntryField(HWND screen, DWORD exStyle, const wchar_t* text, int y) {
  HWND field = CreateWindowExW(exStyle, WC_EDIT, text, WS_CHILD | WS_VISIBLE, 1, y, 69, 22, screen, nullptr,
                               appInstance, nullptr);
  controls::SetFont(field, fontNormal);
  entryField = field;
  SetFocus(field);
  return field;
}

void UseNumberInput(HWND field) { SendMessageW(field, EM_SETINPUTMODE, 0, EIM_NUMBERS); }

void OverrideBack(HWND bar) {
  // The same bits serve as mask and as value, so both flags are selected and both are switched on.
  constexpr WORD flags = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
  SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(flags, flags));
}

std::int32_t ReadEnteredNumber() {
  wchar_t text[kFieldReadSize] = {};
  GetWindowTextW(entryField, text, kFieldReadSize);
  // Where long has 64 bits, wcstol returns 3000000000 unchanged and the saturation brings it down
  // to 2147483647.
  return SaturateToInt32(std::wcstol(text, nullptr, 10));
}

std::wstring MaximumText() { return crt::Format(L"%ld", AmountRequest.maximum); }

int RunEntryScreen(DLGPROC procedure, HWND owner) {
  entryField = nullptr;
  const auto result = static_cast<int>(RunScreen(procedure, owner));
  entryField = nullptr;
  return result;
}

}  // namespace ui
