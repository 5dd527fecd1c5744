// What painting records and when windows are painted.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/display_list.h"
#include "platform/layer.h"
#include "platform/text_layout.h"
#include "platform/window_inspect.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::Key;

namespace {

// Runs small window programs under a headless driver and checks which draw operations are left
// behind and how often WM_PAINT arrives. Most tests give HeadlessDriver a lambda that creates
// windows and enters the message loop; the test body then presses keys and reads ui.Screen() for
// the composed view or ui.Backend() for what was presented. Window handlers return true once they
// have dealt with a message and false to leave it alone, and they report to the test through
// statics, globals or captured references. The DisplayList tests at the end use no window and
// drive the list directly.
class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    testwin::Reset();
    // The counter is static and would otherwise carry the last test's paints into this one.
    paints_ = 0;
  }
  // Static, so that window handlers written as lambdas without captures can count in it.
  static int paints_;
};
int Painting::paints_ = 0;

// Fields not set here stay zero. The face name and its terminator must fit lfFaceName, and the
// caller owns the font returned.
HFONT MakeFont(const wchar_t* face, LONG height, LONG weight) {
  LOGFONTW font{};
  wcscpy(font.lfFaceName, face);
  font.lfHeight = height;
  font.lfWeight = weight;
  return CreateFontIndirectW(&font);
}

// Paints "Cash:" in bold, "2000" in red right-aligned, and a focus frame.
bool PaintStatus(HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
  if (message != WM_PAINT) return false;
  // Made at the first WM_PAINT and used again by later ones, so a repaint creates no further font.
  static HFONT bold = MakeFont(L"Nina", 14, FW_BOLD);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  SelectObject(dc, bold);
  RECT label{1, 16, 30, 32};
  DrawTextW(dc, L"Cash:", -1, &label, DT_SINGLELINE | DT_VCENTER);
  // SetTextColor returns the colour it replaces, so this also checks that a new context starts out
  // black.
  EXPECT_EQ(SetTextColor(dc, RGB(255, 0, 0)), RGB(0, 0, 0));
  RECT value{36, 18, 100, 34};
  // The count of 4 takes only "2000" from the longer string.
  DrawTextW(dc, L"2000 and more", 4, &value, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  RECT frame{100, 64, 110, 80};
  DrawFocusRect(dc, &frame);
  EndPaint(window, &paint);
  *result = 0;
  return true;
}

TEST_F(Painting, DrawCallsAreRecordedWithFontColourAndFormat) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", PaintStatus);
    testwin::RunMessageLoop();
  });
  // The view sorts what was drawn: texts stand in drawing order, while the focus frame appears
  // only as a count.
  const platform::ScreenView screen = ui.Screen();
  ASSERT_EQ(screen.texts.size(), 2u);
  const platform::PaintedText& label = screen.texts[0];
  EXPECT_EQ(label.text, L"Cash:");
  EXPECT_EQ(label.rect, (platform::Rect{1, 16, 30, 32}));
  // 700 is the value of FW_BOLD, the weight given to MakeFont.
  EXPECT_EQ(label.font, (platform::FontSpec{L"Nina", 14, 700}));
  EXPECT_EQ(label.color, RGB(0, 0, 0));
  const platform::PaintedText& value = screen.texts[1];
  EXPECT_EQ(value.text, L"2000") << "the length given, not the whole string";
  EXPECT_EQ(value.color, RGB(255, 0, 0));
  EXPECT_EQ(value.format, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  // Four characters of 8 pixels are 32 wide, so right alignment against the edge at 100 starts the
  // line at 68.
  EXPECT_EQ(value.lines.at(0).x, 100 - 4 * 8);
  EXPECT_EQ(screen.focusRects, 1);
  // Two texts and the focus frame: in the backend's list the frame is an operation of its own.
  EXPECT_EQ(ui.Backend().LastPresented().ops.size(), 3u) << "what the backend was given";
}

TEST_F(Painting, ACountPastTheTerminatorStopsThere) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      static const wchar_t text[] = L"ab";
      RECT area{0, 0, 100, 20};
      // The count of 40 reaches far beyond the array of three, so the terminator has to end the
      // text before the count does.
      DrawTextW(dc, text, 40, &area, DT_SINGLELINE);
      EndPaint(window, &paint);
      *result = 0;
      return true;
    });
    testwin::RunMessageLoop();
  });
  ASSERT_EQ(ui.Screen().texts.size(), 1u);
  EXPECT_EQ(ui.Screen().texts[0].text, L"ab");
}

TEST_F(Painting, AContextKeptPastEndPaintDrawsNothing) {
  // Declared before the driver because the handlers write to it by reference; it must outlive
  // them.
  HDC kept = nullptr;
  headless::HeadlessDriver ui([&kept] {
    HWND first = testwin::MakeWindow("first", [&kept](HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      kept = BeginPaint(window, &paint);
      EndPaint(window, &paint);
      *result = 0;
      return true;
    });
    // Forces the first window to paint now, so that kept holds an ended context before the second
    // window exists.
    UpdateWindow(first);
    // The next paint must not take over the old context.
    testwin::MakeWindow("second", [&kept](HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      // Opens a live context while kept still names the ended one. If the old handle were given
      // out again, the calls below would draw into this window.
      BeginPaint(window, &paint);
      RECT area{0, 0, 50, 20};
      EXPECT_EQ(DrawTextW(kept, L"stale", -1, &area, 0), 0);
      EXPECT_EQ(SetTextColor(kept, RGB(255, 0, 0)), 0u);
      EndPaint(window, &paint);
      *result = 0;
      return true;
    });
    testwin::RunMessageLoop();
  });
  // The view is that of the second window, the one whose paint tried to draw "stale", so the empty
  // text list below means the call left nothing.
  EXPECT_EQ(ui.Screen().title, L"second");
  EXPECT_TRUE(ui.Screen().texts.empty());
}

TEST_F(Painting, ADeletedFontFallsBackToTheDefault) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    HFONT font = MakeFont(L"Nina", -20, 0);
    HWND label = CreateWindowExW(WS_EX_NOACTIVATE, WC_STATIC, L"Hello", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, main,
                                 nullptr, nullptr, nullptr);
    // The label is given the handle, which goes stale with the deletion below, before the message
    // loop starts.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(DeleteObject(font), TRUE);
    // The first deletion used up the handle, so a second one has to fail.
    EXPECT_EQ(DeleteObject(font), FALSE);
    testwin::RunMessageLoop();
  });
  const std::vector<platform::DrawOp>& ops = ui.Backend().LastPresented().ops;
  ASSERT_EQ(ops.size(), 1u);
  // A default FontSpec stands in for the deleted font, and the label's text is still drawn as the
  // one operation.
  EXPECT_EQ(ops[0].font, platform::FontSpec{});
}

TEST_F(Painting, StaticsBreakWordsAndCentreWithSsCenter) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main");
    // The line break in the text makes two lines. The first has 19 characters, 19 * 6 = 114
    // pixels, and fits the width of 174, so no further break is needed. Half of the 60 pixels left
    // over, plus the label's left edge of 1, puts it at x = 31; the second, 72 wide, starts at 52.
    CreateWindowExW(WS_EX_NOACTIVATE, WC_STATIC, L"SmartPhone Trafikon\r\nVersion 1.00", WS_CHILD | WS_VISIBLE | SS_CENTER,
                    1, 0, 174, 32, main, nullptr, nullptr, nullptr);
    testwin::RunMessageLoop();
  });
  const std::vector<platform::DrawOp>& ops = ui.Backend().LastPresented().ops;
  ASSERT_EQ(ops.size(), 1u);
  // 12-pixel default font: 6 pixels a character, lines 12 high, in client coordinates.
  EXPECT_EQ(ops[0].lines, (std::vector<platform::TextLine>{{L"SmartPhone Trafikon", 1 + (174 - 114) / 2, 0, 114},
                                                            {L"Version 1.00", 1 + (174 - 72) / 2, 12, 72}}));
}

TEST_F(Painting, WhatABoxCoveredIsRepaintedWhenItCloses) {
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      // Only counts the message; the handler still returns false for it.
      if (message == WM_PAINT) ++paints_;
      // MessageBoxW returns only when the box is closed, so this handler is still running while
      // the test checks the count with the box open.
      if (message == WM_KEYDOWN && wParam == '1') MessageBoxW(window, L"Hi", L"Box", MB_OK);
      return false;
    });
    testwin::RunMessageLoop();
  });
  EXPECT_EQ(paints_, 1);
  ui.Press(Key::Down);
  EXPECT_EQ(paints_, 1) << "nothing asked for a repaint";
  ui.Press(Key::Digit1);
  EXPECT_EQ(paints_, 1) << "covered by the box";
  // Closes the box. The main window, painted once so far, is painted a second time because the box
  // had covered it.
  ui.Press(Key::SoftLeft);
  EXPECT_EQ(paints_, 2);
  EXPECT_EQ(ui.Screen().title, L"main");
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndInvalidateRectWaitsForIdle) {
  // Holds the paint count after each step. The lambda fills it by reference, so it is declared
  // before the driver.
  std::vector<int> seen;
  headless::HeadlessDriver ui([&seen] {
    HWND main = testwin::MakeWindow("main", [](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message == WM_PAINT) ++paints_;
      return false;
    });
    // A new window is already due for painting, so this paints it without any message loop: the
    // count becomes 1.
    UpdateWindow(main);
    seen.push_back(paints_);
    // Nothing is invalid any more, so the count stays at 1.
    UpdateWindow(main);
    seen.push_back(paints_);
    // Only marks the window; the count is still 1 until the loop runs and paints it, which makes
    // the 2 pushed last.
    InvalidateRect(main, nullptr, TRUE);
    seen.push_back(paints_);
    testwin::RunMessageLoop();
  });
  seen.push_back(paints_);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 2}));
}

// Two labels of the same text, 20 pixels apart: only the upper one shown.
HWND upperLabel = nullptr;
// Both handles are globals so that the handler, which captures nothing, can reach labels created
// after its own window.
HWND lowerLabel = nullptr;

TEST_F(Painting, TheBackendIsGivenTheScreenWheneverItChangedAndOnlyThen) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message != WM_KEYDOWN) return false;
      if (wParam == '1') InvalidateRect(window, nullptr, TRUE);  // painted again just as it was
      if (wParam == '2') {
        // Hiding one label and showing the other are two changes in one key press, yet they must
        // lead to a single present. The screen has as many texts as before with the same wording,
        // so only the position tells the two screens apart.
        ShowWindow(upperLabel, SW_HIDE);
        ShowWindow(lowerLabel, SW_SHOW);
      }
      if (wParam == '3') SetWindowTextW(lowerLabel, L"Later");
      return false;
    });
    upperLabel = CreateWindowExW(0, WC_STATIC, L"Same", WS_CHILD | WS_VISIBLE, 10, 20, 80, 16, main, nullptr,
                                 nullptr, nullptr);
    lowerLabel = CreateWindowExW(0, WC_STATIC, L"Same", WS_CHILD, 10, 40, 80, 16, main, nullptr, nullptr, nullptr);
    testwin::RunMessageLoop();
  });
  // presents is the number expected for that key press alone, not a running total. The steps build
  // on each other: '3' changes a label that only '2' has made visible.
  const struct {
    Key key;
    int presents;
    const char* what;
  } kSteps[] = {
      {Key::Digit5, 0, "a key nothing acts on"},
      {Key::Digit1, 0, "painted again the same"},
      {Key::Digit2, 1, "the same text 20 pixels lower"},
      {Key::Digit3, 1, "another text"},
      {Key::Digit1, 0, "painted again the same"},
  };
  for (const auto& step : kSteps) {
    const int before = ui.Backend().PresentCount();
    ui.Press(step.key);
    EXPECT_EQ(ui.Backend().PresentCount() - before, step.presents) << step.what;
    // Also checked when nothing was presented: what the backend got last must still equal a
    // freshly composed screen, so a skipped present never leaves it out of date.
    EXPECT_EQ(ui.Backend().LastPresented(), platform::ComposeScreen()) << step.what;
  }
}

TEST_F(Painting, WithPaintingOffTheLoopPaintsNothingButUpdateWindowStillPaints) {
  headless::HeadlessDriver ui([] {
    // Switched off before the loop starts, so that the new window is not painted there either.
    platform::PaintWindows(false);
    testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message == WM_PAINT) ++paints_;
      if (message != WM_KEYDOWN) return false;
      if (wParam == '1') InvalidateRect(window, nullptr, TRUE);
      // Paints even while the switch is off, because the handler asks for it directly instead of
      // leaving it to the loop.
      if (wParam == '2') UpdateWindow(window);
      if (wParam == '3') platform::PaintWindows(true);
      return false;
    });
    testwin::RunMessageLoop();
  });
  // paints is the running total after the step, so the order matters. Key 1 invalidates (0), key 2
  // paints on request (1), key 1 invalidates again (1), key 3 switches painting on and the loop
  // catches up (2), and key 1 now leads to a paint by itself (3).
  const struct {
    Key key;
    int paints;
    const char* what;
  } kSteps[] = {
      {Key::Digit1, 0, "invalid, not painted"},
      {Key::Digit2, 1, "painted when asked"},
      {Key::Digit1, 1, "invalid again"},
      {Key::Digit3, 2, "painting on again: what is invalid is painted"},
      {Key::Digit1, 3, "and from then on"},
  };
  EXPECT_EQ(paints_, 0) << "a new window";
  for (const auto& step : kSteps) {
    ui.Press(step.key);
    EXPECT_EQ(paints_, step.paints) << step.what;
  }
}

// What the window of the next test draws, chosen by the digit last pressed.
struct DrawnText {
  const wchar_t* text;
  // False leaves the font a new context starts with; true selects the bold one.
  bool bold;
  RECT rect;
  UINT format;
};
// An entry's index is the digit that selects it, and each entry differs from the one before in one
// respect: width, font, format, text, position. "some" and "sole" have the same length, and the
// last rect is only moved down by 10, so comparing lengths or sizes would miss both changes.
const DrawnText kDrawn[] = {
    {L"Buy some drugs", false, {0, 0, 60, 40}, DT_WORDBREAK},
    {L"Buy some drugs", false, {0, 0, 120, 40}, DT_WORDBREAK},
    {L"Buy some drugs", true, {0, 0, 120, 40}, DT_WORDBREAK},
    {L"Buy some drugs", true, {0, 0, 120, 40}, DT_WORDBREAK | DT_CENTER},
    {L"Buy sole drugs", true, {0, 0, 120, 40}, DT_WORDBREAK | DT_CENTER},
    {L"Buy sole drugs", true, {0, 10, 120, 50}, DT_WORDBREAK | DT_CENTER},
};
// Set by the window handler and read by the test to know what to expect.
std::size_t drawnNow = 0;

TEST_F(Painting, ATextPaintedAgainIsLaidOutAgainUnlessNothingOfItChanged) {
  drawnNow = 0;
  headless::HeadlessDriver ui([] {
    testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
      // With six entries only '0' to '5' pass, which keeps the index inside kDrawn.
      if (message == WM_KEYDOWN && wParam >= '0' && wParam < '0' + std::size(kDrawn)) {
        drawnNow = wParam - '0';
        InvalidateRect(window, nullptr, TRUE);
      }
      if (message != WM_PAINT) return false;
      static HFONT bold = MakeFont(L"Nina", 12, FW_BOLD);
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const DrawnText& drawn = kDrawn[drawnNow];
      if (drawn.bold) SelectObject(dc, bold);
      // DrawTextW takes a pointer to a RECT it may change, so it gets a copy and the table stays
      // constant.
      RECT rect = drawn.rect;
      DrawTextW(dc, drawn.text, -1, &rect, drawn.format);
      EndPaint(window, &paint);
      *result = 0;
      return true;
    });
    testwin::RunMessageLoop();
  });
  // Each step changes one thing; every other step is the same paint again.
  const Key kSteps[] = {Key::Digit0, Key::Digit1, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit3,
                        Key::Digit4, Key::Digit5, Key::Digit5, Key::Digit0};
  for (const Key key : kSteps) {
    ui.Press(key);
    const DrawnText& drawn = kDrawn[drawnNow];
    const platform::FontSpec font = drawn.bold ? platform::FontSpec{L"Nina", 12, FW_BOLD} : platform::FontSpec{};
    const platform::Rect rect{drawn.rect.left, drawn.rect.top, drawn.rect.right, drawn.rect.bottom};
    const std::vector<platform::DrawOp>& ops = ui.Backend().LastPresented().ops;
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, drawn.text);
    // The expected lines are laid out afresh here, so a layout wrongly kept from an earlier paint
    // shows up as a difference.
    EXPECT_EQ(ops[0].lines, platform::LayoutText(ui.Backend(), font, drawn.text, rect, drawn.format))
        << "step " << drawnNow;
  }
}

// The display list's own promise: lines are kept only for a text laid out
// from the same text, font, rect and format, with the same metrics.
TEST(DisplayList, KeepsALayoutOnlyWhenItsTextFontRectFormatAndMetricsAreTheSame) {
  // Only the addresses of these two are used, as the identity of a set of metrics. Their values
  // are equal, so nothing but the address can tell them apart.
  const int metrics = 0;
  const int otherMetrics = 0;
  const platform::Rect rect{0, 0, 60, 40};
  const platform::FontSpec font;
  struct Case {
    const char* what;
    bool foreign;  // the operation kept there was added whole, laid out elsewhere
    const void* metrics;
    std::wstring_view text;
    platform::FontSpec font;
    platform::Rect rect;
    unsigned format;
    // The expected result of AddLaidOutText: true when the caller has to supply the lines, false
    // when the earlier ones still hold.
    bool laidOut;
  };
  const Case cases[] = {
      {"all the same", false, &metrics, L"Cash", font, rect, DT_WORDBREAK, false},
      {"another text", false, &metrics, L"Cast", font, rect, DT_WORDBREAK, true},
      {"a longer text", false, &metrics, L"Cash!", font, rect, DT_WORDBREAK, true},
      {"another font", false, &metrics, L"Cash", platform::FontSpec{L"Nina", 12, 400}, rect, DT_WORDBREAK, true},
      {"another height", false, &metrics, L"Cash", platform::FontSpec{L"Tahoma", 13, 400}, rect, DT_WORDBREAK, true},
      {"another rect", false, &metrics, L"Cash", font, platform::Rect{0, 0, 61, 40}, DT_WORDBREAK, true},
      {"another format", false, &metrics, L"Cash", font, rect, DT_WORDBREAK | DT_CENTER, true},
      {"other metrics", false, &otherMetrics, L"Cash", font, rect, DT_WORDBREAK, true},
      {"added whole", true, &metrics, L"Cash", font, rect, DT_WORDBREAK, true},
  };
  for (const Case& c : cases) {
    platform::wm::DisplayList list;
    list.Clear(&metrics);
    if (c.foreign) {
      // Matches the first case in text, font, rect and format, so the way it was added is the only
      // difference.
      platform::DrawOp whole;
      whole.text = L"Cash";
      whole.rect = rect;
      whole.format = DT_WORDBREAK;
      list.Add(std::move(whole));
    } else {
      ASSERT_TRUE(list.AddLaidOutText(L"Cash", font, rect, DT_WORDBREAK)) << "a new list lays out";
      // The caller's part after a true result: it fills in the lines of the operation just added.
      list.Last().lines = {platform::TextLine{L"Cash", 0, 0, 24}};
    }
    // Empties the list but keeps the old operation to compare with the next one added. Passing
    // other metrics here is what makes the "other metrics" case lay out again.
    list.Clear(c.metrics);
    EXPECT_EQ(list.AddLaidOutText(c.text, c.font, c.rect, c.format), c.laidOut) << c.what;
    // Kept or laid out anew, the operation must describe the text just asked for.
    const platform::DrawOp& op = list.Last();
    EXPECT_EQ(op.text, c.text) << c.what;
    EXPECT_EQ(op.font, c.font) << c.what;
    EXPECT_EQ(op.rect, c.rect) << c.what;
    EXPECT_EQ(op.format, c.format) << c.what;
    EXPECT_EQ(list.size(), 1u);
  }
}

TEST(DisplayList, ClearingKeepsTheOperationsButNotABigText) {
  const int metrics = 0;
  platform::wm::DisplayList list;
  list.Clear(&metrics);
  list.AddLaidOutText(L"small", platform::FontSpec{}, platform::Rect{}, 0);
  // Far longer than "small", to go beyond the size the list is willing to keep.
  list.AddLaidOutText(std::wstring(5000, L'x'), platform::FontSpec{}, platform::Rect{}, 0);
  list.Clear(&metrics);
  EXPECT_TRUE(list.empty());
  // False means that the first operation survived Clear, although the list counted as empty just
  // before.
  EXPECT_FALSE(list.AddLaidOutText(L"small", platform::FontSpec{}, platform::Rect{}, 0)) << "kept, with its layout";
  EXPECT_TRUE(list.AddLaidOutText(std::wstring(5000, L'x'), platform::FontSpec{}, platform::Rect{}, 0))
      << "a big text's room is given back, and its layout with it";
  // Takes over both operations added since the last Clear.
  platform::wm::DisplayList moved = std::move(list);
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a list moved from is empty
  // The same text gave false above. It gives true here because the move took the kept layouts
  // along with the operations.
  EXPECT_TRUE(list.AddLaidOutText(L"small", platform::FontSpec{}, platform::Rect{}, 0)) << "and keeps nothing";
}

}  // namespace
