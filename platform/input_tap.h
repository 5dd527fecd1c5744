// What stands between the layer and its backend's input: it sees every event
// the layer takes, and may hand the layer events of its own to take instead
// of waiting (a game journaled earlier, caught up with). No tap: the backend
// alone, as always.
#pragma once

#include <optional>

#include "platform/backend/backend.h"

namespace platform {

class InputTap {
 public:
  virtual ~InputTap() = default;
  // Asked each time the layer is about to wait for input: an event to take
  // in place of the backend's, or none. It may run a modal loop of its own
  // (a message box); the layer then asks again from inside it.
  virtual std::optional<InputEvent> Next() = 0;
  // A key, a character or a window key the backend gave; false drops it.
  virtual bool Taken(const InputEvent& event) = 0;
  // While true the layer composes and presents nothing and plays no sound:
  // the tap's own events are being caught up with.
  virtual bool CatchingUp() const = 0;
};

// nullptr: no tap (the default).
void SetInputTap(InputTap* tap);

// True while the tap set is catching up.
bool CatchingUp();

}  // namespace platform
