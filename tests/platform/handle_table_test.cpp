// Handles that stay unique while the objects behind them are freed and their
// room is used again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/handle_table.h"

namespace {

struct Thing {
  int value = 0;
};
// Declared but left undefined, so a ThingHandle* is only a bit pattern to pass around and cannot
// be dereferenced by mistake.
struct ThingHandle;
using Table = platform::wm::HandleTable<Thing, ThingHandle*>;

std::uintptr_t Bits(ThingHandle* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

TEST(HandleTable, AFreedObjectsHandleIsRefusedAndNeverNamesAnotherObject) {
  Table table;
  ThingHandle* first = table.Add(std::make_unique<Thing>(Thing{1}));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(table.Get(first)->value, 1);
  table.Remove(first);
  EXPECT_EQ(table.Get(first), nullptr);
  table.Remove(first);  // twice: nothing
  // Starting the set with the first handle means that giving out that same value again also fails
  // the insert below.
  std::set<std::uintptr_t> seen{Bits(first)};
  for (int i = 0; i < 100000; ++i) {
    ThingHandle* next = table.Add(std::make_unique<Thing>(Thing{i}));
    ASSERT_TRUE(seen.insert(Bits(next)).second) << "handle given twice, after " << i << " objects";
    ASSERT_EQ(table.Get(first), nullptr) << "the first handle came back after " << i << " objects";
    // Removing each object before the next Add keeps at most one alive, which is why Capacity must
    // still be 1 at the end.
    table.Remove(next);
  }
  EXPECT_EQ(table.Capacity(), 1u) << "the room of one object, used again, not one per object made";
}

TEST(HandleTable, HandlesAreNeverNullAndLeaveTheLowBitsFree) {
  Table table;
  std::vector<ThingHandle*> live;
  for (int i = 0; i < 50; ++i) live.push_back(table.Add(std::make_unique<Thing>(Thing{i})));
  // This frees the 25 even places, and the 25 objects added next must fill them, so the capacity
  // stays at 50. The stale handles remain in live, so 75 handles get the bit check.
  for (int i = 0; i < 50; i += 2) table.Remove(live[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 25; ++i) live.push_back(table.Add(std::make_unique<Thing>(Thing{100 + i})));
  for (ThingHandle* handle : live) {
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(Bits(handle) & 3u, 0u) << "bit 0 marks a handle for SetForegroundWindow";
  }
  for (int i = 1; i < 50; i += 2) EXPECT_EQ(table.Get(live[static_cast<std::size_t>(i)])->value, i);
  EXPECT_EQ(table.Capacity(), 50u);
}

TEST(HandleTable, AForgedHandleIsRefused) {
  Table table;
  ThingHandle* real = table.Add(std::make_unique<Thing>());
  // The low two bits of a real handle are zero, so setting bit 0 or bit 1 does give a different
  // value.
  for (const std::uintptr_t bits : {Bits(real) | 1u, Bits(real) | 2u, Bits(real) + 4u, Bits(real) << 1,
                                    std::uintptr_t{0}, ~std::uintptr_t{0}, std::uintptr_t{0x1000}}) {
    EXPECT_EQ(table.Get(reinterpret_cast<ThingHandle*>(bits)), nullptr) << bits;
  }
}

}  // namespace
