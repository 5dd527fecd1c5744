/*
 * Reads the seed and the starting scores out of the comment lines at the top of a key script and
 * puts them into the command line's options. ApplyReplayHeader gathers the lines before the first
 * key and passes them to ParseReplayHeader, which goes through them one by one and stops at the
 * first error. The options are changed only when the whole header was understood.
 */
#include "app/replay_header.h"

#include <filesystem>
#include <utility>

#include "app/journal_file.h"
#include "app/key_script.h"
#include "app/line_reader.h"

namespace app {

namespace {

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Reads one line of the header into it; false at the first line past the
// header (a key line), with `done` set.
bool ReadLine(std::string_view raw, int number, ReplayHeader& header, bool& done) {
  const std::string_view line = TrimmedScriptLine(raw);
  if (line.empty()) return true;
  if (line.front() != '#') {
    // A key line ends the header without being an error, so the result is true and done stops the
    // caller's loop.
    done = true;
    return true;
  }
  const std::string_view comment = TrimmedScriptLine(line.substr(1));
  std::size_t end = 0;
  while (end < comment.size() && IsNameCharacter(comment[end])) ++end;
  // Blanks may stand between the name and the colon: in "seed : 11" the name ends at 4 and the
  // colon is found at 5.
  std::size_t colon = end;
  while (colon < comment.size() && (comment[colon] == ' ' || comment[colon] == '\t')) ++colon;
  // "see the note: x" is a comment, because a letter and not a colon follows the first word;
  // "note: x" has the form of an option and is refused below as unknown.
  if (end == 0 || comment[0] < 'a' || comment[0] > 'z' || colon >= comment.size() || comment[colon] != ':') {
    return true;  // a comment
  }
  const std::string_view name = comment.substr(0, end);
  const std::string_view value = TrimmedScriptLine(comment.substr(colon + 1));
  const std::string where = "line " + std::to_string(number) + ": ";
  if (name == "scores") {
    std::string bytes;
    // Tested before the value is read, so a second line is an error even when it repeats the
    // first.
    if (header.startScores) {
      header.error = where + "the scores are given twice";
      return false;
    }
    if (!journal::BytesOfHex(value, bytes)) {
      header.error = where + "scores takes the score file's bytes in hex digits (0-9, a-f), two a byte";
      return false;
    }
    header.startScores = std::move(bytes);
    return true;
  }
  if (name != "seed") {
    header.error = where + "unknown header option '" + std::string(name) + "' (a replay's header knows: seed, scores)";
    return false;
  }
  if (header.seed) {
    header.error = where + "the seed is given twice";
    return false;
  }
  std::uint32_t seed = 0;
  if (!ParseSeed(value, seed)) {
    header.error = where + "seed takes a number from 0 to 4294967295, not '" + std::string(value) + "'";
    return false;
  }
  header.seed = seed;
  return true;
}

}  // namespace

ReplayHeader ParseReplayHeader(std::string_view script) {
  ReplayHeader header;
  bool done = false;
  for (int number = 1; !script.empty() && !done; ++number) {
    const auto end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    if (!ReadLine(line, number, header, done)) {
      // An error leaves neither option set, even one read from an earlier line.
      header.seed.reset();
      header.startScores.reset();
      return header;
    }
  }
  return header;
}

bool ApplyReplayHeader(CommandLine& options, std::string& error) {
  const std::string& file = options.keysFile;
  std::error_code notAFile;
  // A pipe is left alone too: reading its top here would take those lines from the script's
  // reader.
  if (file.empty() || file == "-" || !std::filesystem::is_regular_file(file, notAFile)) return true;
  LineReader in;
  in.Open(file);  // one that cannot be read is said so when the script is opened
  // Only the top is read: the header ends at the first key.
  std::string top, line;
  while (in.Next(line)) {
    const std::string_view trimmed = TrimmedScriptLine(line);
    if (!trimmed.empty() && trimmed.front() != '#') break;
    // Blank lines and comments are kept as well, so that the line number in an error matches the
    // file's.
    top += line + "\n";
  }
  const ReplayHeader header = ParseReplayHeader(top);
  if (!header.error.empty()) {
    error = file + ": " + header.error;
    return false;
  }
  // A seed from the command line stays, while the scores are set from the header even when it has
  // none.
  if (!options.seed) options.seed = header.seed;
  options.startScores = header.startScores;
  return true;
}

}  // namespace app
