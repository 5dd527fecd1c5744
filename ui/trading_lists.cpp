// The two list views shared by the drug market and the gun shop.
#include "ui/trading_lists.h"

#include <cwchar>
#include <vector>

#include "ui/screen_controls.h"
#include "ui/screen_framework.h"

namespace ui {

HWND saleList = nullptr;
HWND ownList = nullptr;

namespace {
// Terminator included, so at most 29 characters of a cell are read. SelectedEntry would never
// match a longer name.
constexpr int kNameBufferSize = 30;
}

HWND CreateTradingList(HWND screen, int x, int y, int width, int height,
                       std::initializer_list<ListColumn> columns) {
  HWND list = CreateWindowExW(WS_EX_STATICEDGE, WC_LISTVIEW, L"",
                              WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, x, y, width, height,
                              screen, nullptr, appInstance, nullptr);
  controls::SetFont(list, fontSmall);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const std::vector<ListColumn> leftToRight(columns);
  // Each insertion at the front pushes the earlier ones right: for A, B, C the order is C, then B,
  // then A, which leaves A, B, C on the screen.
  for (auto column = leftToRight.rbegin(); column != leftToRight.rend(); ++column) {
    controls::InsertColumnAtFront(list, column->heading, column->width);
  }
  return list;
}

void AppendRow(HWND list, std::initializer_list<const wchar_t*> cells) {
  // Rows count from 0, so the present count is the new row's index: with three rows the new one is
  // row 3.
  const int row = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  int column = 0;
  for (const wchar_t* cell : cells) {
    // The first cell creates the row that the later cells are set in. An empty cell list therefore
    // adds no row.
    if (column == 0) {
      controls::InsertRow(list, row, cell);
    } else {
      controls::SetCell(list, row, column, cell);
    }
    ++column;
  }
}

// The result is an index for nameOf, not a row number. The two may differ, which is why the row is
// matched by its text.
int SelectedEntry(HWND list, int count, const wchar_t* (*nameOf)(int)) {
  if (list == nullptr) return -1;
  const int row = controls::SelectedRow(list);
  if (row < 0) return -1;
  wchar_t name[kNameBufferSize] = {};
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = name;
  item.cchTextMax = kNameBufferSize;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  for (int entry = 0; entry < count; ++entry) {
    if (std::wcscmp(nameOf(entry), name) == 0) return entry;
  }
  return -1;
}

bool TradingListKey(const NMLVKEYDOWN& notice) {
  HWND notifyingList = notice.hdr.hwndFrom;
  if (notifyingList != saleList && notifyingList != ownList) return false;
  const UINT key = notice.wVKey;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      HWND target = key == VK_LEFT ? saleList : ownList;
      SetFocus(target);
      // Must be set before EnsureListSelection, which works on focusedList and not on a list
      // passed to it.
      focusedList = target;
      EnsureListSelection();
      return false;
    }
    case VK_UP:
    case VK_DOWN:
      // The result stays false for navigation keys, so the calling screen does not take them for a
      // drop.
      WrapListSelection(notifyingList, key);
      return false;
    default:
      return key == kDropKey;
  }
}

}  // namespace ui
