// The draw operations of a composed screen, in order, at the output's scale.
#include "platform/backend/screen_painter.h"

#include <vector>

namespace platform {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr Rect kClientArea{0, kClientTop, kClientWidth, kSoftKeyBarTop};

Rect Lowered(Rect r, int dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

// One laid-out line, placed as the layer aligned it even when the output font
// is a little wider or narrower than scale times the layout font.
void PaintTextLine(const TextLine& line, const DrawOp& op, int top, PaintSurface& surface) {
  if (line.text.empty()) return;
  const int s = surface.Scale();
  const std::optional<TextExtent> extent = surface.MeasureText(op.font, line.text, op.color);
  if (!extent) return;
  const int width = extent->width;
  int x = line.x * s;
  if ((op.format & kTextCentred) != 0) {
    x = (2 * line.x + line.width) * s / 2 - width / 2;
  } else if ((op.format & kTextRight) != 0) {
    x = (line.x + line.width) * s - width;
  }
  const int y = (line.y + top) * s + (op.font.height * s - extent->fontHeight) / 2;
  surface.Text(op.font, line.text, x, y, op.color, Lowered(op.rect, top));
}

// A label centred on the height of its rectangle as the output font is high.
void PaintLabel(const DrawOp& op, const Rect& area, PaintSurface& surface) {
  if (op.text.empty()) return;
  const int s = surface.Scale();
  const std::optional<TextExtent> extent = surface.MeasureText(op.font, op.text, op.color);
  if (!extent) return;
  const int x = (op.format & kTextRight) != 0 ? area.right * s - extent->width : area.left * s;
  const int y = (area.top + area.bottom) * s / 2 - extent->fontHeight / 2;
  surface.Text(op.font, op.text, x, y, op.color, area);
}

// Operations whose coordinates are `top` pixels above the screen's, kept inside clip.
void PaintOps(const std::vector<DrawOp>& ops, int top, const Rect& clip, PaintSurface& surface) {
  for (const DrawOp& op : ops) {
    surface.SetClip(clip);
    const Rect at = Lowered(op.rect, top);
    switch (op.kind) {
      case DrawKind::Text:
        for (const TextLine& line : op.lines) PaintTextLine(line, op, top, surface);
        break;
      case DrawKind::Label:
        PaintLabel(op, at, surface);
        break;
      case DrawKind::FocusRect:
        surface.DottedFrame(at);
        break;
      case DrawKind::Fill:
        surface.Fill(at, op.color);
        break;
      case DrawKind::Frame:
        surface.Frame(at, op.color);
        break;
    }
  }
}

}  // namespace

void ForEachDottedFramePixel(const Rect& r, const std::function<void(int x, int y)>& invert) {
  auto onPattern = [&](int x, int y) { return (x - r.left + y - r.top) % 2 == 0; };
  for (int x = r.left; x < r.right; ++x) {
    if (onPattern(x, r.top)) invert(x, r.top);
    if (r.bottom - 1 > r.top && onPattern(x, r.bottom - 1)) invert(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    if (onPattern(r.left, y)) invert(r.left, y);
    if (r.right - 1 > r.left && onPattern(r.right - 1, y)) invert(r.right - 1, y);
  }
}

void PaintScreen(const ScreenImage& image, PaintSurface& surface) {
  PaintOps(image.bars, 0, kWholeScreen, surface);
  surface.SetClip(kClientArea);
  surface.Fill(kClientArea, kWhite);
  PaintOps(image.ops, kClientTop, kClientArea, surface);
}

}  // namespace platform
