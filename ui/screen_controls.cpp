/*
 * Wraps the window messages and drawing calls with which the screens build bars, labels and lists
 * and write their figures. A list is built in a fixed order: columns first, then InsertRow for
 * each row, then SetCell for its cells. The functions keep no state between calls and work only on
 * the handles they are given, along with the framework's appInstance.
 */
#include "ui/screen_controls.h"

#include "platform/runtime/wformat.h"
#include "ui/screen_framework.h"

namespace ui {

namespace controls {

HWND CreateBar(HWND parent, UINT barId) {
  SHMENUBARINFO info{};
  info.cbSize = 36;  // the handset's size of the record
  info.hwndParent = parent;
  info.nToolBarId = barId;
  info.hInstRes = appInstance;
  if (!SHCreateMenuBar(&info)) return nullptr;
  return info.hwndMB;
}

// The parent destroys the label together with itself, so callers may drop the returned handle.
HWND CreateStatic(HWND parent, const wchar_t* text, int x, int y, int width, int height, HFONT font,
                  DWORD alignment) {
  HWND control = CreateWindowExW(WS_EX_NOACTIVATE, WC_STATIC, text, WS_CHILD | WS_VISIBLE | alignment, x, y, width,
                                 height, parent, nullptr, appInstance, nullptr);
  SetFont(control, font);
  return control;
}

void SetFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void InsertColumnAtFront(HWND list, const wchar_t* text, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = width;
  // pszText is not const because the same record also serves for reading text back; inserting does
  // not write to it.
  column.pszText = const_cast<wchar_t*>(text);
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

void InsertRow(HWND list, int row, const wchar_t* text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<wchar_t*>(text);
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// The row travels in wParam, so iItem and the mask can stay zero; the message uses only the column
// and the text.
void SetCell(HWND list, int row, int column, const wchar_t* text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Starting from -1 includes row 0 in the search. The result is -1 when nothing is selected, so
// test it before using it as an index.
int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The key record begins with an NMHDR, so the code can be read first and the full record used only
// for LVN_KEYDOWN; other notifications give null.
const NMLVKEYDOWN* ListKeyDown(LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->code != LVN_KEYDOWN) return nullptr;
  return reinterpret_cast<const NMLVKEYDOWN*>(lParam);
}

}  // namespace controls

namespace controls {

// The length of -1 means the text must end in a terminator. DrawTextW gets the address of the
// local copy of rect, so the caller's rectangle cannot change.
void Draw(HDC dc, const wchar_t* text, RECT rect, UINT format) { DrawTextW(dc, text, -1, &rect, format); }

void DrawNumber(HDC dc, std::int32_t value, RECT rect) {
  wchar_t digits[12];  // the longest 32-bit integer and its terminator
  crt::swprintf(digits, L"%d", value);
  Draw(dc, digits, rect);
}

// Fits bars whose range is 0 to 100, as both health bars are set up; 75 fills three quarters.
void ShowHealth(HWND bar, std::int32_t health) {
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(static_cast<std::uint16_t>(health)), 0);
}

}  // namespace controls

}  // namespace ui
