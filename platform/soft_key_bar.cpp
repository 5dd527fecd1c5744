// The soft-key bar: built from a bar resource and its menu, owned by its
// window, answering the bar messages.
#include "platform/menus.h"
#include "platform/resource_registry.h"

namespace platform::wm {
namespace {

// The other cbSize that SHCreateMenuBar accepts besides sizeof(SHMENUBARINFO).
constexpr DWORD kHandsetInfoSize = 36;
const wchar_t* const kBarClass = L"menu_worker";

// A text given in the resource itself wins over textId; an id with no string gives an empty text,
// not a failure.
std::wstring TextOf(const MenuItemResource& item) {
  if (item.text != nullptr) return item.text;
  const wchar_t* text = FindString(item.textId);
  return text != nullptr ? text : L"";
}

// Builds the menu and, by recursion, its popups. An item without a popup keeps a null handle, as
// does one whose popup could not be made.
HMENU BuildMenu(std::span<const MenuItemResource> items) {
  HMENU menu = NewMenu();
  if (menu == nullptr) return nullptr;
  for (const MenuItemResource& item : items) {
    MenuItem built{item.command, TextOf(item), item.separator, false, nullptr};
    if (!item.popup.empty()) built.popup = BuildMenu(item.popup);
    // The menu is looked up by handle again for each item, so no pointer to it is held while a
    // nested BuildMenu makes new menus.
    GetMenu(menu)->items.push_back(std::move(built));
  }
  return menu;
}

LRESULT BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  BarState* state = BarStateOf(bar);
  // The window gets messages while it is being created, before SHCreateMenuBar marks it as a bar;
  // those take the default handling.
  if (state == nullptr) return DefWindowProcW(bar, message, wParam, lParam);
  switch (message) {
    case SHCMBM_GETSUBMENU:
      for (const BarButton& button : state->buttons) {
        // lParam carries a button's command. A button that does not drop down is never matched, so
        // asking for it gives 0.
        if (button.dropDown && button.command == static_cast<UINT>(lParam)) {
          return reinterpret_cast<LRESULT>(button.popup);
        }
      }
      return 0;
    case SHCMBM_OVERRIDEKEY: {
      if (wParam != VK_TBACK) return FALSE;
      const WORD mask = LOWORD(lParam);
      // The low word says which flags to change, the high word their new values; other flags stay.
      // Flags 3 with mask 2 and value 0 become 1.
      state->backFlags = static_cast<WORD>((state->backFlags & ~mask) | (HIWORD(lParam) & mask));
      return TRUE;
    }
    default:
      return DefWindowProcW(bar, message, wParam, lParam);
  }
}

}  // namespace

BarState* BarStateOf(HWND bar) {
  Window* w = Get(bar);
  // Checked before ControlData, so that bar state is never asked of another kind of window.
  if (w == nullptr || !w->isBar) return nullptr;
  return &ControlData<BarState>(bar);
}

void RegisterBarClass() { RegisterBuiltin(kBarClass, BarProc); }

}  // namespace platform::wm

using namespace platform::wm;

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  if (info == nullptr) return FALSE;
  // Everything is checked before the window is made, so a refused call leaves no bar behind, and
  // hwndMB is null after it.
  if ((info->cbSize != kHandsetInfoSize && info->cbSize != sizeof(SHMENUBARINFO)) || Get(info->hwndParent) == nullptr) {
    info->hwndMB = nullptr;
    return FALSE;
  }
  info->hwndMB = nullptr;
  const platform::SoftKeyBarResource* bar = platform::FindSoftKeyBar(info->nToolBarId);
  const platform::MenuResource* menu = platform::FindMenu(info->nToolBarId);
  if (bar == nullptr || menu == nullptr) return FALSE;

  EnsureBuiltinClasses();
  // Not WS_CHILD: the bar is owned by the window, outside its client area.
  HWND window = CreateWindowExW(0, kBarClass, L"", 0, 0, 0, 0, 0, info->hwndParent, nullptr, nullptr, nullptr);
  if (window == nullptr) return FALSE;
  State& s = LayerState();
  // The bar is kept in bars instead of the top-level list, so that it is not taken for a top-level
  // window.
  std::erase(s.topLevel, window);
  Get(window)->isBar = true;  // its owner was set as for any window made with a parent
  s.bars.push_back(window);

  BarState& state = ControlData<BarState>(window);
  state.id = info->nToolBarId;
  state.menu = BuildMenu(menu->items);
  const Menu* built = GetMenu(state.menu);
  for (const platform::SoftKeyButtonResource& button : bar->buttons) {
    const wchar_t* label = platform::FindString(button.labelId);
    BarButton made{button.command, label != nullptr ? label : L"", button.dropDown, nullptr};
    // popupIndex counts the menu's top items from 0. An index outside them leaves the popup null.
    // The button shares the handle held by the menu item; no second menu is built.
    if (button.dropDown && built != nullptr && button.popupIndex >= 0 &&
        static_cast<std::size_t>(button.popupIndex) < built->items.size()) {
      made.popup = built->items[static_cast<std::size_t>(button.popupIndex)].popup;
    }
    state.buttons.push_back(std::move(made));
  }
  ScreenChanged();  // its labels
  info->hwndMB = window;
  return TRUE;
}

void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a focus window the message is dropped.
  if (HWND focus = GetFocus()) SendMessageW(focus, message, wParam, lParam);
}
