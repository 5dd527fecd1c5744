// Sizes, positions, fonts and counts far outside the screen: the calls take
// them without overflowing (the sanitizer build checks) and keep them in range.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/api.h"
#include "platform/runtime/utf8.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

namespace {

// Passes the largest and smallest integers to the window, font, text and list calls, and checks
// the values that come out. Most tests build the windows in a headless program, then compare the
// screen view or the drawing operations with the cut values. Positions and heights are held to a
// magnitude of 32767, so later sums and differences still fit an int.
class ExtremeInputs : public ::testing::Test {
 protected:
  void SetUp() override { testwin::Reset(); }
};

// The other fields stay zero. A negative height is valid in a LOGFONTW, so both signs are tried
// with it.
HFONT FontOfHeight(LONG height) {
  LOGFONTW font{};
  font.lfHeight = height;
  return CreateFontIndirectW(&font);
}

// Position and size are cut separately and then added, so an edge may lie beyond 32767: x is cut
// to 32767, and with a width of 10 the right edge is 32777. In the last case 5 + 32767 gives
// 32772. The second case uses INT_MIN + 1 to get a true negative position.
TEST_F(ExtremeInputs, ChildWindowsAreKeptInsideTheCoordinateRange) {
  struct Case {
    int x, y, width, height;
    platform::Rect expected;
  };
  const Case cases[] = {
      {INT_MAX - 1, 0, 10, 10, {32767, 0, 32777, 10}},
      {INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX, {-32767, -32767, 0, 0}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, 0, 32767, 32767}},  // INT_MIN is CW_USEDEFAULT
      {5, 6, INT_MAX, 20, {5, 6, 32772, 26}},
  };
  for (const Case& c : cases) {
    headless::HeadlessDriver ui([&c] {
      HWND main = testwin::MakeWindow("main");
      HWND label = CreateWindowExW(0, WC_STATIC, L"A label that runs on", WS_CHILD | WS_VISIBLE, c.x, c.y, c.width,
                                   c.height, main, nullptr, nullptr, nullptr);
      // INT_MIN has no positive counterpart in an int, so simply negating this height would
      // overflow.
      SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FontOfHeight(INT_MIN)), TRUE);
      CreateWindowExW(0, WC_EDIT, L"12", WS_CHILD | WS_VISIBLE, c.x, c.y, c.width, c.height, main, nullptr, nullptr,
                      nullptr);
      HWND bar = CreateWindowExW(0, PROGRESS_CLASS, L"", WS_CHILD | WS_VISIBLE, c.x, c.y, c.width, c.height, main,
                                 nullptr, nullptr, nullptr);
      // The highest range and position that 16 bits can hold, so a full bar is drawn at the
      // extreme size.
      SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 65535));
      SendMessageW(bar, PBM_SETPOS, 65535, 0);
      testwin::RunMessageLoop();
    });
    const platform::ScreenView screen = ui.Screen();
    // The label, the entry field and the bar were created with the same numbers, so one expected
    // rectangle serves for all three.
    for (const platform::ControlView& control : screen.controls) {
      EXPECT_EQ(control.rect, c.expected) << crt::ToUtf8(control.className) << " at " << c.x;
    }
  }
}

TEST_F(ExtremeInputs, FontHeightsAreCut) {
  struct Case {
    LONG asked;
    int height;
  };
  // Heights of either sign end as a positive size of at most 32767, -14 becomes 14, and 0 selects
  // the default of 12.
  for (const Case c : {Case{INT_MIN, 32767}, Case{INT_MAX, 32767}, Case{-14, 14}, Case{0, 12}}) {
    headless::HeadlessDriver ui([&c] {
      HWND label = CreateWindowExW(0, WC_STATIC, L"x", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                   testwin::MakeWindow("main"), nullptr, nullptr, nullptr);
      SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FontOfHeight(c.asked)), TRUE);
      testwin::RunMessageLoop();
    });
    // The label's text is the only thing drawn. The check comes first because the next line
    // indexes it.
    ASSERT_EQ(ui.Backend().LastPresented().ops.size(), 1u) << c.asked;
    EXPECT_EQ(ui.Backend().LastPresented().ops[0].font.height, c.height) << c.asked;
  }
}

// A text far wider than an int in a tall font, in a rectangle as large as a
// RECT can be, with every alignment.
TEST_F(ExtremeInputs, DrawingTextInHugeRectanglesStaysInRange) {
  for (UINT format : {DT_SINGLELINE | DT_VCENTER | DT_CENTER, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT,
                      DT_WORDBREAK | DT_CENTER, DT_WORDBREAK | DT_RIGHT}) {
    headless::HeadlessDriver ui([format] {
      testwin::MakeWindow("main", [format](HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_PAINT) return false;
        const HFONT tall = FontOfHeight(INT_MAX);
        // Built once for all four formats. The run of w has no space to break at, so word wrapping
        // cannot shorten it, and 200000 characters pass INT_MAX as soon as each is 10738 pixels
        // wide.
        static const std::wstring wide = std::wstring(200000, L'w') + L" end";
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SelectObject(dc, tall);
        // The width of this rectangle, INT_MAX - INT_MIN, does not fit an int, so its edges have
        // to be cut before any size is worked out from them. Cut to 32767 either way, it is 65534
        // wide.
        RECT area{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        DrawTextW(dc, wide.c_str(), -1, &area, format);
        DrawFocusRect(dc, &area);
        EndPaint(window, &paint);
        *result = 0;
        return true;
      });
      testwin::RunMessageLoop();
    });
    const platform::ScreenView screen = ui.Screen();
    ASSERT_EQ(screen.texts.size(), 1u) << format;
    EXPECT_EQ(screen.texts[0].rect, (platform::Rect{-32767, -32767, 32767, 32767})) << format;
    ASSERT_FALSE(screen.texts[0].lines.empty()) << format;
    // The measured width stops at INT_MAX instead of wrapping round to a negative number, which
    // would upset centring and right alignment.
    EXPECT_EQ(screen.texts[0].lines[0].width, INT_MAX) << format;
  }
}

// Two such columns together already exceed an int, so adding up the widths to place the third is
// what is tried here. All three must still be listed.
TEST_F(ExtremeInputs, ListColumnsWiderThanTheScreen) {
  headless::HeadlessDriver ui([] {
    HWND list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 100, 100,
                                testwin::MakeWindow("main"), nullptr, nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<wchar_t*>(L"Wide");
      column.cx = INT_MAX;
      SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    }
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"row");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    testwin::RunMessageLoop();
  });
  const platform::ScreenView screen = ui.Screen();
  const platform::ControlView* list = screen.FindControl(WC_LISTVIEW);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columns.size(), 3u);
}

// A size of 10 is claimed but there is nowhere to write: the call must return 0 without touching
// the buffer. No window or driver is needed for it.
TEST_F(ExtremeInputs, TheModulePathWithoutABuffer) {
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 10), 0u);
}

}  // namespace
