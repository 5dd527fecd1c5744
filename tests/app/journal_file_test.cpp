// The journal's lines: written and read back, read only up to a torn or
// garbled line, and turned into a key script that replays the same events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/appended_journal_file.h"
#include "app/journal_file.h"
#include "app/key_script.h"
#include "app/mapped_journal_file.h"
#include "app/replay_export.h"
#include "app/replay_header.h"
#include "platform/backend/handset_keys.h"
#include "tests/app/run_trafikon.h"

using namespace app;
using platform::InputEvent;
using platform::Key;

namespace {

using Kind = journal::Entry::Kind;

constexpr char kHeader[] = "trafikon journal 1\nseed 41\nscores 412c312c5965730a\n";

// An event or a marker as one short word, to compare lists at a glance.
std::string Shown(const journal::Entry& entry) {
  if (entry.kind != Kind::Event) return entry.kind == Kind::Begin ? "begin" : "end";
  // EventLine ends with a newline, dropped here so that the tables can hold bare words: "+soft2\n"
  // is shown as "+soft2".
  return journal::EventLine(entry.event).substr(0, journal::EventLine(entry.event).size() - 1);
}

std::vector<std::string> ShownEntries(const journal::Contents& contents) {
  std::vector<std::string> shown;
  for (const journal::Entry& entry : contents.entries) shown.push_back(Shown(entry));
  return shown;
}

// Each row gives raw bytes and what must come of them. Reading stops at the first line that is
// torn or not understood, keeps the entries before it and names that line in the problem; zeros
// that run to the end after a whole line are no problem.
TEST(Journal, ReadsUpToItsLastWholeLineUnderstood) {
  const std::string events = "+soft2\n-soft2\nbegin\n+action\n-action\nc 75\nw mute\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool headerWhole;
    std::vector<std::string> entries;
    // Counts up to the end of the last line understood, header lines included: 19 for "trafikon
    // journal 1\n" alone, 26 once "seed 4\n" follows it.
    std::size_t usableBytes;
    std::string problem;
  };
  const std::string header = kHeader;
  const std::vector<std::string> all = {"+soft2", "-soft2", "begin", "+action", "-action", "c 75", "w mute"};
  // Line numbers in the problems count from the top of the file: three header lines and seven
  // event lines put the first bad line at 11, or at 4 when only the header precedes it. Two values
  // lie just outside their range: 55296 is 0xD800, the first UTF-16 surrogate, and 4294967296 is 2
  // to the power 32, one more than 32 bits hold.
  const Case cases[] = {
      {"whole", header + events + "end\n", true,
       {"+soft2", "-soft2", "begin", "+action", "-action", "c 75", "w mute", "end"},
       header.size() + events.size() + 4, ""},
      {"torn in its last line", header + events + "+ac", true, all, header.size() + events.size(),
       "line 11 was cut off"},
      {"a last line without its newline", header + events + "end", true, all, header.size() + events.size(),
       "line 11 was cut off"},
      {"garbage after the events", header + events + "\x07\xff garbage\n+up\n", true, all,
       header.size() + events.size(), "line 11 is not understood"},
      {"zeros to the end: room allocated ahead", header + events + std::string(8, '\0'), true, all,
       header.size() + events.size(), ""},
      {"a line torn before the zeros", header + events + "+ac" + std::string(8, '\0'), true, all,
       header.size() + events.size(), "line 11 was cut off"},
      {"a line with zeros in it", header + events + std::string("+\0\0tion\n", 8) + std::string(8, '\0'), true, all,
       header.size() + events.size(), "line 11 is not understood"},
      {"an unknown key", header + "+jump\n", true, {}, header.size(), "line 4 is not understood"},
      {"a character that is no character", header + "c 55296\nc 1114112\n", true, {}, header.size(),
       "line 4 is not understood"},
      {"only the header", header, true, {}, header.size(), ""},
      {"torn in the header", "trafikon journal 1\nseed 4", false, {}, 19, "line 2 was cut off"},
      {"no scores line", "trafikon journal 1\nseed 4\n", false, {}, 26, "it has no whole header"},
      {"another format", "trafikon journal 2\nseed 4\nscores \n+up\n", false, {}, 0, "line 1 is not understood"},
      {"a seed out of range", "trafikon journal 1\nseed 4294967296\nscores \n", false, {}, 19,
       "line 2 is not understood"},
      {"scores in upper-case hex", "trafikon journal 1\nseed 4\nscores 4A\n", false, {}, 26,
       "line 3 is not understood"},
      {"empty", "", false, {}, 0, "it has no whole header"},
  };
  // The checks do not stop the test, so one failing row does not hide the others; its name is
  // printed with each failure.
  for (const Case& c : cases) {
    const journal::Contents read = journal::Read(c.bytes);
    EXPECT_EQ(read.headerWhole, c.headerWhole) << c.what;
    EXPECT_EQ(ShownEntries(read), c.entries) << c.what;
    EXPECT_EQ(read.usableBytes, c.usableBytes) << c.what;
    EXPECT_EQ(read.problem, c.problem) << c.what;
  }
}

// Open and ended are separate answers, not opposites: both are false before a game begins, and
// both are true in the last row, where the first game has ended and the second is still running.
TEST(Journal, TellsWhetherAGameIsOpen) {
  struct Case {
    const char* events;
    bool open;
    bool ended;
  };
  const Case cases[] = {
      {"", false, false},
      {"+soft2\n-soft2\n", false, false},
      {"begin\n+up\n", true, false},
      {"begin\n+up\nend\n", false, true},
      {"begin\nend\n+soft1\nbegin\n-soft1\n", true, true},  // a second game in the same run
  };
  for (const Case& c : cases) {
    const journal::Contents read = journal::Read(std::string(kHeader) + c.events);
    EXPECT_EQ(read.GameOpen(), c.open) << c.events;
    EXPECT_EQ(read.GameEnded(), c.ended) << c.events;
  }
}

// Every kind of event the layer takes comes back as it was written.
std::vector<InputEvent> EveryJournaledEvent() {
  std::vector<InputEvent> events;
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    events.push_back(InputEvent::Down(key.key));
    events.push_back(InputEvent::Up(key.key));
  }
  // On Linux a wchar_t has 32 bits, so U+1F600 is one element and one typed event, not a surrogate
  // pair, which the journal's reader would refuse.
  for (wchar_t c : std::wstring(L"K\u00e9 ,#\U0001F600\u4e2d")) events.push_back(InputEvent::Typed(c));
  events.push_back(InputEvent::Typed(L'\0'));  // a key script types it as any other
  events.push_back(InputEvent::Window(platform::WindowKey::Mute));
  return events;
}

TEST(Journal, WritesLinesThatReadBackToTheSameEvents) {
  // The length is given because the text holds a NUL, which would otherwise end it: 12 characters
  // of score line, a carriage return, a line feed, the NUL and 0xff make 16. Such bytes show that
  // the scores survive unchanged even when they are not text.
  const std::string scores = std::string("Ann,5000,Yes\r\n\0\xff", 16);
  std::string bytes = journal::HeaderLines(4294967295u, scores) + journal::MarkerLine(Kind::Begin);
  const std::vector<InputEvent> events = EveryJournaledEvent();
  for (const InputEvent& event : events) bytes += journal::EventLine(event);
  bytes += journal::MarkerLine(Kind::End);
  const journal::Contents read = journal::Read(bytes);
  ASSERT_EQ(read.problem, "");
  EXPECT_EQ(read.seed, 4294967295u);
  EXPECT_EQ(read.startScores, scores);
  // The two extra entries are the begin and end markers. A wrong count has to stop the test here,
  // as the loop below indexes the entries by the events' positions, shifted by one for the begin
  // marker.
  ASSERT_EQ(read.entries.size(), events.size() + 2);
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(read.entries[i + 1].event == events[i]) << i;
  // Scores that are absent must read back as absent, apart from an empty score file.
  EXPECT_FALSE(journal::Read(journal::HeaderLines(3, std::nullopt)).startScores.has_value());
  // Not kept: a wake-up, the end of input, the window's own keys.
  for (const InputEvent& event : {InputEvent::Woken(), InputEvent::EndOfInput(),
                                  InputEvent::Window(platform::WindowKey::Fullscreen),
                                  InputEvent::Window(platform::WindowKey::Screenshot)}) {
    // An empty line means that appending the result adds nothing to the journal.
    EXPECT_EQ(journal::EventLine(event), "");
  }
}

TEST(MappedJournalFile, KeepsEveryLineAcrossStretchesAndEndsExactlyWhenClosed) {
  TempFolder folder;
  const std::string path = folder.File("game.journal");
  MappedJournalFile file;
  std::string error;
  ASSERT_TRUE(file.Create(path, error)) << error;
  // A copy of all that is appended is kept here, to compare with the file's bytes both while it is
  // open and once it is closed.
  std::string written = journal::HeaderLines(7, "");
  ASSERT_TRUE(file.Append(written, error)) << error;
  // Lines of a few lengths, across several mapped stretches.
  for (int i = 0; i < 30000; ++i) {
    // Every third line types a character, the others press soft1 or soft2: i = 0 gives "c 32", i =
    // 1 "+soft2", i = 2 "+soft1". The highest code is 32 + 29997 = 30029, below the surrogates, so
    // the reader accepts each line.
    const std::string line = i % 3 == 0 ? "c " + std::to_string(32 + i) + "\n" : "+soft" + std::to_string(1 + i % 2) + "\n";
    written += line;
    ASSERT_TRUE(file.Append(line, error)) << error;
  }
  // While open (or after a kill) the file is the lines and then zeros, read as their end.
  const std::string open = ReadFile(path);
  // The file must be longer than its lines for the two checks after this to examine any zeros.
  ASSERT_GT(open.size(), written.size());
  EXPECT_EQ(open.substr(0, written.size()), written);
  EXPECT_EQ(open.find_first_not_of('\0', written.size()), std::string::npos);
  EXPECT_EQ(journal::Read(open).problem, "");
  EXPECT_EQ(journal::Read(open).entries.size(), 30000u);
  file.Close();
  // Closing has to cut off the zeros, leaving the written bytes alone.
  EXPECT_EQ(ReadFile(path), written);

  // Written on from a cut.
  ASSERT_TRUE(file.Continue(path, 60, error)) << error;
  // Continue keeps the first 60 bytes and drops the rest, so this line must land directly at byte
  // 60.
  ASSERT_TRUE(file.Append("end\n", error)) << error;
  file.Close();
  EXPECT_EQ(ReadFile(path), written.substr(0, 60) + "end\n");
}

TEST(MappedJournalFile, RefusesWhatIsNoPlainFileOfItsOwn) {
  TempFolder folder;
  std::filesystem::create_symlink(folder.File("elsewhere"), folder.File("linked.journal"));
  MappedJournalFile file;
  std::string error;
  EXPECT_FALSE(file.Create(folder.File("linked.journal"), error));
  // Creating a file through a dangling link would bring its target into being, so the target's
  // absence shows that the link was not followed.
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere")));
  EXPECT_FALSE(file.Create(folder.File("missing/game.journal"), error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(file.Continue(folder.Path(), 0, error));
  EXPECT_FALSE(file.IsOpen());
  // After the failed attempts nothing is open, and an append must report failure.
  EXPECT_FALSE(file.Append("+up\n", error));
}

// Either writer of a journal, as GameJournal is given one.
struct WriterCase {
  const char* name;
  // Makes a new writer for each test, so no open file or other state passes from one test to the
  // next.
  std::function<std::unique_ptr<JournalWriter>()> make;
  bool justItsLinesWhileOpen;  // else followed by zeros until closed
};

// Both writers are driven through JournalWriter alone, so the tests below hold them to the same
// contract; only what follows the lines while the file is open may differ.
const WriterCase kWriters[] = {
    {"mapped", [] { return std::make_unique<MappedJournalFile>(); }, false},
    {"appended", [] { return std::make_unique<AppendedJournalFile>(); }, true},
};

TEST(JournalWriters, LeaveTheirLinesAndWriteOnFromACut) {
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    const std::string path = folder.File("game.journal");
    const std::unique_ptr<JournalWriter> file = writer.make();
    std::string error;
    ASSERT_TRUE(file->Create(path, error)) << error;
    std::string written = journal::HeaderLines(7, "");
    ASSERT_TRUE(file->Append(written, error)) << error;
    for (int i = 0; i < 3000; ++i) {
      const std::string line =
          i % 3 == 0 ? "c " + std::to_string(32 + i) + "\n" : "-soft" + std::to_string(1 + i % 2) + "\n";
      written += line;
      ASSERT_TRUE(file->Append(line, error)) << error;
      if (i % 1000 == 999) file->Sync();  // on the disk, and written on after it
    }
    const std::string open = ReadFile(path);
    EXPECT_EQ(open.substr(0, written.size()), written);
    // The mapped writer may have zeros after its lines here, so the exact size is asked only of
    // the other one.
    if (writer.justItsLinesWhileOpen) {
      EXPECT_EQ(open.size(), written.size());
    }
    EXPECT_EQ(journal::Read(open).entries.size(), 3000u);
    file->Close();
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(ReadFile(path), written);

    // Written on from a cut, and again from scratch.
    ASSERT_TRUE(file->Continue(path, 60, error)) << error;
    ASSERT_TRUE(file->Append("end\n", error)) << error;
    file->Close();
    EXPECT_EQ(ReadFile(path), written.substr(0, 60) + "end\n");
    // The same writer object is used again, and the file still holds 64 bytes, the 60 kept and
    // "end\n". Create must empty it, not write on after them.
    ASSERT_TRUE(file->Create(path, error)) << error;
    file->Close();
    EXPECT_EQ(ReadFile(path), "");
  }
}

TEST(JournalWriters, RefuseWhatIsNoPlainFileOfTheirOwn) {
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    std::filesystem::create_symlink(folder.File("elsewhere"), folder.File("linked.journal"));
    const std::unique_ptr<JournalWriter> file = writer.make();
    std::string error;
    EXPECT_FALSE(file->Create(folder.File("linked.journal"), error));
    EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere")));
    EXPECT_FALSE(file->Continue(folder.File("linked.journal"), 0, error));
    EXPECT_FALSE(file->Create(folder.File("missing/game.journal"), error));
    // The error text is shared by all the calls, so it is compared right after the one whose
    // reason matters.
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(file->Continue(folder.Path(), 0, error));
    EXPECT_FALSE(file->IsOpen());
    EXPECT_FALSE(file->Append("+up\n", error));
  }
}

// The events a key script plays, in order.
std::vector<InputEvent> ScriptEvents(const std::string& script) {
  const KeyScript parsed = ParseKeyScriptLines(script);
  EXPECT_EQ(parsed.error, "") << script;
  std::vector<InputEvent> events;
  // A step can hold more than one event, since a plain key line such as "soft2" plays both the
  // press and the release; flattening the steps lets them be compared with the journal's list.
  for (const ScriptStep& step : parsed.steps) events.insert(events.end(), step.events.begin(), step.events.end());
  return events;
}

// Goes both ways: events become script lines, which must match the row, and the script is parsed
// again and must give back the same events, seed and scores. A press directly followed by its own
// release becomes one key line, other halves become hold and release, and a run of typed
// characters becomes one text line. A carriage return ending such a line is written twice and
// plays back as one.
TEST(ExportedReplay, PlaysTheJournalsEventsWithItsSeedAndScores) {
  const auto down = [](Key k) { return InputEvent::Down(k); };
  const auto up = [](Key k) { return InputEvent::Up(k); };
  const auto typed = [](wchar_t c) { return InputEvent::Typed(c); };
  const struct {
    const char* what;
    std::vector<InputEvent> events;
    std::vector<std::string> lines;  // the script's key lines
  } cases[] = {
      {"presses", {down(Key::SoftRight), up(Key::SoftRight), down(Key::Digit7), up(Key::Digit7)}, {"soft2", "7"}},
      {"a key held while another is pressed",
       {down(Key::Up), down(Key::Action), up(Key::Action), up(Key::Up), up(Key::Left)},
       {"hold up", "action", "release up", "release left"}},
      {"text broken by keys, blanks kept",
       {typed(L' '), typed(L'J'), typed(L'o'), typed(L' '), down(Key::Back), up(Key::Back), typed(L'\u00e9')},
       {"text  Jo ", "back", "text \u00e9"}},
      {"control characters typed, a carriage return last",
       {typed(L'\t'), typed(L'\0'), typed(L'\x85'), typed(L'\r'), down(Key::Up), up(Key::Up), typed(L'\r')},
       {std::string("text \t\0\xc2\x85\r\r", 11), "up", "text \r\r"}},
      {"mute between presses",
       {down(Key::Down), InputEvent::Window(platform::WindowKey::Mute), up(Key::Down)},
       {"hold down", "mute", "release down"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    // Only the header and the begin marker are parsed; the row's events are added as entries
    // directly, so the test does not depend on how they are written in a journal.
    journal::Contents contents = journal::Read(std::string(kHeader) + "begin\n");
    for (const InputEvent& event : c.events) contents.entries.push_back({Kind::Event, event});
    std::string script, error;
    ASSERT_TRUE(KeyScriptOfJournal(contents, "game.journal", script, error)) << c.what << ": " << error;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = script.find('\n', at)) != std::string::npos; at = end + 1) {
      // Lines starting with # carry the replay's header, which ParseReplayHeader reads further
      // down; the rest are the key lines.
      if (script[at] != '#') lines.push_back(script.substr(at, end - at));
    }
    EXPECT_EQ(lines, c.lines) << c.what << ":\n" << script;
    const std::vector<InputEvent> played = ScriptEvents(script);
    // Stops on a wrong count, so that the loop below stays inside both lists.
    ASSERT_EQ(played.size(), c.events.size()) << c.what;
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_TRUE(played[i] == c.events[i]) << c.what << " " << i;
    const ReplayHeader header = ParseReplayHeader(script);
    EXPECT_EQ(header.error, "") << c.what;
    EXPECT_EQ(header.seed, 41u) << c.what;
    EXPECT_EQ(header.startScores, "A,1,Yes\n") << c.what;
  }
}

TEST(ExportedReplay, SaysWhatAKeyScriptCannotHold) {
  // "c 65" is an A and can be typed; "c 10" is a line feed, which would end the script's own line,
  // so the whole export must fail and name U+000A.
  journal::Contents contents = journal::Read(std::string(kHeader) + "begin\nc 65\nc 10\n");
  std::string script, error;
  EXPECT_FALSE(KeyScriptOfJournal(contents, "game.journal", script, error));
  EXPECT_EQ(error, "the journal holds a typed U+000A, which a key script cannot type");
  // A journal whose scores could not be read at its start replays with none given.
  contents = journal::Read("trafikon journal 1\nseed 5\nscores failed\nbegin\n+up\n-up\n");
  ASSERT_TRUE(KeyScriptOfJournal(contents, "game.journal", script, error)) << error;
  // The word "failed" in place of the hex must come through as no scores at all, while the seed is
  // still carried over.
  EXPECT_FALSE(ParseReplayHeader(script).startScores.has_value());
  EXPECT_EQ(ParseReplayHeader(script).seed, 5u);
}

}  // namespace
