// Hot keys: which window asked for which key, and posting its WM_HOTKEY.
#include <algorithm>

#include "platform/api.h"
#include "platform/layer.h"
#include "platform/window_manager.h"

using namespace platform::wm;

// A combination has one holder: it is refused while another window, or another id of the same
// window, has it. The check runs before anything is erased, so a refused request leaves the
// window's earlier key registered.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT vk) {
  if (Get(window) == nullptr) return FALSE;
  auto& keys = LayerState().hotKeys;
  for (const HotKey& key : keys) {
    if (key.modifiers == modifiers && key.vk == vk && (key.window != window || key.id != id)) return FALSE;
  }
  // Registering the same window and id again replaces the old combination, so the pair has one
  // entry at most.
  std::erase_if(keys, [&](const HotKey& key) { return key.window == window && key.id == id; });
  keys.push_back({window, id, modifiers, vk});
  return TRUE;
}

BOOL UnregisterHotKey(HWND window, int id) {
  return std::erase_if(LayerState().hotKeys, [&](const HotKey& key) { return key.window == window && key.id == id; }) >
                 0
             ? TRUE
             : FALSE;
}

namespace platform::wm {

void PostHotKey(WindowKey windowKey) {
  unsigned modifiers = 0;
  unsigned vk = 0;
  if (!HotKeyOf(windowKey, modifiers, vk)) return;
  State& s = LayerState();
  for (const HotKey& key : s.hotKeys) {
    // A key whose window is gone is held by nobody.
    if (key.modifiers != modifiers || key.vk != vk || Get(key.window) == nullptr) continue;
    // The message is queued, not sent, and only the first live holder gets it. The modifiers go in
    // the low word and the key in the high word, where EditProc looks for it.
    s.posted.push_back(MSG{key.window, WM_HOTKEY, static_cast<WPARAM>(key.id),
                           MAKELPARAM(static_cast<WORD>(modifiers), static_cast<WORD>(vk)), 0, {}});
    return;
  }
}

}  // namespace platform::wm
