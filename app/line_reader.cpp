/*
 * Splits a descriptor's bytes into lines through one fixed buffer. Next hands out what lies
 * between begin_ and end_ and calls Fill only when that is used up, so a line may be pieced
 * together from several reads. End and failure are remembered, and no further read is tried until
 * the reader is reopened, rewound or switched to standard input. Only a descriptor the reader
 * opened itself is closed.
 */
#include "app/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

// read(2), tried again when a signal cut it short: the bytes read, 0 at the
// end, -1 when reading failed.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

LineReader::~LineReader() {
  if (owned_) close(fd_);
}

bool LineReader::Open(const std::string& file) {
  if (owned_) close(fd_);
  fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  owned_ = fd_ >= 0;
  ended_ = failed_ = false;
  begin_ = end_ = 0;
  return owned_;
}

void LineReader::UseStandardInput() {
  if (owned_) close(fd_);
  fd_ = 0;
  owned_ = false;
  ended_ = failed_ = false;
  begin_ = end_ = 0;
}

bool LineReader::Fill() {
  if (ended_ || failed_ || fd_ < 0) return false;
  const ssize_t got = ReadSome(fd_, buffer_, sizeof buffer_);
  if (got <= 0) {
    (got == 0 ? ended_ : failed_) = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(got);
  return true;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool extracted = false;
  for (;;) {
    // At the end, a last line without '\n' is still given, once; after a failed read the partial
    // line is not reported as one.
    if (begin_ == end_ && !Fill()) return extracted && !failed_;
    const char* start = buffer_ + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (newline != nullptr) {
      line.append(start, static_cast<std::size_t>(newline - start));
      begin_ += static_cast<std::size_t>(newline - start) + 1;
      return true;
    }
    line.append(start, end_ - begin_);
    begin_ = end_;
    extracted = true;
  }
}

bool LineReader::Rewind() {
  if (!owned_ || lseek(fd_, 0, SEEK_SET) != 0) return false;
  ended_ = failed_ = false;
  begin_ = end_ = 0;
  return true;
}

// Appends to what bytes already holds, and on failure leaves there what was read so far.
bool ReadToEnd(int fd, std::string& bytes) {
  char chunk[8192];
  for (;;) {
    const ssize_t got = ReadSome(fd, chunk, sizeof chunk);
    if (got <= 0) return got == 0;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace app
