// A plain dark body with grey caps; a held key's cap turns amber.
#include "platform/backend/sdl/frame_painter.h"

#include <utility>

#include "platform/backend/backend.h"

namespace sdl {

namespace {

using platform::Key;
using platform::Rect;

// Paints the phone body and its caps in handset pixels; only the text's position is worked out in
// output pixels. PaintFrame lays down body, cut corners and earpiece, then passes each entry of
// FrameKeys to PaintFrameKey, which covers its whole rectangle and so can also repaint one cap
// alone. Both set the canvas's clip and leave it set on return.
const Color kWindowBlack{0, 0, 0};
const Color kBody{44, 47, 54};
const Color kBodyEdge{88, 92, 102};
const Color kEarpiece{18, 19, 22};
const Color kCap{96, 101, 112};
const Color kCapEdge{132, 137, 148};
const Color kCapText{240, 240, 240};
const Color kLitCap{255, 190, 60};
const Color kLitCapEdge{255, 228, 160};
const Color kLitCapText{24, 24, 24};

const platform::FontSpec kCapFont{L"Nina", 11, 700};

// Rows of a triangle pointing `way`, centred in r, `size` pixels from base to tip.
void PaintArrow(Canvas& canvas, const Rect& r, Key way, int size, Color c) {
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  // With size 5 the offset runs from -2 to 2 and the rows are 1, 3, 5, 7 and 9 pixels wide, so an
  // Up arrow is 9 wide and 5 high around the centre. Down and Right negate the offset, which puts
  // the tip on the other side.
  for (int step = 0; step < size; ++step) {
    // step 0 is the tip, one pixel; each step further is two pixels wider.
    const int offset = step - size / 2;
    switch (way) {
      case Key::Up:
        canvas.Fill({cx - step, cy + offset, cx + step + 1, cy + offset + 1}, c);
        break;
      case Key::Down:
        canvas.Fill({cx - step, cy - offset, cx + step + 1, cy - offset + 1}, c);
        break;
      case Key::Left:
        canvas.Fill({cx + offset, cy - step, cx + offset + 1, cy + step + 1}, c);
        break;
      default:
        canvas.Fill({cx - offset, cy - step, cx - offset + 1, cy + step + 1}, c);
        break;
    }
  }
}

void PaintCapText(Canvas& canvas, TextImages& texts, const Rect& r, const std::wstring& text, Color c) {
  if (text.empty()) return;
  const int s = canvas.Scale();
  // Red goes in the lowest byte: the lit cap's 255, 190, 60 would pack to 0x3CBEFF.
  const std::uint32_t colorRef = c.r | (static_cast<std::uint32_t>(c.g) << 8) | (static_cast<std::uint32_t>(c.b) << 16);
  TextImage* image = texts.Get(kCapFont, s, canvas.PixelLook(), colorRef, text);
  if (image == nullptr) return;
  // Scaling comes before halving, so an odd sum keeps its half pixel: the keypad's top row has 297
  // + 312 = 609, which at scale 2 centres on 609, where halving first would give 608. The height
  // used is the font's, not this text's own, so labels of different shapes line up.
  const int x = (r.left + r.right) * s / 2 - image->width / 2;
  const int y = (r.top + r.bottom) * s / 2 - image->fontHeight / 2;
  canvas.Blit(image->pixels.get(), image->blended, x + image->left, y + image->top, r);
}

}  // namespace

void PaintFrameKey(Canvas& canvas, TextImages& texts, const FrameKey& key, bool lit, const platform::KeyChoices& choices) {
  const Rect& r = key.rect;
  canvas.SetClip(r);
  // Rounded by a pixel at each corner, lit along its top edge.
  canvas.Fill(r, kBody);
  // Each of the two fills is a pixel short on one pair of sides, so together they miss just the
  // four corner pixels, which keep the body colour.
  canvas.Fill({r.left + 1, r.top, r.right - 1, r.bottom}, lit ? kLitCap : kCap);
  canvas.Fill({r.left, r.top + 1, r.right, r.bottom - 1}, lit ? kLitCap : kCap);
  canvas.Fill({r.left + 1, r.top, r.right - 1, r.top + 1}, lit ? kLitCapEdge : kCapEdge);
  const CapLabel label = CapLabelOf(key.key, choices);
  const Color ink = lit ? kLitCapText : kCapText;
  if (label.arrow) {
    PaintArrow(canvas, r, *label.arrow, 5, ink);
  } else {
    PaintCapText(canvas, texts, r, platform::FromUtf8(label.text), ink);
  }
}

void PaintFrame(Canvas& canvas, TextImages& texts, const std::function<bool(Key)>& isLit,
                const platform::KeyChoices& choices) {
  const Rect body{0, 0, kFrameWidth, kFrameHeight};
  canvas.SetClip(body);
  // This covers the screen's place too, so the screen has to be painted after the body.
  canvas.Fill(body, kBody);
  canvas.Frame(body, kBodyEdge);
  // Corners cut round against the window's black.
  for (const auto& [along, across] : {std::pair{3, 1}, std::pair{1, 3}, std::pair{2, 2}}) {
    // The three overlapping cuts make a staircase: 3 pixels off the outermost row, 2 off the next,
    // 1 off the third. They come after the edge line, so they trim its corners as well.
    canvas.Fill({0, 0, along, across}, kWindowBlack);
    canvas.Fill({kFrameWidth - along, 0, kFrameWidth, across}, kWindowBlack);
    canvas.Fill({0, kFrameHeight - across, along, kFrameHeight}, kWindowBlack);
    canvas.Fill({kFrameWidth - along, kFrameHeight - across, kFrameWidth, kFrameHeight}, kWindowBlack);
  }
  canvas.Fill({kFrameWidth / 2 - 20, 5, kFrameWidth / 2 + 20, 8}, kEarpiece);
  for (const FrameKey& key : FrameKeys()) PaintFrameKey(canvas, texts, key, isLit(key.key), choices);
}

}  // namespace sdl
