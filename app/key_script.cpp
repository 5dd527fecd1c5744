#include "app/key_script.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/runtime/utf8.h"

namespace app {

namespace {

using platform::Key;

constexpr std::array<std::pair<std::string_view, Key>, 20> kKeyNames = {{
    {"action", Key::Action}, {"up", Key::Up},         {"down", Key::Down},       {"left", Key::Left},
    {"right", Key::Right},   {"soft1", Key::SoftLeft}, {"soft2", Key::SoftRight}, {"back", Key::Back},
    {"0", Key::Digit0},      {"1", Key::Digit1},      {"2", Key::Digit2},        {"3", Key::Digit3},
    {"4", Key::Digit4},      {"5", Key::Digit5},      {"6", Key::Digit6},        {"7", Key::Digit7},
    {"8", Key::Digit8},      {"9", Key::Digit9},      {"star", Key::Star},       {"hash", Key::Hash},
}};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

bool ParseKeyScriptLine(std::string_view raw, int lineNumber, ScriptStep& step, std::string& error) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  const std::string_view line = Trimmed(raw);
  step = ScriptStep{lineNumber, std::string(line), {}};
  if (line.empty() || line.front() == '#') return true;
  // Everything after "text " is typed, blanks included, even when it is only blanks.
  const std::string_view indented = raw.substr(std::min(raw.find_first_not_of(" \t"), raw.size()));
  if (indented.rfind("text ", 0) == 0) {
    for (wchar_t c : crt::FromUtf8(indented.substr(5))) step.events.push_back(platform::InputEvent::Typed(c));
    return true;
  }
  if (line == "text") return true;  // nothing to type
  for (const auto& [name, key] : kKeyNames) {
    if (line == name) {
      step.events = {platform::InputEvent::Down(key), platform::InputEvent::Up(key)};
      return true;
    }
  }
  error = "line " + std::to_string(lineNumber) + ": unknown key '" + std::string(line) +
          "' (keys: action up down left right soft1 soft2 back 0-9 star hash, or 'text ...')";
  return false;
}

KeyScript ParseKeyScriptLines(std::string_view text) {
  KeyScript script;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ScriptStep step;
    if (!ParseKeyScriptLine(raw, ++number, step, script.error)) {
      script.steps.clear();
      return script;
    }
    if (!step.events.empty()) script.steps.push_back(std::move(step));
  }
  return script;
}

KeyScript ReadKeyScript(const std::string& file) {
  std::string text;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    // Only a plain file: a folder reads as nothing and a device may never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      KeyScript refused;
      refused.error = "cannot read key script " + file + " (not a file)";
      return refused;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      KeyScript unreadable;
      unreadable.error = "cannot read key script " + file;
      return unreadable;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  KeyScript script = ParseKeyScriptLines(text);
  if (!script.error.empty()) script.error = file + ": " + script.error;
  return script;
}

}  // namespace app
