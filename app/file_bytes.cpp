/*
 * Reads a file into a string through a descriptor, keeping an empty file apart from one that
 * failed.
 */
#include "app/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/line_reader.h"

namespace app {

std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  const bool read = ReadToEnd(fd, bytes);
  // Closed before the result is looked at, so a failed read leaks nothing.
  close(fd);
  if (!read) return std::nullopt;
  return bytes;
}

}  // namespace app
