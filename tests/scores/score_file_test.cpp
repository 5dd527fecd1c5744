// The score file: what a save writes and reads back, that every failure is
// returned for the caller to tell, and that no failure loses the scores
// already on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scores/high_scores.h"
#include "tests/scores/score_folder.h"
#include "tests/scores/score_table.h"

using namespace scores;

namespace {

namespace fs = std::filesystem;

TEST_F(ScoreFile, SavedTableIsWrittenAsUtf8LinesAndLoadsBackAsItWas) {
  const std::vector<Result> table = {
      {L"Alice", 2147483647, L"Yes"},   {L"", 90000, L"No"},           // an empty name
      {L"O,Brien,Jr", 5000, L"Yes"},   {L"Zo\u00EB \U0001F680", 300, L"No"},
      {L"Nineteen characters", 0, L"Yes"}, {L"Debtor", -2147483647 - 1, L"No"},
  };
  FillTable(table);
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()),
            "Alice,2147483647,Yes\n"
            ",90000,No\n"
            "O,Brien,Jr,5000,Yes\n"
            "Zo\xC3\xAB \xF0\x9F\x9A\x80,300,No\n"
            "Nineteen characters,0,Yes\n"
            "Debtor,-2147483648,No\n");
  EXPECT_EQ(FolderHolds(), std::set<std::string>{"Trafikon.dat"}) << "nothing left beside it";
  ClearHighScoreTable();
  EXPECT_EQ(LoadHighScores(), kDone);
  EXPECT_TRUE(TableIs(table));
}

TEST_F(ScoreFile, WritingStopsAtTheFirstEmptyPlace) {
  FillTable({{L"Top", 100, L"Yes"}, kUnused, {L"Hidden", 50, L"No"}});
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "Top,100,Yes\n");
  EXPECT_EQ(LoadHighScores(), kDone);
  EXPECT_TRUE(TableIs({{L"Top", 100, L"Yes"}}));
}

// -1 is also what an unused place shows; a real -1 must not end the table.
TEST_F(ScoreFile, ResultsOfMinusOneAreKeptWithEverythingBelowThem) {
  InsertHighScore(FindHighScoreRank(-1), L"Broke", -1, L"Yes");
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "Broke,-1,Yes\n");

  const std::string file = "A,-1,Yes\nB,500,Yes\nC,400,No\n,-1,\nD,-5,No\n";
  Write(File(), file);
  EXPECT_EQ(LoadHighScores(), kDone);
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), file) << "loaded and saved unchanged";
  EXPECT_TRUE(HighScoreTable[3].used) << "a line \",-1,\" is a result too";
  EXPECT_FALSE(HighScoreTable[5].used);
}

TEST_F(ScoreFile, ControlCharactersThatReachTheWriterBecomeBlanks) {
  FillTable({{L"ok", 1, L"Yes"}});
  // Written straight into the table, past every check on the way in.
  HighScoreTable[0].name[0] = L'\n';
  HighScoreTable[0].alive[1] = L'\r';
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), " k,1,Y s\n");
}

TEST_F(ScoreFile, SavingKeepsTheOldFilesPermissions) {
  Write(File(), "Old,1,Yes\n");
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  FillTable({{L"New", 2, L"No"}});
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "New,2,No\n");
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ScoreFile, AMissingFileIsCreatedEmpty) {
  FillTable({{L"Stale", 5, L"Yes"}});
  EXPECT_EQ(LoadHighScores(), kDone);
  EXPECT_TRUE(TableIs({}));
  ASSERT_TRUE(fs::is_regular_file(File()));
  EXPECT_EQ(fs::file_size(File()), 0u);
}

TEST_F(ScoreFile, AFolderThatIsNotThereFailsOnLoadAndOnSave) {
  SetScoreFolder(folder_ / "gone");
  EXPECT_EQ(LoadHighScores(), kFailed);
  FillTable({{L"Kept", 5, L"Yes"}});
  EXPECT_EQ(SaveHighScores(), kFailed);
  EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

TEST_F(ScoreFile, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  Write(File(), "Old,10,Yes\n");
  // The new file cannot be made where it would go.
  fs::create_directory(NewFile());
  Write(NewFile() / "in the way", "");
  FillTable({{L"New", 20, L"No"}});
  EXPECT_EQ(SaveHighScores(), kFailed);
  EXPECT_EQ(Read(File()), "Old,10,Yes\n");
  EXPECT_TRUE(TableIs({{L"New", 20, L"No"}})) << "the table is unchanged by a failed save";
}

TEST_F(ScoreFile, ANewFileLeftByAnInterruptedSaveIsReplaced) {
  Write(NewFile(), "half writ");
  FillTable({{L"New", 20, L"No"}});
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "New,20,No\n");
  EXPECT_EQ(FolderHolds(), std::set<std::string>{"Trafikon.dat"});
}

// A score file that is there but cannot be read leaves the table empty; the
// empty table must then never replace the file.
TEST_F(ScoreFile, AFileWhoseReadingFailsIsNeverWrittenOver) {
  // Opens as a plain file and fails on the first read, as a bad storage card would.
  fs::create_symlink("/proc/self/mem", File());
  EXPECT_EQ(LoadHighScores(), kFailed);
  EXPECT_TRUE(TableIs({}));
  InsertHighScore(1, L"Winner", 900, L"Yes");
  EXPECT_EQ(SaveHighScores(), kFailed);  // a rename would replace the link
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(FolderHolds(), std::set<std::string>{"Trafikon.dat"});

  // Once the file reads again, saving works again.
  fs::remove(File());
  Write(File(), "Old,10,Yes\n");
  EXPECT_EQ(LoadHighScores(), kDone);
  InsertHighScore(FindHighScoreRank(900), L"Winner", 900, L"Yes");
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "Winner,900,Yes\nOld,10,Yes\n");
}

// Once the unreadable file is gone, the empty file made in its place holds
// everything the table does: a placed result must be saved again.
TEST_F(ScoreFile, AFileMadeAfreshWhereAnUnreadableOneWasIsSavedAgain) {
  fs::create_symlink("/proc/self/mem", File());
  EXPECT_EQ(LoadHighScores(), kFailed);
  fs::remove(File());
  EXPECT_EQ(LoadHighScores(), kDone);
  ASSERT_TRUE(fs::is_regular_file(File()));
  InsertHighScore(FindHighScoreRank(900), L"Winner", 900, L"Yes");
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_EQ(Read(File()), "Winner,900,Yes\n");
}

TEST_F(ScoreFile, AFolderInPlaceOfTheFileIsNeitherReadNorReplaced) {
  fs::create_directory(File());
  EXPECT_EQ(LoadHighScores(), kFailed);
  FillTable({{L"New", 20, L"No"}});
  EXPECT_EQ(SaveHighScores(), kFailed);
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(ScoreFile, EveryFailureIsDescribedInOneLineNamingTheFileAndTheReason) {
  std::vector<std::string> lines;
  SetScoreFileReporter([&lines](const std::string& line) { lines.push_back(line); });
  std::vector<ScoreFileResult> results;
  fs::create_directory(File());
  results.push_back(LoadHighScores());
  results.push_back(SaveHighScores());
  fs::remove(File());
  results.push_back(LoadHighScores());  // made afresh: saving is allowed again
  fs::create_directory(NewFile());      // but the new content cannot be written beside it
  fs::create_directory(NewFile() / "x");
  results.push_back(SaveHighScores());
  fs::remove_all(NewFile());
  SetScoreFileReporter([](const std::string& line) { std::fprintf(stderr, "trafikon: %s\n", line.c_str()); });
  const std::string file = File().string();
  EXPECT_EQ(lines, (std::vector<std::string>{"cannot read the scores from " + file + ": not a plain file",
                                             "not saving the scores to " + file + ": it could not be read",
                                             "cannot save the scores to " + file + ": File exists"}));
  EXPECT_EQ(results, (std::vector<ScoreFileResult>{kFailed, kFailed, kDone, kFailed}))
      << "the caller learns it each time too";
}

TEST_F(ScoreFile, AChainOfLinksIsFollowedToTheFileItNames) {
  fs::create_directory(folder_ / "kept");
  Write(folder_ / "kept" / "scores", "Old,1,Yes\n");
  fs::create_symlink("kept/scores", folder_ / "middle");
  fs::create_symlink("middle", File());
  EXPECT_EQ(LoadHighScores(), kDone);
  InsertHighScore(1, L"New", 2, L"No");
  EXPECT_EQ(SaveHighScores(), kDone);
  EXPECT_TRUE(fs::is_symlink(File()) && fs::is_symlink(folder_ / "middle"));
  EXPECT_EQ(Read(folder_ / "kept" / "scores"), "New,2,No\nOld,1,Yes\n");
  EXPECT_EQ(FolderHolds(), (std::set<std::string>{"Trafikon.dat", "kept", "middle"}));
}

TEST_F(ScoreFile, ADanglingLinkIsNotTakenForAMissingFile) {
  fs::create_symlink(folder_ / "nowhere", File());
  EXPECT_EQ(LoadHighScores(), kFailed);
  FillTable({{L"New", 20, L"No"}});
  EXPECT_EQ(SaveHighScores(), kFailed);
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}

}  // namespace
