// The page's events as handset keys and typed text, the screen painted on
// its canvas, the effects and the text metrics of its fonts.
#include "platform/backend/web/web_backend.h"

#include <algorithm>

#include "platform/backend/web/canvas_surface.h"
#include "platform/backend/web/dom_keys.h"
#include "platform/backend/web/page_calls.h"
#include "platform/backend/web/text_metrics.h"

namespace web {

using platform::InputEvent;
using platform::Key;

namespace {

// A key's KeyboardEvent.key is one character when it types one.
bool OneCharacter(const std::wstring& typed) { return typed.size() == 1 && typed[0] >= L' ' && typed[0] != 0x7F; }

}  // namespace

void WebBackend::Press(Key key, bool down) {
  // Enter and Space (or a key and a tap) held together are still one handset
  // key: a second down before the up would look like a repeat.
  int& count = holders_[key];
  if (down) {
    if (count++ == 0) pending_.push_back(InputEvent::Down(key));
  } else if (count > 0 && --count == 0) {
    pending_.push_back(InputEvent::Up(key));
  }
}

void WebBackend::Take(int flags, const std::string& code, const std::string& key) {
  const int kind = flags & page::kKindMask;
  switch (kind) {
    case page::kKeyDown: {
      if ((flags & page::kRepeat) != 0) break;  // the handset's keys do not repeat
      const DomKeyEvent event{code, key, (flags & page::kShift) != 0, (flags & page::kAlt) != 0,
                              (flags & page::kCtrl) != 0};
      // Of the window's keys the page has mute alone: no fullscreen key, no
      // pixel look, no screenshot (the browser has its own).
      if (const std::optional<platform::WindowKey> windowKey = WindowKeyOf(event)) {
        if (*windowKey == platform::WindowKey::Mute) pending_.push_back(InputEvent::Window(*windowKey));
        break;
      }
      // Ctrl with a key is the browser's (reload, copy ...).
      if (event.ctrl) break;
      if (const std::optional<Key> handset = HandsetKeyOf(event, shown_.takesText)) {
        if (heldCodes_.count(code) != 0) break;
        heldCodes_[code] = *handset;
        Press(*handset, true);
      } else if (shown_.takesText) {
        const std::wstring typed = platform::FromUtf8(key);
        if (OneCharacter(typed)) pending_.push_back(InputEvent::Typed(typed[0]));
      }
      break;
    }
    case page::kKeyUp: {
      const auto held = heldCodes_.find(code);
      if (held == heldCodes_.end()) break;
      Press(held->second, false);
      heldCodes_.erase(held);
      break;
    }
    case page::kTapDown:
    case page::kTapUp: {
      const platform::HandsetKey* tapped = platform::HandsetKeyOfWord(code);
      if (tapped == nullptr) break;
      // A soft key without a label does nothing, as in the window.
      if (kind == page::kTapDown && ((tapped->key == Key::SoftLeft && shown_.leftSoftKey.empty()) ||
                                     (tapped->key == Key::SoftRight && shown_.rightSoftKey.empty()))) {
        break;
      }
      const std::string id = "tap " + code;
      if (kind == page::kTapDown) {
        if (heldCodes_.count(id) != 0) break;
        heldCodes_[id] = tapped->key;
        Press(tapped->key, true);
      } else if (const auto held = heldCodes_.find(id); held != heldCodes_.end()) {
        Press(held->second, false);
        heldCodes_.erase(held);
      }
      break;
    }
    case page::kTyped:
      if (!shown_.takesText) break;
      for (wchar_t c : platform::FromUtf8(code)) {
        if (c >= L' ' && c != 0x7F) pending_.push_back(InputEvent::Typed(c));
      }
      break;
    case page::kRepaint:
      if (painted_) Present(shown_);
      break;
    default:
      break;
  }
}

InputEvent WebBackend::WaitInput() {
  for (;;) {
    if (!pending_.empty()) {
      const InputEvent next = pending_.front();
      pending_.pop_front();
      return next;
    }
    if (beforeWait_ && !page::EventQueued()) beforeWait_();
    char code[64] = {};
    char key[64] = {};
    const int flags = page::NextEvent(code, sizeof code, key, sizeof key);
    Take(flags, code, key);
  }
}

void WebBackend::Present(const platform::ScreenImage& screen) {
  if (&screen != &shown_) shown_ = screen;
  painted_ = true;
  CanvasSurface surface(std::clamp(page::Scale(), 1, 16));
  platform::PaintScreen(shown_, surface);
  page::Shown(platform::ToUtf8(shown_.title).c_str(), platform::ToUtf8(shown_.leftSoftKey).c_str(),
              platform::ToUtf8(shown_.rightSoftKey).c_str(), shown_.takesText);
}

void WebBackend::PlaySound(std::string_view file) {
  // The page has the effects by their names; the folder is the program's.
  const std::size_t slash = file.find_last_of('/');
  page::Sound(std::string(slash == std::string_view::npos ? file : file.substr(slash + 1)).c_str());
}

int WebBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  if (text.empty()) return 0;
  const int cell = std::clamp(font.height, 1, 200);
  // As the window measures it, from the tables of its fonts; the page's own
  // measure only for what they do not hold.
  const std::u32string characters(text.begin(), text.end());
  if (const std::optional<int> width = WindowTextWidth(IsNarrow(font), IsBold(font), cell, characters)) return *width;
  auto key = std::make_tuple(font.face, font.height, font.weight, std::wstring(text));
  if (const auto known = widths_.find(key); known != widths_.end()) return known->second;
  const int width = page::TextWidth(IsNarrow(font), IsBold(font), cell, 1, platform::ToUtf8(text).c_str());
  widths_.emplace(std::move(key), width);
  return width;
}

int WebBackend::LineHeight(const platform::FontSpec& font) const { return std::max(1, font.height); }

bool WebBackend::StoreFiles(const std::vector<std::string>& files) {
  std::string paths;
  for (const std::string& file : files) paths += file + "\n";
  return page::Store(paths.c_str()) == 1;
}
bool WebBackend::StorageWorks() { return page::StorageWorks(); }
void WebBackend::Ended() { page::Ended(); }

}  // namespace web
