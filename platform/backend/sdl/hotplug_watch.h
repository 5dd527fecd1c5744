// Wakes the window's wait for events when an input device comes or goes, so
// that SDL need not wake every three seconds to look for game controllers.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

namespace sdl {

class HotplugWatch {
 public:
  // Posts an SDL event of eventType whenever an entry of folder is made,
  // removed or changed (its permissions, once udev has set them up). A folder
  // not there yet is waited for. Null when the system cannot watch it.
  static std::unique_ptr<HotplugWatch> Start(const std::string& folder, Uint32 eventType);
  ~HotplugWatch();
  HotplugWatch(const HotplugWatch&) = delete;
  HotplugWatch& operator=(const HotplugWatch&) = delete;

 private:
  HotplugWatch(int notify, int stop, std::string folder, Uint32 eventType);
  void Run();
  int notify_;
  int stop_;
  std::string folder_;
  Uint32 eventType_;
  int folderWatch_ = -1;
  int parentWatch_ = -1;
  std::thread thread_;
};

}  // namespace sdl
