// The two list views shared by the drug market and the gun shop, and what
// both screens do with them.
#pragma once

#include <initializer_list>

#include "platform/api.h"

namespace ui {

// The upper list (what is on sale) and the lower list (what the player owns)
// of whichever trading screen is open; null while none is.
extern HWND saleList;
extern HWND ownList;

// Drops what the focused list's selected row names.
inline constexpr UINT kDropKey = '1';

struct ListColumn {
  const wchar_t* heading;
  int width;
};

// A hidden report list with full-row selection; the columns are given left to
// right and inserted right to left, each in front of the others.
HWND CreateTradingList(HWND screen, int x, int y, int width, int height,
                       std::initializer_list<ListColumn> columns);
void AppendRow(HWND list, std::initializer_list<const wchar_t*> cells);
// The first cell of the selected row matched exactly against nameOf(0) ..
// nameOf(count - 1), first match in table order; -1 when no row is selected
// or no name matches.
int SelectedEntry(HWND list, int count, const wchar_t* (*nameOf)(int));
// A key on either list: Left and Right move the focus between the lists
// (selecting the first row of a list without a selection), Up and Down wrap.
// True when the key was the drop key, which the screen then acts on.
bool TradingListKey(const NMLVKEYDOWN& key);

}  // namespace ui
