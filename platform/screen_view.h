// What a test (or the app's trace) reads off the screen now: built from the
// window tree and the display lists of the topmost top-level window.
//
// Text rendering (Render), one item per line:
//   title "Destination"
//   text 2,4,170,20 "Starting a new game"          painted text: left,top,right,bottom
//   static 2,24,170,40 "Where do you want to go?"  a control: class, rectangle, text
//   edit 1,80,70,102 "25" [selected] [focus]
//   list 2,44,170,170 [focus] columns "Location"
//     row 0 "Bronx"
//    *row 1 "Ghetto" [focused]                      '*' marks the selected row
//   progress 72,48,172,64 50 of 0..100
//   box "Trafikon" "You have no room." yes/no      an open message box
//   menu: "New..." > "High Scores" ... [x] "Sounds" -   '>' highlighted, [x] checked, - separator
//   soft "OK" | "Cancel"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"
#include "platform/screen_image.h"
#include "platform/window_inspect.h"

namespace platform {

struct PaintedText {
  std::wstring text;
  Rect rect;
  FontSpec font;
  COLORREF color = 0;
  UINT format = 0;
  std::vector<TextLine> lines;  // as laid out and clipped
};

using ListRow = RowSnapshot;

// An open message box: its caption, its text, Yes and No or only OK.
struct MessageBoxView {
  std::wstring caption;
  std::wstring text;
  bool yesNo = false;
};

struct ControlView {
  HWND window = nullptr;
  std::wstring className;
  std::wstring text;
  Rect rect;  // in the client area
  bool visible = false;
  bool hasFocus = false;
  bool textSelected = false;  // Edit
  std::vector<std::wstring> columns;  // SysListView32
  std::vector<ListRow> rows;
  int firstVisibleRow = 0;
  int position = 0, low = 0, high = 0;  // msctls_progress32
};

struct ScreenView {
  std::wstring title;
  std::vector<PaintedText> texts;      // painted by the top window itself
  int focusRects = 0;                  // DrawFocusRect calls of the top window
  std::vector<ControlView> controls;   // its children, in creation order
  std::optional<MessageBoxView> messageBox;
  std::wstring leftSoftKey, rightSoftKey;
  std::optional<std::vector<MenuLine>> menu;

  // Pointers into this view: keep the view while they are used.
  const PaintedText* FindText(std::wstring_view text) const;
  // The index-th control of the class (visible or not), or null.
  const ControlView* FindControl(std::wstring_view className, int index = 0) const;
  // Painted, a control's text, a list cell or the message box text.
  bool Shows(std::wstring_view text) const;
  std::string Render() const;
};

// Reads the screen as it is now. Only while the code under test is not running.
ScreenView CurrentScreen();

}  // namespace platform
