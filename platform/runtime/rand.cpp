/*
 * Hands out pseudo-random numbers from one process-wide state, or from the innermost live script.
 * Scripts form a chain through previous_, so they must be destroyed in the reverse order of their
 * creation. Nothing here locks.
 */
#include "platform/runtime/rand.h"

#include <stdexcept>
#include <string>

namespace crt {
namespace {
std::uint32_t state = 1;
std::uint64_t drawCount = 0;
ScriptedRand* script = nullptr;
}  // namespace

int rand() {
  ++drawCount;
  if (script != nullptr) {
    if (script->next_ >= script->values_.size()) {
      throw std::logic_error("scripted rand exhausted: only " + std::to_string(script->values_.size()) +
                             " values were scripted");
    }
    return script->values_[script->next_++];
  }
  // Unsigned overflow gives the mod 2^32. From state 1 the new state is 2745024, and its upper
  // half gives 41.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

void srand(std::uint32_t seed) { state = seed; }

std::uint64_t RandDrawCount() { return drawCount; }

ScriptedRand::ScriptedRand(std::vector<int> values) : values_(std::move(values)), previous_(script) {
  for (int v : values_) {
    if (v < 0 || v > RAND_MAX_VALUE) throw std::invalid_argument("scripted rand value out of 0..32767");
  }
  // Installed only after the check, so a constructor that throws leaves the earlier source in
  // place.
  script = this;
}

ScriptedRand::~ScriptedRand() { script = previous_; }

void ScriptedRand::Append(const std::vector<int>& values) {
  for (int v : values) {
    if (v < 0 || v > RAND_MAX_VALUE) throw std::invalid_argument("scripted rand value out of 0..32767");
  }
  values_.insert(values_.end(), values.begin(), values.end());
}

}  // namespace crt
