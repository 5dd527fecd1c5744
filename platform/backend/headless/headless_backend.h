// The backend for tests and scripted play: keys from a script, every presented
// screen and every sound recorded, nothing shown, no file opened.
//
// Font metrics are fixed so that line breaking is exact in tests: every
// character, the blank included, is (height + 1) / 2 pixels wide, one more for
// a weight of 600 or above; a line is as high as the font. A 14-pixel normal
// font is 7 pixels a character, a 14-pixel bold font 8, a 13-pixel one 7.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace headless {

class HeadlessBackend : public platform::Backend {
 public:
  HeadlessBackend() = default;
  explicit HeadlessBackend(std::vector<platform::InputEvent> script);

  void Append(platform::InputEvent event);
  std::size_t Pending() const { return script_.size(); }
  // Called when the script is empty and input is wanted; it may append more.
  // Without one, or when it appends nothing, the input has ended.
  void SetStarvedHandler(std::function<void()> handler) { starved_ = std::move(handler); }

  platform::InputEvent WaitInput() override;
  void Present(const platform::ScreenImage& screen) override;
  void PlaySound(std::string_view file) override;
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override;
  int LineHeight(const platform::FontSpec& font) const override;

  const std::vector<std::string>& Sounds() const { return sounds_; }
  const platform::ScreenImage& LastPresented() const { return last_; }
  int PresentCount() const { return presents_; }
  // How often input was asked for: once per event when nothing polls.
  int WaitCount() const { return waits_; }

 private:
  std::deque<platform::InputEvent> script_;
  std::function<void()> starved_;
  std::vector<std::string> sounds_;
  platform::ScreenImage last_;
  int presents_ = 0;
  int waits_ = 0;
  bool ended_ = false;
};

// A key script: words separated by blanks or new lines; '#' starts a comment
// to the end of the line. Key names press a key (down then up): action, up,
// down, left, right, soft1, soft2, back, 0 to 9, star, hash. "down:NAME" and
// "up:NAME" send only half a press. "type:TEXT" types TEXT (UTF-8, no blanks).
// Returns false and a message naming the bad word on an unknown one.
bool ParseKeyScript(std::string_view script, std::vector<platform::InputEvent>& events, std::string& error);

}  // namespace headless
