// The fixture's program, linked as trafikon is with its window module:
// catches what the module throws and what it throws itself through the
// module, and says whether a libgcc_s came into the process.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

void ThrowFromTheProgram() { throw std::runtime_error("thrown in the program"); }

bool MapsLibgccS() {
  std::ifstream maps("/proc/self/maps");
  std::ostringstream text;
  text << maps.rdbuf();
  return text.str().find("/libgcc_s.so") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto* moduleThrows = reinterpret_cast<void (*)(int*)>(dlsym(module, "ModuleThrows"));
  auto* moduleCallsBack = reinterpret_cast<void (*)(void (*)(), int*)>(dlsym(module, "ModuleCallsBack"));
  if (moduleThrows == nullptr || moduleCallsBack == nullptr) return 1;
  int destroyed = 0;
  try {
    moduleThrows(&destroyed);
  } catch (const std::runtime_error& error) {
    std::printf("caught: %s\n", error.what());
  }
  try {
    moduleCallsBack(ThrowFromTheProgram, &destroyed);
  } catch (const std::runtime_error& error) {
    std::printf("caught: %s\n", error.what());
  }
  std::printf("destroyed in the module: %d\n", destroyed);
  std::printf("libgcc_s: %s\n", MapsLibgccS() ? "mapped" : "not mapped");
  return 0;
}
