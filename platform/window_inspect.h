// Read-only views of the window tree for test drivers and the app's trace:
// what the screen shows, with the state of the built-in controls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/screen_image.h"

namespace platform {

struct RowSnapshot {
  std::vector<std::wstring> cells;
  bool selected = false;
  bool focused = false;
};

// One line of the open drop-down menu.
struct MenuLine {
  std::wstring text;
  bool separator = false;
  bool checked = false;
  bool highlighted = false;
  bool operator==(const MenuLine&) const = default;
};

struct WindowSnapshot {
  HWND handle = nullptr;
  std::wstring className;
  std::wstring text;
  Rect rect;  // in the client area's coordinates
  DWORD style = 0;
  DWORD exStyle = 0;
  bool visible = false;
  bool focused = false;
  std::vector<DrawOp> ops;  // the window's own display list, in client-area coordinates
  std::vector<WindowSnapshot> children;
  // Built-in controls
  bool textSelected = false;  // Edit
  bool numbersOnly = false;   // Edit
  std::vector<std::wstring> columns;  // SysListView32
  std::vector<RowSnapshot> rows;
  int firstVisibleRow = 0;
  int position = 0, low = 0, high = 0;  // msctls_progress32
  // Message box
  bool isMessageBox = false;
  bool yesNo = false;
  std::wstring boxText;
};

// The topmost shown top-level window with all its children, or nothing.
std::optional<WindowSnapshot> SnapshotTopWindow();
// The lines of the open drop-down menu, or nothing.
std::optional<std::vector<MenuLine>> SnapshotOpenMenu();
// The screen as a backend gets it.
ScreenImage ComposeScreen();

}  // namespace platform
