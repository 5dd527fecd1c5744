// The common controls the screens use: "Static", "Edit", "SysListView32" and
// "msctls_progress32". Included by platform/api.h.
#pragma once

#include "platform/api.h"

inline constexpr const wchar_t* WC_STATIC = L"Static";
inline constexpr const wchar_t* WC_EDIT = L"Edit";
inline constexpr const wchar_t* WC_LISTVIEW = L"SysListView32";
inline constexpr const wchar_t* PROGRESS_CLASS = L"msctls_progress32";

// ---- Static: left-aligned unless SS_CENTER; lines break between words and at
// "\r\n"; clipped to the control.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;

// ---- Edit: one line. Its text is selected whenever it gains the focus; the
// first typed character replaces a selection, later ones append. Back
// (WM_HOTKEY for VK_TBACK, see SHSendBackToFocusWindow) deletes the selection,
// else the last character.
inline constexpr UINT EM_SETINPUTMODE = 222;
inline constexpr LPARAM EIM_SPELL = 0;    // the handset's text input
inline constexpr LPARAM EIM_AMBIG = 1;
inline constexpr LPARAM EIM_NUMBERS = 2;  // only 0-9 are accepted

// ---- Notifications
struct NMHDR {
  HWND hwndFrom;
  std::uintptr_t idFrom;
  UINT code;
};

// ---- List view (report view only)
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// wParam: the row to start after (-1: from the top); lParam: LVNI_ flags.
// Returns the next row with the flags' states, or -1.
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
// wParam: the row, -1 for every row; lParam: LVITEMW with state and stateMask.
// Selecting a row of a LVS_SINGLESEL list deselects the others; focusing a
// row unfocuses the others.
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
// wParam: the row; lParam: the state mask. Returns the masked state.
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
// wParam: the mask (0 = every bit); lParam: the styles. Returns the old ones.
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
// lParam: LVITEMW; iItem is clamped to the row count. Returns the row's index.
inline constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
// wParam: the position (clamped to the column count); lParam: LVCOLUMNW.
// Returns the column's index.
inline constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
// wParam: the row; lParam: LVITEMW with iSubItem, pszText and cchTextMax.
// Returns the number of characters copied.
inline constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
// wParam: the row; lParam: LVITEMW with iSubItem and pszText.
inline constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr LPARAM LVNI_ALL = 0x0000;
inline constexpr LPARAM LVNI_FOCUSED = 0x0001;
inline constexpr LPARAM LVNI_SELECTED = 0x0002;
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
};

// A list view that has the focus sends its parent WM_NOTIFY with this for
// every key-down, before it moves its own selection on Up or Down. It moves
// one row from the selected row, unless the parent's handler has already
// changed the selection; Down with no selection selects row 0, Up with none
// does nothing.
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55u;

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// ---- Progress bar. The position is kept inside the range.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;  // lParam: MAKELPARAM(low, high)
inline constexpr UINT PBM_SETPOS = WM_USER + 2;    // returns the old position
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
