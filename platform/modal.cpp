// Modal dialogs and message boxes: each a top-level window with a nested
// loop, the focus given back and what it covered repainted when it ends.
#include <cwchar>
#include <utility>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/menus.h"
#include "platform/text_layout.h"

namespace platform::wm {
namespace {

// A dialog or message box creates its window, then hands RunFrame a ModalFrame that lives on the
// caller's stack. RunFrame lists it in the layer state and loops until the frame is marked ended
// or its window is gone. EndDialog marks a dialog's frame and MessageBoxKeyDown a message box's;
// neither destroys the window, which RunFrame does after the loop. The previous focus is read
// before the window is created, since the new window takes the focus over.
const wchar_t* const kDialogClass = L"#32770";
const wchar_t* const kMessageBoxClass = L"#MessageBox";

struct MessageBoxState : ControlState {
  std::wstring text;
  bool yesNo = false;
  void Describe(WindowSnapshot& snapshot) const override {
    snapshot.isMessageBox = true;
    snapshot.yesNo = yesNo;
    snapshot.boxText = text;
  }
};

LRESULT MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(box, message, wParam, lParam);
  const MessageBoxState& state = ControlData<MessageBoxState>(box);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(box, &paint);
  // The box covers the client area. Its text, black in the handset's font, is
  // laid out inside a margin that is painted last, so that a word too long
  // for a line ends at the margin.
  const Rect panel{2, 2, kClientWidth - 2, kClientHeight - 2};
  const Rect area{6, 8, kClientWidth - 6, kClientHeight - 4};
  DrawOp text;
  text.kind = DrawKind::Text;
  text.rect = panel;
  text.text = state.text;
  text.font = SystemFont(false);
  text.format = DT_WORDBREAK;
  text.lines = LayoutText(CurrentBackend(), text.font, state.text, area, DT_WORDBREAK);
  Draw(dc, std::move(text));
  // The four strips fill the space between panel and area, 4 pixels wide at the sides, 6 high at
  // the top and 2 at the bottom. They must follow the text, which they cut off.
  for (const Rect& margin : {Rect{panel.left, panel.top, area.left, panel.bottom},
                             Rect{area.right, panel.top, panel.right, panel.bottom},
                             Rect{area.left, panel.top, area.right, area.top},
                             Rect{area.left, area.bottom, area.right, panel.bottom}}) {
    DrawShape(dc, DrawKind::Fill, margin, kWindowColor);
  }
  EndPaint(box, &paint);
  return 0;
}

// Pops the frame however the loop is left.
class FrameScope {
 public:
  explicit FrameScope(ModalFrame& frame) : frame_(&frame) { LayerState().modal.push_back(frame_); }
  // Erased by pointer, not popped from the end, so another frame is never removed by mistake.
  ~FrameScope() { std::erase(LayerState().modal, frame_); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  ModalFrame* frame_;
};

// Runs the frame's loop, then removes its window and gives the focus back.
INT_PTR RunFrame(ModalFrame& frame, HWND previousFocus, INT_PTR abandoned) {
  {
    FrameScope scope(frame);
    RunModalLoop([&frame] { return frame.ended || Get(frame.window) == nullptr; });
  }
  // A window destroyed without an answer leaves the frame unended; the caller's abandoned value
  // then stands in.
  const INT_PTR result = frame.ended ? frame.result : abandoned;
  // Read before DestroyWindow, after which the frame's window can no longer tell its owner.
  const HWND owner = Get(frame.window) != nullptr ? Get(frame.window)->owner : nullptr;
  DestroyWindow(frame.window);
  if (Get(previousFocus) != nullptr) {
    SetFocus(previousFocus);
  } else if (GetFocus() == nullptr) {
    SetFocus(Get(owner) != nullptr ? owner : Topmost());
  }
  return result;
}

}  // namespace

void RegisterModalClasses() {
  RegisterBuiltin(kDialogClass, DefWindowProcW);
  RegisterBuiltin(kMessageBoxClass, MessageBoxProc);
}

void MessageBoxKeyDown(ModalFrame& frame, unsigned vk) {
  const bool yesNo = Get(frame.window) != nullptr && ControlData<MessageBoxState>(frame.window).yesNo;
  // Zero stands for a key that answers nothing, such as the second soft key on a box with only OK.
  INT_PTR result = 0;
  if (vk == VK_TSOFT1 || vk == VK_RETURN) result = yesNo ? IDYES : IDOK;
  if (vk == VK_TSOFT2 && yesNo) result = IDNO;
  if (vk == VK_TBACK) result = yesNo ? IDNO : IDOK;
  if (result == 0) return;
  frame.ended = true;
  frame.result = result;
}

}  // namespace platform::wm

using namespace platform::wm;

INT_PTR DialogBoxIndirectParamW(HINSTANCE, const DLGTEMPLATEW* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  if (dialogTemplate == nullptr || procedure == nullptr) return -1;
  EnsureBuiltinClasses();
  const HWND previousFocus = GetFocus();
  HWND dialog = CreateWindowExW(dialogTemplate->dwExtendedStyle, kDialogClass, dialogTemplate->title,
                                (dialogTemplate->style & ~WS_CHILD) | WS_VISIBLE, 0, 0, 0, 0, Live(owner), nullptr,
                                nullptr, nullptr);
  if (dialog == nullptr) return -1;
  // Set after creation, so whatever is sent during CreateWindowExW goes to DefWindowProcW and not
  // to the dialog's procedure.
  Get(dialog)->proc = procedure;
  if ((dialogTemplate->style & DS_SETFONT) != 0 && dialogTemplate->typeFace != nullptr) {
    // Points to pixels at the screen's resolution.
    const int pixels = (dialogTemplate->pointSize * platform::CurrentBackend().LogPixelsY() + 36) / 72;
    Get(dialog)->templateFont = platform::FontSpec{dialogTemplate->typeFace, pixels, FW_NORMAL};
  }
  ModalFrame frame{dialog, ModalKind::Dialog, false, 0};
  {
    // Listed already during WM_INITDIALOG, so that EndDialog called from there finds the frame;
    // RunFrame's condition then holds from the start.
    FrameScope scope(frame);
    SendMessageW(dialog, WM_INITDIALOG, 0, parameter);
  }
  // A focus that WM_INITDIALOG put on a control inside the dialog is kept.
  if (Get(dialog) != nullptr && !IsInside(GetFocus(), dialog)) SetFocus(dialog);
  return RunFrame(frame, previousFocus, IDCANCEL);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  // Searches all open frames, so an outer dialog can be ended while an inner one runs; its own
  // loop sees the mark once control returns there.
  for (ModalFrame* frame : LayerState().modal) {
    if (frame->window == dialog && frame->kind == ModalKind::Dialog && Get(dialog) != nullptr) {
      frame->ended = true;
      frame->result = result;
      return TRUE;
    }
  }
  return FALSE;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  EnsureBuiltinClasses();
  const HWND previousFocus = GetFocus();
  HWND box = CreateWindowExW(0, kMessageBoxClass, caption != nullptr ? caption : L"Error", WS_POPUP | WS_VISIBLE, 0, 0,
                             0, 0, Live(owner), nullptr, nullptr, nullptr);
  if (box == nullptr) return 0;
  MessageBoxState& state = ControlData<MessageBoxState>(box);
  state.text = text != nullptr ? text : L"";
  // The low four bits choose the buttons and higher ones such as the icon are ignored: 0x24 gives
  // 4, MB_YESNO. Other button sets become a plain OK box.
  state.yesNo = (type & 0x0F) == MB_YESNO;
  ScreenChanged();  // the soft keys follow the box's kind
  const bool yesNo = state.yesNo;
  SetFocus(box);
  ModalFrame frame{box, ModalKind::MessageBox, false, 0};
  return static_cast<int>(RunFrame(frame, previousFocus, yesNo ? IDNO : IDOK));
}
