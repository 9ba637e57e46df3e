#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>

#include "platform/Random.h"

namespace platform {
namespace {

// Our own draws over the generator's raw output: every value of a range comes up about
// equally often and none outside it, also for spans that do not fit an int.
TEST(RandomTest, IntegerDrawsCoverTheirRangeEvenlyAndStayInside) {
  struct Case {
    int mMin, mMax;
  };
  const Case cases[] = {{0, 1}, {-3, 4}, {0, 6}, {10, 17}};
  Random::Seed(3);
  for (const Case& c : cases) {
    std::map<int, int> counts;
    const int draws = 7000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(c.mMin, c.mMax)];
    ASSERT_EQ(counts.size(), static_cast<size_t>(c.mMax - c.mMin)) << c.mMin << ".." << c.mMax;
    EXPECT_EQ(counts.begin()->first, c.mMin);
    EXPECT_EQ(counts.rbegin()->first, c.mMax - 1);
    const double expected = static_cast<double>(draws) / (c.mMax - c.mMin);
    for (auto [value, count] : counts) EXPECT_NEAR(count, expected, expected * 0.15) << value;
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  bool negative = false, positive = false;
  for (int i = 0; i < 64; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

}  // namespace
}  // namespace platform
