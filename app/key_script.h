// Key scripts for --keys: one handset event per line.
//
//   # a comment            skipped, as are empty lines
//   action                 a key pressed and released: action, up, down, left,
//                          right, soft1, soft2, back, 0 .. 9, star, hash (the
//                          words of platform/backend/handset_keys.cpp)
//   text Kestrin           types the characters after "text " (UTF-8)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"

namespace app {

struct ScriptStep {
  int lineNumber = 0;
  std::string line;
  std::vector<platform::InputEvent> events;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::string error;  // "line N: ..." when a line is not understood
};

KeyScript ParseKeyScriptLines(std::string_view text);

// Reads and parses a whole script file ("-": all of standard input); the
// error names the file and the line.
KeyScript ReadKeyScript(const std::string& file);

// A line without the blanks around it and without a carriage return at its end.
std::string_view TrimmedScriptLine(std::string_view line);

// One line, numbered; false with error set when it is not understood. An
// empty or comment line gives a step without events.
bool ParseKeyScriptLine(std::string_view line, int lineNumber, ScriptStep& step, std::string& error);

}  // namespace app
