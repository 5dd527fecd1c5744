// What the handset draws round and over the windows: the title bar, the
// soft-key bar and the open drop-down menu.
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/backend/backend.h"
#include "platform/window_manager.h"

namespace platform::wm {
namespace {

constexpr COLORREF kBarBlue = 0x00993300;
constexpr COLORREF kBarEdge = 0x00CC8866;
constexpr COLORREF kBarText = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;

constexpr int kMenuItemHeight = 16;
constexpr int kMenuSeparatorHeight = 7;
constexpr int kMenuCheckColumn = 12;

// Sets only what the shapes share; text, font, format and lines are added by the caller through
// the reference emplace_back returns.
DrawOp Shape(DrawKind kind, const Rect& rect, COLORREF color) {
  DrawOp op;
  op.kind = kind;
  op.rect = rect;
  op.color = color;
  return op;
}

// A bar's label, white on the bar.
void AddLabel(const std::wstring& text, const Rect& area, unsigned format, std::vector<DrawOp>& ops) {
  // A missing title or soft key leaves its part of the bar plain.
  if (text.empty()) return;
  DrawOp& op = ops.emplace_back(Shape(DrawKind::Label, area, kBarText));
  op.text = text;
  op.font = SystemFont(true);
  op.format = format;
}

// A small tick: two strokes, two pixels thick.
void AddCheckMark(int left, int top, COLORREF color, std::vector<DrawOp>& ops) {
  // Each point is the top of a fill one pixel wide and two high. The stroke falls from (0,4) to
  // (2,6), then rises to (7,1), so the mark covers 8 by 7 pixels.
  constexpr int kPoints[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}};
  for (const auto& p : kPoints) {
    ops.push_back(Shape(DrawKind::Fill, {left + p[0], top + p[1], left + p[0] + 1, top + p[1] + 2}, color));
  }
}

}  // namespace

FontSpec SystemFont(bool bold) { return FontSpec{L"Nina", 14, bold ? FW_BOLD : FW_NORMAL}; }

// The order is the drawing order: each bar's fill comes first, then its edge line, then the labels
// on top.
std::vector<DrawOp> BarOps(const std::wstring& title, const std::wstring& leftSoftKey,
                           const std::wstring& rightSoftKey) {
  std::vector<DrawOp> ops;
  ops.push_back(Shape(DrawKind::Fill, {0, 0, kScreenWidth, kTitleBarHeight}, kBarBlue));
  ops.push_back(Shape(DrawKind::Fill, {0, kTitleBarHeight - 1, kScreenWidth, kTitleBarHeight}, kBarEdge));
  AddLabel(title, {4, 0, kScreenWidth - 4, kTitleBarHeight - 1}, 0, ops);
  ops.push_back(Shape(DrawKind::Fill, {0, kSoftKeyBarTop, kScreenWidth, kScreenHeight}, kBarBlue));
  ops.push_back(Shape(DrawKind::Fill, {0, kSoftKeyBarTop, kScreenWidth, kSoftKeyBarTop + 1}, kBarEdge));
  // The labels stop 2 pixels short of the middle on either side, which leaves a gap of 4 between
  // them.
  constexpr int kHalf = kScreenWidth / 2;
  AddLabel(leftSoftKey, {4, kSoftKeyBarTop + 1, kHalf - 2, kScreenHeight}, 0, ops);
  AddLabel(rightSoftKey, {kHalf + 2, kSoftKeyBarTop + 1, kScreenWidth - 4, kScreenHeight}, kTextRight, ops);
  return ops;
}

// The drawing is kept in the layer's state and built again only when the lines or the metrics
// differ. The returned reference therefore holds only until a call with another menu replaces the
// drawing.
const std::vector<DrawOp>& MenuOps(std::vector<MenuLine> menu) {
  const TextMetrics& metrics = CurrentBackend();
  std::optional<MenuDrawing>& drawn = LayerState().menuDrawing;
  if (drawn && drawn->lines == menu && drawn->metrics == &metrics) return drawn->ops;
  // The lines are moved out of the parameter here, so everything below must read drawn->lines and
  // not menu.
  drawn = MenuDrawing{std::move(menu), &metrics, {}};
  std::vector<DrawOp>& ops = drawn->ops;
  const FontSpec font = SystemFont(false);
  int width = 0;
  // Starts at 2 for the frame's top and bottom pixels. Two items with a separator between them
  // come to 2 + 16 + 7 + 16 = 41.
  int height = 2;
  for (const MenuLine& line : drawn->lines) {
    if (line.separator) {
      height += kMenuSeparatorHeight;
    } else {
      width = std::max(width, metrics.TextWidth(font, line.text));
      height += kMenuItemHeight;
    }
  }
  // A widest text of 60 gives 60 + 12 + 10 = 82, the 12 being the column for the tick.
  width = std::min(width + kMenuCheckColumn + 10, kClientWidth);
  height = std::min(height, kClientHeight);
  // Opened from the right soft key: it stands on the soft-key bar, at the right.
  const Rect frame{kClientWidth - width, kClientHeight - height, kClientWidth, kClientHeight};
  ops.push_back(Shape(DrawKind::Fill, frame, kWindowColor));
  ops.push_back(Shape(DrawKind::Frame, frame, kBlack));
  int top = frame.top + 1;
  for (const MenuLine& line : drawn->lines) {
    if (line.separator) {
      const int middle = top + kMenuSeparatorHeight / 2;
      ops.push_back(Shape(DrawKind::Fill, {frame.left + 4, middle, frame.right - 4, middle + 1}, kFrameColor));
      top += kMenuSeparatorHeight;
      continue;
    }
    const Rect item{frame.left + 1, top, frame.right - 1, top + kMenuItemHeight};
    const COLORREF ink = line.highlighted ? kHighlightText : kBlack;
    // Pushed before the tick and the text, or it would cover them.
    if (line.highlighted) ops.push_back(Shape(DrawKind::Fill, item, kHighlight));
    if (line.checked) AddCheckMark(item.left + 2, item.top + 3, ink, ops);
    DrawOp& text = ops.emplace_back(Shape(DrawKind::Text, item, ink));
    text.text = line.text;
    text.font = font;
    // The text's single line is placed here, right of the tick column, with a width measured by
    // the current backend. That is why a change of metrics makes the kept drawing stale.
    text.lines.push_back(
        TextLine{line.text, item.left + kMenuCheckColumn, item.top + 1, metrics.TextWidth(font, line.text)});
    top += kMenuItemHeight;
  }
  return ops;
}

}  // namespace platform::wm
