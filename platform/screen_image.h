// What the handset screen shows at one moment, composed by the layer and
// handed to the backend: every shape and every laid-out text, in the order
// drawn, and the little a backend needs to know besides (the title, the
// soft-key labels, whether typed text is wanted). A backend decides nothing
// about what is drawn where; it draws these operations at its own scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The handset screen in its own pixels: a title bar, the client area where the
// windows draw, a soft-key bar.
inline constexpr int kScreenWidth = 176;
inline constexpr int kTitleBarHeight = 20;
inline constexpr int kClientWidth = kScreenWidth;
inline constexpr int kClientHeight = 180;
inline constexpr int kClientTop = kTitleBarHeight;  // of the client area on the screen
inline constexpr int kSoftKeyBarTop = kClientTop + kClientHeight;
inline constexpr int kSoftKeyBarHeight = 20;
inline constexpr int kScreenHeight = kSoftKeyBarTop + kSoftKeyBarHeight;

// Left, top inclusive; right, bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

// A face by name (the backend finds a font for it), its cell height in
// pixels and its weight (400 normal, 600 and above bold).
struct FontSpec {
  std::wstring face = L"Tahoma";
  int height = 12;
  int weight = 400;
  bool operator==(const FontSpec&) const = default;
};

// One laid-out line of a text operation: x, y is its top-left corner, width
// what the backend's metrics measured for it.
struct TextLine {
  std::wstring text;
  int x = 0;
  int y = 0;
  int width = 0;
  bool operator==(const TextLine&) const = default;
};

// The bits of DrawOp::format a backend reads: a text's lines are centred on
// their width or aligned to its right end, a label stands at the right of its
// rectangle. A backend's font may be a little wider or narrower at its scale
// than the layout measured, so it keeps the alignment at its own size.
inline constexpr unsigned kTextCentred = 0x0001;
inline constexpr unsigned kTextRight = 0x0002;

enum class DrawKind {
  Text,       // lines (in the font, in color), clipped to rect
  Label,      // text on one line at the left (or right) of rect, centred on its height at the
              // output size, clipped to rect
  FocusRect,  // every other pixel of the frame just inside rect inverted, from its corner
  Fill,       // rect filled with color
  Frame,      // one-pixel frame just inside rect in color
};

// One operation: what is drawn, where, how.
struct DrawOp {
  DrawKind kind = DrawKind::Text;
  Rect rect;
  std::wstring text;        // Text: the whole text, as it was asked for; Label: the label
  FontSpec font;            // Text, Label
  std::uint32_t color = 0;  // 0x00BBGGRR
  unsigned format = 0;      // Text, Label: kTextCentred, kTextRight (and the layer's own bits)
  std::vector<TextLine> lines;  // Text
  bool operator==(const DrawOp&) const = default;
};

// The whole screen at one moment.
struct ScreenImage {
  std::wstring title;         // of the topmost window: a window system may show it as well
  std::wstring leftSoftKey;   // the labels of the soft keys: a click on one presses that key
  std::wstring rightSoftKey;
  bool takesText = false;     // an entry field has the focus: the typed characters are for it
  std::vector<DrawOp> bars;   // the title bar and the soft-key bar, in the screen's coordinates
  std::vector<DrawOp> ops;    // the client area in its coordinates, drawn on white and clipped to it
  bool operator==(const ScreenImage&) const = default;
};

}  // namespace platform
