// Shapes and text on the page's canvas, as the window's canvas draws them.
#include "platform/backend/web/canvas_surface.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/backend/web/page_calls.h"

namespace web {
namespace {

// Rectangles here are half-open: right and bottom lie just outside. Two that don't meet give an
// inside-out result, such as left 50 with right 20, so Fill and Text test it with Empty before
// they draw.
platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Empty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

bool IsNarrow(const platform::FontSpec& font) { return font.face == L"Nina"; }
bool IsBold(const platform::FontSpec& font) { return font.weight >= 600; }

// Clips in handset pixels first, then scales each edge: at scale 3, left 2 and right 5 become 6
// and 15, so neighbouring fills meet without a gap.
void CanvasSurface::Fill(const platform::Rect& whole, std::uint32_t color) {
  const platform::Rect r = Intersect(whole, clip_);
  if (Empty(r)) return;
  page::Fill(r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_, color);
}

// The edges come from the unclipped rectangle and Fill clips each strip by itself, so an edge
// outside the clip disappears instead of moving to the clip's border.
void CanvasSurface::Frame(const platform::Rect& r, std::uint32_t color) {
  if (Empty(r)) return;
  Fill({r.left, r.top, r.right, r.top + 1}, color);
  Fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill({r.left, r.top, r.left + 1, r.bottom}, color);
  Fill({r.right - 1, r.top, r.right, r.bottom}, color);
}

void CanvasSurface::InvertCell(int x, int y) {
  // The screen's bounds are tested apart from clip_, since SetClip keeps whatever rectangle it is
  // given.
  if (x < 0 || y < 0 || x >= platform::kScreenWidth || y >= platform::kScreenHeight) return;
  if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom) return;
  page::Invert(x * scale_, y * scale_, (x + 1) * scale_, (y + 1) * scale_);
}

void CanvasSurface::DottedFrame(const platform::Rect& r) {
  if (Empty(r)) return;
  platform::ForEachDottedFramePixel(r, [this](int x, int y) { InvertCell(x, y); });
}

std::optional<platform::TextExtent> CanvasSurface::MeasureText(const platform::FontSpec& font,
                                                               std::wstring_view text, std::uint32_t) {
  const int cell = std::clamp(font.height, 1, 200);
  const int height = page::FontHeight(IsNarrow(font), IsBold(font), cell, scale_);
  // A negative height means there is no measurement, and the width is then not asked for.
  if (height < 0) return std::nullopt;
  const int width = page::TextWidth(IsNarrow(font), IsBold(font), cell, scale_, platform::ToUtf8(text).c_str());
  return platform::TextExtent{width, height};
}

void CanvasSurface::Text(const platform::FontSpec& font, std::wstring_view text, int x, int y, std::uint32_t color,
                         const platform::Rect& clip) {
  const platform::Rect area = Intersect(clip, clip_);
  if (text.empty() || Empty(area)) return;
  // The same clamp as in MeasureText keeps the drawn and the measured size alike. x and y pass on
  // unscaled, unlike the clip area.
  page::Text(IsNarrow(font), IsBold(font), std::clamp(font.height, 1, 200), platform::ToUtf8(text).c_str(), x, y,
             color, area.left * scale_, area.top * scale_, area.right * scale_, area.bottom * scale_);
}

}  // namespace web
