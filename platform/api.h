// The Win32-shaped surface that the screens call: our own declarations under
// the names the handset platform uses. Nothing here is game-specific.
//
// Every top-level window (the main window, each modal screen, each message
// box) covers the whole 176 x 180 client area; the title bar and the soft-key
// bar are drawn by the layer around it. Only the topmost top-level window and
// its visible children are on the screen.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Opaque handles. Each names an object owned by the platform layer; a handle
// whose object is gone is refused by every call (it returns 0), and is never
// given to another object.
struct WindowHandle;
struct MenuHandle;
struct Module;
struct Font;
struct DeviceContext;
struct Resource;
using HWND = WindowHandle*;
using HINSTANCE = Module*;
using HFONT = Font*;
using HDC = DeviceContext*;
using HMENU = MenuHandle*;
using HGDIOBJ = void*;
using HBRUSH = void*;
using HICON = void*;
using HCURSOR = void*;
using HANDLE = void*;
using HRSRC = Resource*;
using HGLOBAL = const void*;
using ATOM = WORD;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// Dialog procedures have the window-procedure shape: unhandled messages go to
// DefWindowProcW and its result is returned.
using DLGPROC = WNDPROC;

// ---- Words and parameters
template <class T>
constexpr WORD LOWORD(T value) {
  return static_cast<WORD>(static_cast<std::uintptr_t>(value) & 0xFFFFu);
}
template <class T>
constexpr WORD HIWORD(T value) {
  return static_cast<WORD>((static_cast<std::uintptr_t>(value) >> 16) & 0xFFFFu);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// ---- Messages
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_HOTKEY = 0x0312;
inline constexpr UINT WM_USER = 0x0400;

// ---- Window styles
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000u;
inline constexpr DWORD WS_BORDER = 0x00800000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;
inline constexpr DWORD WS_EX_NODRAG = 0x40000000u;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000u;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000u;
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// ---- Virtual keys of the handset
inline constexpr UINT VK_RETURN = 13;  // the action key (centre of the pad)
inline constexpr UINT VK_ESCAPE = 27;
inline constexpr UINT VK_TBACK = VK_ESCAPE;  // the Back key
inline constexpr UINT VK_LEFT = 37;
inline constexpr UINT VK_UP = 38;
inline constexpr UINT VK_RIGHT = 39;
inline constexpr UINT VK_DOWN = 40;
inline constexpr UINT VK_F1 = 112;
inline constexpr UINT VK_F2 = 113;
inline constexpr UINT VK_F8 = 119;
inline constexpr UINT VK_F9 = 120;
inline constexpr UINT VK_TSOFT1 = VK_F1;  // left soft key
inline constexpr UINT VK_TSOFT2 = VK_F2;  // right soft key
inline constexpr UINT VK_TSTAR = VK_F8;   // '*'
inline constexpr UINT VK_TPOUND = VK_F9;  // '#'
// The digit keys are their characters, '0' (0x30) to '9' (0x39).

// ---- Hot keys: keys of the window beyond the handset's (a key of the PC
// keyboard held with a modifier), taken whatever has the focus. Each posts
// WM_HOTKEY to the window that registered it: wParam = id, lParam =
// MAKELPARAM(modifiers, vk).
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
// FALSE when the window is gone or another window holds the key.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT vk);
BOOL UnregisterHotKey(HWND window, int id);

// ---- Classes and windows
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// Fails (returns 0) when the class name is taken or there is no procedure.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
// A window without WS_CHILD is top-level and always covers the whole client
// area, whatever position and size are asked for; a child is placed in its
// parent's client area. For a child, menu is its control id. Sends WM_CREATE;
// a result of -1 destroys the window and returns null.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Destroys the window's owned windows (its soft-key bar, its boxes) and its
// children too; each gets WM_DESTROY. What it covered is repainted.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Blocks until there is something to do (no busy waiting). Posted messages
// come first, then WM_QUIT (returns 0), then WM_PAINT for an invalid window on
// the screen (unless painting is off: platform/layer.h), then the next input
// from the backend. The window filter and the
// message range are not supported and must be null and 0.
// Soft keys, Back, dialog and message-box keys are acted on inside this call
// when their key-down is taken (see the input contract); the program sees only
// what reaches a window.
BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);
// Turns a digit, star or hash key-down into the WM_CHAR of its character.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
void PostQuitMessage(int exitCode);

// Key-downs, key-ups and typed characters go to the focused window.
HWND SetFocus(HWND window);
HWND GetFocus();
// The topmost shown top-level window: the open message box, else the
// innermost open screen, else the main window.
HWND GetActiveWindow();
// Only this process's windows. With the lowest bit of the handle set, also
// raises the window's owned popups (an open screen) above it.
BOOL SetForegroundWindow(HWND window);
// Either argument may be null to match any class or any text.
HWND FindWindowW(LPCWSTR className, LPCWSTR text);
BOOL ShowWindow(HWND window, int command);
// Paints the window at once if it is invalid.
BOOL UpdateWindow(HWND window);
// The whole window is invalidated whatever the rectangle; null means every
// window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Copies at most size - 1 characters and a terminator; returns the count.
int GetWindowTextW(HWND window, LPWSTR text, int size);

#include "platform/api_controls.h"
#include "platform/api_gdi.h"
#include "platform/api_shell.h"
#include "platform/api_system.h"
