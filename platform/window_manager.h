// Inside the layer: the window objects, the class table, the z-order, the
// focus, the posted queue and the modal frames. Not for the screens.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/backend/handset_keys.h"
#include "platform/display_list.h"
#include "platform/handle_table.h"
#include "platform/screen_image.h"
#include "platform/window_inspect.h"

struct Window;

namespace platform::wm {

// Window positions, sizes and drawing rectangles are kept within this range,
// so that adding or subtracting a few of them can never overflow an int.
inline constexpr int kCoordinateLimit = 32767;
constexpr int ClampCoordinate(std::int64_t value) {
  return static_cast<int>(value < -kCoordinateLimit ? -kCoordinateLimit
                                                    : (value > kCoordinateLimit ? kCoordinateLimit : value));
}

// Extra state of a built-in control, made on first use by its procedure.
struct ControlState {
  virtual ~ControlState() = default;
  // Fills the control part of an inspection snapshot.
  virtual void Describe(WindowSnapshot&) const {}
};

struct WindowClass {
  std::wstring name;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
};

enum class ModalKind { Dialog, MessageBox };

struct ModalFrame {
  HWND window = nullptr;
  ModalKind kind = ModalKind::Dialog;
  bool ended = false;
  INT_PTR result = 0;
};

struct OpenMenu {
  HWND bar = nullptr;
  HMENU popup = nullptr;
  int highlight = -1;
  unsigned openedBy = 0;       // virtual key of the soft key that opened it
  bool awaitingRelease = false;  // the action key chose; its release closes
  bool closed = false;
  UINT choice = 0;
};

// The open menu's drawing, kept until its lines or the metrics change: the
// screen is compared with the one presented whenever input is awaited.
struct MenuDrawing {
  std::vector<MenuLine> lines;
  const void* metrics = nullptr;
  std::vector<DrawOp> ops;
};

struct HotKey {
  HWND window = nullptr;
  int id = 0;
  UINT modifiers = 0;
  UINT vk = 0;
};

struct State {
  bool paintWindows = true;
  std::vector<WindowClass> classes;
  bool builtinClassesRegistered = false;
  HandleTable<Window, HWND> windows;
  // Windows gone, made fresh but for the memory of their texts, lists and
  // drawing, for new windows to be made from.
  std::vector<std::unique_ptr<Window>> spareWindows;
  std::vector<HWND> topLevel;  // bottom to top; bars are not in it
  std::vector<HWND> bars;      // in creation order
  HWND focus = nullptr;
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  bool inputEnded = false;
  std::vector<ModalFrame*> modal;
  std::optional<OpenMenu> menu;
  std::optional<ScreenImage> lastPresented;
  // Counts every change that can alter the composed screen; when it has not
  // moved since the last present, the screen is known to be the same.
  std::uint64_t screenChanges = 0;
  std::uint64_t presentedAt = 0;
  int composes = 0;  // how often the screen was composed to be compared or presented
  std::optional<MenuDrawing> menuDrawing;
  std::vector<HotKey> hotKeys;
};

// Every window, class, queued message and open loop of the process. Never
// destroyed: the program may end from inside a window's procedure, and a
// window freed at exit would free its menus from a store already gone.
inline State& theLayerState = *new State;
inline State& LayerState() { return theLayerState; }
// Called by whatever changes a window's drawing, place, order, visibility,
// title or focus, the bars or the open menu.
inline void ScreenChanged() { ++LayerState().screenChanges; }
void EnsureBuiltinClasses();
void RegisterBuiltin(const wchar_t* name, WNDPROC proc);

// The live window behind a handle, or null.
inline Window* Get(HWND handle) { return LayerState().windows.Get(handle); }
// The handle if its window is live, else null.
inline HWND Live(HWND handle) { return Get(handle) != nullptr ? handle : nullptr; }
HWND Topmost();  // the topmost shown top-level window, or null
bool IsInside(HWND window, HWND ancestor);
HWND TopLevelOf(HWND window);
void Invalidate(HWND window);
void InvalidateTree(HWND window);
HWND CurrentBarOf(HWND owner);

// Takes the next message for a loop. False when input was acted on inside
// the layer (or nothing arrived) and the loop should just go round again.
bool TakeMessage(MSG& message);
// Runs a nested loop until done() holds, the quit message is pending or the
// input has ended.
template <class Done>
void RunModalLoop(Done done);
void PumpOne();

// Input the layer acts on itself (soft keys, Back, dialog and box keys, the
// open menu). Defined in input_routing.cpp.
bool RouteSystemKeyDown(unsigned vk);
bool RouteMenuInput(bool down, unsigned vk);
// Posts the WM_HOTKEY of a window key to the window that registered it, if any.
void PostHotKey(WindowKey key);

void OpenDropDown(HWND bar, HMENU popup, unsigned openedBy);
std::vector<MenuLine> MenuImage(const OpenMenu& menu);

// The font a handle names, else the default; valid until the next reset.
const FontSpec& FontOf(HFONT font);
// The handset's own font: the bars, the menus and the message boxes.
FontSpec SystemFont(bool bold);
// Controls paint with the font given to them (WM_SETFONT), else the default.
void UseWindowFont(HDC dc, HWND window);
void DrawShape(HDC dc, DrawKind kind, const Rect& rect, COLORREF color);
// Adds an operation made by the layer itself to what the context paints.
void Draw(HDC dc, DrawOp op);
inline constexpr COLORREF kHighlight = 0x00800000;  // navy, behind selected rows and text
inline constexpr COLORREF kHighlightText = 0x00FFFFFF;
inline constexpr COLORREF kFrameColor = 0x00808080;
inline constexpr COLORREF kWindowColor = 0x00FFFFFF;  // what the windows are drawn on

// The title bar and the soft-key bar, in the screen's coordinates, and the
// open drop-down over the client area (handset_chrome.cpp).
std::vector<DrawOp> BarOps(const std::wstring& title, const std::wstring& leftSoftKey,
                           const std::wstring& rightSoftKey);
const std::vector<DrawOp>& MenuOps(std::vector<MenuLine> menu);

// Each file's part of ResetWindowManager.
void ResetMenus();
void ResetGdi();
void RegisterBarClass();
void RegisterModalClasses();
void RegisterControlClasses();
// Valid while the window lives (and its font until the next reset).
const FontSpec& WindowFont(HWND window);
void PresentIfChanged();
// Whether ComposeScreen would give exactly this image now, found without
// copying the screen's display lists.
bool ComposesTo(const ScreenImage& image);

template <class T>
T& ControlData(HWND window);

}  // namespace platform::wm

struct Window {
  HWND handle = nullptr;
  std::wstring className;
  WNDPROC proc = nullptr;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  platform::Rect rect;  // in the parent's client area; top-level: the client area
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;
  std::vector<HWND> owned;  // top-level windows it owns, oldest first (some may be gone)
  std::uintptr_t id = 0;
  bool visible = false;
  bool invalid = true;
  bool isBar = false;
  bool destroying = false;  // WM_DESTROY sent: a second DestroyWindow is refused
  HFONT font = nullptr;
  std::optional<platform::FontSpec> templateFont;
  platform::wm::DisplayList display;
  std::unique_ptr<platform::wm::ControlState> control;
};

namespace platform::wm {

template <class Done>
void RunModalLoop(Done done) {
  while (!done()) {
    State& s = LayerState();
    if (s.quit || s.inputEnded) return;
    PumpOne();
  }
}

template <class T>
T& ControlData(HWND window) {
  Window* w = Get(window);
  if (w->control == nullptr) w->control = std::make_unique<T>();
  return static_cast<T&>(*w->control);
}

}  // namespace platform::wm
