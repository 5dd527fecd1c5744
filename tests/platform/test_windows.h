// Small windows of the tests' own: each records the messages it gets under a
// name, and may act on them, so tests compare message sequences as tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"

namespace testwin {

// Returns true when it handled the message (result in *result).
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

// "name MESSAGE argument", e.g. "main WM_KEYUP 13", "box? no: boxes are not
// recorded", "dlg WM_COMMAND 1", "main WM_NOTIFY LVN_KEYDOWN 40".
std::vector<std::string>& Log();
// Forgets the log and every named window (windows are reset between tests).
void Reset();

// A shown top-level window of class "TestWindow" (registered on first use).
HWND MakeWindow(const std::string& name, Handler handler = {});
// A shown child window of class "TestWindow".
HWND MakeChild(const std::string& name, HWND parent, Handler handler = {});
// A shown top-level window of class "TestWindow" owned by owner, as a screen
// or a box is.
HWND MakeOwned(const std::string& name, HWND owner, Handler handler = {});
// A modal dialog on a template of its own; its handler also gets WM_INITDIALOG.
INT_PTR RunDialog(const std::string& name, HWND owner, Handler handler = {});
// GetMessageW, TranslateMessage, DispatchMessageW until WM_QUIT.
int RunMessageLoop();
// A soft-key bar of the test resources (see RegisterTestResources) for the window.
HWND AddBar(HWND window, UINT barId);
std::string NameOf(HWND window);

// Test resources: bar 1 = "Left" (command 501) | "Menu" drop-down of popup 0
// of menu 1 (items 601 "First", 602 "Second", separator, 603 "Last");
// bar 2 = "Only" (command 502); strings 1 "Left", 2 "Menu", 3 "Only",
// 4 "A fairly long string".
void RegisterTestResources();

inline constexpr UINT kLeftCommand = 501;
inline constexpr UINT kOnlyCommand = 502;
inline constexpr UINT kMenuCommand = 500;

}  // namespace testwin
