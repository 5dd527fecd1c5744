// Key scripts for --keys: one handset event per line.
//
//   # a comment            skipped, as are empty lines
//   action                 a key pressed and released: action, up, down, left,
//                          right, soft1, soft2, back, 0 .. 9, star, hash (the
//                          words of platform/backend/handset_keys.cpp)
//   text Kestrin           types the characters after "text " (UTF-8)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_reader.h"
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

// All of standard input read and parsed; the error names "-" and the line.
KeyScript ReadStandardInputScript();

// A script file read as it is played: Open reads the whole file once to
// check it, keeping only how many lines it has, so that a line not
// understood stops the program before any key is played; Next then reads it
// again, a line at a time. Memory does not grow with the script's length.
class KeyScriptFile {
 public:
  // False when the file cannot be read or a line is not understood; the
  // error names the file (and the line).
  bool Open(const std::string& file, std::string& error);
  // The next step with events; false at the end of the lines checked, or
  // with error set when the file was changed into something not understood.
  bool Next(ScriptStep& step, std::string& error);
  // How many lines the check found.
  int Lines() const { return lines_; }

 private:
  std::string file_;
  LineReader in_;
  std::string line_;  // reused: one line's bytes at a time
  int lines_ = 0;
  int read_ = 0;
};

// A line without the blanks around it and without a carriage return at its end.
std::string_view TrimmedScriptLine(std::string_view line);

// One line, numbered; false with error set when it is not understood. An
// empty or comment line gives a step without events.
bool ParseKeyScriptLine(std::string_view line, int lineNumber, ScriptStep& step, std::string& error);

}  // namespace app
