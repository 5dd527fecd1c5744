// Fuzz target: any bytes as a key script. Reading never fails but with a
// message naming the first line not understood; reading the whole script and
// reading it line by line agree; the events read, written back as a script,
// read as the same events.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_script.h"
#include "platform/runtime/utf8.h"

using namespace app;

namespace {

using platform::InputEvent;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "key script: %s\n", what.c_str());
  std::abort();
}

bool SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].lineNumber != b[i].lineNumber || a[i].line != b[i].line || a[i].events != b[i].events) {
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The script as its reader would read it one line at a time.
KeyScript ReadLineByLine(std::string_view text) {
  KeyScript script;
  int number = 0;
  for (const std::string_view line : SplitLines(text)) {
    ScriptStep step;
    std::string error;
    if (!ParseKeyScriptLine(line, ++number, step, error)) {
      if (error.rfind("line " + std::to_string(number) + ": ", 0) != 0) {
        Fail("the error for line " + std::to_string(number) + " does not name it: " + error);
      }
      return KeyScript{{}, error};
    }
    if (!step.events.empty()) script.steps.push_back(std::move(step));
  }
  return script;
}

// A key press, half of one or a window key is written as its line; typed characters as a
// text line. CR LF line ends keep a typed CR at the end of a text.
std::string WrittenBack(const std::vector<ScriptStep>& steps) {
  std::string script;
  for (const ScriptStep& step : steps) {
    if (step.events.front().type != InputEvent::Type::Char) {
      script += step.line;
    } else {
      std::wstring typed;
      for (const InputEvent& event : step.events) typed += event.character;
      script += "text " + crt::ToUtf8(typed);
    }
    script += "\r\n";
  }
  return script;
}

std::vector<InputEvent> AllEvents(const std::vector<ScriptStep>& steps) {
  std::vector<InputEvent> events;
  for (const ScriptStep& step : steps) events.insert(events.end(), step.events.begin(), step.events.end());
  return events;
}

void CheckLineScript(std::string_view text) {
  const KeyScript whole = ParseKeyScriptLines(text);
  const KeyScript byLine = ReadLineByLine(text);
  if (whole.error != byLine.error) Fail("read whole: '" + whole.error + "', line by line: '" + byLine.error + "'");
  if (!SameSteps(whole.steps, byLine.steps)) Fail("reading it whole and line by line gave other steps");
  if (!whole.error.empty()) {
    if (!whole.steps.empty()) Fail("a script with an error still gave steps");
    return;
  }
  for (const ScriptStep& step : whole.steps) {
    const bool press = step.events.size() == 2 && step.events[0].type == InputEvent::Type::KeyDown &&
                       step.events[1].type == InputEvent::Type::KeyUp && step.events[0].key == step.events[1].key;
    // Half a press (hold, release) or a window key (mute): one event.
    const bool single = step.events.size() == 1 && (step.events[0].type == InputEvent::Type::KeyDown ||
                                                    step.events[0].type == InputEvent::Type::KeyUp ||
                                                    step.events[0].type == InputEvent::Type::WindowKey);
    bool typing = true;
    for (const InputEvent& event : step.events) typing = typing && event.type == InputEvent::Type::Char;
    if (!press && !single && !typing) {
      Fail("line " + std::to_string(step.lineNumber) + " is neither a key press, half of one, a window key nor typing");
    }
  }
  const std::string again = WrittenBack(whole.steps);
  const KeyScript reread = ParseKeyScriptLines(again);
  if (!reread.error.empty()) Fail("the script written back is refused: " + reread.error);
  if (AllEvents(whole.steps) != AllEvents(reread.steps)) {
    Fail("the script written back reads as other events:\n" + again);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckLineScript(text);
  return 0;
}
