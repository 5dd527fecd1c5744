// Key script lines read as handset events; the key words are the key table's.
#include "app/key_script.h"

#include <algorithm>
#include <filesystem>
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
  // Filled in place: a reader going through a long script reuses one step.
  step.lineNumber = lineNumber;
  step.line.assign(line);
  step.events.clear();
  if (line.empty() || line.front() == '#') return true;
  // Everything after "text " is typed, blanks included, even when it is only blanks.
  const std::string_view indented = raw.substr(std::min(raw.find_first_not_of(" \t"), raw.size()));
  if (indented.rfind("text ", 0) == 0) {
    for (wchar_t c : crt::FromUtf8(indented.substr(5))) step.events.push_back(platform::InputEvent::Typed(c));
    return true;
  }
  if (line == "text") return true;  // nothing to type
  if (const platform::HandsetKey* key = platform::HandsetKeyOfWord(line)) {
    step.events.push_back(platform::InputEvent::Down(key->key));
    step.events.push_back(platform::InputEvent::Up(key->key));
    return true;
  }
  if (const platform::WindowKeyText* key = platform::WindowKeyOfWord(line)) {
    step.events.push_back(platform::InputEvent::Window(key->key));
    return true;
  }
  // Half a press, as a player's journal can hold them: a key held while another is pressed.
  for (const auto& [half, down] : {std::pair{std::string_view("hold "), true}, {std::string_view("release "), false}}) {
    if (line.rfind(half, 0) != 0) continue;
    if (const platform::HandsetKey* key = platform::HandsetKeyOfWord(TrimmedScriptLine(line.substr(half.size())))) {
      step.events.push_back(down ? platform::InputEvent::Down(key->key) : platform::InputEvent::Up(key->key));
      return true;
    }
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

KeyScript ReadStandardInputScript() {
  std::string text;
  if (!ReadToEnd(0, text)) {
    KeyScript failed;
    failed.error = "cannot read key script -";
    return failed;
  }
  KeyScript script = ParseKeyScriptLines(text);
  if (!script.error.empty()) script.error = "-: " + script.error;
  return script;
}

bool KeyScriptFile::Open(const std::string& file, std::string& error) {
  file_ = file;
  // Only a plain file: a folder reads as nothing and a device may never end.
  std::error_code notAFile;
  if (!std::filesystem::is_regular_file(file, notAFile)) {
    error = "cannot read key script " + file + " (not a file)";
    return false;
  }
  if (!in_.Open(file)) {
    error = "cannot read key script " + file;
    return false;
  }
  ScriptStep step;
  std::string lineError;
  lines_ = 0;
  while (in_.Next(line_)) {
    if (!ParseKeyScriptLine(line_, ++lines_, step, lineError)) {
      error = file + ": " + lineError;
      return false;
    }
  }
  if (in_.Failed() || !in_.Rewind()) {
    error = "cannot read key script " + file;
    return false;
  }
  read_ = 0;
  return true;
}

bool KeyScriptFile::Next(ScriptStep& step, std::string& error) {
  // Lines added after the check are not played: they were never checked.
  while (read_ < lines_ && in_.Next(line_)) {
    if (!ParseKeyScriptLine(line_, ++read_, step, error)) {
      error = file_ + ": " + error;
      return false;
    }
    if (!step.events.empty()) return true;
  }
  return false;
}

}  // namespace app
