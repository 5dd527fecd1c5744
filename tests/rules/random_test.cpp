// RandomBetween's scaling, its one draw per call, and the clock seed.
#include <gtest/gtest.h>

#include "platform/runtime/rand.h"
#include "platform/runtime/system_time.h"
#include "rules/random.h"

using namespace rules;

namespace {

struct ScaleCase {
  std::int32_t lo, hi;
  int r;
  std::int32_t want;
};

TEST(RandomBetween, ScalesOneGeneratorValue) {
  const ScaleCase cases[] = {
      {0, 1, 0, 0},          {0, 1, 32767, 0},          // a one-value range is always its low end
      {5, 5, 0, 5},          {5, 5, 32767, 5},          // an empty range gives lo
      {0, 100, 0, 0},        {0, 100, 32767, 99},       // hi itself never comes
      {0, 100, 22937, 69},   {0, 100, 22938, 70},       // below 70 exactly when r * 100 < 70 * 32768
      {1, 3, 16383, 1},      {1, 3, 16384, 2},          // lower half 1, upper half 2
      {-100, -200, 0, -100}, {-100, -200, 32767, -199}, // reversed bounds: hi + 1 .. lo
  };
  for (const auto& c : cases) {
    crt::ScriptedRand script({c.r});
    EXPECT_EQ(RandomBetween(c.lo, c.hi), c.want) << c.lo << ".." << c.hi << " r=" << c.r;
    EXPECT_EQ(script.Drawn(), 1u) << "every call draws exactly once";
  }
}

TEST(RandomBetween, SinglePrecisionProductRoundsUpWhereExactArithmeticWouldNot) {
  const int roundedUp[] = {20157, 22205, 24253, 26301, 28349, 30397, 32445};
  int differences = 0;
  for (int r = 0; r <= 32767; ++r) {
    const std::int32_t got = ScaleDraw(r, 15000, 29000);
    const std::int32_t exact = 15000 + static_cast<std::int32_t>(static_cast<std::int64_t>(r) * 14000 / 32768);
    ASSERT_LT(got, 29000) << "r=" << r;
    if (got != exact) {
      EXPECT_EQ(got, exact + 1) << "r=" << r;
      ++differences;
    }
  }
  EXPECT_EQ(differences, 7);
  for (int r : roundedUp) {
    const std::int32_t exact = 15000 + static_cast<std::int32_t>(static_cast<std::int64_t>(r) * 14000 / 32768);
    EXPECT_EQ(ScaleDraw(r, 15000, 29000), exact + 1) << "r=" << r;
  }
}

TEST(RandomBetween, ExtremeBoundsNeverOverflow) {
  for (int r : {0, 16384, 32767}) {
    const std::int32_t v = ScaleDraw(r, INT32_MIN, INT32_MAX);
    (void)v;  // any value: the sanitizer build proves no overflow happened
    EXPECT_EQ(ScaleDraw(r, INT32_MAX, INT32_MAX), INT32_MAX);
  }
}

TEST(SeedRandom, MillisecondsSinceMidnight) {
  SYSTEMTIME midnight{2026, 12, 2, 22, 0, 0, 0, 0};
  SYSTEMTIME lastMoment{2026, 12, 2, 22, 23, 59, 59, 999};
  EXPECT_EQ(MillisecondsSinceMidnight(midnight), 0u);
  EXPECT_EQ(MillisecondsSinceMidnight(lastMoment), 86399999u);
}

TEST(SeedRandom, FixedSeedReplaysTheSameDraws) {
  SetFixedSeed(1);
  SeedRandom();
  EXPECT_EQ(crt::rand(), 41);
  SeedRandom();
  EXPECT_EQ(crt::rand(), 41);
  SetFixedSeed(std::nullopt);
}

}  // namespace
