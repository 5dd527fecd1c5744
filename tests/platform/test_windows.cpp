/*
 * Gives tests real windows whose messages end up as text lines in one shared log. Creating a
 * window stores its name and handler in a map keyed by handle. The window procedure looks the
 * handle up there, logs the message if it is of a recorded kind, and then lets the handler answer
 * or falls back to DefWindowProcW. Dialogs enter the map through WM_INITDIALOG instead, since
 * their handle is not known before the modal call. Log and map last as long as the process, so a
 * test has to call Reset before it relies on either.
 */
#include "tests/platform/test_windows.h"

#include <map>

#include "platform/resource_registry.h"

namespace testwin {
namespace {

std::map<HWND, std::pair<std::string, Handler>>& Windows() {
  static std::map<HWND, std::pair<std::string, Handler>> windows;
  return windows;
}

// What RunDialog hands to the dialog through the init parameter. It lives on RunDialog's stack,
// which is enough because the modal call returns only after the dialog has ended.
struct Pending {
  std::string name;
  Handler handler;
};

// An empty result means the message is not recorded. WM_COMMAND keeps only the command id from the
// low word, and WM_HOTKEY takes the virtual key from the high word of lParam.
std::string Describe(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: return "WM_KEYDOWN " + std::to_string(wParam);
    case WM_KEYUP: return "WM_KEYUP " + std::to_string(wParam);
    case WM_CHAR: return "WM_CHAR " + std::to_string(wParam);
    case WM_COMMAND: return "WM_COMMAND " + std::to_string(LOWORD(wParam));
    case WM_HOTKEY: return "WM_HOTKEY " + std::to_string(HIWORD(lParam));
    case WM_INITDIALOG: return "WM_INITDIALOG";
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Every notification begins with an NMHDR, so the code can be read first; the cast to
      // NMLVKEYDOWN below holds only for this one code.
      if (header->code != LVN_KEYDOWN) return "WM_NOTIFY";
      return "WM_NOTIFY LVN_KEYDOWN " + std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
    }
    default: return "";
  }
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The entry is made before the lookup, so WM_INITDIALOG itself is logged and reaches the
  // handler. Messages a dialog gets earlier find no entry and go to DefWindowProcW unrecorded.
  if (message == WM_INITDIALOG) {
    auto* pending = reinterpret_cast<Pending*>(lParam);
    Windows()[window] = {pending->name, pending->handler};
  }
  auto found = Windows().find(window);
  if (found == Windows().end()) return DefWindowProcW(window, message, wParam, lParam);
  const std::string what = Describe(message, wParam, lParam);
  // Logged before the handler runs, so messages the handler sends in turn appear after this one.
  if (!what.empty()) Log().push_back(found->second.first + " " + what);
  const Handler handler = found->second.second;  // a copy: the handler may add windows
  LRESULT result = 0;
  if (handler && handler(window, message, wParam, lParam, &result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

const DLGTEMPLATEW kTemplate{WS_POPUP | DS_SETFONT, 0, 0, 0, 0, 100, 100, L"", 9, L"Tahoma"};

constexpr platform::StringResource kStrings[] = {
    {1, L"Left"}, {2, L"Menu"}, {3, L"Only"}, {4, L"A fairly long string"}};
constexpr platform::MenuItemResource kPopup[] = {
    {601, 0, L"First", false, {}}, {602, 0, L"Second", false, {}}, {0, 0, nullptr, true, {}}, {603, 0, L"Last", false, {}}};
constexpr platform::MenuItemResource kMenu1[] = {{0, 2, nullptr, false, kPopup}};
constexpr platform::MenuItemResource kMenu2[] = {{kOnlyCommand, 3, nullptr, false, {}}};
constexpr platform::MenuResource kMenus[] = {{1, kMenu1}, {2, kMenu2}};
constexpr platform::SoftKeyButtonResource kButtons1[] = {{kLeftCommand, 1, false, -1}, {kMenuCommand, 2, true, 0}};
constexpr platform::SoftKeyButtonResource kButtons2[] = {{kOnlyCommand, 3, false, -1}};
constexpr platform::SoftKeyBarResource kBars[] = {{1, kButtons1}, {2, kButtons2}};
// Static storage matters here: RegisterTestResources passes on the address of this set.
constexpr platform::ResourceSet kResources{kStrings, kMenus, kBars, {}};

}  // namespace

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void Reset() {
  Log().clear();
  // This drops only names and handlers. A window that still exists goes on with DefWindowProcW
  // alone, and NameOf gives "?" for it.
  Windows().clear();
}

namespace {

HWND Make(const std::string& name, DWORD style, HWND parent, Handler handler) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = L"TestWindow";
  RegisterClassW(&windowClass);  // fails harmlessly once registered
  HWND window = CreateWindowExW(0, L"TestWindow", std::wstring(name.begin(), name.end()).c_str(), style, 10, 20,
                                50, 30, parent, nullptr, nullptr, nullptr);
  // Messages sent during CreateWindowExW come before this entry and are therefore not logged. The
  // entry outlives the window, so NameOf still knows a destroyed window until Reset.
  Windows()[window] = {name, std::move(handler)};
  return window;
}

}  // namespace

HWND MakeWindow(const std::string& name, Handler handler) { return Make(name, WS_VISIBLE, nullptr, std::move(handler)); }

HWND MakeChild(const std::string& name, HWND parent, Handler handler) {
  return Make(name, WS_CHILD | WS_VISIBLE, parent, std::move(handler));
}

HWND MakeOwned(const std::string& name, HWND owner, Handler handler) {
  // Without WS_CHILD the same CreateWindowExW argument names an owner rather than a parent.
  return Make(name, WS_VISIBLE, owner, std::move(handler));
}

INT_PTR RunDialog(const std::string& name, HWND owner, Handler handler) {
  Pending pending{name, std::move(handler)};
  return DialogBoxIndirectParamW(nullptr, &kTemplate, owner, Procedure, reinterpret_cast<LPARAM>(&pending));
}

int RunMessageLoop() {
  MSG message;
  // WM_QUIT makes GetMessageW return 0, which ends the loop; its wParam then carries the exit code
  // given to PostQuitMessage.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

HWND AddBar(HWND window, UINT barId) {
  SHMENUBARINFO info{};
  info.cbSize = 36;
  info.hwndParent = window;
  info.nToolBarId = barId;
  return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
}

std::string NameOf(HWND window) {
  auto found = Windows().find(window);
  return found != Windows().end() ? found->second.first : "?";
}

void RegisterTestResources() { platform::RegisterResources(&kResources); }

}  // namespace testwin
