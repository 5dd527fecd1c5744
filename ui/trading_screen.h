// The screen the drug market and the gun shop share, driven by a description
// of what it trades: the goods on sale in the upper list, the player's in the
// lower one. The action key buys from the upper list or sells from the lower,
// the drop key drops, "Help" explains.
#pragma once

#include <cstdint>
#include <string>

#include "platform/api.h"

namespace ui {

struct TradedGoods {
  const wchar_t* title;
  int helpTopic;
  int kinds;  // a row names one of the kinds 0 .. kinds - 1
  const wchar_t* (*nameOf)(int kind);
  void (*buy)(std::int32_t kind);
  void (*sell)(std::int32_t kind);
  void (*drop)(std::int32_t kind);
  bool dropsFromEitherList;  // else only from the lower list
  // The screen's own controls, saleList and ownList among them, in order.
  void (*build)(HWND screen);
  void (*appendSaleRows)();
  void (*appendOwnRows)();
  // After the lists were refilled: the cash and the coat shown anew.
  void (*showFigures)(HWND screen);
  void (*paint)(HWND screen);    // null: nothing painted
  const wchar_t* openingSound;   // null: none
};

// Runs the screen over the main window.
void ShowTradingScreen(const TradedGoods& goods);
// Refills the upper (on sale) and/or lower (owned) list when the flag is
// non-zero, then the figures. Only while these goods' screen is open, so that
// a refresh never fills one screen's lists with the other's goods.
void RefreshTradingScreen(const TradedGoods& goods, int refreshSale, int refreshOwn);

// The figures both screens show: the cash, and the coat as used/capacity.
std::wstring CashFigure();
std::wstring CoatFigure();

}  // namespace ui
