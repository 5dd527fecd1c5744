// Small builders for the child windows the screens create, so that each
// screen lists only its own texts, positions and fonts.
#pragma once

#include <cstdint>

#include "platform/api.h"

namespace ui {

namespace controls {

// Bar resource barId for parent, with its labels; null when it cannot be built.
HWND CreateBar(HWND parent, UINT barId);

// A "Static" that takes no activation, with its font (redraw on).
HWND CreateStatic(HWND parent, const wchar_t* text, int x, int y, int width, int height, HFONT font,
                  DWORD alignment = SS_LEFT);

void SetFont(HWND control, HFONT font);

// Inserted at position 0, so columns go in right to left.
void InsertColumnAtFront(HWND list, const wchar_t* text, int width);
void InsertRow(HWND list, int row, const wchar_t* text);
void SetCell(HWND list, int row, int column, const wchar_t* text);
// The first selected row, -1 when none.
int SelectedRow(HWND list);
// The key-down notification a list sent with WM_NOTIFY; null for any other.
const NMLVKEYDOWN* ListKeyDown(LPARAM lParam);

}  // namespace controls

namespace controls {

// What the painted screens draw: a text in a rectangle, by default on one
// line and centred vertically, and a number in the same way.
inline constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER;
void Draw(HDC dc, const wchar_t* text, RECT rect, UINT format = kOneLine);
void DrawNumber(HDC dc, std::int32_t value, RECT rect);

// A progress bar takes the low 16 bits of health read unsigned (-5 gives
// 65531), as the handset's does; the bar then keeps it inside its range.
void ShowHealth(HWND bar, std::int32_t health);

}  // namespace controls

}  // namespace ui
