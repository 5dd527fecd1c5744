// Inside the layer: menu objects (built from menu resources for a soft-key
// bar, which owns them) and the soft-key bar's state.
#pragma once

#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/window_manager.h"

struct MenuItem {
  UINT command = 0;
  std::wstring text;
  bool separator = false;
  bool checked = false;
  HMENU popup = nullptr;
};

struct Menu {
  std::vector<MenuItem> items;
};

namespace platform::wm {

// The live menu behind a handle, or null.
Menu* GetMenu(HMENU menu);
HMENU NewMenu();
// Frees the menu and its popups; their handles are refused afterwards.
void FreeMenu(HMENU menu);
bool Selectable(const MenuItem& item);

struct BarButton {
  UINT command = 0;
  std::wstring label;
  bool dropDown = false;
  HMENU popup = nullptr;
};

struct BarState : ControlState {
  UINT id = 0;
  HMENU menu = nullptr;  // owned
  std::vector<BarButton> buttons;
  WORD backFlags = 0;  // SHMBOF_ flags set for VK_TBACK
  ~BarState() override { FreeMenu(menu); }
};

BarState* BarStateOf(HWND bar);

// Message boxes (modal.cpp).
void MessageBoxKeyDown(ModalFrame& frame, unsigned vk);

}  // namespace platform::wm
