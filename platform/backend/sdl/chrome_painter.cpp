// What the handset draws round a screen: the title bar, the soft-key bar, the
// full-screen message box and the drop-down menu over the client area.
#include <algorithm>

#include "platform/api.h"
#include "platform/backend/sdl/handset_layout.h"
#include "platform/backend/sdl/painter.h"
#include "platform/text_layout.h"

namespace sdl {
namespace {

const Color kBarBlue{0, 51, 153};
const Color kBarEdge{102, 136, 204};
const Color kWhite{255, 255, 255};
const Color kBlack{0, 0, 0};
const Color kNavy{0, 0, 128};
const Color kGrey{128, 128, 128};
const platform::Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

constexpr int kMenuItemHeight = 16;
constexpr int kMenuSeparatorHeight = 7;
// The tick fills columns 2 to 9 of these twelve, which leaves two free before the text.
constexpr int kMenuCheckColumn = 12;

// A single line in a bar, vertically centred in area (screen pixels).
void BarText(const std::wstring& text, bool alignRight, const platform::Rect& area, Color color, Canvas& canvas,
             FontBook& fonts) {
  const platform::FontSpec font = ChromeFont(true);
  const int s = canvas.Scale();
  TTF_Font* face = fonts.Get(font, s);
  if (face == nullptr) return;
  // Measured at the output scale rather than multiplied up from handset size, so right-aligned
  // text ends exactly at the area's edge.
  const int width = fonts.ScaledWidth(font, s, text);
  const int x = alignRight ? area.right * s - width : area.left * s;
  // Multiplying before halving keeps the half pixel of an odd sum when scaled. For an area from 0
  // to 20 at scale 2 and a font 30 high, y is 20 - 15 = 5.
  const int y = (area.top + area.bottom) * s / 2 - TTF_FontHeight(face) / 2;
  canvas.Text(face, text, x, y, color, area);
}

void CheckMark(int left, int top, Color color, Canvas& canvas) {
  // A small tick: two strokes, two pixels thick.
  const int points[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}};
  // Each point is the top of a stroke one pixel wide and two high, so the tick spans eight columns
  // and rows 1 to 7 below `top`.
  for (const auto& p : points) canvas.Fill({left + p[0], top + p[1], left + p[0] + 1, top + p[1] + 2}, color);
}

}  // namespace

void PaintTitleBar(const std::wstring& title, Canvas& canvas, FontBook& fonts) {
  canvas.SetClip(kWholeScreen);
  canvas.Fill({0, 0, kScreenWidth, kTitleHeight}, kBarBlue);
  canvas.Fill({0, kTitleHeight - 1, kScreenWidth, kTitleHeight}, kBarEdge);
  // The text area stops one row short of the bar's bottom, so the edge line does not count in the
  // centring.
  BarText(title, false, {4, 0, kScreenWidth - 4, kTitleHeight - 1}, kWhite, canvas, fonts);
}

void PaintSoftKeys(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts) {
  canvas.SetClip(kWholeScreen);
  canvas.Fill({0, kSoftKeyTop, kScreenWidth, kScreenHeight}, kBarBlue);
  canvas.Fill({0, kSoftKeyTop, kScreenWidth, kSoftKeyTop + 1}, kBarEdge);
  constexpr int kHalf = kScreenWidth / 2;
  // The two labels' areas stop two pixels either side of the middle, which keeps a gap of four
  // between them.
  BarText(image.leftSoftKey, false, {4, kSoftKeyTop + 1, kHalf - 2, kScreenHeight}, kWhite, canvas, fonts);
  BarText(image.rightSoftKey, true, {kHalf + 2, kSoftKeyTop + 1, kScreenWidth - 4, kScreenHeight}, kWhite, canvas,
          fonts);
}

void PaintMessageBox(const platform::MessageBoxImage& box, Canvas& canvas, FontBook& fonts,
                     const platform::TextMetrics& metrics) {
  // The box is laid out in client coordinates, from 0, 0; only the clip and the fill are shifted
  // down to the screen's.
  const platform::Rect body{0, 0, platform::kClientWidth, platform::kClientHeight};
  canvas.SetClip(Shifted(body, 0, kClientTop));
  canvas.Fill(Shifted(body, 0, kClientTop), kWhite);
  const platform::FontSpec font = ChromeFont(false);
  const platform::Rect textArea{6, 8, platform::kClientWidth - 6, platform::kClientHeight - 4};
  for (const platform::TextLine& line : platform::LayoutText(metrics, font, box.text, textArea, DT_WORDBREAK)) {
    PaintTextLine(line, font, DT_WORDBREAK, kBlack, textArea, canvas, fonts);
  }
}

// Goes through the lines twice, because the menu stands on its bottom edge and its height must be
// known before the first line can be placed. Both passes must add the same height for each kind of
// line.
void PaintMenu(const std::vector<platform::MenuLine>& menu, Canvas& canvas, FontBook& fonts) {
  const platform::FontSpec font = ChromeFont(false);
  int width = 0;
  // Starts with the frame's top and bottom rows: two items and a separator make 2 + 32 + 7 = 41.
  int height = 2;
  for (const platform::MenuLine& line : menu) {
    if (line.separator) {
      height += kMenuSeparatorHeight;
    } else {
      width = std::max(width, fonts.TextWidth(font, line.text));
      height += kMenuItemHeight;
    }
  }
  // Beyond the text come the check column, one pixel of frame on each side and eight pixels free
  // at the right.
  width = std::min(width + kMenuCheckColumn + 10, kScreenWidth);
  // A menu taller than the client area is cut to it; its lines still start at the top, so the last
  // ones fall outside the clip.
  height = std::min(height, kSoftKeyTop - kClientTop);
  // Opened from the right soft key: it stands on the soft-key bar, at the right.
  const platform::Rect frame{kScreenWidth - width, kSoftKeyTop - height, kScreenWidth, kSoftKeyTop};
  canvas.SetClip(frame);
  canvas.Fill(frame, kWhite);
  canvas.Frame(frame, kBlack);
  int top = frame.top + 1;
  for (const platform::MenuLine& line : menu) {
    if (line.separator) {
      // Half of 7 rounds down to 3, so the line has three rows above it and three below.
      canvas.Fill({frame.left + 4, top + kMenuSeparatorHeight / 2, frame.right - 4, top + kMenuSeparatorHeight / 2 + 1},
                  kGrey);
      top += kMenuSeparatorHeight;
      continue;
    }
    const platform::Rect item{frame.left + 1, top, frame.right - 1, top + kMenuItemHeight};
    const Color ink = line.highlighted ? kWhite : kBlack;
    // Filled before the tick and the text, which are then drawn over it in white.
    if (line.highlighted) canvas.Fill(item, kNavy);
    if (line.checked) CheckMark(item.left + 2, item.top + 3, ink, canvas);
    const int textLeft = item.left + kMenuCheckColumn;
    // Lines are given in client coordinates, so kClientTop is taken off here and from the clip
    // rectangle, while the fills above use screen coordinates.
    const platform::TextLine text{line.text, textLeft, item.top - kClientTop + 1, fonts.TextWidth(font, line.text)};
    PaintTextLine(text, font, 0, ink, Shifted(item, 0, -kClientTop), canvas, fonts);
    top += kMenuItemHeight;
  }
}

}  // namespace sdl
