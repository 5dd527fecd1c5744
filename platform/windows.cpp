// Window objects: classes, creation, destruction, the tree, texts, showing,
// focus and the default procedure.
#include <algorithm>
#include <cwctype>

#include "platform/api.h"
#include "platform/other_copies.h"
#include "platform/window_manager.h"

namespace platform::wm {

State& LayerState() {
  static State state;
  return state;
}

Window* Get(HWND handle) {
  if (handle == nullptr) return nullptr;
  return LayerState().live.count(handle) != 0 ? handle : nullptr;
}

namespace {

bool SameName(std::wstring_view a, std::wstring_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

WindowClass* FindClass(std::wstring_view name) {
  for (WindowClass& c : LayerState().classes) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

void Unlink(HWND handle) {
  State& s = LayerState();
  Window* w = handle;
  if (Window* parent = Get(w->parent)) {
    std::erase(parent->children, handle);
  }
  std::erase(s.topLevel, handle);
  std::erase(s.bars, handle);
  s.live.erase(handle);
  w->children.clear();
  w->display.clear();
  w->control.reset();
}

// Owned windows stay above their owner: a screen's own screen or box comes up
// with it, in the order they had.
void RaiseWithOwned(HWND window) {
  State& s = LayerState();
  std::erase(s.topLevel, window);
  s.topLevel.push_back(window);
  const std::vector<HWND> order = s.topLevel;
  for (HWND w : order) {
    if (w != window && w->owner == window) RaiseWithOwned(w);
  }
}

void DestroyTree(HWND handle) {
  if (Get(handle) == nullptr) return;
  handle->destroying = true;
  SendMessageW(handle, WM_DESTROY, 0, 0);
  Window* w = Get(handle);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyTree(child);
  if (LayerState().focus == handle) LayerState().focus = nullptr;
  Unlink(handle);
}

}  // namespace

void RegisterBuiltin(const wchar_t* name, WNDPROC proc) {
  if (FindClass(name) == nullptr) LayerState().classes.push_back(WindowClass{name, proc, nullptr});
}

HWND Topmost() {
  const State& s = LayerState();
  for (auto it = s.topLevel.rbegin(); it != s.topLevel.rend(); ++it) {
    if ((*it)->visible) return *it;
  }
  return nullptr;
}

bool IsInside(HWND window, HWND ancestor) {
  for (Window* w = Get(window); w != nullptr; w = Get(w->parent)) {
    if (w == ancestor) return true;
  }
  return false;
}

HWND TopLevelOf(HWND window) {
  Window* w = Get(window);
  while (w != nullptr && Get(w->parent) != nullptr) w = w->parent;
  return w;
}

void Invalidate(HWND window) {
  if (Window* w = Get(window)) w->invalid = true;
}

void InvalidateTree(HWND window) {
  Window* w = Get(window);
  if (w == nullptr) return;
  w->invalid = true;
  for (HWND child : w->children) InvalidateTree(child);
}

HWND CurrentBarOf(HWND owner) {
  const State& s = LayerState();
  for (auto it = s.bars.rbegin(); it != s.bars.rend(); ++it) {
    if ((*it)->owner == owner) return *it;
  }
  return nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  EnsureBuiltinClasses();
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpszClassName[0] == L'\0' || FindClass(windowClass->lpszClassName) != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  LayerState().classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hbrBackground});
  return static_cast<ATOM>(0xC000 + LayerState().classes.size());
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE, void*) {
  EnsureBuiltinClasses();
  State& s = LayerState();
  const WindowClass* c = className != nullptr ? FindClass(className) : nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (c == nullptr || (child && Get(parent) == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_unique<Window>();
  Window* w = object.get();
  s.storage.push_back(std::move(object));
  s.live.insert(w);
  w->className = c->name;
  w->proc = c->proc;
  w->text = text != nullptr ? text : L"";
  w->style = style;
  w->exStyle = exStyle;
  w->visible = (style & WS_VISIBLE) != 0;
  if (child) {
    const int left = x == CW_USEDEFAULT ? 0 : ClampCoordinate(x);
    const int top = y == CW_USEDEFAULT ? 0 : ClampCoordinate(y);
    const int across = width == CW_USEDEFAULT || width < 0 ? 0 : ClampCoordinate(width);
    const int down = height == CW_USEDEFAULT || height < 0 ? 0 : ClampCoordinate(height);
    w->rect = platform::Rect{left, top, left + across, top + down};
    w->parent = parent;
    w->id = reinterpret_cast<std::uintptr_t>(menu);
    parent->children.push_back(w);
  } else {
    w->rect = platform::Rect{0, 0, platform::kClientWidth, platform::kClientHeight};
    w->owner = TopLevelOf(parent);
    s.topLevel.push_back(w);
  }
  if (SendMessageW(w, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  return Get(w);
}

BOOL DestroyWindow(HWND window) {
  State& s = LayerState();
  if (Get(window) == nullptr || window->destroying) return FALSE;
  const HWND shownBefore = Topmost();
  const HWND uncoveredParent = window->visible ? window->parent : nullptr;
  // Owned windows (bars, boxes, screens) go first, newest first; one already
  // going (its WM_DESTROY destroys this owner) is left to finish.
  for (;;) {
    HWND owned = nullptr;
    for (auto it = s.storage.rbegin(); it != s.storage.rend() && owned == nullptr; ++it) {
      if (Get(it->get()) != nullptr && (*it)->owner == window && !(*it)->destroying) owned = it->get();
    }
    if (owned == nullptr) break;
    DestroyWindow(owned);
  }
  DestroyTree(window);
  // What it covered is painted again: the parent's area under a child, or the
  // window now on top (also when a box of its own was on top of it).
  Invalidate(uncoveredParent);
  if (Topmost() != shownBefore) InvalidateTree(Topmost());
  return TRUE;
}

BOOL IsWindow(HWND window) { return Get(window) != nullptr ? TRUE : FALSE; }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Get(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Get(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) Invalidate(window);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      Invalidate(window);
      return TRUE;
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      const auto size = static_cast<std::size_t>(wParam);
      if (out == nullptr || size == 0) return 0;
      const std::size_t n = std::min(w->text.size(), size - 1);
      w->text.copy(out, n);
      out[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    default:
      return 0;
  }
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (Get(window) == nullptr) return FALSE;
  return static_cast<BOOL>(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L"")));
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
  if (text == nullptr || size <= 0) return 0;
  text[0] = L'\0';
  if (Get(window) == nullptr) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

BOOL ShowWindow(HWND window, int command) {
  Window* w = Get(window);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->visible ? TRUE : FALSE;
  const HWND shownBefore = Topmost();
  w->visible = command != SW_HIDE;
  if (w->visible) {
    InvalidateTree(window);
  } else if (Window* parent = Get(w->parent)) {
    parent->invalid = true;
  }
  if (Topmost() != shownBefore) InvalidateTree(Topmost());
  return wasVisible;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  if (window == nullptr) {
    for (HWND top : LayerState().topLevel) InvalidateTree(top);
    return TRUE;
  }
  if (Get(window) == nullptr) return FALSE;
  Invalidate(window);
  return TRUE;
}

HWND SetFocus(HWND window) {
  State& s = LayerState();
  if (window != nullptr && Get(window) == nullptr) return nullptr;
  const HWND previous = Get(s.focus);
  if (previous == window) return previous;
  s.focus = window;
  Invalidate(previous);
  Invalidate(window);
  if (previous != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr && s.focus == window) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return Get(LayerState().focus); }

HWND GetActiveWindow() { return Topmost(); }

BOOL SetForegroundWindow(HWND window) {
  State& s = LayerState();
  const auto bits = reinterpret_cast<std::uintptr_t>(window);
  const bool withPopups = (bits & 1u) != 0;
  if (platform::others::IsHolderWindow(reinterpret_cast<HWND>(bits & ~std::uintptr_t{1}))) {
    return platform::others::BringHolderWindowForward(withPopups) ? TRUE : FALSE;
  }
  HWND target = Get(reinterpret_cast<HWND>(bits & ~std::uintptr_t{1}));
  target = TopLevelOf(target);
  if (target == nullptr) return FALSE;
  const HWND shownBefore = Topmost();
  if (withPopups) {
    RaiseWithOwned(target);
  } else {
    std::erase(s.topLevel, target);
    s.topLevel.push_back(target);
  }
  if (Topmost() != shownBefore) InvalidateTree(Topmost());
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR text) {
  for (HWND w : LayerState().topLevel) {
    if (className != nullptr && !SameName(w->className, className)) continue;
    if (text != nullptr && w->text != text) continue;
    return w;
  }
  // Another process's window, when a copy holding a mutex we found taken has one.
  return platform::others::FindWindowOfHolder(className, text);
}
