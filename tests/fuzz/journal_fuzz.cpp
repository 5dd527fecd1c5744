// Fuzz target: any bytes as a journal. Reading stops at the first line it
// does not take and keeps everything before it; what it kept reads the same
// again, alone or written anew; and a journal that a key script can hold
// replays, as that script, the same events.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/journal_file.h"
#include "app/key_script.h"
#include "app/replay_export.h"
#include "app/replay_header.h"

using namespace app;

namespace {

using platform::InputEvent;

// Aborting is what makes a broken rule count as a crash. As it never returns, each check below may
// rely on those before it.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "journal: %s\n", what.c_str());
  std::abort();
}

// Leaves out the bytes used and the problem: a journal written anew may differ in length, and the
// first reading may have stopped at a problem that the kept part no longer has.
bool SameEntries(const journal::Contents& a, const journal::Contents& b) {
  return a.entries == b.entries && a.headerWhole == b.headerWhole && a.seed == b.seed &&
         a.startScores == b.startScores;
}

void CheckJournal(std::string_view bytes) {
  const journal::Contents read = journal::Read(bytes);
  if (read.usableBytes > bytes.size()) Fail("it used more bytes than it was given");
  if (read.usableBytes > 0 && bytes[read.usableBytes - 1] != '\n') Fail("what it used does not end a line");
  // Zero bytes after the last line used count as read, not as a problem. The check above keeps
  // substr within the bytes.
  const bool allRead = bytes.substr(read.usableBytes).find_first_not_of('\0') == std::string_view::npos;
  // With a whole header, a problem must be told exactly when something other than zeros is left
  // over.
  if (read.headerWhole && read.problem.empty() != allRead) Fail("a problem told or missed: '" + read.problem + "'");
  if (!read.headerWhole) {
    if (!read.entries.empty()) Fail("events without a whole header");
    return;
  }
  // The part used must stand by itself, with the same entries and no problem.
  const journal::Contents again = journal::Read(bytes.substr(0, read.usableBytes));
  if (!again.problem.empty() || !SameEntries(read, again)) Fail("what it used reads otherwise alone");
  std::string rewritten = journal::HeaderLines(read.seed, read.startScores);
  for (const journal::Entry& entry : read.entries) {
    rewritten += entry.kind == journal::Entry::Kind::Event ? journal::EventLine(entry.event) : journal::MarkerLine(entry.kind);
  }
  const journal::Contents reread = journal::Read(rewritten);
  if (!reread.problem.empty() || !SameEntries(read, reread)) Fail("written anew it reads otherwise:\n" + rewritten);

  std::string script, error;
  if (!KeyScriptOfJournal(read, "fuzz.journal", script, error)) return;  // a typed control character
  const KeyScript played = ParseKeyScriptLines(script);
  if (!played.error.empty()) Fail("its key script is refused: " + played.error + "\n" + script);
  std::vector<InputEvent> events;
  // Steps are joined into one run of events, because the journal does not know how the script
  // groups them.
  for (const ScriptStep& step : played.steps) events.insert(events.end(), step.events.begin(), step.events.end());
  if (events != read.Events()) Fail("its key script plays other events:\n" + script);
  // The same script is read a second time for its header, which must carry the journal's seed and
  // starting scores.
  const ReplayHeader header = ParseReplayHeader(script);
  if (!header.error.empty() || header.seed != read.seed || header.startScores != read.startScores) {
    Fail("its key script's header says otherwise: " + header.error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckJournal(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
