// A fresh folder of its own as the score folder for each test, with helpers
// to put bytes in it and look at what is there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"
#include "tests/support/rules_fixture.h"

namespace scores {
// The fixture makes a uniquely named folder, points the score code at it and notes the random draw
// count; after the test it checks that count, resets the folder setting and deletes the folder. In
// between, tests plant bytes, run a load or save, and inspect the bytes and names left. Results
// print as words in failure messages.
inline void PrintTo(ScoreFileResult result, std::ostream* out) {
  *out << (result == ScoreFileResult::Done ? "Done" : "Failed");
}
}  // namespace scores

inline constexpr scores::ScoreFileResult kDone = scores::ScoreFileResult::Done;
inline constexpr scores::ScoreFileResult kFailed = scores::ScoreFileResult::Failed;

class ScoreFile : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "trafikon-scores-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer, which afterwards holds
    // the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    scores::SetScoreFolder(folder_);
    drawsBefore_ = crt::RandDrawCount();
  }
  void TearDown() override {
    EXPECT_EQ(crt::RandDrawCount(), drawsBefore_) << "the score file draws nothing";
    scores::SetScoreFolder("");
    std::error_code ignored;
    // The error_code overload reports a failed deletion without throwing out of TearDown.
    std::filesystem::remove_all(folder_, ignored);
    RulesTest::TearDown();
  }

  std::filesystem::path File() const { return folder_ / "Trafikon.dat"; }
  // A save builds its content here first; tests block or litter this path to make saving fail or
  // recover.
  std::filesystem::path NewFile() const { return folder_ / "Trafikon.dat.new"; }

  void Write(const std::filesystem::path& path, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a load follows.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> FolderHolds() const {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder_)) names.insert(item.path().filename().string());
    return names;
  }

  std::filesystem::path folder_;
  std::uint64_t drawsBefore_ = 0;
};
