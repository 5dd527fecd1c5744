// Appending lines through a shared mapping.
#include "app/mapped_journal_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace app {

namespace {

constexpr std::size_t kStretch = 64 * 1024;  // mapped at a time; a multiple of any page size

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

bool MappedJournalFile::Open(const std::filesystem::path& file, bool create, std::size_t keep, std::string& error) {
  Close();
  fd_ = OpenJournalFile(file, O_RDWR, create, keep, error);
  if (fd_ < 0) return false;
  length_ = allocated_ = keep;
  return MapRoomFor(1, error);
}

bool MappedJournalFile::MapRoomFor(std::size_t bytes, std::string& error) {
  const std::size_t start = length_ / kStretch * kStretch;
  const std::size_t end = (length_ + bytes + kStretch - 1) / kStretch * kStretch;
  if (end > allocated_) {
    // Allocated, not only sized: a page of a sparse file that the disk has no
    // room for would kill the program when it is first written.
    const int failed = posix_fallocate(fd_, static_cast<off_t>(allocated_), static_cast<off_t>(end - allocated_));
    if (failed != 0) {
      error = Reason(failed);
      return false;
    }
    allocated_ = end;
  }
  if (map_ != nullptr) munmap(map_, mapSize_);
  map_ = nullptr;
  void* map = mmap(nullptr, end - start, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, static_cast<off_t>(start));
  if (map == MAP_FAILED) {
    error = Reason(errno);
    return false;
  }
  map_ = static_cast<char*>(map);
  mapStart_ = start;
  mapSize_ = end - start;
  return true;
}

bool MappedJournalFile::Append(std::string_view line, std::string& error) {
  if (fd_ < 0 || line.empty()) return fd_ >= 0;
  if (map_ == nullptr || length_ + line.size() > mapStart_ + mapSize_) {
    if (!MapRoomFor(line.size(), error)) return false;
  }
  char* at = map_ + (length_ - mapStart_);
  std::memcpy(at, line.data(), line.size() - 1);
  // A kill between the two stores leaves a line without its end, which a
  // reader takes for a torn one.
  std::atomic_signal_fence(std::memory_order_release);
  at[line.size() - 1] = line.back();
  length_ += line.size();
  return true;
}

void MappedJournalFile::Sync() {
  if (fd_ < 0) return;
  if (map_ != nullptr) msync(map_, mapSize_, MS_SYNC);
  fdatasync(fd_);  // the stretches mapped before this one too
}

void MappedJournalFile::Close() {
  if (map_ != nullptr) munmap(map_, mapSize_);
  if (fd_ >= 0) {
    if (ftruncate(fd_, static_cast<off_t>(length_)) != 0) {
      // The zeros stay: a reader takes them for the end of the lines.
    }
    close(fd_);
  }
  map_ = nullptr;
  fd_ = -1;
  length_ = allocated_ = mapStart_ = mapSize_ = 0;
}

}  // namespace app
