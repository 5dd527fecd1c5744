// Resources as C++ data: a program registers its tables once at start; the
// resource calls of platform/api.h read them. Every text is given once: a
// menu item or a bar label may name a string of the table instead of a text.
#pragma once

#include <cstddef>
#include <span>

#include "platform/api.h"

namespace platform {

struct StringResource {
  UINT id;
  const wchar_t* text;
};

// text, or when null the string textId of the table.
struct MenuItemResource {
  UINT command;  // 0 for a separator or a popup
  UINT textId;
  const wchar_t* text;
  bool separator;
  std::span<const MenuItemResource> popup;  // non-empty for a popup
};

struct MenuResource {
  UINT id;
  std::span<const MenuItemResource> items;
};

struct SoftKeyButtonResource {
  UINT command;
  UINT labelId;  // string of the table
  bool dropDown;  // opens the popup of the bar's menu at popupIndex
  int popupIndex;
};

// A bar and the menu of the same number; one or two buttons, left first.
struct SoftKeyBarResource {
  UINT id;
  std::span<const SoftKeyButtonResource> buttons;
};

struct DialogResource {
  UINT id;
  const DLGTEMPLATEW* dialogTemplate;
};

struct ResourceSet {
  std::span<const StringResource> strings;
  std::span<const MenuResource> menus;
  std::span<const SoftKeyBarResource> bars;
  std::span<const DialogResource> dialogs;
};

// Replaces the registered set (the data must outlive its use). nullptr removes it.
void RegisterResources(const ResourceSet* resources);

const wchar_t* FindString(UINT id);
const MenuResource* FindMenu(UINT id);
const SoftKeyBarResource* FindSoftKeyBar(UINT id);

}  // namespace platform
