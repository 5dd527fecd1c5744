// Modal screens, message boxes, the soft-key bar and its menus. Included by
// platform/api.h.
#pragma once

#include "platform/api.h"

// ---- Modal dialogs
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr DWORD DS_SETFONT = 0x00000040u;

// A dialog template as the resources hold it.
struct DLGTEMPLATEW {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;  // controls in the template; ours have none
  short x;
  short y;
  short cx;
  short cy;
  LPCWSTR title;
  WORD pointSize;  // with DS_SETFONT
  LPCWSTR typeFace;
};

// Creates the dialog over the whole client area, sends WM_INITDIALOG (wParam
// 0, lParam the parameter) and runs a nested message loop until EndDialog.
// The focus stays where WM_INITDIALOG put it; if that is outside the dialog,
// the dialog gets it. Inside the loop the action key's down arrives as
// WM_COMMAND IDOK, and Back's down as WM_COMMAND IDCANCEL unless the dialog's
// bar overrides it. When the dialog is gone, the focus returns to the window
// that had it before and what the dialog covered is repainted. Returns the
// EndDialog result, or -1 for a missing template or procedure.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATEW* dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM parameter);
// The dialog closes when its loop next gets control. FALSE for a window that
// is not a running dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// ---- Message boxes, drawn full screen: the caption as the title, the text
// word-wrapped, soft keys "OK" or "Yes" / "No". Left soft key or action key:
// IDOK / IDYES; right soft key: IDNO; Back: IDOK in an OK box, IDNO in a
// Yes/No box. The box acts on key-downs; the focus is given back before the
// key's release is taken.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_YESNO = 0x0004;
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// ---- Menus
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
// Searches popups too. Returns the previous state (MF_CHECKED or
// MF_UNCHECKED), or 0xFFFFFFFF when no item has that command.
DWORD CheckMenuItem(HMENU menu, UINT command, UINT flags);

// ---- The soft-key bar
struct SHMENUBARINFO {
  DWORD cbSize;  // 36 (the handset's size of this record) or sizeof
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;  // out: the bar's window
  COLORREF clrBk;
};

// Builds the bar resource nToolBarId (its menu has the same number) for
// hwndParent; the labels come from the string table. The bar is a window
// owned by the parent and goes with it; the newest bar of a window is the one
// shown. FALSE for a missing resource, a bad size or parent.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);

// Sent to the bar: wParam 0, lParam the drop-down button's command; returns
// that button's HMENU (the popup it opens) or null.
inline constexpr UINT SHCMBM_GETSUBMENU = WM_USER + 401;
// Sent to the bar: wParam the key (VK_TBACK only), lParam MAKELPARAM(mask,
// flags) of SHMBOF_ flags. With NODEFAULT and NOTIFY set, Back's down sends
// the bar's owner WM_HOTKEY with HIWORD(lParam) = VK_TBACK instead of its
// usual effect.
inline constexpr UINT SHCMBM_OVERRIDEKEY = WM_USER + 403;
inline constexpr WORD SHMBOF_NODEFAULT = 0x0001;
inline constexpr WORD SHMBOF_NOTIFY = 0x0002;

// Sends the message to the focused window (an entry field deletes a character
// for WM_HOTKEY with VK_TBACK).
void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam);
