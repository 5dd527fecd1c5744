/*
 * Runs a program against a local headless backend and turns the end of its input into a private
 * exception caught here. The guard's destructor detaches the layer on each way out.
 */
#include "tests/support/single_thread_run.h"

#include "platform/layer.h"

namespace {

struct InputEnded {};

// Whatever way the program leaves, the next run starts from an empty layer.
class LayerReset {
 public:
  LayerReset() = default;
  ~LayerReset() {
    platform::SetEndOfInputHook(nullptr);
    platform::ResetWindowManager();
    platform::SetBackend(nullptr);
  }
  LayerReset(const LayerReset&) = delete;
  LayerReset& operator=(const LayerReset&) = delete;
};

}  // namespace

bool RunOnThisThread(const std::function<void()>& program,
                     const std::function<void(headless::HeadlessBackend&)>& feed) {
  headless::HeadlessBackend backend;
  backend.SetStarvedHandler([&] { feed(backend); });
  // Declared after backend and so destroyed before it: the layer lets go of the backend while it
  // still exists.
  const LayerReset reset;
  platform::SetBackend(&backend);
  platform::SetEndOfInputHook([] { throw InputEnded{}; });
  try {
    program();
  } catch (const InputEnded&) {
    return false;
  }
  return true;
}
