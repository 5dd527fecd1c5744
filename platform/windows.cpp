// Window objects: classes, creation, destruction, the tree, texts, showing,
// focus and the default procedure.
#include <algorithm>
#include <cwctype>
#include <memory>

#include "platform/api.h"
#include "platform/other_copies.h"
#include "platform/window_manager.h"

namespace platform::wm {

namespace {

// Keeps the windows as a table of handles with parent, child and owner lists and a z-order, all in
// the shared LayerState. CreateWindowExW links a window in before WM_CREATE is sent; DestroyWindow
// sends WM_DESTROY to owned windows, the window and its children, and Unlink takes each out of
// every list. Window procedures run in the middle of these calls and may destroy or reorder
// windows, so code after a message looks handles up again. Whatever alters the picture marks
// windows invalid and counts a screen change.
bool SameName(std::wstring_view a, std::wstring_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

WindowClass* FindClass(std::wstring_view name) {
  // Names differ in more than case (RegisterClassW sees to it), so a name
  // spelt as registered, the usual case, is the one.
  for (WindowClass& c : LayerState().classes) {
    // The exact pass comes first because it needs no case folding; the second pass lets "edit"
    // find a class registered as "Edit".
    if (c.name == name) return &c;
  }
  for (WindowClass& c : LayerState().classes) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

// Enough for the windows of a few screens.
constexpr std::size_t kSpareWindows = 64;

// Makes a window gone into a new one, keeping only the memory of its
// strings, lists and drawing (a long text's is not kept). What the window
// held (its control's state) is freed here, after it has left the table.
void Renew(Window& w) {
  // Tested against capacity, not length: a text once 1000 characters long and then shortened still
  // holds the large buffer, which is freed here instead of kept.
  constexpr std::size_t kKeptTextLength = 256;
  std::wstring className = std::move(w.className);
  std::wstring text = w.text.capacity() <= kKeptTextLength ? std::move(w.text) : std::wstring();
  std::vector<HWND> children = std::move(w.children);
  std::vector<HWND> owned = std::move(w.owned);
  DisplayList display = std::move(w.display);
  // Destroying and constructing in place gives every field its default, so a field added to Window
  // is reset without a change here. The buffers must be moved out before this.
  std::destroy_at(&w);
  std::construct_at(&w);
  // A moved-from or moved-to container may still hold the old window's contents; clearing drops
  // them but keeps the capacity.
  className.clear();
  text.clear();
  children.clear();
  owned.clear();
  display.Empty();
  w.className = std::move(className);
  w.text = std::move(text);
  w.children = std::move(children);
  w.owned = std::move(owned);
  w.display = std::move(display);
}

std::unique_ptr<Window> NewWindow() {
  std::vector<std::unique_ptr<Window>>& spare = LayerState().spareWindows;
  if (spare.empty()) return std::make_unique<Window>();
  // A spare was already reset by Renew when it was put aside, so it is handed out as it is.
  std::unique_ptr<Window> w = std::move(spare.back());
  spare.pop_back();
  return w;
}

// Takes the window out of the tree and frees it; its handle is refused from
// now on and never named another window.
void Unlink(HWND handle) {
  State& s = LayerState();
  Window* w = Get(handle);
  // Parent and owner may already be gone, as when an owned window's WM_DESTROY destroyed its
  // owner.
  if (Window* parent = Get(w->parent)) {
    std::erase(parent->children, handle);
  }
  if (Window* owner = Get(w->owner)) {
    std::erase(owner->owned, handle);
  }
  std::erase(s.topLevel, handle);
  std::erase(s.bars, handle);
  // Taken only after the handle has left the lists, since Topmost, CurrentBarOf and FindWindowW
  // use the windows of listed handles without a null check.
  std::unique_ptr<Window> gone = s.windows.Take(handle);
  Renew(*gone);
  // With 64 spares already kept, the window is freed when gone goes out of scope.
  if (s.spareWindows.size() < kSpareWindows) s.spareWindows.push_back(std::move(gone));
  ScreenChanged();
}

// Owned windows stay above their owner: a screen's own screen or box comes up
// with it, in the order they had.
void RaiseWithOwned(HWND window) {
  State& s = LayerState();
  std::erase(s.topLevel, window);
  s.topLevel.push_back(window);
  ScreenChanged();
  // A copy, because the nested calls reorder the list. With A, its owned B, and C from bottom to
  // top, raising A gives B, C, A, and then raising B gives C, A, B.
  const std::vector<HWND> order = s.topLevel;
  for (HWND w : order) {
    const Window* other = Get(w);
    if (w != window && other != nullptr && other->owner == window) RaiseWithOwned(w);
  }
}

void DestroyTree(HWND handle) {
  if (Get(handle) == nullptr) return;
  // Set before the message, so a DestroyWindow on this window from its own procedure is refused.
  Get(handle)->destroying = true;
  SendMessageW(handle, WM_DESTROY, 0, 0);
  Window* w = Get(handle);
  // The procedure may have destroyed the parent, whose own DestroyTree then took this window
  // along.
  if (w == nullptr) return;
  // A copy, because each child's Unlink erases it from the parent's list.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyTree(child);
  if (LayerState().focus == handle) LayerState().focus = nullptr;  // Unlink tells of the change
  Unlink(handle);
}

}  // namespace

void RegisterBuiltin(const wchar_t* name, WNDPROC proc) {
  // A name already registered keeps its first procedure.
  if (FindClass(name) == nullptr) LayerState().classes.push_back(WindowClass{name, proc, nullptr});
}

HWND Topmost() {
  const State& s = LayerState();
  for (auto it = s.topLevel.rbegin(); it != s.topLevel.rend(); ++it) {
    if (Get(*it)->visible) return *it;
  }
  return nullptr;
}

// A window counts as inside itself. Only parent links are followed, so a box is not inside the
// window that owns it.
bool IsInside(HWND window, HWND ancestor) {
  for (const Window* w = Get(window); w != nullptr; w = Get(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

HWND TopLevelOf(HWND window) {
  const Window* w = Get(window);
  while (w != nullptr && Get(w->parent) != nullptr) w = Get(w->parent);
  return w != nullptr ? w->handle : nullptr;
}

// A handle without a live window is ignored, so callers may pass a null parent or focus unchecked.
void Invalidate(HWND window) {
  if (Window* w = Get(window)) {
    w->invalid = true;
    ScreenChanged();
  }
}

void InvalidateTree(HWND window) {
  Window* w = Get(window);
  if (w == nullptr) return;
  w->invalid = true;
  ScreenChanged();
  // Reaches children but not owned windows, which are top-level and invalidated on their own.
  for (HWND child : w->children) InvalidateTree(child);
}

HWND CurrentBarOf(HWND owner) {
  const State& s = LayerState();
  for (auto it = s.bars.rbegin(); it != s.bars.rend(); ++it) {
    // Searched from the newest, so a bar made later for the same owner takes the place of an
    // earlier one.
    if (Get(*it)->owner == owner) return *it;
  }
  return nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  // The built-in classes go in first, so their names count as taken in the check below.
  EnsureBuiltinClasses();
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpszClassName[0] == L'\0' || FindClass(windowClass->lpszClassName) != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  LayerState().classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hbrBackground});
  // The number follows from the table's size after the addition: the tenth class gets 0xC00A.
  return static_cast<ATOM>(0xC000 + LayerState().classes.size());
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE, void*) {
  EnsureBuiltinClasses();
  State& s = LayerState();
  const WindowClass* c = className != nullptr ? FindClass(className) : nullptr;
  const bool child = (style & WS_CHILD) != 0;
  // A child needs a live parent; a top-level window may have none.
  if (c == nullptr || (child && Get(parent) == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HWND handle = s.windows.Add(NewWindow());
  Window* w = Get(handle);
  if (w == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  w->handle = handle;
  w->className = c->name;
  // Name and procedure are copied before WM_CREATE, because a procedure that registers a class can
  // move the table and leave c dangling.
  w->proc = c->proc;
  w->text = text != nullptr ? text : L"";
  w->style = style;
  w->exStyle = exStyle;
  w->visible = (style & WS_VISIBLE) != 0;
  if (child) {
    // The default marker is tested before clamping, which would turn it into an ordinary number.
    // An x of 40000 becomes 32767, and a negative width becomes 0, so right is never less than
    // left.
    const int left = x == CW_USEDEFAULT ? 0 : ClampCoordinate(x);
    const int top = y == CW_USEDEFAULT ? 0 : ClampCoordinate(y);
    const int across = width == CW_USEDEFAULT || width < 0 ? 0 : ClampCoordinate(width);
    const int down = height == CW_USEDEFAULT || height < 0 ? 0 : ClampCoordinate(height);
    w->rect = platform::Rect{left, top, left + across, top + down};
    w->parent = parent;
    // For a child, the menu argument carries its control id.
    w->id = reinterpret_cast<std::uintptr_t>(menu);
    Get(parent)->children.push_back(handle);
  } else {
    // A top-level window fills the client area whatever position and size were asked for. A parent
    // that is itself a child is replaced by its top-level window as owner.
    w->rect = platform::Rect{0, 0, platform::kClientWidth, platform::kClientHeight};
    w->owner = TopLevelOf(parent);
    if (Window* owner = Get(w->owner)) owner->owned.push_back(handle);
    s.topLevel.push_back(handle);
  }
  ScreenChanged();
  if (SendMessageW(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The procedure may have destroyed the window during WM_CREATE without returning -1.
  return Get(handle) != nullptr ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  const Window* w = Get(window);
  if (w == nullptr || w->destroying) return FALSE;
  // Both are noted now, since w may be freed by the calls below.
  const HWND shownBefore = Topmost();
  const HWND uncoveredParent = w->visible ? w->parent : nullptr;
  // Owned windows (bars, boxes, screens) go first, newest first; one already
  // going (its WM_DESTROY destroys this owner) is left to finish.
  for (;;) {
    // Looked up afresh on each round: destroying an owned window changes this list and may end the
    // owner too.
    const Window* owner = Get(window);
    if (owner == nullptr) break;
    HWND owned = nullptr;
    for (auto it = owner->owned.rbegin(); it != owner->owned.rend() && owned == nullptr; ++it) {
      const Window* candidate = Get(*it);
      if (candidate != nullptr && !candidate->destroying) owned = *it;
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
  // A direct call, not a queued one. The procedure may free the window, so w is not used
  // afterwards.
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
      // The low word of lParam says whether to repaint at once.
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
      // A size of zero must stop here, or size - 1 would wrap to a huge count.
      if (out == nullptr || size == 0) return 0;
      // The size includes the terminator: "Trafikon" into a buffer of 5 gives "Traf", and 4 is
      // returned.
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
  // Sent as a message, so a control's own procedure can act on the new text.
  return static_cast<BOOL>(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L"")));
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
  if (text == nullptr || size <= 0) return 0;
  // Leaves a valid empty string when the window is gone or its procedure writes nothing.
  text[0] = L'\0';
  if (Get(window) == nullptr) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

BOOL ShowWindow(HWND window, int command) {
  Window* w = Get(window);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->visible ? TRUE : FALSE;
  const HWND shownBefore = Topmost();
  // Every command but SW_HIDE shows the window; the return value tells the earlier state, not
  // success.
  w->visible = command != SW_HIDE;
  ScreenChanged();
  if (w->visible) {
    InvalidateTree(window);
  } else {
    Invalidate(w->parent);
  }
  if (Topmost() != shownBefore) InvalidateTree(Topmost());
  return wasVisible;
}

// The rectangle is ignored and the whole window is marked. A null window means all top-level
// windows with their children.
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
  const HWND previous = Live(s.focus);
  if (previous == window) return previous;
  // Changed before the messages go out, so GetFocus in either procedure already gives the new
  // window.
  s.focus = window;
  ScreenChanged();
  Invalidate(previous);
  Invalidate(window);
  if (previous != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // Skipped when the WM_KILLFOCUS procedure moved the focus elsewhere.
  if (window != nullptr && s.focus == window) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return Live(LayerState().focus); }

HWND GetActiveWindow() { return Topmost(); }

BOOL SetForegroundWindow(HWND window) {
  State& s = LayerState();
  const auto bits = reinterpret_cast<std::uintptr_t>(window);
  // The handle's lowest bit is a flag asking for owned windows to be raised too, so it is masked
  // off before any lookup.
  const bool withPopups = (bits & 1u) != 0;
  if (platform::others::IsHolderWindow(reinterpret_cast<HWND>(bits & ~std::uintptr_t{1}))) {
    return platform::others::BringHolderWindowForward(withPopups) ? TRUE : FALSE;
  }
  HWND target = Live(reinterpret_cast<HWND>(bits & ~std::uintptr_t{1}));
  target = TopLevelOf(target);
  if (target == nullptr) return FALSE;
  const HWND shownBefore = Topmost();
  if (withPopups) {
    RaiseWithOwned(target);
  } else {
    // Without the flag only the target moves, and it ends up above even its own owned windows.
    std::erase(s.topLevel, target);
    s.topLevel.push_back(target);
    ScreenChanged();
  }
  if (Topmost() != shownBefore) InvalidateTree(Topmost());
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR text) {
  for (HWND handle : LayerState().topLevel) {
    const Window* w = Get(handle);
    // A null class or title matches anything; classes compare without case, titles exactly. Hidden
    // windows are found too.
    if (className != nullptr && !SameName(w->className, className)) continue;
    if (text != nullptr && w->text != text) continue;
    return handle;
  }
  // Another process's window, when a copy holding a mutex we found taken has one.
  return platform::others::FindWindowOfHolder(className, text);
}
