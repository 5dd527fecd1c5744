// The "Static" text control and the "msctls_progress32" bar; registration of
// the built-in control classes.
#include <algorithm>

#include "platform/api.h"
#include "platform/window_manager.h"

namespace platform::wm {

// Declared outside the unnamed namespace: inside it they would name different functions, local to
// this source file.
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);

namespace {

// The window's size moved to the origin, as painting uses client coordinates. The window must
// exist.
Rect ClientOf(HWND window) {
  const Window* w = Get(window);
  return Rect{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  UseWindowFont(dc, window);
  RECT area = paint.rcPaint;
  // The style is read at each paint, so a changed alignment shows the next time the control is
  // drawn.
  const UINT align = (Get(window)->style & SS_CENTER) != 0 ? DT_CENTER : DT_LEFT;
  DrawTextW(dc, Get(window)->text.c_str(), -1, &area, DT_WORDBREAK | align);
  EndPaint(window, &paint);
  return 0;
}

// Kept per window through ControlData. Describe copies the values into the snapshot, from which a
// screen view prints them as "50 of 0..100".
struct ProgressState : ControlState {
  int low = 0;
  int high = 100;
  int position = 0;
  int step = 10;
  void Describe(WindowSnapshot& snapshot) const override {
    snapshot.position = position;
    snapshot.low = low;
    snapshot.high = high;
  }
  // The bounds are put in order first, because std::clamp requires low <= high and PBM_SETRANGE
  // stores whatever it is given.
  void Clamp() { position = std::clamp(position, std::min(low, high), std::max(low, high)); }
};

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ProgressState& state = ControlData<ProgressState>(window);
  switch (message) {
    case PBM_SETRANGE: {
      // Packed before the fields are overwritten: low in the low word, high in the high word, so
      // 0..100 is returned as 0x00640000.
      const LRESULT previous = MAKELPARAM(static_cast<WORD>(state.low), static_cast<WORD>(state.high));
      state.low = LOWORD(lParam);
      state.high = HIWORD(lParam);
      state.Clamp();
      Invalidate(window);
      return previous;
    }
    case PBM_SETPOS: {
      const int previous = state.position;
      // Passing through the signed type keeps a negative position negative, and Clamp then raises
      // it to the range.
      state.position = static_cast<int>(static_cast<std::intptr_t>(wParam));
      state.Clamp();
      // Compared after clamping: a position beyond the end repaints nothing if the bar already
      // stands there.
      if (state.position != previous) Invalidate(window);
      return previous;
    }
    case PBM_SETSTEP: {
      const int previous = state.step;
      state.step = static_cast<int>(static_cast<std::intptr_t>(wParam));
      return previous;
    }
    case PBM_GETPOS:
      return state.position;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const Rect area = ClientOf(window);
      DrawShape(dc, DrawKind::Frame, area, kFrameColor);
      const int span = state.high - state.low;
      const int inner = std::max(0, area.right - 2);
      // The frame takes one pixel on each side. A bar 100 wide at 50 of 0..100 has 98 inside and
      // fills 98 * 50 / 100 = 49 of them, from x 1 up to 50. An empty or reversed range fills
      // nothing, which also avoids dividing by zero.
      const int filled = span > 0 ? inner * (state.position - state.low) / span : 0;
      if (filled > 0) DrawShape(dc, DrawKind::Fill, Rect{1, 1, 1 + filled, area.bottom - 1}, kHighlight);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// The soft-key bar's class is not among these; RegisterBarClass registers it.
void RegisterControlClasses() {
  RegisterBuiltin(WC_STATIC, StaticProc);
  RegisterBuiltin(WC_EDIT, EditProc);
  RegisterBuiltin(WC_LISTVIEW, ListViewProc);
  RegisterBuiltin(PROGRESS_CLASS, ProgressProc);
}

}  // namespace platform::wm
