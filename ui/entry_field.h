// What the amount, selling and name dialogs share: their entry field, Back
// kept for the field, and how each is run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/api.h"

namespace ui {

inline constexpr DWORD kEntryStyle = 0x40020000u;      // WS_EX_NODRAG | WS_EX_STATICEDGE
inline constexpr DWORD kSellEntryStyle = 0x40820000u;  // the same and 0x00800000

// The bar and what the amount and name dialogs show of DialogTexts: the
// title, the info and below it the prompt, promptHeight high. Null when the
// bar cannot be built.
HWND ShowBarAndTexts(HWND screen, int promptHeight);
// The focused entry field of the dialog, 69 x 22 at (1, y); it becomes entryField.
HWND CreateEntryField(HWND screen, DWORD exStyle, const wchar_t* text, int y);
void UseNumberInput(HWND field);
// Back then reaches the screen as WM_HOTKEY instead of closing it.
void OverrideBack(HWND bar);

// Leading blanks, a sign, digits up to the first other character; no digits
// give 0. Read as the handset's 32-bit long does: out of range stops at its limits.
std::int32_t ReadEnteredNumber();

// AmountRequest.maximum as the number fields' initial text.
std::wstring MaximumText();

// Runs the dialog with entryField set only while it is open.
int RunEntryScreen(DLGPROC procedure, HWND owner);

}  // namespace ui
