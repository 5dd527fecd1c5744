// The handset runtime's pseudo-random generator, so that a seed replays the
// same game on every machine. Tests can replace its values with a script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace crt {

inline constexpr int RAND_MAX_VALUE = 0x7FFF;

// state = state * 214013 + 2531011 (mod 2^32); value = (state >> 16) & 0x7FFF.
int rand();
void srand(std::uint32_t seed);

// How many values rand() has handed out since the process started.
std::uint64_t RandDrawCount();

// While alive, rand() returns these values in order instead of the generator's.
// Drawing past the end throws std::logic_error naming how many were scripted,
// so a rule that draws one value too many fails its test loudly.
class ScriptedRand {
 public:
  explicit ScriptedRand(std::vector<int> values);
  ~ScriptedRand();
  ScriptedRand(const ScriptedRand&) = delete;
  ScriptedRand& operator=(const ScriptedRand&) = delete;

  std::size_t Drawn() const { return next_; }
  std::size_t Remaining() const { return values_.size() - next_; }
  // Adds values at the end of the script.
  void Append(const std::vector<int>& values);

 private:
  friend int rand();
  std::vector<int> values_;
  std::size_t next_ = 0;
  ScriptedRand* previous_;
};

}  // namespace crt
