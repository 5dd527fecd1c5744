// Menu objects, check marks, and the drop-down menu's own loop.
#include <memory>

#include "platform/menus.h"

namespace platform::wm {
namespace {

// Menus sit in one table and refer to their popups by handle, so a freed popup is found missing at
// the next lookup. OpenDropDown puts an OpenMenu in the layer state and blocks in a nested loop,
// while TakeMessage hands the keys to RouteMenuInput. That moves the highlight, records a choice
// or marks the menu closed; OpenDropDown then clears the menu and sends the chosen command to the
// bar's owner.
struct MenuStore {
  HandleTable<Menu, HMENU> menus;
};

// Never destroyed, as the windows whose bars own the menus are not.
MenuStore& Store() {
  static MenuStore& store = *new MenuStore;
  return store;
}

// Searches depth first and returns the first match. An item with a popup is searched through,
// never matched by its own command.
MenuItem* FindCommand(Menu* menu, UINT command) {
  if (menu == nullptr) return nullptr;
  for (MenuItem& item : menu->items) {
    if (item.popup != nullptr) {
      if (MenuItem* inner = FindCommand(GetMenu(item.popup), command)) return inner;
    } else if (!item.separator && item.command == command) {
      return &item;
    }
  }
  return nullptr;
}

int NextSelectable(const Menu& menu, int from, int step) {
  const int n = static_cast<int>(menu.items.size());
  for (int i = 1; i <= n; ++i) {
    // The second remainder makes a negative index wrap: with 3 items, going up from 0 gives -1,
    // then 2. As i reaches n, the starting item is tried last, so a lone selectable item finds
    // itself.
    const int candidate = ((from + step * i) % n + n) % n;
    if (Selectable(menu.items[static_cast<std::size_t>(candidate)])) return candidate;
  }
  return -1;
}

}  // namespace

Menu* GetMenu(HMENU menu) { return Store().menus.Get(menu); }

HMENU NewMenu() { return Store().menus.Add(std::make_unique<Menu>()); }

void FreeMenu(HMENU handle) {
  Menu* menu = GetMenu(handle);
  if (menu == nullptr) return;
  // The items are moved out first because Remove ends the menu that holds them.
  const std::vector<MenuItem> items = std::move(menu->items);
  Store().menus.Remove(handle);
  for (const MenuItem& item : items) FreeMenu(item.popup);
}

void ResetMenus() { Store().menus = {}; }

bool Selectable(const MenuItem& item) { return !item.separator; }

std::vector<MenuLine> MenuImage(const OpenMenu& open) {
  std::vector<MenuLine> lines;
  const Menu* menu = GetMenu(open.popup);
  if (menu == nullptr) return lines;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    lines.push_back(MenuLine{item.text, item.separator, item.checked, static_cast<int>(i) == open.highlight});
  }
  return lines;
}

bool RouteMenuInput(bool down, unsigned vk) {
  OpenMenu& open = *LayerState().menu;
  const Menu* menu = GetMenu(open.popup);
  if (menu == nullptr || Get(open.bar) == nullptr) {
    open.closed = true;
    return true;
  }
  if (!down) {
    // The chosen item waits for the action key's release, so that the
    // release cannot reach a window once the command has run.
    if (open.awaitingRelease && vk == VK_RETURN) open.closed = true;
    return true;
  }
  // Once an item is chosen, further key presses are swallowed, so the choice cannot change before
  // the release.
  if (open.awaitingRelease) return true;
  if (vk == VK_UP || vk == VK_DOWN) {
    const int next = NextSelectable(*menu, open.highlight < 0 ? -1 : open.highlight, vk == VK_DOWN ? 1 : -1);
    if (next >= 0) open.highlight = next;
    ScreenChanged();
  } else if (vk == VK_RETURN) {
    if (open.highlight >= 0) {
      const MenuItem& item = menu->items[static_cast<std::size_t>(open.highlight)];
      if (item.popup == nullptr) {
        open.choice = item.command;
        open.awaitingRelease = true;
      }
    }
  } else if (vk == VK_TBACK || vk == open.openedBy) {
    open.closed = true;
  }
  return true;
}

void OpenDropDown(HWND bar, HMENU popup, unsigned openedBy) {
  State& s = LayerState();
  const Menu* menu = GetMenu(popup);
  if (s.menu || menu == nullptr || menu->items.empty()) return;
  s.menu = OpenMenu{bar, popup, NextSelectable(*menu, -1, 1), openedBy, false, false, 0};
  ScreenChanged();
  struct CloseOnExit {
    ~CloseOnExit() {
      LayerState().menu.reset();
      ScreenChanged();
    }
  } closeOnExit;
  RunModalLoop([] { return !LayerState().menu || LayerState().menu->closed; });
  // A menu closed without a chosen item yields 0, which sends nothing.
  const UINT choice = s.menu && s.menu->closed && s.menu->awaitingRelease ? s.menu->choice : 0;
  // Cleared before the command is sent: while a menu is set, TakeMessage gives it all keys, and a
  // dialog opened by the command would get none.
  s.menu.reset();
  ScreenChanged();
  // Looked up only now, as the bar may have gone during the loop.
  Window* w = Get(bar);
  if (choice != 0 && w != nullptr) SendMessageW(w->owner, WM_COMMAND, choice, 0);
}

}  // namespace platform::wm

DWORD CheckMenuItem(HMENU menu, UINT command, UINT flags) {
  MenuItem* item = platform::wm::FindCommand(platform::wm::GetMenu(menu), command);
  if (item == nullptr) return 0xFFFFFFFFu;
  const DWORD previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
  item->checked = (flags & MF_CHECKED) != 0;
  platform::wm::ScreenChanged();
  return previous;
}
