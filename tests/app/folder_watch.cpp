/*
 * Counts a folder's inotify reports of files created beside the kept name and files renamed onto
 * it, draining the queue whenever Take is called.
 */
#include "tests/app/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

FolderWatch::FolderWatch(const std::string& folder) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    const std::string why = std::strerror(errno);
    // The destructor does not run when a constructor throws, so the descriptor is closed here,
    // after errno has been read.
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("cannot watch " + folder + ": " + why);
  }
}

FolderWatch::~FolderWatch() { close(fd_); }

void FolderWatch::Take(std::chrono::microseconds within) {
  pollfd ready{fd_, POLLIN, 0};
  // Rounds up to whole milliseconds: 1 microsecond waits 1 ms, while 0 skips the poll.
  const int waitMs = static_cast<int>((within.count() + 999) / 1000);
  if (waitMs > 0 && poll(&ready, 1, waitMs) <= 0) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t length = read(fd_, buffer, sizeof buffer);
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string name = event->len > 0 ? event->name : "";
      if ((event->mask & IN_CREATE) != 0 && name != kept_) ++created_;
      if ((event->mask & IN_MOVED_TO) != 0 && name == kept_) ++replaced_;
      // Records vary in length, as the name follows the fixed part.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}
