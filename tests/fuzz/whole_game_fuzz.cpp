// Fuzz target: the whole program from its entry, played by fuzzed key presses
// and typed characters (tests/fuzz/game_input.h) on one thread, with the game
// record checked after every event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/utf8.h"
#include "platform/screen_view.h"
#include "rules/game_state.h"
#include "scores/high_scores.h"
#include "scores/score_line.h"
#include "tests/fuzz/game_input.h"
#include "tests/fuzz/whole_program_run.h"
#include "tests/support/record_checks.h"
#include "tests/support/temp_program_folder.h"
#include "ui/shell.h"

using namespace rules;
using namespace scores;
using namespace ui;

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "whole game: %s\n", what.c_str());
  std::abort();
}

void PrepareScoreFile(const fs::path& folder, StartingScores scores) {
  const fs::path file = folder / crt::ToUtf8(kScoreFileName);
  std::error_code ignored;
  fs::remove(file, ignored);
  if (scores == StartingScores::None) return;
  std::ofstream(file, std::ios::binary) << StartingScoreFile(scores);
}

// A jail stay may carry the day past the last one; the box telling it is
// open right after.
bool JailBoxOpen() {
  const auto box = platform::CurrentScreen().messageBox;
  return box && box->text.find(L" in jail.") != std::wstring::npos;
}

class RecordWatch {
 public:
  // Called before each event is handed over, once everything before it has
  // been handled.
  void Check(std::size_t eventsHandled) {
    const GameState& game = gameState;
    if (eventsHandled == 0) latestDay_ = game.lastDay, lastDay_ = game.day;
    if (game.day > latestDay_ && std::int64_t{game.day} - lastDay_ <= kLongestJailStay && JailBoxOpen()) {
      latestDay_ = game.day;
    }
    lastDay_ = game.day;
    std::string fault = RecordInconsistency(game);
    if (fault.empty()) fault = RecordOutOfRange(game, latestDay_);
    if (fault.empty()) return;
    Fail("after " + std::to_string(eventsHandled) + " events: " + fault + "\nThe screen:\n" +
         platform::CurrentScreen().Render());
  }

 private:
  static constexpr std::int32_t kLongestJailStay = 4;
  std::int32_t latestDay_ = 0;
  std::int32_t lastDay_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempProgramFolder folder(MemoryBackedTempFolder());
  // The folder is ours: a score file that fails there is a fault.
  SetScoreFileReporter([](const std::string& line) { Fail(line); });
  const GameInput input = DecodeGameInput(data, size);
  PrepareScoreFile(folder.Path(), input.scores);

  std::size_t next = 0;
  RecordWatch watch;
  const bool exited = RunWholeProgram(input.seed, [&](headless::HeadlessBackend& keys) {
    watch.Check(next);
    if (next < input.events.size()) keys.Append(input.events[next++]);
  });
  if (shell::LastStartUp() != shell::StartUp::Ran) Fail("the program did not start");
  if (exited) watch.Check(next);
  return 0;
}
