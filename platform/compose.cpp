// Composing the screen from the topmost window, its children and the bar;
// snapshots of the window tree for drivers; resetting the manager.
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
  const Window* w = window;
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
  snapshot.focused = S().focus == window;
  snapshot.ops = w->display;
  for (DrawOp& op : snapshot.ops) Offset(op, x, y);
  if (w->control != nullptr) w->control->Describe(snapshot);
  for (HWND child : w->children) snapshot.children.push_back(Snapshot(child, x, y));
  return snapshot;
}

void CollectOps(const WindowSnapshot& window, std::vector<DrawOp>& ops) {
  if (!window.visible) return;
  ops.insert(ops.end(), window.ops.begin(), window.ops.end());
  for (const WindowSnapshot& child : window.children) CollectOps(child, ops);
}

}  // namespace

void EnsureBuiltinClasses() {
  RegisterBarClass();
  RegisterModalClasses();
  RegisterControlClasses();
}

}  // namespace platform::wm

namespace platform {

std::optional<WindowSnapshot> SnapshotTopWindow() {
  HWND top = wm::Topmost();
  if (top == nullptr) return std::nullopt;
  return wm::Snapshot(top, 0, 0);
}

ScreenImage ComposeScreen() {
  ScreenImage image;
  const std::optional<WindowSnapshot> top = SnapshotTopWindow();
  if (!top) return image;
  image.title = top->text;
  wm::CollectOps(*top, image.ops);
  if (top->isMessageBox) {
    image.messageBox = MessageBoxImage{top->text, top->boxText, top->yesNo};
    image.leftSoftKey = top->yesNo ? L"Yes" : L"OK";
    image.rightSoftKey = top->yesNo ? L"No" : L"";
  } else if (const wm::BarState* bar = wm::BarStateOf(wm::CurrentBarOf(top->handle))) {
    if (!bar->buttons.empty()) image.leftSoftKey = bar->buttons[0].label;
    if (bar->buttons.size() > 1) image.rightSoftKey = bar->buttons[1].label;
  }
  if (wm::S().menu) image.menu = wm::MenuImage(*wm::S().menu);
  return image;
}

void ResetWindowManager() {
  wm::State& s = wm::S();
  s.modal.clear();
  s.menu.reset();
  s.live.clear();
  for (auto& window : s.storage) window->control.reset();  // bars free their menus
  s.storage.clear();
  s = wm::State{};
  wm::ResetMenus();
  wm::ResetGdi();
}

}  // namespace platform
