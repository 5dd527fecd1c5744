// The client area: the draw operations of the topmost window, in order.
#include "platform/api.h"
#include "platform/backend/sdl/handset_layout.h"
#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

const Color kWhite{255, 255, 255};
const platform::Rect kClientArea{0, kClientTop, kScreenWidth, kSoftKeyTop};

}  // namespace

platform::FontSpec ChromeFont(bool bold) { return platform::FontSpec{L"Nina", 14, bold ? 700 : 400}; }

void PaintTextLine(const platform::TextLine& line, const platform::FontSpec& font, unsigned format, Color color,
                   const platform::Rect& clip, Canvas& canvas, FontBook& fonts) {
  const int s = canvas.Scale();
  TTF_Font* face = fonts.Get(font, s);
  if (face == nullptr) return;
  const int width = fonts.ScaledWidth(font, s, line.text);
  int x = line.x * s;
  if ((format & DT_CENTER) != 0) {
    x = (2 * line.x + line.width) * s / 2 - width / 2;
  } else if ((format & DT_RIGHT) != 0) {
    x = (line.x + line.width) * s - width;
  }
  const int y = (line.y + kClientTop) * s + (font.height * s - TTF_FontHeight(face)) / 2;
  canvas.Text(face, line.text, x, y, color, Shifted(clip, 0, kClientTop));
}

void PaintClientOps(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts) {
  canvas.SetClip(kClientArea);
  canvas.Fill(kClientArea, kWhite);
  for (const platform::DrawOp& op : image.ops) {
    const platform::Rect at = Shifted(op.rect, 0, kClientTop);
    switch (op.kind) {
      case platform::DrawKind::Text:
        for (const platform::TextLine& line : op.lines) {
          PaintTextLine(line, op.font, op.format, Color::FromColorRef(op.color), op.rect, canvas, fonts);
        }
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

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts,
                 const platform::TextMetrics& metrics) {
  PaintTitleBar(image.title, canvas, fonts);
  PaintClientOps(image, canvas, fonts);
  if (image.messageBox) PaintMessageBox(*image.messageBox, canvas, fonts, metrics);
  if (image.menu) PaintMenu(*image.menu, canvas, fonts);
  PaintSoftKeys(image, canvas, fonts);
}

}  // namespace sdl
