// What the screen shows at one moment, composed by the layer and handed to the
// backend: the title, the draw operations of the topmost top-level window and
// its visible children (in the client area's coordinates, 176 x 180, drawn in
// order), the soft-key labels, the open drop-down menu and the open message
// box. A backend draws the title bar and the soft-key bar itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kClientWidth = 176;
inline constexpr int kClientHeight = 180;

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct FontSpec {
  std::wstring face = L"Tahoma";
  int height = 12;  // pixels
  int weight = 400;
  bool operator==(const FontSpec&) const = default;
};

// One laid-out line of a text operation; x, y is its top-left corner.
struct TextLine {
  std::wstring text;
  int x = 0;
  int y = 0;
  int width = 0;
  bool operator==(const TextLine&) const = default;
};

enum class DrawKind {
  Text,       // text in rect (the clip), as DrawTextW was asked; lines laid out
  FocusRect,  // dotted frame just inside rect
  Fill,       // rect filled with color
  Frame,      // one-pixel frame just inside rect in color
};

struct DrawOp {
  DrawKind kind = DrawKind::Text;
  Rect rect;
  std::wstring text;
  FontSpec font;
  std::uint32_t color = 0;  // 0x00BBGGRR
  unsigned format = 0;      // DT_ flags of a text
  std::vector<TextLine> lines;
  bool operator==(const DrawOp&) const = default;
};

struct MenuLine {
  std::wstring text;
  bool separator = false;
  bool checked = false;
  bool highlighted = false;
  bool operator==(const MenuLine&) const = default;
};

struct MessageBoxImage {
  std::wstring caption;
  std::wstring text;
  bool yesNo = false;
  bool operator==(const MessageBoxImage&) const = default;
};

struct ScreenImage {
  std::wstring title;
  std::vector<DrawOp> ops;
  std::wstring leftSoftKey;
  std::wstring rightSoftKey;
  std::optional<std::vector<MenuLine>> menu;  // the open drop-down
  std::optional<MessageBoxImage> messageBox;  // when the topmost is a box
  bool operator==(const ScreenImage&) const = default;
};

}  // namespace platform
