/*
 * Runs the modal trading screen for whichever TradedGoods it is given, and turns keys and commands
 * into calls to that description's buy, sell and drop functions. ShowTradingScreen stores the
 * description in open before the screen starts, and the handlers read it from there until the
 * screen closes. Initialise builds the lists, fills them through RefreshTradingScreen and only
 * then shows them. After that, focusedList decides which list a trade applies to.
 */
#include "ui/trading_screen.h"

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/run_flags.h"
#include "rules/screen_requests.h"
#include "ui/resource_ids.h"
#include "ui/screen_controls.h"
#include "ui/screen_framework.h"
#include "ui/screen_procedure.h"
#include "ui/trading_lists.h"

namespace ui {

using namespace rules;

namespace {

// The goods and the window of the open trading screen; null while none is.
const TradedGoods* open = nullptr;
HWND openWindow = nullptr;

// Needs open to be set; gives -1 when no row is selected or its name matches no kind.
int SelectedKind(HWND list) { return SelectedEntry(list, open->kinds, open->nameOf); }

LRESULT Initialise(HWND screen) {
  if (controls::CreateBar(screen, kBarTrading) == nullptr) return -1;
  SetWindowTextW(screen, open->title);
  currentScreen = screen;
  // Must precede the refresh below, which returns at once while openWindow is null. The build call
  // must precede it too, since it creates the lists to be filled.
  openWindow = screen;
  open->build(screen);
  RefreshTradingScreen(*open, 1, 1);
  ShowWindow(saleList, SW_SHOW);
  ShowWindow(ownList, SW_SHOW);
  SetFocus(saleList);
  focusedList = saleList;
  PlaySoundFile(open->openingSound);
  return 0;
}

void Paint(HWND screen) {
  if (open->paint != nullptr) {
    open->paint(screen);
  } else {
    // The default handling validates the window; without that, WM_PAINT would keep coming back.
    DefWindowProcW(screen, WM_PAINT, 0, 0);
  }
}

void Trade() {
  if (focusedList == saleList) {
    const int kind = SelectedKind(saleList);
    if (kind >= 0) open->buy(kind);
  } else if (focusedList == ownList) {
    const int kind = SelectedKind(ownList);
    if (kind >= 0) open->sell(kind);
  }
  // The key-up of the action key that accepted the amount comes back here,
  // not to the main window.
  runFlags.skipEnterFromDialog = 0;
}

void Drop() {
  // Without dropsFromEitherList the lower list's selection is used, even while the upper list has
  // the focus.
  const int kind = SelectedKind(open->dropsFromEitherList ? focusedList : ownList);
  if (kind < 0) return;
  open->drop(kind);
  runFlags.skipEnterFromDialog = 0;
}

void ListKeyDown(const NMLVKEYDOWN& key) {
  if (TradingListKey(key)) Drop();
}

bool Command(HWND screen, UINT command) {
  switch (command) {
    case IDOK:
      Trade();
      return true;
    case kCommandOk:
      EndDialog(screen, IDOK);
      return true;
    case kCommandTradingHelp:
      ShowHelp(open->helpTopic);
      return true;
    default:
      return false;
  }
}

constexpr ScreenMessages kTradingScreen{
    .initialise = Initialise, .command = Command, .paint = Paint, .listKeyDown = ListKeyDown};

}  // namespace

void ShowTradingScreen(const TradedGoods& goods) {
  open = &goods;
  RunScreen(ScreenProcedure<kTradingScreen>, mainWindow);
  open = nullptr;
  // RunScreen returns only once the screen has ended, so the shared handles are cleared here and a
  // later refresh finds no open screen.
  openWindow = currentScreen = nullptr;
  saleList = ownList = focusedList = nullptr;
}

void RefreshTradingScreen(const TradedGoods& goods, int refreshSale, int refreshOwn) {
  // Goods are compared by address, so a refresh must pass the same object that ShowTradingScreen
  // was given; an equal copy is ignored.
  if (open != &goods || openWindow == nullptr) return;
  if (refreshSale) {
    // The old rows go first, because a row added with AppendRow lands after those already there
    // and the goods would show twice.
    SendMessageW(saleList, LVM_DELETEALLITEMS, 0, 0);
    goods.appendSaleRows();
  }
  if (refreshOwn) {
    SendMessageW(ownList, LVM_DELETEALLITEMS, 0, 0);
    goods.appendOwnRows();
  }
  goods.showFigures(openWindow);
}

std::wstring CashFigure() { return crt::Format(L"%ld", gameState.cash); }
// With 25 used of a capacity of 100 this gives "25/100".
std::wstring CoatFigure() { return crt::Format(L"%d/%d", gameState.coatUsed, gameState.coatCapacity); }

}  // namespace ui
