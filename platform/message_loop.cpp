// The queue and the loops: posted messages, painting when idle, presenting
// the composed screen, and taking input from the backend.
#include <cassert>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/input_tap.h"
#include "platform/layer.h"
#include "platform/other_copies.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Each turn of a loop calls TakeMessage, which serves posted messages first, then painting, then
// other copies, and only then presents the screen and waits for input. GetMessageW repeats it
// until there is a message to hand out or the run is to quit; PumpOne makes a single turn and
// dispatches what it got. Painting is not queued but derived from the windows' invalid flags, so a
// flag left set yields WM_PAINT again. An InputTap, when set, can supply events ahead of the
// backend and drop the backend's own.
InputTap* inputTap = nullptr;

std::function<void()>& EndHook() {
  static std::function<void()> hook;
  return hook;
}

// The first invalid shown window of the screen, parents before children.
HWND FindInvalid(HWND window) {
  Window* w = wm::Get(window);
  // A hidden window hides its whole subtree: an invalid child keeps its flag until the parent is
  // shown.
  if (w == nullptr || !w->visible) return nullptr;
  if (w->invalid) return window;
  for (HWND child : w->children) {
    if (HWND found = FindInvalid(child)) return found;
  }
  return nullptr;
}

void InputHasEnded() {
  wm::State& s = wm::LayerState();
  if (EndHook()) {
    EndHook()();
  } else {
    std::fprintf(stderr, "trafikon: the input ended with %zu modal loop(s) open; ending the run\n", s.modal.size());
  }
  // Nothing here clears this flag, unlike quit, so each later GetMessageW also ends once the
  // posted messages are used up.
  s.inputEnded = true;
}

// The tap's event, else the backend's (which the tap may drop: then a Wake,
// which takes nothing).
InputEvent NextInput() {
  if (inputTap == nullptr) return CurrentBackend().WaitInput();
  if (std::optional<InputEvent> own = inputTap->Next()) return *own;
  const InputEvent event = CurrentBackend().WaitInput();
  // Wake and End bypass the tap, so it cannot drop the end of the input.
  if (event.type == InputEvent::Type::Wake || event.type == InputEvent::Type::End) return event;
  return inputTap->Taken(event) ? event : InputEvent::Woken();
}

HWND KeyTarget() {
  if (HWND focus = GetFocus()) return focus;
  return GetActiveWindow();
}

}  // namespace

void SetEndOfInputHook(std::function<void()> hook) { EndHook() = std::move(hook); }

void SetInputTap(InputTap* tap) { inputTap = tap; }

bool CatchingUp() { return inputTap != nullptr && inputTap->CatchingUp(); }

int ScreenComposes() { return wm::LayerState().composes; }

void PaintWindows(bool on) { wm::LayerState().paintWindows = on; }

namespace wm {

void PresentIfChanged() {
  State& s = LayerState();
  if (!CurrentBackend().ShowsScreen() || CatchingUp()) return;
  if (s.lastPresented && s.presentedAt == s.screenChanges) {
    // A change that does not tell ScreenChanged would be missed here.
    assert(ComposesTo(*s.lastPresented));
    return;
  }
  // Noted even if the picture proves unchanged below, so that the next call can return early
  // instead of comparing again.
  s.presentedAt = s.screenChanges;
  ++s.composes;
  if (s.lastPresented && ComposesTo(*s.lastPresented)) return;
  ScreenImage image = ComposeScreen();
  CurrentBackend().Present(image);
  s.lastPresented = std::move(image);
}

// False means that the turn gave nothing to dispatch, not that the loop should end; callers test
// their own condition again.
bool TakeMessage(MSG& message) {
  State& s = LayerState();
  message = MSG{};
  if (!s.posted.empty()) {
    message = s.posted.front();
    s.posted.pop_front();
    return true;
  }
  if (HWND invalid = s.paintWindows ? FindInvalid(Topmost()) : nullptr) {
    message.hwnd = invalid;
    message.message = WM_PAINT;
    return true;
  }
  // Another copy may have asked for the front: then paint what that changed first.
  if (others::ServeOtherCopies()) return false;
  PresentIfChanged();
  const InputEvent event = NextInput();
  if (event.type == InputEvent::Type::Wake) return false;
  if (event.type == InputEvent::Type::End) {
    InputHasEnded();
    return false;
  }
  if (event.type == InputEvent::Type::WindowKey) {
    PostHotKey(event.windowKey);
    return false;
  }
  if (event.type == InputEvent::Type::Char) {
    // An open menu works by key presses and releases alone, so characters are dropped rather than
    // reaching the window beneath.
    if (s.menu) return false;
    message.hwnd = KeyTarget();
    message.message = WM_CHAR;
    message.wParam = static_cast<WPARAM>(event.character);
    return message.hwnd != nullptr;
  }
  const bool down = event.type == InputEvent::Type::KeyDown;
  const unsigned vk = VirtualKeyOf(event.key);
  if (s.menu) {
    RouteMenuInput(down, vk);
    return false;
  }
  // Only the press is offered to the system keys; the release still goes on to the target window.
  if (down && RouteSystemKeyDown(vk)) return false;
  message.hwnd = KeyTarget();
  message.message = down ? WM_KEYDOWN : WM_KEYUP;
  message.wParam = vk;
  // The low bits hold a repeat count of 1. On a release the top two bits are set too: the key was
  // down before, and is now going up.
  message.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
  return message.hwnd != nullptr;
}

void PumpOne() {
  MSG message;
  if (!TakeMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace wm
}  // namespace platform

using namespace platform::wm;

BOOL GetMessageW(MSG* message, HWND, UINT, UINT) {
  if (message == nullptr) return -1;
  for (;;) {
    State& s = LayerState();
    // Posted messages are handed out before the quit, even those posted after PostQuitMessage.
    if (s.posted.empty() && (s.quit || s.inputEnded)) {
      *message = MSG{};
      message->message = WM_QUIT;
      message->wParam = static_cast<WPARAM>(s.quitCode);
      // One PostQuitMessage ends one loop; an outer loop goes on unless quit is asked for again.
      s.quit = false;
      return FALSE;
    }
    if (TakeMessage(*message)) return TRUE;
  }
}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN) return FALSE;
  const auto vk = static_cast<unsigned>(message->wParam);
  wchar_t character = 0;
  if (vk >= L'0' && vk <= L'9') character = static_cast<wchar_t>(vk);
  if (vk == VK_TSTAR) character = L'*';
  if (vk == VK_TPOUND) character = L'#';
  if (character == 0) return FALSE;
  // Queued rather than sent, so the window sees WM_KEYDOWN first; the queue is emptied before new
  // input is read, so the character precedes the next key.
  LayerState().posted.push_back(MSG{message->hwnd, WM_CHAR, static_cast<WPARAM>(character), 1, 0, {}});
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr) return 0;
  const LRESULT result = SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
  // A procedure that does not validate on WM_PAINT would otherwise be asked again forever.
  if (message->message == WM_PAINT) {
    // Looked up again, as the procedure may have destroyed the window.
    if (Window* w = Get(message->hwnd)) w->invalid = false;
  }
  return result;
}

void PostQuitMessage(int exitCode) {
  LayerState().quit = true;
  LayerState().quitCode = exitCode;
}

BOOL UpdateWindow(HWND window) {
  Window* w = Get(window);
  if (w == nullptr) return FALSE;
  // Paints at once, ahead of posted messages; a hidden window stays invalid.
  if (w->invalid && w->visible) {
    SendMessageW(window, WM_PAINT, 0, 0);
    if (Window* still = Get(window)) still->invalid = false;
  }
  return TRUE;
}
