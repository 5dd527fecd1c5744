// Objects named by handles that stay unique: a freed object's slot is used
// again, but under a new generation, so an old handle to it is refused.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform::wm {

// Handle is an opaque pointer type that is never dereferenced: its bits are
// the slot and the slot's generation. The lowest two bits stay zero (callers
// may mark a handle in bit 0) and no handle is null. Add gives null only when
// every slot a handle can name is live.
template <class Object, class Handle>
class HandleTable {
 public:
  Handle Add(std::unique_ptr<Object> object) {
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() > kSlotMask) return nullptr;  // the object is dropped: no room
      index = slots_.size();
      slots_.push_back(Slot{});
    }
    slots_[index].object = std::move(object);
    return Encode(index, slots_[index].generation);
  }

  Object* Get(Handle handle) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const std::size_t index = (bits >> kMarkBits) & kSlotMask;
    if ((bits & ((std::uintptr_t{1} << kMarkBits) - 1)) != 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == bits >> (kMarkBits + kSlotBits) ? slot.object.get() : nullptr;
  }

  // Frees the object; its handle is refused from now on. The object is
  // destroyed after it has left the table, so that what its destructor
  // frees can no longer find it.
  void Remove(Handle handle) { Take(handle).reset(); }

  // The same, but the object is given back (null for a handle not live), to
  // be freed or made into a new one by the caller.
  std::unique_ptr<Object> Take(Handle handle) {
    if (Get(handle) == nullptr) return nullptr;
    const std::size_t index = (reinterpret_cast<std::uintptr_t>(handle) >> kMarkBits) & kSlotMask;
    Slot& slot = slots_[index];
    std::unique_ptr<Object> gone = std::move(slot.object);
    // A slot whose generations are used up is never given out again.
    if (slot.generation < kLastGeneration) {
      ++slot.generation;
      free_.push_back(index);
    }
    return gone;
  }

  // How many objects the table has room for now: the most that were ever
  // live at once (plus retired slots), never the number ever made.
  std::size_t Capacity() const { return slots_.size(); }

 private:
  static constexpr int kMarkBits = 2;
  static constexpr int kSlotBits = sizeof(std::uintptr_t) * CHAR_BIT >= 64 ? 24 : 14;
  static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;
  static constexpr std::uintptr_t kLastGeneration =
      (std::uintptr_t{1} << (sizeof(std::uintptr_t) * CHAR_BIT - kMarkBits - kSlotBits)) - 1;

  struct Slot {
    std::unique_ptr<Object> object;
    std::uintptr_t generation = 1;  // from 1, so that no handle is null
  };

  static Handle Encode(std::size_t index, std::uintptr_t generation) {
    return reinterpret_cast<Handle>(((generation << kSlotBits) | index) << kMarkBits);
  }

  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
};

}  // namespace platform::wm
