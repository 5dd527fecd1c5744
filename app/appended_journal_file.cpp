// Appending lines with write(2).
#include "app/appended_journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

bool AppendedJournalFile::Open(const std::filesystem::path& file, bool create, std::size_t keep, std::string& error) {
  // Reopening must not leak the earlier descriptor, and a failed open leaves length_ at 0.
  Close();
  fd_ = OpenJournalFile(file, O_WRONLY | O_APPEND, create, keep, error);
  if (fd_ < 0) return false;
  length_ = keep;
  return true;
}

bool AppendedJournalFile::Append(std::string_view line, std::string& error) {
  // An empty line succeeds on an open file without a write; on a closed one the result is false
  // and error stays untouched.
  if (fd_ < 0 || line.empty()) return fd_ >= 0;
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = write(fd_, line.data() + done, line.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      error = wrote < 0 ? Reason(errno) : "nothing was written";
      // With length_ at 100 and 15 bytes of a 40-byte line written, this cuts the file back to
      // 100, as length_ grows only after a whole line.
      if (done > 0 && ftruncate(fd_, static_cast<off_t>(length_)) != 0) {
        // The part stays: a reader takes it for a torn line.
      }
      return false;
    }
  }
  length_ += line.size();
  return true;
}

void AppendedJournalFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  length_ = 0;
}

}  // namespace app
