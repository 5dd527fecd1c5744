// The keys the layer acts on itself when their key-down is taken: soft keys,
// Back, the action key in a dialog, and every key of an open message box.
#include "platform/api.h"
#include "platform/menus.h"

namespace platform::wm {

bool RouteSystemKeyDown(unsigned vk) {
  State& s = LayerState();
  ModalFrame* frame = s.modal.empty() ? nullptr : s.modal.back();
  if (frame != nullptr && frame->kind == ModalKind::MessageBox) {
    MessageBoxKeyDown(*frame, vk);
    return true;
  }
  const HWND screen = frame != nullptr ? frame->window : GetActiveWindow();
  if (screen == nullptr) return false;
  const HWND bar = CurrentBarOf(screen);
  const BarState* state = BarStateOf(bar);

  if (vk == VK_TSOFT1 || vk == VK_TSOFT2) {
    const std::size_t index = vk == VK_TSOFT1 ? 0 : 1;
    if (state == nullptr || index >= state->buttons.size()) return true;
    // A copy: the command may replace the bar.
    const BarButton button = state->buttons[index];
    if (button.dropDown) {
      OpenDropDown(bar, button.popup, vk);
    } else {
      SendMessageW(screen, WM_COMMAND, button.command, 0);
    }
    return true;
  }
  if (vk == VK_TBACK) {
    if (state != nullptr && (state->backFlags & SHMBOF_NODEFAULT) != 0) {
      if ((state->backFlags & SHMBOF_NOTIFY) != 0) SendMessageW(screen, WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
      return true;
    }
    if (frame != nullptr) {
      SendMessageW(frame->window, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    return false;
  }
  if (vk == VK_RETURN && frame != nullptr) {
    SendMessageW(frame->window, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

}  // namespace platform::wm
