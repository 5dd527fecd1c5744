// What a journal written by system calls would cost a line, beside the
// game's mapped one: LINES short lines appended to FILE, one write(2) each,
// then the same bytes in 4 KiB writes, then a few lines each made durable
// with fdatasync(2) (what would keep them through a power cut, not only
// through a killed program).
//   bench_append FILE LINES   prints "write_ns", "buffered_ns" and "synced_ns", per line
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kLine[] = "+down\n";  // a journal's usual event line
constexpr std::size_t kLineBytes = sizeof kLine - 1;

// Nanoseconds per line of appending `lines` lines, `perWrite` lines a write,
// each write followed by fdatasync when `synced`.
double AppendNs(const char* file, long lines, long perWrite, bool synced = false) {
  const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::perror(file);
    std::exit(1);
  }
  std::string block;
  for (long i = 0; i < perWrite; ++i) block += kLine;
  const auto start = std::chrono::steady_clock::now();
  for (long done = 0; done < lines; done += perWrite) {
    const std::size_t bytes = static_cast<std::size_t>(std::min(perWrite, lines - done)) * kLineBytes;
    if (write(fd, block.data(), bytes) != static_cast<ssize_t>(bytes) || (synced && fdatasync(fd) != 0)) {
      std::perror(file);
      std::exit(1);
    }
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  close(fd);
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
         static_cast<double>(lines);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc == 3 ? std::atol(argv[2]) : 0;
  if (lines <= 0) {
    std::fputs("usage: bench_append FILE LINES\n", stderr);
    return 2;
  }
  std::printf("write_ns %.1f\n", AppendNs(argv[1], lines, 1));
  std::printf("buffered_ns %.1f\n", AppendNs(argv[1], lines, 4096 / static_cast<long>(kLineBytes)));
  // A disk's flush takes milliseconds: a few are enough.
  std::printf("synced_ns %.1f\n", AppendNs(argv[1], std::min(lines, 50L), 1, true));
  unlink(argv[1]);
  return 0;
}
