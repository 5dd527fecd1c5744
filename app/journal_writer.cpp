// Opening a journal's file, for either writer.
#include "app/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

int OpenJournalFile(const std::filesystem::path& file, int flags, bool create, std::size_t keep, std::string& error) {
  const int fd = open(file.c_str(), O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0) | flags, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // Asked of the open descriptor rather than the path, so the file checked is the one that is cut
  // and returned.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a plain file";
    close(fd);
    return -1;
  }
  // ftruncate also lengthens: a keep beyond the file's size would fill the gap with zero bytes.
  if (ftruncate(fd, static_cast<off_t>(keep)) != 0) {
    error = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace app
