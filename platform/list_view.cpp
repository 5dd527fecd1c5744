// The "SysListView32" report view: columns, rows with cells, selection and
// focus states, the key-down notification and scrolling.
#include <algorithm>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/window_manager.h"

namespace platform::wm {
namespace {

struct Column {
  std::wstring text;
  int width = 50;
  int format = LVCFMT_LEFT;
};

// An inserted row has at least one cell, and cells[0] is its item text. state holds the LVIS_
// bits.
struct Row {
  std::vector<std::wstring> cells;
  UINT state = 0;
};

struct ListState : ControlState {
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD extendedStyle = 0;
  int top = 0;              // first row shown
  unsigned stateEdits = 0;  // counts state changes, to see whether a handler moved the selection
  void Describe(WindowSnapshot& snapshot) const override {
    for (const Column& column : columns) snapshot.columns.push_back(column.text);
    for (const Row& row : rows) {
      snapshot.rows.push_back(
          RowSnapshot{row.cells, (row.state & LVIS_SELECTED) != 0, (row.state & LVIS_FOCUSED) != 0});
    }
    snapshot.firstVisibleRow = top;
  }
  int Count() const { return static_cast<int>(rows.size()); }
  // Looks strictly after the given row, so -1 starts at the first one. A row must have all the
  // flags set; with no flags the very next row matches. Gives -1 when none is found.
  int Next(int after, UINT flags) const {
    for (int i = std::max(after + 1, 0); i < Count(); ++i) {
      if ((rows[static_cast<std::size_t>(i)].state & flags) == flags) return i;
    }
    return -1;
  }
};

int LineHeightOf(HWND list) { return CurrentBackend().LineHeight(WindowFont(list)); }
int RowHeight(HWND list) { return LineHeightOf(list) + 2; }
int HeaderHeight(HWND list) {
  return (Get(list)->style & LVS_NOCOLUMNHEADER) != 0 ? 0 : LineHeightOf(list) + 4;
}
// The 2 is the pixel kept free at top and bottom. With a line height of 14, a list 100 high has
// 100 - 18 - 2 = 80 left under its header, which is 5 rows of 16. At least one row is counted,
// however low the window is.
int VisibleRows(HWND list) {
  const Window* w = Get(list);
  const int height = w->rect.bottom - w->rect.top - HeaderHeight(list) - 2;
  return std::max(1, height / RowHeight(list));
}

// Scrolls no further than needed. With 5 rows shown from row 0, asking for row 7 makes the top 7 -
// 5 + 1 = 3, so rows 3 to 7 show. A row of -1, as Next gives when nothing is selected, changes
// nothing.
void EnsureVisible(HWND list, ListState& state, int row) {
  if (row < 0 || row >= state.Count()) return;
  const int shown = VisibleRows(list);
  if (row < state.top) state.top = row;
  if (row >= state.top + shown) state.top = row - shown + 1;
  // Keeps the last page full: with 10 rows and 5 shown, top never passes 5.
  state.top = std::clamp(state.top, 0, std::max(0, state.Count() - shown));
}

// Row -1 means all rows. The edit count rises even if no bit ends up different, so a handler that
// sets the state a row already has still counts as having acted.
void SetState(HWND list, ListState& state, int row, UINT value, UINT mask) {
  ++state.stateEdits;
  const bool single = (Get(list)->style & LVS_SINGLESEL) != 0;
  for (int i = 0; i < state.Count(); ++i) {
    UINT& current = state.rows[static_cast<std::size_t>(i)].state;
    if (row == -1 || i == row) {
      // Only the bits in mask are replaced: a selected and focused row given value 0 with mask
      // LVIS_SELECTED stays focused.
      current = (current & ~mask) | (value & mask);
    } else {
      // One selected row in a single-selection list; one focused row always.
      if ((mask & value & LVIS_SELECTED) != 0 && single) current &= ~LVIS_SELECTED;
      if ((mask & value & LVIS_FOCUSED) != 0) current &= ~LVIS_FOCUSED;
    }
  }
  Invalidate(list);
}

// The parent hears of the key first and may move the selection itself; the list's own Up and Down
// apply only if it did not.
void KeyDown(HWND list, WPARAM key) {
  // Taken as a number before the message goes out, for comparison with the count afterwards.
  const unsigned editsBefore = ControlData<ListState>(list).stateEdits;
  NMLVKEYDOWN notice{NMHDR{list, Get(list)->id, LVN_KEYDOWN}, static_cast<WORD>(key), 0};
  SendMessageW(Get(list)->parent, WM_NOTIFY, Get(list)->id, reinterpret_cast<LPARAM>(&notice));
  // The parent's handler may have destroyed the list. The state is looked up only after this
  // check, not held across the call.
  if (Get(list) == nullptr) return;
  ListState& state = ControlData<ListState>(list);
  if (state.stateEdits == editsBefore && (key == VK_UP || key == VK_DOWN)) {
    const int selected = state.Next(-1, LVIS_SELECTED);
    int target = -1;
    // Down with nothing selected starts at row 0. Up with nothing selected, or from row 0, leaves
    // target at -1, and Down from the last row gives Count(); the range test below rejects both,
    // so the selection does not wrap.
    if (key == VK_DOWN) target = selected < 0 ? 0 : selected + 1;
    if (key == VK_UP && selected >= 1) target = selected - 1;
    if (target >= 0 && target < state.Count()) SetState(list, state, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Done for any key, so a selection the parent moved is scrolled into view too.
  EnsureVisible(list, state, state.Next(-1, LVIS_SELECTED));
  Invalidate(list);
}

void DrawCell(HDC dc, const std::wstring& text, const Rect& cell, int format) {
  RECT area{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
  const UINT align = format == LVCFMT_RIGHT ? DT_RIGHT : (format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT);
  DrawTextW(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | align);
}

void Paint(HWND list, const ListState& state) {
  const Window* w = Get(list);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(list, &paint);
  UseWindowFont(dc, list);
  const int width = w->rect.right - w->rect.left;
  const int height = w->rect.bottom - w->rect.top;
  if ((w->exStyle & WS_EX_STATICEDGE) != 0) DrawShape(dc, DrawKind::Frame, Rect{0, 0, width, height}, kFrameColor);
  const int header = HeaderHeight(list);
  int x = 1;
  if (header > 0) {
    for (const Column& column : state.columns) {
      if (x >= width) break;  // the rest are past the right edge
      const Rect cell{x, 1, x + column.width, 1 + header};
      DrawShape(dc, DrawKind::Frame, cell, kFrameColor);
      DrawCell(dc, column.text, cell, column.format);
      x += column.width;
    }
  }
  // Without focus the selected row is highlighted only under LVS_SHOWSELALWAYS, and the focus
  // rectangle is not drawn at all.
  const bool hasFocus = LayerState().focus == list;
  const bool showSelection = hasFocus || (w->style & LVS_SHOWSELALWAYS) != 0;
  const int rowHeight = RowHeight(list);
  const int shown = VisibleRows(list);
  for (int i = state.top; i < state.Count() && i < state.top + shown; ++i) {
    const Row& row = state.rows[static_cast<std::size_t>(i)];
    // With a header of 18, rows of 16 and top at 3, row 5 starts at 1 + 18 + 2 * 16 = 51.
    const int y = 1 + header + (i - state.top) * rowHeight;
    const Rect line{1, y, width - 1, y + rowHeight};
    const bool highlighted = showSelection && (row.state & LVIS_SELECTED) != 0;
    if (highlighted) DrawShape(dc, DrawKind::Fill, line, kHighlight);
    // Set again for each row, since the colour stays in the device context and a highlighted row's
    // would carry over to the next.
    SetTextColor(dc, highlighted ? kHighlightText : 0);
    x = 1;
    // A row may have more cells than there are columns, or fewer; only cells with a column are
    // drawn, up to the right edge.
    for (std::size_t c = 0; c < state.columns.size() && c < row.cells.size() && x < width; ++c) {
      DrawCell(dc, row.cells[c], Rect{x, y, x + state.columns[c].width, y + rowHeight}, state.columns[c].format);
      x += state.columns[c].width;
    }
    // Drawn after the fill and the cells so that it stays visible on top of them.
    if (hasFocus && (row.state & LVIS_FOCUSED) != 0) {
      const RECT frame{line.left, line.top, line.right, line.bottom};
      DrawFocusRect(dc, &frame);
    }
  }
  EndPaint(list, &paint);
}

// Assigning a null pointer to a wstring is undefined, so a null text is stored as an empty one.
const wchar_t* TextOrEmpty(LPCWSTR text) { return text != nullptr ? text : L""; }

}  // namespace

LRESULT ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& state = ControlData<ListState>(list);
  // Goes through a signed type of pointer width so that a wParam of -1 arrives as -1, which stands
  // for all rows or for a search from the start.
  const int row = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool rowValid = row >= 0 && row < state.Count();
  switch (message) {
    case LVM_GETITEMCOUNT:
      return state.Count();
    case LVM_INSERTCOLUMNW: {
      const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (column == nullptr) return -1;
      // A position past the end appends, and a negative one inserts at the front; the position
      // really used is returned.
      const int at = std::clamp(row, 0, static_cast<int>(state.columns.size()));
      Column made;
      // Fields not named in the mask keep the defaults of Column: no text, width 50, left aligned.
      if ((column->mask & LVCF_TEXT) != 0) made.text.assign(TextOrEmpty(column->pszText));
      if ((column->mask & LVCF_WIDTH) != 0) made.width = std::max(0, ClampCoordinate(column->cx));
      if ((column->mask & LVCF_FMT) != 0) made.format = column->fmt & 3;
      // Column 0 always holds the row's own text.
      state.columns.insert(state.columns.begin() + at, made);
      for (Row& r : state.rows) {
        if (static_cast<std::size_t>(at) <= r.cells.size()) r.cells.insert(r.cells.begin() + at, std::wstring());
      }
      Invalidate(list);
      return at;
    }
    case LVM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr || item->iSubItem != 0) return -1;
      const int at = std::clamp(item->iItem, 0, state.Count());
      Row made;
      // One cell even before any column exists, because the item text goes into cells[0] below.
      made.cells.resize(std::max<std::size_t>(1, state.columns.size()));
      if ((item->mask & LVIF_TEXT) != 0) made.cells[0].assign(TextOrEmpty(item->pszText));
      state.rows.insert(state.rows.begin() + at, std::move(made));
      // Comes after the insertion because SetState finds the row by index. In a single-selection
      // list, inserting a selected row also deselects the others.
      if ((item->mask & LVIF_STATE) != 0) SetState(list, state, at, item->state, item->stateMask);
      // A row inserted above the first one shown moves the rest down by one; top follows, so the
      // same rows stay in view.
      if (at < state.top) ++state.top;
      Invalidate(list);
      return at;
    }
    case LVM_SETITEMTEXTW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr || !rowValid || item->iSubItem < 0) return FALSE;
      std::vector<std::wstring>& cells = state.rows[static_cast<std::size_t>(row)].cells;
      const auto sub = static_cast<std::size_t>(item->iSubItem);
      // With no columns yet, only the item text itself, subitem 0, can be set.
      if (sub >= std::max<std::size_t>(1, state.columns.size())) return FALSE;
      if (sub >= cells.size()) cells.resize(sub + 1);
      cells[sub].assign(TextOrEmpty(item->pszText));
      Invalidate(list);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) return 0;
      // Written before the row and subitem are checked, so a failed request leaves the caller an
      // empty string instead of old contents.
      item->pszText[0] = L'\0';
      if (!rowValid || item->iSubItem < 0) return 0;
      const std::vector<std::wstring>& cells = state.rows[static_cast<std::size_t>(row)].cells;
      const auto sub = static_cast<std::size_t>(item->iSubItem);
      if (sub >= cells.size()) return 0;
      // One place is kept for the terminator: a buffer of 5 receives "Mond" from "Monday", and the
      // result is 4.
      const std::size_t n = std::min(cells[sub].size(), static_cast<std::size_t>(item->cchTextMax - 1));
      cells[sub].copy(item->pszText, n);
      item->pszText[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case LVM_GETNEXTITEM:
      // Flags other than selected and focused are dropped, so a request carrying only those finds
      // the next row whatever its state.
      return state.Next(row < -1 ? -1 : row, static_cast<UINT>(lParam) & (LVIS_SELECTED | LVIS_FOCUSED));
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      // -1 is let through for all rows and succeeds even on an empty list.
      if (item == nullptr || (row != -1 && !rowValid)) return FALSE;
      SetState(list, state, row, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return rowValid ? static_cast<LRESULT>(state.rows[static_cast<std::size_t>(row)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_DELETEITEM:
      if (!rowValid) return FALSE;
      state.rows.erase(state.rows.begin() + row);
      // Fewer rows may leave top too far down: with 5 shown and top at 5, going from 10 rows to 9
      // pulls it back to 4.
      state.top = std::clamp(state.top, 0, std::max(0, state.Count() - VisibleRows(list)));
      Invalidate(list);
      return TRUE;
    case LVM_DELETEALLITEMS:
      state.rows.clear();
      state.top = 0;
      Invalidate(list);
      return TRUE;
    case LVM_ENSUREVISIBLE:
      if (!rowValid) return FALSE;
      EnsureVisible(list, state, row);
      Invalidate(list);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = state.extendedStyle;
      const auto mask = static_cast<DWORD>(wParam);
      const auto style = static_cast<DWORD>(lParam);
      // A mask of 0 replaces the whole style; otherwise only the masked bits change. From 0x21,
      // mask 0x20 with style 0 leaves 0x01. The caller gets the style from before.
      state.extendedStyle = mask == 0 ? style : ((previous & ~mask) | (style & mask));
      return previous;
    }
    case WM_KEYDOWN:
      KeyDown(list, wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus decides the highlight and the focus rectangle, so gaining or losing it needs a
      // repaint.
      Invalidate(list);
      return 0;
    case WM_PAINT:
      Paint(list, state);
      return 0;
    default:
      return DefWindowProcW(list, message, wParam, lParam);
  }
}

}  // namespace platform::wm
