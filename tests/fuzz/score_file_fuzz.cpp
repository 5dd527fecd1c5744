// Fuzz target: any bytes as the score file. Loading, saving and loading again
// gives the same table, and nothing fails or is told to the player; a second
// save writes the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"
#include "scores/score_line.h"
#include "tests/support/temp_program_folder.h"

using namespace scores;

namespace {

using Table = decltype(HighScoreTable);

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "score file: %s\n", what.c_str());
  std::abort();
}

std::string Describe(const HighScoreEntry& entry) {
  if (!entry.used) return "{unused}";
  return "{" + crt::ToUtf8(entry.name) + " | " + std::to_string(entry.score) + " | " + crt::ToUtf8(entry.alive) + "}";
}

// Names are compared up to their end mark, so leftovers behind it do not count.
bool SameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
  return a.used == b.used && std::wcscmp(a.name, b.name) == 0 && a.score == b.score &&
         std::wcscmp(a.alive, b.alive) == 0;
}

void ExpectSameTable(const Table& before, const Table& after) {
  for (std::size_t place = 0; place < before.size(); ++place) {
    if (!SameEntry(before[place], after[place])) {
      Fail("place " + std::to_string(place + 1) + " read " + Describe(before[place]) + " but after a save " +
           Describe(after[place]));
    }
  }
}

// Binary, so that the comparison of two saves sees the bytes as they are on disk.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one folder is made at the first input and serves all later ones in the process.
  static const TempProgramFolder folder(MemoryBackedTempFolder());
  // Turns any line meant for the player into a failure, whatever the load or save returns.
  SetScoreFileReporter([](const std::string& line) { Fail(line); });
  const std::filesystem::path file = folder.Path() / crt::ToUtf8(kScoreFileName);
  {
    // Truncating removes the previous input's file content. The block ends before the load, so the
    // file is closed by then.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) Fail("cannot write the input to " + file.string());
  }

  if (LoadHighScores() != ScoreFileResult::Done) Fail("the first load failed");
  // Kept aside because the second load fills HighScoreTable again.
  const Table loaded = HighScoreTable;
  if (SaveHighScores() != ScoreFileResult::Done) Fail("the first save failed");
  // The first save is the measure, not the input: arbitrary bytes need not come back as they were,
  // but once saved they must stay the same. It has to be read before the second save replaces it.
  const std::string saved = ReadAll(file);
  if (LoadHighScores() != ScoreFileResult::Done) Fail("the second load failed");
  ExpectSameTable(loaded, HighScoreTable);
  if (SaveHighScores() != ScoreFileResult::Done) Fail("the second save failed");
  if (ReadAll(file) != saved) Fail("a second save wrote other bytes than the first");
  return 0;
}
