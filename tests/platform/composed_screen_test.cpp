// What the layer hands the backend besides the windows' own drawing: the
// bars with the title and the soft-key labels, a message box laid out inside
// its margin, the open menu over the windows, and whether typed text is
// wanted. The backend draws all of it as it comes.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/resource_registry.h"
#include "platform/window_inspect.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

using platform::DrawKind;
using platform::DrawOp;
using platform::Key;
using platform::Rect;

namespace {

// Runs small window programs in a headless driver and compares the last image handed to the
// backend, its bars, its drawing operations and its takesText flag, with exact expectations. A
// test gives the driver a function that builds windows and enters a message loop or a box, presses
// keys, then reads LastPresented. The fixture registers the test resources before each test, since
// bar 1 and its menu come from them, and takes them away afterwards. The window procedures capture
// nothing, so they share handles and a counter with the tests through variables of this namespace.
class ComposedScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testwin::Reset();
    testwin::RegisterTestResources();
  }
  void TearDown() override { platform::RegisterResources(nullptr); }
};

// The message box text and the menu items are expected in this font, the labels of the bars in the
// bold one. Whole specs are compared, so a wrong name, height or weight each fails a test.
const platform::FontSpec kSystemFont{L"Nina", 14, 400};
const platform::FontSpec kBoldSystemFont{L"Nina", 14, 700};

// The parts of a label operation that the tests tell apart. The defaulted comparison lets whole
// vectors be compared, and right is false unless given, so a left-aligned label is written with
// just a text and a rectangle.
struct Label {
  std::wstring text;
  Rect rect;
  bool right = false;
  bool operator==(const Label&) const = default;
};

// Reads the bars only, not the windows' operations, and keeps their order. The font is checked
// here because Label does not carry it. EXPECT is used since ASSERT can only leave a function that
// returns void.
std::vector<Label> LabelsOf(const platform::ScreenImage& image) {
  std::vector<Label> labels;
  for (const DrawOp& op : image.bars) {
    if (op.kind != DrawKind::Label) continue;
    EXPECT_EQ(op.font, kBoldSystemFont) << "label " << testing::PrintToString(op.text);
    labels.push_back(Label{op.text, op.rect, (op.format & platform::kTextRight) != 0});
  }
  return labels;
}

// The main window with bar 1 ("Left" | "Menu"); '1' opens a Yes/No box, '2' an OK box.
std::unique_ptr<headless::HeadlessDriver> StartMain() {
  // Built anew for each caller, so no box or menu is carried from one case to the next. The code
  // of a digit key equals its character, hence the comparison with '1' and '2'. MessageBoxW
  // returns only once the box is closed, so the key's handler is still running while a test looks
  // at the box.
  return std::make_unique<headless::HeadlessDriver>([] {
    HWND main = testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message == WM_KEYDOWN && wParam == '1') MessageBoxW(window, L"Sure?", L"Box", MB_YESNO);
      if (message == WM_KEYDOWN && wParam == '2') MessageBoxW(window, L"Done.", L"Box", MB_OK);
      return false;
    });
    testwin::AddBar(main, 1);
    testwin::RunMessageLoop();
  });
}

// Rectangles are left, top, right, bottom. The two soft keys are 82 pixels wide each (4 to 86 and
// 90 to 172) with a gap of 4 between them.
const Rect kTitle{4, 0, 172, 19};
const Rect kLeftKey{4, 201, 86, 220};
const Rect kRightKey{90, 201, 172, 220};

// The vectors must match in length as well, so the OK box also proves that a box with one button
// leaves no label, not even an empty one, at the right soft key.
TEST_F(ComposedScreen, TheBarsCarryTheTitleAndTheSoftKeyLabels) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<Label> labels;
  };
  const Case cases[] = {
      {"a window with its bar", {}, {{L"main", kTitle}, {L"Left", kLeftKey}, {L"Menu", kRightKey, true}}},
      {"a Yes/No box", {Key::Digit1}, {{L"Box", kTitle}, {L"Yes", kLeftKey}, {L"No", kRightKey, true}}},
      {"an OK box", {Key::Digit2}, {{L"Box", kTitle}, {L"OK", kLeftKey}}},
  };
  for (const Case& c : cases) {
    auto ui = StartMain();
    // Down without a release is enough, as the boxes open on WM_KEYDOWN. With no keys the image
    // from start-up is the one compared.
    for (Key key : c.keys) ui->Down(key);
    EXPECT_EQ(LabelsOf(ui->Backend().LastPresented()), c.labels) << c.what;
  }
  // With no window at all the bars are still there, empty.
  const platform::ScreenImage empty = platform::ComposeScreen();
  // The bars still hold operations, but none of them is a label. The driver of the last case ended
  // with its round of the loop, so none of its windows remains to be composed.
  EXPECT_FALSE(empty.bars.empty());
  EXPECT_TRUE(LabelsOf(empty).empty());
  EXPECT_TRUE(empty.ops.empty());
}

// The word has 34 letters, 238 pixels, and is not broken, so it runs past the right edge. The
// layer hides the excess by painting the margin after the text, which is why the order of
// operations matters here.
TEST_F(ComposedScreen, AMessageBoxShowsNothingOfItsTextOutsideItsMargin) {
  // 7 pixels a character: the long word is wider than the 164 pixels of a line.
  static const wchar_t kText[] = L"Supercalifragilisticexpialidocious is a word too long for a line.";
  headless::HeadlessDriver ui([] { MessageBoxW(nullptr, kText, L"Trafikon", MB_OK); });
  const std::vector<DrawOp>& ops = ui.Backend().LastPresented().ops;
  // Starts as "not found"; the assertion after the loop stops the test before the index is used if
  // there was no text.
  std::size_t textAt = ops.size();
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == DrawKind::Text) textAt = i;
  }
  ASSERT_LT(textAt, ops.size());
  const DrawOp& text = ops[textAt];
  EXPECT_EQ(text.text, kText);
  EXPECT_EQ(text.rect, (Rect{2, 2, 174, 178})) << "what the trace names";
  EXPECT_EQ(text.font, kSystemFont);
  // The long word takes a line of its own. The remaining 30 characters need 210 pixels, more than
  // the 164 of a line, so they take at least two more.
  ASSERT_GE(text.lines.size(), 3u);
  EXPECT_EQ(text.lines[0].text, L"Supercalifragilisticexpialidocious");
  EXPECT_GT(text.lines[0].width, 164);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    // Each line starts at the margin's left edge, and the lines lie one font height apart: y is 8,
    // 22, 36 and so on.
    EXPECT_EQ(text.lines[i].x, 6) << "line " << i;
    EXPECT_EQ(text.lines[i].y, 8 + 14 * static_cast<int>(i)) << "line " << i;
  }
  // Every pixel the text may reach outside {6, 8, 170, 176} is painted white after it.
  const Rect area{6, 8, 170, 176};
  // Counted rather than checked pixel by pixel, so a gap gives one failure with its size. The
  // right and bottom edges are exclusive: 172 x 176 pixels less the inner 164 x 168 leaves 2720 to
  // be covered.
  int uncovered = 0;
  for (int y = text.rect.top; y < text.rect.bottom; ++y) {
    for (int x = text.rect.left; x < text.rect.right; ++x) {
      if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) continue;
      bool covered = false;
      // Only operations after the text count, since a white fill drawn before it would lie
      // underneath.
      for (std::size_t i = textAt + 1; i < ops.size(); ++i) {
        const Rect& r = ops[i].rect;
        covered = covered || (ops[i].kind == DrawKind::Fill && ops[i].color == 0x00FFFFFFu && x >= r.left &&
                              x < r.right && y >= r.top && y < r.bottom);
      }
      uncovered += covered ? 0 : 1;
    }
  }
  EXPECT_EQ(uncovered, 0);
}

TEST_F(ComposedScreen, TheOpenMenuIsDrawnOverTheWindowsOnTheSoftKeyBarAtTheRight) {
  auto ui = StartMain();
  // Taken before the menu opens. The menu's operations are appended to the window's, so this count
  // is the index of the first of them; the test relies on the window drawing the same number as
  // before.
  const std::size_t windowOps = ui->Backend().LastPresented().ops.size();
  ui->Press(Key::SoftRight);
  ui->Press(Key::Down);
  const std::vector<DrawOp>& ops = ui->Backend().LastPresented().ops;
  // Makes sure that the ground, the frame and at least one operation more exist before they are
  // indexed.
  ASSERT_GT(ops.size(), windowOps + 2);
  // After the window's own: the menu's white ground and its frame, in the client area's corner.
  const DrawOp& ground = ops[windowOps];
  EXPECT_EQ(ground.kind, DrawKind::Fill);
  EXPECT_EQ(ground.color, 0x00FFFFFFu);
  EXPECT_EQ(ground.rect.right, platform::kClientWidth);
  EXPECT_EQ(ground.rect.bottom, platform::kClientHeight);
  EXPECT_EQ(ops[windowOps + 1].kind, DrawKind::Frame);
  EXPECT_EQ(ops[windowOps + 1].rect, ground.rect);
  // The items in order, inside it, "Second" white on the highlight.
  std::vector<std::wstring> items;
  for (std::size_t i = windowOps + 2; i < ops.size(); ++i) {
    if (ops[i].kind != DrawKind::Text) continue;
    items.push_back(ops[i].text);
    EXPECT_EQ(ops[i].font, kSystemFont);
    EXPECT_GE(ops[i].rect.left, ground.rect.left);
    EXPECT_LE(ops[i].rect.bottom, ground.rect.bottom);
    const bool highlighted = ops[i].text == L"Second";
    EXPECT_EQ(ops[i].color, highlighted ? 0x00FFFFFFu : 0u) << testing::PrintToString(ops[i].text);
    const DrawOp& before = ops[i - 1];
    // Compares two truths: the highlighted item must have a fill of exactly its own rectangle
    // right before its text, and the other items must not have one.
    EXPECT_EQ(before.kind == DrawKind::Fill && before.rect == ops[i].rect && before.color == 0x00800000u, highlighted)
        << testing::PrintToString(ops[i].text);
  }
  EXPECT_EQ(items, (std::vector<std::wstring>{L"First", L"Second", L"Last"}));
}

// Set by the program function when it creates its entry field, and used by the window procedures
// of the next two tests.
HWND field = nullptr;
// Counts the left soft key presses handled so far. The loops below name their own variable step,
// which hides this one there.
int step = 0;

TEST_F(ComposedScreen, TypedTextIsWantedOnlyWhileAShownEntryFieldHasTheFocus) {
  // Set back here because the tests may be repeated in one process, and the procedure would
  // otherwise go on past its last case.
  step = 0;
  headless::HeadlessDriver ui([] {
    // The left soft key reaches the window wherever the focus is: each press the next step.
    HWND main = testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message != WM_COMMAND || LOWORD(wParam) != testwin::kLeftCommand) return false;
      // Counted up before the choice, so the first press runs case 1. While the box of case 6 is
      // open the soft keys belong to it, so the last press of the table is the right one, which
      // answers No.
      switch (++step) {
        case 1: SetFocus(field); break;
        case 2: SetFocus(window); break;
        case 3: SetFocus(field); break;
        case 4: ShowWindow(field, SW_HIDE); break;
        case 5: ShowWindow(field, SW_SHOW); SetFocus(field); break;
        case 6: MessageBoxW(window, L"Sure?", L"Box", MB_YESNO); break;
      }
      return false;
    });
    testwin::AddBar(main, 1);
    // Empty, so that taking the focus changes nothing it draws.
    field = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 20, 80, 20, main, nullptr, nullptr, nullptr);
    testwin::RunMessageLoop();
  });
  const struct {
    Key key;
    bool takesText;
    const char* what;
  } kSteps[] = {
      {Key::SoftLeft, true, "the field takes the focus"},
      {Key::SoftLeft, false, "its window takes it back"},
      {Key::SoftLeft, true, "the field again"},
      {Key::SoftLeft, false, "the field hidden"},
      {Key::SoftLeft, true, "shown again, with the focus"},
      {Key::SoftLeft, false, "a box over it"},
      {Key::SoftRight, true, "the box closed, the focus given back"},
  };
  for (const auto& step : kSteps) {
    ui.Press(step.key);
    EXPECT_EQ(ui.Backend().LastPresented().takesText, step.takesText) << step.what;
  }
}

HWND label = nullptr;

// Composing and presenting are counted apart: an image is composed when something may have
// changed, but presented only if it differs from the last one. Repainting the same content
// therefore costs one composition and no presentation.
TEST_F(ComposedScreen, TheScreenIsComposedOnlyAfterSomethingDrawnMayHaveChanged) {
  headless::HeadlessDriver ui([] {
    HWND main = testwin::MakeWindow("main", [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message != WM_KEYDOWN) return false;
      if (wParam == '1') InvalidateRect(window, nullptr, TRUE);
      if (wParam == '2') SetWindowTextW(label, L"Later");
      if (wParam == '3') SetFocus(field);
      if (wParam == '4') SetWindowTextW(window, L"Renamed");
      if (wParam == '6') ShowWindow(label, SW_HIDE);
      return false;
    });
    testwin::AddBar(main, 1);
    label = CreateWindowExW(0, WC_STATIC, L"Now", WS_CHILD | WS_VISIBLE, 10, 60, 80, 16, main, nullptr, nullptr,
                            nullptr);
    field = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 20, 80, 20, main, nullptr, nullptr, nullptr);
    testwin::RunMessageLoop();
  });
  // The steps build on each other: the highlight moves only in a menu opened before, and the
  // second Digit5 shows that the repaint left nothing pending.
  const struct {
    Key key;
    int composes;
    int presents;
    const char* what;
  } kSteps[] = {
      {Key::Digit5, 0, 0, "a key nothing acts on"},
      {Key::Digit1, 1, 0, "painted again just the same"},
      {Key::Digit5, 0, 0, "nothing again"},
      {Key::Digit2, 1, 1, "a label's text"},
      {Key::Digit3, 1, 1, "the focus to the entry field"},
      {Key::Digit4, 1, 1, "the title"},
      {Key::Digit6, 1, 1, "a label hidden"},
      {Key::SoftRight, 1, 1, "the menu opened"},
      {Key::Down, 1, 1, "its highlight moved"},
      {Key::Back, 1, 1, "the menu closed"},
      {Key::Left, 0, 0, "a key the entry field does nothing with"},
  };
  for (const auto& step : kSteps) {
    // Both counters run on, so the values before the press are kept and the differences compared.
    const int composes = platform::ScreenComposes();
    const int presents = ui.Backend().PresentCount();
    ui.Press(step.key);
    EXPECT_EQ(platform::ScreenComposes() - composes, step.composes) << step.what;
    EXPECT_EQ(ui.Backend().PresentCount() - presents, step.presents) << step.what;
    // Catches a change that was not noticed: composing afresh must give what the backend already
    // has. It comes after the counts are compared, and the next round reads the counters anew, so
    // this composition is not charged to a key.
    EXPECT_EQ(ui.Backend().LastPresented(), platform::ComposeScreen()) << step.what;
  }
}

}  // namespace
