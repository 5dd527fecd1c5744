// Queued input, fixed font metrics, and nothing shown or played.
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace headless {

void HeadlessBackend::Append(platform::InputEvent event) { queued_.push_back(event); }

platform::InputEvent HeadlessBackend::WaitInput() {
  if (queued_.empty() && !ended_ && starved_) starved_();
  if (queued_.empty()) {
    ended_ = true;
    return platform::InputEvent::EndOfInput();
  }
  const platform::InputEvent next = queued_.front();
  queued_.pop_front();
  return next;
}

void HeadlessBackend::Present(const platform::ScreenImage&) {}

void HeadlessBackend::PlaySound(std::string_view) {}

void HeadlessBackend::BringToFront() {
  if (broughtToFront_) broughtToFront_();
}

int HeadlessBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  const std::int64_t perCharacter = (static_cast<std::int64_t>(font.height) + 1) / 2 + (font.weight >= 600 ? 1 : 0);
  // A long text in a tall font is wider than an int can say: it stops there.
  const std::int64_t width = static_cast<std::int64_t>(text.size()) * perCharacter;
  return static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
}

int HeadlessBackend::LineHeight(const platform::FontSpec& font) const { return font.height; }

}  // namespace headless
