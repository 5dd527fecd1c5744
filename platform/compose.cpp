// Composing the screen from the topmost window, its children, the bars and
// the open menu; snapshots of the window tree for drivers; resetting the
// manager.
#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <string_view>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/menus.h"
#include "platform/window_inspect.h"

namespace platform::wm {
namespace {

void Offset(DrawOp& op, int dx, int dy) {
  op.rect.left += dx;
  op.rect.right += dx;
  op.rect.top += dy;
  op.rect.bottom += dy;
  for (TextLine& line : op.lines) {
    line.x += dx;
    line.y += dy;
  }
}

WindowSnapshot Snapshot(HWND window, int originX, int originY) {
  const Window* w = Get(window);
  WindowSnapshot snapshot;
  snapshot.handle = window;
  snapshot.className = w->className;
  snapshot.text = w->text;
  const int x = originX + (w->parent != nullptr ? w->rect.left : 0);
  const int y = originY + (w->parent != nullptr ? w->rect.top : 0);
  snapshot.rect = Rect{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
  snapshot.style = w->style;
  snapshot.exStyle = w->exStyle;
  snapshot.visible = w->visible;
  snapshot.focused = LayerState().focus == window;
  snapshot.ops.assign(w->display.begin(), w->display.end());
  for (DrawOp& op : snapshot.ops) Offset(op, x, y);
  if (w->control != nullptr) w->control->Describe(snapshot);
  for (HWND child : w->children) snapshot.children.push_back(Snapshot(child, x, y));
  return snapshot;
}

// Each display-list entry of the shown windows, parents before children, with
// the offset that moves it to the client area's coordinates; stops when visit
// returns false.
template <class Visit>
bool VisitShownOps(HWND window, int originX, int originY, const Visit& visit) {
  const Window* w = Get(window);
  if (!w->visible) return true;
  const int x = originX + (w->parent != nullptr ? w->rect.left : 0);
  const int y = originY + (w->parent != nullptr ? w->rect.top : 0);
  for (const DrawOp& op : w->display) {
    if (!visit(op, x, y)) return false;
  }
  for (HWND child : w->children) {
    if (!VisitShownOps(child, x, y, visit)) return false;
  }
  return true;
}

// placed is op moved by dx, dy.
bool IsPlaced(const DrawOp& placed, const DrawOp& op, int dx, int dy) {
  if (placed.kind != op.kind || placed.color != op.color || placed.format != op.format ||
      placed.rect != Rect{op.rect.left + dx, op.rect.top + dy, op.rect.right + dx, op.rect.bottom + dy} ||
      placed.lines.size() != op.lines.size() || placed.text != op.text || placed.font != op.font) {
    return false;
  }
  for (std::size_t i = 0; i < op.lines.size(); ++i) {
    const TextLine& a = placed.lines[i];
    const TextLine& b = op.lines[i];
    if (a.x != b.x + dx || a.y != b.y + dy || a.width != b.width || a.text != b.text) return false;
  }
  return true;
}

// An entry field with the focus takes typed text.
bool EntryFieldHasFocus(HWND top) {
  const Window* focus = Get(LayerState().focus);
  if (focus == nullptr || !focus->visible || !IsInside(LayerState().focus, top)) return false;
  const auto sameLetter = [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); };
  const std::wstring_view edit(WC_EDIT);
  return std::equal(focus->className.begin(), focus->className.end(), edit.begin(), edit.end(), sameLetter);
}

// Everything of the screen but the drawing: the title, the soft-key labels and
// where typed text goes. The bars follow from the title and the labels.
ScreenImage ComposeFrame(HWND top) {
  ScreenImage image;
  if (const Window* w = Get(top)) {
    image.title = w->text;
    WindowSnapshot box;  // only what a message box says of itself
    if (w->control != nullptr) w->control->Describe(box);
    if (box.isMessageBox) {
      image.leftSoftKey = box.yesNo ? L"Yes" : L"OK";
      image.rightSoftKey = box.yesNo ? L"No" : L"";
    } else if (const BarState* bar = BarStateOf(CurrentBarOf(top))) {
      if (!bar->buttons.empty()) image.leftSoftKey = bar->buttons[0].label;
      if (bar->buttons.size() > 1) image.rightSoftKey = bar->buttons[1].label;
    }
    image.takesText = EntryFieldHasFocus(top);
  }
  return image;
}

// The open menu's drawing, which goes over the windows'.
const std::vector<DrawOp>& MenuOverlay(HWND top) {
  static const std::vector<DrawOp> kNone;
  return top != nullptr && LayerState().menu ? MenuOps(MenuImage(*LayerState().menu)) : kNone;
}

}  // namespace

void EnsureBuiltinClasses() {
  // Once until the next reset: every window's creation asks.
  if (LayerState().builtinClassesRegistered) return;
  RegisterBarClass();
  RegisterModalClasses();
  RegisterControlClasses();
  LayerState().builtinClassesRegistered = true;
}

bool ComposesTo(const ScreenImage& image) {
  HWND top = Topmost();
  const ScreenImage frame = ComposeFrame(top);
  if (frame.title != image.title || frame.leftSoftKey != image.leftSoftKey ||
      frame.rightSoftKey != image.rightSoftKey || frame.takesText != image.takesText) {
    return false;
  }
  std::size_t next = 0;
  const bool opsSame = top == nullptr || VisitShownOps(top, 0, 0, [&](const DrawOp& op, int dx, int dy) {
                         return next < image.ops.size() && IsPlaced(image.ops[next++], op, dx, dy);
                       });
  const std::vector<DrawOp>& overlay = MenuOverlay(top);
  return opsSame && image.ops.size() == next + overlay.size() &&
         std::equal(overlay.begin(), overlay.end(), image.ops.begin() + static_cast<std::ptrdiff_t>(next));
}

}  // namespace platform::wm

namespace platform {

std::optional<WindowSnapshot> SnapshotTopWindow() {
  HWND top = wm::Topmost();
  if (top == nullptr) return std::nullopt;
  return wm::Snapshot(top, 0, 0);
}

std::optional<std::vector<MenuLine>> SnapshotOpenMenu() {
  if (!wm::LayerState().menu) return std::nullopt;
  return wm::MenuImage(*wm::LayerState().menu);
}

ScreenImage ComposeScreen() {
  HWND top = wm::Topmost();
  ScreenImage image = wm::ComposeFrame(top);
  image.bars = wm::BarOps(image.title, image.leftSoftKey, image.rightSoftKey);
  const std::vector<DrawOp>& overlay = wm::MenuOverlay(top);
  if (top != nullptr) {
    // Counted first, so that each operation is copied once, into its place.
    std::size_t count = overlay.size();
    wm::VisitShownOps(top, 0, 0, [&count](const DrawOp&, int, int) { return ++count != 0; });
    image.ops.reserve(count);
    wm::VisitShownOps(top, 0, 0, [&image](const DrawOp& op, int dx, int dy) {
      wm::Offset(image.ops.emplace_back(op), dx, dy);
      return true;
    });
  }
  image.ops.insert(image.ops.end(), overlay.begin(), overlay.end());
  return image;
}

void ResetWindowManager() {
  wm::State& s = wm::LayerState();
  s.modal.clear();
  s.menu.reset();
  s.windows = {};  // bars free their menus, so before the menus go
  s = wm::State{};
  wm::ResetMenus();
  wm::ResetGdi();
}

}  // namespace platform
