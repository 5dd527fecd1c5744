// The draw operations of a composed screen, in order, at the output's scale.
#include <vector>

#include "platform/backend/sdl/handset_layout.h"
#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

const Color kWhite{255, 255, 255};
const platform::Rect kWholeScreen{0, 0, platform::kScreenWidth, platform::kScreenHeight};
const platform::Rect kClientArea{0, platform::kClientTop, platform::kClientWidth, platform::kSoftKeyBarTop};

// One laid-out line, placed as the layer aligned it even when the output font
// is a little wider or narrower than scale times the layout font.
void PaintTextLine(const platform::TextLine& line, const platform::DrawOp& op, int top, Canvas& canvas,
                   TextImages& texts) {
  if (line.text.empty()) return;
  const int s = canvas.Scale();
  TextImage* image = texts.Get(op.font, s, canvas.PixelLook(), op.color, line.text);
  if (image == nullptr) return;
  const int width = image->width;
  int x = line.x * s;
  if ((op.format & platform::kTextCentred) != 0) {
    x = (2 * line.x + line.width) * s / 2 - width / 2;
  } else if ((op.format & platform::kTextRight) != 0) {
    x = (line.x + line.width) * s - width;
  }
  const int y = (line.y + top) * s + (op.font.height * s - image->fontHeight) / 2;
  canvas.Blit(image->pixels.get(), image->blended, x + image->left, y + image->top, Shifted(op.rect, 0, top));
}

// A label centred on the height of its rectangle as the output font is high.
void PaintLabel(const platform::DrawOp& op, const platform::Rect& area, Canvas& canvas, TextImages& texts) {
  if (op.text.empty()) return;
  const int s = canvas.Scale();
  TextImage* image = texts.Get(op.font, s, canvas.PixelLook(), op.color, op.text);
  if (image == nullptr) return;
  const int width = image->width;
  const int x = (op.format & platform::kTextRight) != 0 ? area.right * s - width : area.left * s;
  const int y = (area.top + area.bottom) * s / 2 - image->fontHeight / 2;
  canvas.Blit(image->pixels.get(), image->blended, x + image->left, y + image->top, area);
}

// Operations whose coordinates are `top` pixels above the screen's, kept inside clip.
void PaintOps(const std::vector<platform::DrawOp>& ops, int top, const platform::Rect& clip, Canvas& canvas,
              TextImages& texts) {
  for (const platform::DrawOp& op : ops) {
    canvas.SetClip(clip);
    const platform::Rect at = Shifted(op.rect, 0, top);
    switch (op.kind) {
      case platform::DrawKind::Text:
        for (const platform::TextLine& line : op.lines) PaintTextLine(line, op, top, canvas, texts);
        break;
      case platform::DrawKind::Label:
        PaintLabel(op, at, canvas, texts);
        break;
      case platform::DrawKind::FocusRect:
        canvas.DottedFrame(at);
        break;
      case platform::DrawKind::Fill:
        canvas.Fill(at, Color::FromColorRef(op.color));
        break;
      case platform::DrawKind::Frame:
        canvas.Frame(at, Color::FromColorRef(op.color));
        break;
    }
  }
}

}  // namespace

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, TextImages& texts) {
  PaintOps(image.bars, 0, kWholeScreen, canvas, texts);
  canvas.SetClip(kClientArea);
  canvas.Fill(kClientArea, kWhite);
  PaintOps(image.ops, platform::kClientTop, kClientArea, canvas, texts);
}

}  // namespace sdl
