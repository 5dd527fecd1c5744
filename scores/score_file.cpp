// Loading and saving the high-score table (line format in score_line.h).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime/utf8.h"
#include "rules/screen_requests.h"
#include "scores/high_scores.h"
#include "scores/program_folder.h"
#include "scores/score_line.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kOpenFailed[] = L"Failed to open highscores file!";

// A score file that is there but could not be loaded: the table in memory
// does not hold its scores, so saving must not replace it.
std::string unreadableFile;

std::string ScoreFilePath() {
  wchar_t folder[kMaxPath] = {};
  ProgramFolder(folder);
  return crt::ToUtf8(std::wstring(folder) + kScoreFileName);
}

void TellOpenFailed() { Tell(MessageOwner::ActiveWindow, kOpenFailed); }

fs::file_type TypeOf(const std::string& path) {
  std::error_code error;
  return fs::status(path, error).type();
}

void LoadFailed(const std::string& path) {
  ClearHighScoreTable();
  unreadableFile = path;
  TellOpenFailed();
}

void CreateEmpty(const std::string& path) {
  // Exclusive: whatever appeared at the path meanwhile is never truncated.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (file != nullptr && std::fclose(file) == 0) {
    // The empty table now matches the file: an earlier unreadable one is gone.
    if (unreadableFile == path) unreadableFile.clear();
    return;
  }
  std::error_code error;
  if (fs::symlink_status(path, error).type() != fs::file_type::not_found) unreadableFile = path;
  TellOpenFailed();
}

// One line's bytes without its line end, the rest of a long line skipped;
// false when the file had no more bytes.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  bool readAny = false;
  bool cut = false;
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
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
// would need; it is then replaced, not written into.
bool TargetIsWritable(const std::string& path) {
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found) return true;
  if (type != fs::file_type::regular) return false;
  std::FILE* probe = std::fopen(path.c_str(), "r+b");
  if (probe == nullptr) return false;
  std::fclose(probe);
  return true;
}

bool WriteTable(std::FILE* file) {
  bool written = true;
  for (const HighScoreEntry& entry : HighScoreTable) {
    if (!entry.used) break;
    const std::string line = crt::ToUtf8(FormatScoreLine(entry));
    written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && written;
  }
  written = std::fflush(file) == 0 && written;
  return fsync(fileno(file)) == 0 && written;
}

}  // namespace

void LoadHighScores() {
  ClearHighScoreTable();
  const std::string path = ScoreFilePath();
  const fs::file_type type = TypeOf(path);
  if (type == fs::file_type::not_found) {
    CreateEmpty(path);
    return;
  }
  // Anything but a plain file (a folder, a pipe that would block) is not read.
  std::FILE* file = type == fs::file_type::regular ? std::fopen(path.c_str(), "rb") : nullptr;
  if (file == nullptr) {
    LoadFailed(path);
    return;
  }
  std::string line;
  int place = 0;
  while (place < kHighScoreCount && ReadLine(file, line)) {
    if (line.empty()) continue;
    HighScoreTable[static_cast<std::size_t>(place++)] = ParseScoreLine(crt::FromUtf8(line));
  }
  const bool readFailed = std::ferror(file) != 0;
  std::fclose(file);
  if (readFailed) {
    LoadFailed(path);
    return;
  }
  if (unreadableFile == path) unreadableFile.clear();
}

void SaveHighScores() {
  const std::string path = ScoreFilePath();
  if (path == unreadableFile || !TargetIsWritable(path)) {
    TellOpenFailed();
    return;
  }
  const std::string temporary = path + ".new";
  std::remove(temporary.c_str());  // left over from a save that was cut short
  std::FILE* file = std::fopen(temporary.c_str(), "wbx");
  if (file == nullptr) {
    TellOpenFailed();
    return;
  }
  bool saved = WriteTable(file);
  saved = std::fclose(file) == 0 && saved;
  std::error_code error;
  const fs::file_status old = fs::status(path, error);
  if (saved && !error && old.type() == fs::file_type::regular) {
    fs::permissions(temporary, old.permissions(), error);  // the new file keeps the old one's permissions
  }
  if (!saved || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    TellOpenFailed();
  }
}
