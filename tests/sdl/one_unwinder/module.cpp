// The fixture's module: exceptions leave it, its own and the program's,
// through frames that have something to destroy.
#include <stdexcept>
#include <string>

namespace {

// Counts its destruction in the program's counter, so the program sees
// that unwinding ran the module's cleanups.
struct Counted {
  int* destroyed;
  ~Counted() { ++*destroyed; }
};

}  // namespace

extern "C" void ModuleThrows(int* destroyed) {
  Counted counted{destroyed};
  const std::string what = "thrown in the module";
  throw std::runtime_error(what);
}

extern "C" void ModuleCallsBack(void (*callback)(), int* destroyed) {
  Counted counted{destroyed};
  const std::string kept(64, 'x');  // a cleanup of the module's own
  callback();
}
