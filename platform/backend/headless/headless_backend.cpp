// Scripted input, recorded screens and sounds, fixed font metrics; the key
// script reader.
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace headless {

HeadlessBackend::HeadlessBackend(std::vector<platform::InputEvent> script) : script_(script.begin(), script.end()) {}

void HeadlessBackend::Append(platform::InputEvent event) { script_.push_back(event); }

platform::InputEvent HeadlessBackend::WaitInput() {
  ++waits_;
  if (script_.empty() && !ended_ && starved_) starved_();
  if (script_.empty()) {
    ended_ = true;
    return platform::InputEvent::EndOfInput();
  }
  const platform::InputEvent next = script_.front();
  script_.pop_front();
  return next;
}

void HeadlessBackend::Present(const platform::ScreenImage& screen) {
  last_ = screen;
  ++presents_;
}

void HeadlessBackend::PlaySound(std::string_view file) { sounds_.emplace_back(file); }

int HeadlessBackend::TextWidth(const platform::FontSpec& font, std::wstring_view text) const {
  const std::int64_t perCharacter = (static_cast<std::int64_t>(font.height) + 1) / 2 + (font.weight >= 600 ? 1 : 0);
  // A long text in a tall font is wider than an int can say: it stops there.
  const std::int64_t width = static_cast<std::int64_t>(text.size()) * perCharacter;
  return static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
}

int HeadlessBackend::LineHeight(const platform::FontSpec& font) const { return font.height; }

namespace {

constexpr std::array<std::pair<std::string_view, platform::Key>, 20> kKeyNames{{
    {"action", platform::Key::Action}, {"up", platform::Key::Up},         {"down", platform::Key::Down},
    {"left", platform::Key::Left},     {"right", platform::Key::Right},   {"soft1", platform::Key::SoftLeft},
    {"soft2", platform::Key::SoftRight}, {"back", platform::Key::Back},   {"0", platform::Key::Digit0},
    {"1", platform::Key::Digit1},      {"2", platform::Key::Digit2},      {"3", platform::Key::Digit3},
    {"4", platform::Key::Digit4},      {"5", platform::Key::Digit5},      {"6", platform::Key::Digit6},
    {"7", platform::Key::Digit7},      {"8", platform::Key::Digit8},      {"9", platform::Key::Digit9},
    {"star", platform::Key::Star},     {"hash", platform::Key::Hash},
}};

bool KeyNamed(std::string_view name, platform::Key& key) {
  for (const auto& [text, value] : kKeyNames) {
    if (text == name) {
      key = value;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<platform::InputEvent>& events, std::string& error) {
  std::size_t i = 0;
  int line = 1;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\n') ++line;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < script.size() && script[i] != '\n') ++i;
      continue;
    }
    std::size_t end = i;
    while (end < script.size() && script[end] != ' ' && script[end] != '\t' && script[end] != '\r' &&
           script[end] != '\n') {
      ++end;
    }
    const std::string_view word = script.substr(i, end - i);
    i = end;
    platform::Key key{};
    if (word.starts_with("type:")) {
      for (wchar_t typed : platform::FromUtf8(word.substr(5))) events.push_back(platform::InputEvent::Typed(typed));
    } else if (word.starts_with("down:") && KeyNamed(word.substr(5), key)) {
      events.push_back(platform::InputEvent::Down(key));
    } else if (word.starts_with("up:") && KeyNamed(word.substr(3), key)) {
      events.push_back(platform::InputEvent::Up(key));
    } else if (KeyNamed(word, key)) {
      events.push_back(platform::InputEvent::Down(key));
      events.push_back(platform::InputEvent::Up(key));
    } else {
      error = "line " + std::to_string(line) + ": unknown key \"" + std::string(word) + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace headless
