// Lines read by the system's calls come out as std::getline gives them, across
// the reader's buffer, at the end of a file and after a rewind.
#include "app/line_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/run_trafikon.h"

namespace {

// The reference the reader is held to. A closing line feed starts no further line: "a\n" gives one
// line, "a\n\n" gives two, the second empty, and an empty text gives none.
std::vector<std::string> GetlineLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Next returns false at the end of the file and on a read failure alike, so a caller that must
// tell them apart asks Failed() afterwards.
std::vector<std::string> ReaderLines(app::LineReader& reader) {
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

TEST(LineReader, GivesTheLinesGetlineGives) {
  const std::string kLong(20000, 'x');  // longer than the reader's buffer
  std::mt19937 random(7);
  std::string noise;
  // Index 4 is the NUL written in the literal, so NUL bytes land inside lines. About one byte in
  // five is a line feed, which keeps lines short and puts their ends at many different offsets.
  for (int i = 0; i < 100000; ++i) noise += "ab\n\r\0"[random() % 5];
  const std::string cases[] = {"",          "a",          "a\n",         "a\nb",   "a\n\n",          "\n",
                               "\n\n\n",    "a\r\nb\r\n", kLong,         kLong + "\n" + kLong, "x\n" + kLong + "\n",
                               noise};
  TempFolder folder;
  for (const std::string& text : cases) {
    WriteFile(folder.File("lines"), text);
    app::LineReader reader;
    ASSERT_TRUE(reader.Open(folder.File("lines")));
    const std::vector<std::string> want = GetlineLines(text);
    EXPECT_EQ(ReaderLines(reader), want) << "a text of " << text.size() << " bytes";
    EXPECT_FALSE(reader.Failed());
    // The reader stands at the end of the file here, so a rewind has to clear that state too, or
    // the second pass would give no lines.
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(ReaderLines(reader), want) << "after a rewind, a text of " << text.size() << " bytes";
  }
}

TEST(LineReader, SaysWhenItCannotOpenOrRead) {
  TempFolder folder;
  app::LineReader reader;
  EXPECT_FALSE(reader.Open(folder.File("missing")));
  std::string line;
  EXPECT_FALSE(reader.Next(line));
  ASSERT_TRUE(reader.Open(folder.Path())) << "a folder opens, and then cannot be read";
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.Failed());
}

TEST(LineReader, ReadsAllOfADescriptor) {
  TempFolder folder;
  const std::string text(50000, 'k');
  WriteFile(folder.File("all"), text);
  const int fd = open(folder.File("all").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Text already there shows that ReadToEnd appends to the string instead of replacing it.
  std::string bytes = "kept ";
  EXPECT_TRUE(app::ReadToEnd(fd, bytes));
  close(fd);
  EXPECT_EQ(bytes, "kept " + text);
  // Opening a folder read-only succeeds on Linux; it is the read that fails.
  const int folderFd = open(folder.Path().c_str(), O_RDONLY);
  EXPECT_FALSE(app::ReadToEnd(folderFd, bytes));
  close(folderFd);
}

}  // namespace
