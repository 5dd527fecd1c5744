// Finding and loading the window module, from the executable's own path so
// that a build folder and a relocated installation both work.
#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace app {

std::vector<std::filesystem::path> WindowModulePlaces(const std::filesystem::path& executable) {
#if TRAFIKON_HAS_WINDOW
  const std::filesystem::path folder = executable.parent_path();
  return {folder / TRAFIKON_WINDOW_MODULE,
          (folder / TRAFIKON_INSTALLED_MODULE_DIR / TRAFIKON_WINDOW_MODULE).lexically_normal()};
#else
  (void)executable;
  return {};
#endif
}

int RunWindowModule(const CommandLine& options) {
#if TRAFIKON_HAS_WINDOW
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "trafikon: cannot find the window module: /proc/self/exe: %s\n", error.message().c_str());
    return 1;
  }
  const std::vector<std::filesystem::path> places = WindowModulePlaces(executable);
  for (const std::filesystem::path& place : places) {
    if (!std::filesystem::exists(place, error)) continue;
    // Every symbol now, so that a module of another build fails here, whole,
    // rather than half-way through a game.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      std::fprintf(stderr, "trafikon: cannot load the window module: %s\n", dlerror());
      return 1;
    }
    auto* entry = reinterpret_cast<decltype(&TrafikonWindowMain)>(dlsym(module, "TrafikonWindowMain"));
    if (entry == nullptr) {
      std::fprintf(stderr, "trafikon: %s is no window module of trafikon: %s\n", place.c_str(), dlerror());
      return 1;
    }
    // Never unloaded: the window's exit handlers run from it.
    return entry(options);
  }
  std::fprintf(stderr, "trafikon: the window module is missing (looked for %s and %s); run with --headless\n",
               places.at(0).c_str(), places.at(1).c_str());
  return 1;
#else
  (void)options;
  std::fputs("trafikon: this build has no window (it was built with TRAFIKON_WINDOW=OFF); run it with --headless\n",
             stderr);
  return 1;
#endif
}

}  // namespace app
