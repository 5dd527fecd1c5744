// Key script lines read as handset events; the key words are the key table's.
#include "app/key_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/backend/key_help.h"
#include "platform/runtime/utf8.h"

namespace app {

std::string_view TrimmedScriptLine(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

bool ParseKeyScriptLine(std::string_view raw, int lineNumber, ScriptStep& step, std::string& error) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  const std::string_view line = TrimmedScriptLine(raw);
  step = ScriptStep{lineNumber, std::string(line), {}};
  if (line.empty() || line.front() == '#') return true;
  // Everything after "text " is typed, blanks included, even when it is only blanks.
  const std::string_view indented = raw.substr(std::min(raw.find_first_not_of(" \t"), raw.size()));
  if (indented.rfind("text ", 0) == 0) {
    for (wchar_t c : crt::FromUtf8(indented.substr(5))) step.events.push_back(platform::InputEvent::Typed(c));
    return true;
  }
  if (line == "text") return true;  // nothing to type
  if (const platform::HandsetKey* key = platform::HandsetKeyOfWord(line)) {
    step.events = {platform::InputEvent::Down(key->key), platform::InputEvent::Up(key->key)};
    return true;
  }
  error = "line " + std::to_string(lineNumber) + ": unknown key '" + std::string(line) + "' (keys: " +
          platform::KeyScriptWordList() + ", or 'text ...')";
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
