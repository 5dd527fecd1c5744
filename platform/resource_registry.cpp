// The registered resource tables and the resource calls that read them.
#include "platform/resource_registry.h"

#include <algorithm>
#include <cwchar>

namespace platform {
namespace {

const ResourceSet* registered = nullptr;

// The table is a span passed by value: the copy shares the registered array, so the returned
// address stays good after the call. When an id occurs twice, the first entry wins.
template <class Table>
auto FindIn(Table table, UINT id) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace

void RegisterResources(const ResourceSet* resources) { registered = resources; }

const wchar_t* FindString(UINT id) {
  if (registered == nullptr) return nullptr;
  const StringResource* entry = FindIn(registered->strings, id);
  return entry != nullptr ? entry->text : nullptr;
}

const MenuResource* FindMenu(UINT id) { return registered != nullptr ? FindIn(registered->menus, id) : nullptr; }

const SoftKeyBarResource* FindSoftKeyBar(UINT id) {
  return registered != nullptr ? FindIn(registered->bars, id) : nullptr;
}

}  // namespace platform

namespace {

// A pointer value up to 0xFFFF is an id and not the address of a text; null counts as id 0.
bool IsNumericName(LPCWSTR name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFFu; }

}  // namespace

// A resource handle is the address of the registry's entry.
int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  // Emptied before the lookup, so an unknown id leaves an empty string and not the caller's old
  // contents.
  buffer[0] = L'\0';
  const wchar_t* text = platform::FindString(id);
  if (text == nullptr) return 0;
  // One place is kept for the terminator: with size 5, a text of 8 characters is cut to 4 and 4 is
  // returned.
  const std::size_t n = std::min(std::wcslen(text), static_cast<std::size_t>(size - 1));
  std::wmemcpy(buffer, text, n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

HRSRC FindResourceW(HINSTANCE, LPCWSTR name, LPCWSTR type) {
  if (type != RT_DIALOG || !IsNumericName(name) || platform::registered == nullptr) return nullptr;
  const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  for (const platform::DialogResource& entry : platform::registered->dialogs) {
    if (entry.id == id) return reinterpret_cast<HRSRC>(const_cast<platform::DialogResource*>(&entry));
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  if (resource == nullptr || platform::registered == nullptr) return nullptr;
  // The handle is compared with the entries' addresses before anything is read through it, so one
  // that matches no entry of the set registered now gives null.
  for (const platform::DialogResource& entry : platform::registered->dialogs) {
    if (reinterpret_cast<const void*>(&entry) == reinterpret_cast<const void*>(resource)) return entry.dialogTemplate;
  }
  return nullptr;
}
