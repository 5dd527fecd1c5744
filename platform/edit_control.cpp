// The one-line "Edit" entry field: selected text replaced by the first typed
// character, number mode, Back deleting.
#include <algorithm>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/window_manager.h"

namespace platform::wm {
namespace {

constexpr std::size_t kMaxLength = 255;

struct EditState : ControlState {
  bool numbersOnly = false;
  bool selected = false;
  void Describe(WindowSnapshot& snapshot) const override {
    snapshot.textSelected = selected;
    snapshot.numbersOnly = numbersOnly;
  }
};

void Paint(HWND window, const EditState& state) {
  const Window* w = Get(window);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  UseWindowFont(dc, window);
  const Rect area{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  DrawShape(dc, DrawKind::Frame, area, kFrameColor);
  // Kept inside the one-pixel frame, with one more pixel free at each side.
  RECT text{2, 1, area.right - 2, area.bottom - 1};
  if (state.selected && !w->text.empty()) {
    // The highlight ends with the text or the field, whichever comes first.
    const int width = std::min(CurrentBackend().TextWidth(WindowFont(window), w->text), area.right - 4);
    // In a field 100 wide, a text measuring 150 is cut to 96, so the fill runs from 2 to 98. The
    // lower bound of 0 covers fields narrower than 4 pixels.
    DrawShape(dc, DrawKind::Fill, Rect{2, 2, 2 + std::max(0, width), area.bottom - 2}, kHighlight);
    SetTextColor(dc, kHighlightText);
  }
  DrawTextW(dc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState& state = ControlData<EditState>(window);
  Window* w = Get(window);
  switch (message) {
    case WM_SETFOCUS:
      // Gaining focus selects the whole text, so the next accepted character replaces it. An empty
      // field has nothing to select.
      state.selected = !w->text.empty();
      Invalidate(window);
      return 0;
    case WM_SETTEXT:
      state.selected = false;
      return DefWindowProcW(window, message, wParam, lParam);
    case EM_SETINPUTMODE:
      state.numbersOnly = lParam == EIM_NUMBERS;
      return 0;
    case WM_CHAR: {
      const auto c = static_cast<wchar_t>(wParam);
      // Refused before the selection is looked at, so a control character, or a letter in number
      // mode, leaves the selected text intact.
      if (c < L' ' || (state.numbersOnly && (c < L'0' || c > L'9'))) return 0;
      // Cleared before the length check, so a full field that is selected still accepts the
      // character.
      if (state.selected) w->text.clear();
      state.selected = false;
      if (w->text.size() < kMaxLength) w->text.push_back(c);
      Invalidate(window);
      return 0;
    }
    case WM_HOTKEY:
      // PostHotKey packs the key into the high word of lParam. 0 tells the sender that the key was
      // not used here.
      if (HIWORD(lParam) != VK_TBACK) return 0;
      if (state.selected) {
        w->text.clear();
      } else if (!w->text.empty()) {
        w->text.pop_back();
      }
      state.selected = false;
      Invalidate(window);
      // Back counts as used even when the field was already empty.
      return 1;
    case WM_PAINT:
      Paint(window, state);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace platform::wm
