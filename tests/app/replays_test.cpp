// Every whole-game replay in tests/replays, played as it stands: NAME.keys
// (its header gives the seed) must end in the state NAME.dump.json and leave
// the score file NAME.scores; NAME.start.scores, when there, is the score file
// the game starts with. Adding a replay is adding its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/app/run_trafikon.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(TRAFIKON_SOURCE_DIR) / "tests" / "replays";

// What each replay may have beside its script.
const char* const kExpectations[] = {".dump.json", ".scores", ".start.scores"};

std::vector<std::string> ReplayNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(kReplays, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".keys") names.push_back(entry->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A test's name takes letters, digits and '_' only.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class Replay : public ::testing::TestWithParam<std::string> {};

// Played twice: with the trace, which paints every screen to read it, and
// without, when nothing is painted; the game must not tell them apart.
TEST_P(Replay, EndsAsRecordedPaintedOrNot) {
  const std::string base = (kReplays / GetParam()).string();
  ASSERT_TRUE(fs::exists(base + ".dump.json")) << base << ".dump.json is missing; scripts/regenerate-replays.sh "
                                               << "--write " << GetParam() << " records it";
  for (const bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "with the trace" : "without the trace");
    TempFolder data;
    if (fs::exists(base + ".start.scores")) fs::copy_file(base + ".start.scores", data.File("Trafikon.dat"));
    std::vector<std::string> args{"--headless", "--keys", base + ".keys", "--data-dir", data.Path(),
                                  "--dump-state", data.File("state.json")};
    if (traced) args.push_back("--trace");
    const ProgramRun run = RunTrafikon(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(data.File("state.json")), ReadFile(base + ".dump.json")) << "the replay of " << GetParam()
                                                                                << " ends in another state";
    if (fs::exists(base + ".scores")) {
      EXPECT_EQ(ReadFile(data.File("Trafikon.dat")), ReadFile(base + ".scores")) << "and another score file";
    } else {
      EXPECT_FALSE(fs::exists(data.File("Trafikon.dat")))
          << "the game wrote a score file; " << base << ".scores has none";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, Replay, ::testing::ValuesIn(ReplayNames()), TestName);

// A misnamed file would be left out without a word.
TEST(Replays, EveryFileBelongsToAReplay) {
  const std::vector<std::string> names = ReplayNames();
  ASSERT_FALSE(names.empty()) << "no replays in " << kReplays;
  const std::set<std::string> replays(names.begin(), names.end());
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    const std::string file = entry.path().filename().string();
    bool known = entry.path().extension() == ".keys";
    for (const char* kind : kExpectations) {
      const std::string ending = kind;
      if (file.size() > ending.size() && file.ends_with(ending)) {
        known = known || replays.count(file.substr(0, file.size() - ending.size())) != 0;
      }
    }
    EXPECT_TRUE(known) << file << " is not NAME.keys, nor NAME" << kExpectations[0] << ", NAME" << kExpectations[1]
                       << " or NAME" << kExpectations[2] << " of a NAME.keys";
  }
  for (const std::string& name : names) {
    EXPECT_EQ(TestName({name, 0}), name) << name << ".keys: name a replay with letters, digits and '_'";
  }
}

}  // namespace
