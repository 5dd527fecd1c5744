// The backend of the browser page: the handset screen on an HTML canvas at a
// whole scale, the page's keys and on-screen keys as input, WebAudio for the
// effects. Waiting for input suspends the program (emscripten's Asyncify)
// until the page has an event; nothing else does.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/backend.h"

namespace web {

class WebBackend : public platform::Backend {
 public:
  platform::InputEvent WaitInput() override;
  void Present(const platform::ScreenImage& screen) override;
  void PlaySound(std::string_view file) override;
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override;
  int LineHeight(const platform::FontSpec& font) const override;

  // Called each time before the program waits for the page with no event of
  // it queued, so that whatever the events taken changed can be stored
  // first. Events that came while the program was busy are taken first: a
  // burst of them is stored once.
  void SetBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // Stores these files of the storage's folder (each, or its removal) in
  // the browser's storage and waits for it; false when the browser refused.
  static bool StoreFiles(const std::vector<std::string>& files);
  // Whether the page could open the browser's storage for the program's folder.
  static bool StorageWorks();
  // The program has ended: the page says so.
  static void Ended();

 private:
  void Press(platform::Key key, bool down);
  // One event of the page; false when it was for nothing.
  void Take(int kind, const std::string& code, const std::string& key);

  std::deque<platform::InputEvent> pending_;
  std::map<platform::Key, int> holders_;          // how many keys hold each handset key down
  std::map<std::string, platform::Key> heldCodes_;  // which handset key a held PC key pressed
  platform::ScreenImage shown_;
  bool painted_ = false;
  std::function<void()> beforeWait_;
  mutable std::map<std::tuple<std::wstring, int, int, std::wstring>, int> widths_;
};

}  // namespace web
