// inotify on a thread of its own, which sleeps until the folder changes.
#include "platform/backend/sdl/hotplug_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace sdl {
namespace {

// A thread sleeps in poll on two descriptors, inotify for changes and an eventfd for stopping, and
// turns folder changes into SDL events. Start sets up the watch before it launches Run; the
// destructor signals the eventfd, joins the thread and only then closes both. After the launch
// only the thread touches the watch numbers, so they need no lock.
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;

}  // namespace

std::unique_ptr<HotplugWatch> HotplugWatch::Start(const std::string& folder, Uint32 eventType) {
  // Non-blocking, because Run reads until nothing is left; a blocking read would hang there and
  // miss the stop signal.
  const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify < 0) return nullptr;
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    close(notify);
    return nullptr;
  }
  // From here the object owns both descriptors, so a later null return closes them through the
  // destructor, which skips the join when no thread was started.
  std::unique_ptr<HotplugWatch> watch(new HotplugWatch(notify, stop, folder, eventType));
  watch->folderWatch_ = inotify_add_watch(notify, folder.c_str(), kChanges);
  // When the folder cannot be watched, its parent is watched instead, for the folder to be created
  // or moved in.
  if (watch->folderWatch_ < 0) {
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    watch->parentWatch_ = inotify_add_watch(notify, parent.c_str(), IN_CREATE | IN_MOVED_TO);
    if (watch->parentWatch_ < 0) return nullptr;
  }
  watch->thread_ = std::thread([w = watch.get()] { w->Run(); });
  return watch;
}

HotplugWatch::HotplugWatch(int notify, int stop, std::string folder, Uint32 eventType)
    : notify_(notify), stop_(stop), folder_(std::move(folder)), eventType_(eventType) {}

HotplugWatch::~HotplugWatch() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // An eventfd's write fails only when interrupted, or when its count is
    // near 2^64; either way, once more.
    while (write(stop_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
    }
    thread_.join();
  }
  close(notify_);
  close(stop_);
}

void HotplugWatch::Run() {
  const std::string name = std::filesystem::path(folder_).filename().string();
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd waits[2] = {{notify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) continue;  // a signal
    // Stopping comes first: changes still queued at that moment are dropped.
    if ((waits[1].revents & POLLIN) != 0) return;
    bool changed = false;
    ssize_t length = 0;
    // Draining the queue folds a burst of changes into a single wake-up.
    while ((length = read(notify_, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < length;) {
        inotify_event event;
        std::memcpy(&event, buffer + at, sizeof event);
        const char* entry = buffer + at + sizeof(inotify_event);
        if (event.wd == parentWatch_ && event.len > 0 && name == entry) {
          // The folder has just appeared. This counts as a change at once, since entries made
          // before the new watch was added bring no events of their own.
          folderWatch_ = inotify_add_watch(notify_, folder_.c_str(), kChanges);
          changed = true;
        } else if (event.wd == folderWatch_) {
          changed = true;
        }
        // Records vary in length: a fixed header, then len bytes of name with its padding, so both
        // are stepped over.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
      }
    }
    if (changed) {
      SDL_Event wake{};
      wake.type = eventType_;
      SDL_PushEvent(&wake);  // safe from any thread; it ends the main thread's wait
    }
  }
}

}  // namespace sdl
