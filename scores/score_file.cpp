// Loading and saving the high-score table (line format in score_line.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/runtime/utf8.h"
#include "scores/high_scores.h"
#include "scores/score_line.h"

namespace scores {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel allows

fs::path scoreFolder;

// A score file that is there but could not be loaded: the table in memory
// does not hold its scores, so saving must not replace it.
fs::path unreadableFile;

std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter = [](const std::string& line) {
    std::fprintf(stderr, "trafikon: %s\n", line.c_str());
  };
  return reporter;
}

// The file a link names, through any chain of links, so that a save replaces
// the file the player keeps and not the link to it. A link to nothing is not
// followed: no file is made where it points.
fs::path ScoreFilePath() {
  const fs::path file = scoreFolder / crt::PathBytes(kScoreFileName);
  fs::path path = file;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return file;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  std::error_code error;
  return fs::exists(path, error) ? path : file;
}

// A line naming the file and the reason for whoever runs the program; the
// caller tells the player.
ScoreFileResult Fail(const std::string& what, const fs::path& path, const std::string& reason) {
  Reporter()(what + " " + path.string() + ": " + reason);
  return ScoreFileResult::Failed;
}

std::string Reason(int error) { return std::strerror(error); }

fs::file_type TypeOf(const fs::path& path) {
  std::error_code error;
  return fs::status(path, error).type();
}

ScoreFileResult LoadFailed(const fs::path& path, const std::string& reason) {
  ClearHighScoreTable();
  unreadableFile = path;
  return Fail("cannot read the scores from", path, reason);
}

// The table is read, and an empty file made, by the system's own calls: a
// start-up then touches none of the C library's stream code.
ScoreFileResult CreateEmpty(const fs::path& path) {
  // Exclusive: whatever appeared at the path meanwhile is never truncated.
  errno = 0;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0666);
  if (fd >= 0 && close(fd) == 0) {
    // The empty table now matches the file: an earlier unreadable one is gone.
    if (unreadableFile == path) unreadableFile.clear();
    return ScoreFileResult::Done;
  }
  const int error = errno;
  std::error_code ignored;
  const fs::file_type there = fs::symlink_status(path, ignored).type();
  if (there != fs::file_type::not_found) unreadableFile = path;
  return Fail("cannot create the score file", path,
              there == fs::file_type::symlink ? "a link to nothing" : Reason(error));
}

// A file's bytes one at a time, read a buffer at a time.
class ByteReader {
 public:
  explicit ByteReader(int fd) : fd_(fd) {}
  // The next byte, or EOF at the end or when reading failed (error() says).
  int Get() {
    if (at_ == end_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[at_++]);
  }
  int error() const { return error_; }

 private:
  bool Fill() {
    for (;;) {
      const ssize_t got = read(fd_, buffer_, sizeof buffer_);
      if (got >= 0) {
        at_ = 0;
        end_ = static_cast<std::size_t>(got);
        return got > 0;
      }
      if (errno != EINTR) {
        error_ = errno != 0 ? errno : EIO;
        return false;
      }
    }
  }

  int fd_;
  int error_ = 0;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  char buffer_[4096];
};

// One line's bytes without its line end, the rest of a long line skipped;
// false when the file had no more bytes.
bool ReadLine(ByteReader& file, std::string& line) {
  line.clear();
  bool readAny = false;
  bool cut = false;
  for (int c = file.Get(); c != EOF; c = file.Get()) {
    readAny = true;
    if (c == '\n') break;
    if (line.size() < kMaxScoreLineBytes) {
      line += static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return readAny;
}

// The old file must be one we could open for writing, as writing it in place
// would need; it is then replaced, not written into. Empty when it is, else why not.
std::string WhyNotWritable(const fs::path& path) {
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found) return {};
  if (type != fs::file_type::regular) return "not a plain file";
  std::FILE* probe = std::fopen(path.c_str(), "r+b");
  if (probe == nullptr) return Reason(errno);
  std::fclose(probe);
  return {};
}

// Empty when every line reached the disk, else the reason.
std::string WriteTable(std::FILE* file) {
  int error = 0;
  for (const HighScoreEntry& entry : HighScoreTable) {
    if (!entry.used) break;
    const std::string line = crt::ToUtf8(FormatScoreLine(entry));
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() && error == 0) error = errno;
  }
  if (std::fflush(file) != 0 && error == 0) error = errno;
  if (fsync(fileno(file)) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : Reason(error);
}

}  // namespace

void SetScoreFileReporter(std::function<void(const std::string&)> reporter) { Reporter() = std::move(reporter); }

void SetScoreFolder(const std::filesystem::path& folder) { scoreFolder = folder; }

ScoreFileResult LoadHighScores() {
  ClearHighScoreTable();
  const fs::path path = ScoreFilePath();
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found) return CreateEmpty(path);
  // Anything but a plain file (a folder, a pipe that would block) is not read.
  if (type != fs::file_type::regular) return LoadFailed(path, "not a plain file");
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LoadFailed(path, Reason(errno));
  ByteReader file(fd);
  std::string line;
  int place = 0;
  while (place < kHighScoreCount && ReadLine(file, line)) {
    if (line.empty()) continue;
    HighScoreTable[static_cast<std::size_t>(place++)] = ParseScoreLine(crt::FromUtf8(line));
  }
  const int readError = file.error();
  close(fd);
  if (readError != 0) return LoadFailed(path, Reason(readError));
  if (unreadableFile == path) unreadableFile.clear();
  return ScoreFileResult::Done;
}

ScoreFileResult SaveHighScores() {
  const fs::path path = ScoreFilePath();
  if (path == unreadableFile) return Fail("not saving the scores to", path, "it could not be read");
  if (const std::string why = WhyNotWritable(path); !why.empty()) return Fail("cannot save the scores to", path, why);
  fs::path temporary = path;
  temporary += ".new";
  std::remove(temporary.c_str());  // left over from a save that was cut short
  std::FILE* file = std::fopen(temporary.c_str(), "wbx");
  if (file == nullptr) return Fail("cannot save the scores to", path, Reason(errno));
  std::string why = WriteTable(file);
  if (std::fclose(file) != 0 && why.empty()) why = Reason(errno);
  std::error_code error;
  const fs::file_status old = fs::status(path, error);
  if (why.empty() && !error && old.type() == fs::file_type::regular) {
    fs::permissions(temporary, old.permissions(), error);  // the new file keeps the old one's permissions
  }
  if (why.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) why = Reason(errno);
  if (why.empty()) return ScoreFileResult::Done;
  std::remove(temporary.c_str());
  return Fail("cannot save the scores to", path, why);
}

}  // namespace scores
