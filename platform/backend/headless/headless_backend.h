// The backend for scripted play: keys fed in as the program asks for them,
// nothing shown, no sound played, no file opened.
//
// Font metrics are fixed so that line breaking is exact in tests: every
// character, the blank included, is (height + 1) / 2 pixels wide, one more for
// a weight of 600 or above; a line is as high as the font. A 14-pixel normal
// font is 7 pixels a character, a 14-pixel bold font 8, a 13-pixel one 7.
#pragma once

#include <deque>
#include <functional>

#include "platform/backend/backend.h"

namespace headless {

class HeadlessBackend : public platform::Backend {
 public:
  void Append(platform::InputEvent event);
  // Called when no input is queued and input is wanted; it may append more.
  // Without one, or when it appends nothing, the input has ended.
  void SetStarvedHandler(std::function<void()> handler) { starved_ = std::move(handler); }
  // Called when the layer brings the window to the front for another copy.
  void SetBroughtToFrontHandler(std::function<void()> handler) { broughtToFront_ = std::move(handler); }

  platform::InputEvent WaitInput() override;
  void Present(const platform::ScreenImage& screen) override;
  void PlaySound(std::string_view file) override;
  void BringToFront() override;
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) const override;
  int LineHeight(const platform::FontSpec& font) const override;

 private:
  std::deque<platform::InputEvent> queued_;
  std::function<void()> starved_;
  std::function<void()> broughtToFront_;
  bool ended_ = false;
};

}  // namespace headless
