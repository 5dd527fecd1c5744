// The built-in controls: list view rows, states, keys and scrolling; the entry
// field's typing rules; the progress bar's range.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/layer.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::Key;

namespace {

// Creates built-in controls inside small headless programs, works them by messages and key
// presses, and reads the result back by message, from the screen view or from the drawing
// operations. The helpers wrap the structures that list view messages take. A handle used outside
// the program function is captured by reference and filled in there; it is ready once the driver
// is constructed, when the program waits in its loop. Tests with a table start a new driver for
// each case.
HWND MakeList(HWND parent, int height, DWORD style = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS) {
  return CreateWindowExW(WS_EX_STATICEDGE, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | style, 2, 44, 168, height, parent,
                         nullptr, nullptr, nullptr);
}

// Inserts at index 0, so each new column pushes the earlier ones to the right. The cast is needed
// because pszText is not const, though an insertion only reads it.
void InsertColumn(HWND list, const wchar_t* text, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(text);
  column.cx = width;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

// Adds a row with one or two cells. Without a second text the second cell is not touched.
void AddRow(HWND list, int index, const wchar_t* first, const wchar_t* second = nullptr) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(first);
  // The row the list really used, which can differ from index: asking for 5 in a list of one row
  // gives 1. The second cell must go to that row.
  const auto row = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  if (second != nullptr) {
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(second);
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

// The search begins below the row given, so -1 starts with row 0 and the given row itself is never
// a result. The answer is -1 when no row matches.
int Next(HWND list, int after, LPARAM flags) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), flags));
}

// Only the bits in mask change, and they take their value from state; clearing is a zero state
// with the bit in the mask. Row -1 stands for all rows.
void SetState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { testwin::Reset(); }
};

TEST_F(Controls, ColumnsInsertedAtZeroReadRightToLeftAndRowsKeepTheirCells) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    HWND list = MakeList(main, 100);
    InsertColumn(list, L"Price", 51);
    InsertColumn(list, L"Drug", 49);
    AddRow(list, 0, L"Acid", L"1200");
    AddRow(list, 5, L"Weed", L"400");  // past the end: appended
    AddRow(list, 0, L"Cocaine", L"18000");
    // Room for three characters and the terminator, so "18000" is cut to "180" and the message
    // returns 3, the number copied, not the full length.
    wchar_t text[4];
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 4;
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item)), 3);
    EXPECT_STREQ(text, L"180");
    // The buffer still holds "180" from the call before, so the empty text afterwards shows that a
    // missing row clears it.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 9, reinterpret_cast<LPARAM>(&item)), 0) << "no row 9";
    EXPECT_STREQ(text, L"");
    testwin::RunMessageLoop();
  });
  const platform::ScreenView screen = ui.Screen();
  const platform::ControlView* list = screen.FindControl(WC_LISTVIEW);
  ASSERT_NE(list, nullptr);
  // Price was inserted first and Drug then put before it. The rows follow the same rule: Cocaine,
  // inserted last at 0, comes before Acid.
  EXPECT_EQ(list->columns, (std::vector<std::wstring>{L"Drug", L"Price"}));
  std::vector<std::vector<std::wstring>> cells;
  for (const platform::ListRow& row : list->rows) cells.push_back(row.cells);
  EXPECT_EQ(cells, (std::vector<std::vector<std::wstring>>{{L"Cocaine", L"18000"}, {L"Acid", L"1200"}, {L"Weed", L"400"}}));
}

TEST_F(Controls, ItemStatesOfASingleSelectionList) {
  HWND list = nullptr;
  headless::HeadlessDriver ui([&list] {
    list = MakeList(testwin::MakeWindow("main"), 100);
    InsertColumn(list, L"Name", 100);
    for (int i = 0; i < 3; ++i) AddRow(list, i, L"row");
    testwin::RunMessageLoop();
  });
  // Inserting rows selects none of them.
  EXPECT_EQ(Next(list, -1, LVNI_SELECTED), -1);
  SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The mask leaves out the focus bit, so this moves the selection from row 1 to row 2 and leaves
  // the focus on row 1.
  SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Next(list, -1, LVNI_SELECTED), 2) << "selecting one row deselects the other";
  EXPECT_EQ(Next(list, -1, LVNI_FOCUSED), 1) << "the focus stays where it was";
  // Row 2 is the last one and is itself left out of the search, so nothing is found although it is
  // selected.
  EXPECT_EQ(Next(list, 2, LVNI_SELECTED), -1);
  EXPECT_EQ(Next(list, -1, LVNI_ALL), 0);
  SetState(list, -1, 0, LVIS_SELECTED);
  EXPECT_EQ(Next(list, -1, LVNI_SELECTED), -1);
  // Returns only the bits asked for. Row 1 lost its selection but kept the focus through both
  // changes.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_FOCUSED | LVIS_SELECTED), LVIS_FOCUSED);
  EXPECT_EQ(SendMessageW(list, LVM_SETITEMSTATE, 7, 0), FALSE) << "a bad row or a missing item is refused";
  SendMessageW(list, LVM_DELETEITEM, 0, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

// Up/Down on a focused list: the parent hears first, then the list moves one
// row unless the parent moved the selection itself.
TEST_F(Controls, ListKeysNotifyTheParentThenMoveTheSelection) {
  // parentMovesToRow2 makes the parent select row 2 while it handles the notification. From row 0,
  // a list that then moved as well would end at row 3.
  struct Case {
    const char* name;
    int selectedBefore;  // -1: none
    Key key;
    bool parentMovesToRow2;
    int selectedAfter;
  };
  const Case cases[] = {
      {"down with none selects the first", -1, Key::Down, false, 0},
      {"up with none is left alone", -1, Key::Up, false, -1},
      {"down moves one row", 0, Key::Down, false, 1},
      {"up moves one row", 2, Key::Up, false, 1},
      {"down on the last stays", 3, Key::Down, false, 3},
      {"up on the first stays", 0, Key::Up, false, 0},
      {"the parent's move is not repeated", 0, Key::Down, true, 2},
      {"left only notifies", 1, Key::Left, false, 1},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole table, so the log is emptied here; otherwise the notifications
    // of earlier cases would still be in it.
    testwin::Reset();
    HWND list = nullptr;
    headless::HeadlessDriver ui([&] {
      HWND main = testwin::MakeWindow("main", [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_NOTIFY && c.parentMovesToRow2) SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
        return false;
      });
      list = MakeList(main, 100);
      InsertColumn(list, L"Name", 100);
      for (int i = 0; i < 4; ++i) AddRow(list, i, L"row");
      // Skipped for -1, which SetState would take as all rows rather than none.
      if (c.selectedBefore >= 0) SetState(list, c.selectedBefore, LVIS_SELECTED, LVIS_SELECTED);
      // Keys go to the window with the focus, so without this the list would not get them.
      SetFocus(list);
      testwin::RunMessageLoop();
    });
    ui.Press(c.key);
    EXPECT_EQ(Next(list, -1, LVNI_SELECTED), c.selectedAfter) << c.name;
    const std::string vk = std::to_string(platform::VirtualKeyOf(c.key));
    // The whole log is compared: exactly one notification for a press, also when the selection
    // cannot move.
    EXPECT_EQ(testwin::Log(), (std::vector<std::string>{"main WM_NOTIFY LVN_KEYDOWN " + vk})) << c.name;
  }
}

TEST_F(Controls, AListScrollsToKeepTheSelectedRowShown) {
  HWND list = nullptr;
  headless::HeadlessDriver ui([&list] {
    // 14-pixel rows at the default font: a 60-pixel list without a header shows 4.
    list = MakeList(testwin::MakeWindow("main"), 60, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
    InsertColumn(list, L"Name", 100);
    for (int i = 0; i < 8; ++i) AddRow(list, i, std::to_wstring(i).c_str());
    SetFocus(list);
    testwin::RunMessageLoop();
  });
  // The first press selects row 0, the sixth row 5. With four rows shown, row 5 is the lowest one
  // when the top row is 5 - 4 + 1 = 2.
  for (int i = 0; i < 6; ++i) ui.Press(Key::Down);
  const platform::ScreenView screen = ui.Screen();
  const platform::ControlView* view = screen.FindControl(WC_LISTVIEW);
  EXPECT_EQ(Next(list, -1, LVNI_SELECTED), 5);
  EXPECT_EQ(view->firstVisibleRow, 2);
  std::vector<std::wstring> painted;
  for (const platform::PaintedText& text : screen.texts) painted.push_back(text.text);
  EXPECT_TRUE(painted.empty()) << "a control's paint is its own, not the window's";
  EXPECT_EQ(screen.Render().find("columns \"Name\"\n"), screen.Render().find("columns")) << screen.Render();
}

// Each case opens a dialog with the field focused, feeds it the events and compares the final
// text. Text present at the start is selected, so the first character or Back replaces or deletes
// all of it; after typing there is no selection, and Back takes one character: "ab" becomes "a".
TEST_F(Controls, EntryFieldTyping) {
  struct Case {
    const char* name;
    const wchar_t* initial;
    bool numbers;
    std::vector<platform::InputEvent> input;
    const wchar_t* expected;
  };
  using platform::InputEvent;
  const InputEvent back = InputEvent::Down(Key::Back);
  const Case cases[] = {
      {"the first character replaces the selected text", L"25", true, {InputEvent::Typed(L'7'), InputEvent::Typed(L'3')}, L"73"},
      {"digit keys type their digit", L"25", true, {InputEvent::Down(Key::Digit4), InputEvent::Up(Key::Digit4)}, L"4"},
      {"number mode refuses letters", L"25", true, {InputEvent::Typed(L'x'), InputEvent::Typed(L'-')}, L"25"},
      {"text mode takes letters", L"", false, {InputEvent::Typed(L'J'), InputEvent::Typed(L'o')}, L"Jo"},
      {"back deletes the selection", L"25", true, {back}, L""},
      {"back then deletes the last character", L"", false, {InputEvent::Typed(L'a'), InputEvent::Typed(L'b'), back}, L"a"},
      {"back on an empty field does nothing", L"", false, {back, back}, L""},
  };
  for (const Case& c : cases) {
    HWND field = nullptr;
    headless::HeadlessDriver ui([&] {
      testwin::RunDialog("dialog", nullptr, [&](HWND dialog, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message == WM_INITDIALOG) {
          // SHCreateMenuBar stores the bar's handle in hwndMB, which the next message needs. The
          // resources must be registered before it, as bar 2 is looked up in them.
          SHMENUBARINFO info{36, dialog, 0, 2, nullptr, 0, 0, nullptr, 0};
          testwin::RegisterTestResources();
          SHCreateMenuBar(&info);
          // Makes the bar pass the Back key to the dialog as WM_HOTKEY. Without it the dialog
          // could not send the key on to the field.
          SendMessageW(info.hwndMB, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(3, 3));
          field = CreateWindowExW(WS_EX_STATICEDGE, WC_EDIT, c.initial, WS_CHILD | WS_VISIBLE, 1, 80, 69, 22, dialog,
                                  nullptr, nullptr, nullptr);
          SetFocus(field);
          if (c.numbers) SendMessageW(field, EM_SETINPUTMODE, 0, EIM_NUMBERS);
        }
        if (message == WM_HOTKEY) {
          // The high word of a WM_HOTKEY's lParam is the virtual key. The call passes Back to the
          // focused field, which then deletes; returning true with result 1 marks the message as
          // handled.
          if (HIWORD(lParam) == VK_TBACK) SHSendBackToFocusWindow(WM_HOTKEY, 0, lParam);
          *result = 1;
          return true;
        }
        return false;
      });
    });
    const platform::ScreenView opened = ui.Screen();
    // Looked at before any event is fed: taking the focus selects the text, and an empty field has
    // nothing to select.
    EXPECT_EQ(opened.FindControl(WC_EDIT)->textSelected, c.initial[0] != L'\0');
    for (const platform::InputEvent& event : c.input) {
      ui.Backend().Append(event);
    }
    ui.Press(Key::Left);  // lets the scripted events above run first
    wchar_t text[30];
    GetWindowTextW(field, text, 30);
    EXPECT_STREQ(text, c.expected) << c.name;
  }
}

// The text needs 54 pixels but the field spans x 1 to 31. The one fill expected stops 2 pixels
// inside each edge: 1 + 2 = 3 to 31 - 2 = 29, and 82 to 100 in height.
TEST_F(Controls, TheSelectionHighlightEndsAtTheFieldsEdge) {
  headless::HeadlessDriver ui([] {
    testwin::RunDialog("dialog", nullptr, [](HWND dialog, UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message == WM_INITDIALOG) {
        // Nine 6-pixel characters in a field 30 wide.
        SetFocus(CreateWindowExW(WS_EX_STATICEDGE, WC_EDIT, L"123456789", WS_CHILD | WS_VISIBLE, 1, 80, 30, 22,
                                 dialog, nullptr, nullptr, nullptr));
      }
      return false;
    });
  });
  std::vector<platform::Rect> fills;
  for (const platform::DrawOp& op : ui.Backend().LastPresented().ops) {
    if (op.kind == platform::DrawKind::Fill) fills.push_back(op.rect);
  }
  EXPECT_EQ(fills, (std::vector<platform::Rect>{{3, 82, 29, 100}}));
}

TEST_F(Controls, ProgressPositionStaysInsideItsRange) {
  HWND bar = nullptr;
  headless::HeadlessDriver ui([&bar] {
    bar = CreateWindowExW(0, PROGRESS_CLASS, L"Progess Bar", WS_CHILD | WS_VISIBLE, 72, 48, 100, 16,
                          testwin::MakeWindow("main"), nullptr, nullptr, nullptr);
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    testwin::RunMessageLoop();
  });
  struct Case {
    WPARAM asked;
    LRESULT shown;
  };
  // 65531 is read as a large position and cut to 100, not as the -5 it would be as a signed 16-bit
  // number, which would give 0. The last case leaves the bar at 100, which the rendered text below
  // shows.
  for (const Case c : {Case{50, 50}, Case{0, 0}, Case{65531, 100}, Case{100, 100}}) {
    SendMessageW(bar, PBM_SETPOS, c.asked, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.shown) << c.asked;
  }
  // The positions were sent from outside the program's loop; the press gives the loop a turn
  // before the screen is read.
  ui.Press(Key::Up);
  const platform::ScreenView screen = ui.Screen();
  const platform::ControlView* view = screen.FindControl(PROGRESS_CLASS);
  EXPECT_EQ(view->rect, (platform::Rect{72, 48, 172, 64}));
  EXPECT_EQ(ui.Screen().Render().find("progress 72,48,172,64 100 of 0..100") != std::string::npos, true);
}

}  // namespace
