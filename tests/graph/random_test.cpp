/*
 * Checks the seeded random source: both ends of a range can be drawn, one seed repeats its
 * sequence, and scripted fractions scale correctly at the very ends of the 32-bit range.
 */
#include "graph/random.h"

#include <set>

#include <gtest/gtest.h>

namespace ovrin {
namespace {

TEST(Random, RangesAreInclusiveAndCovered) {
    SeedRandom(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t value = RandomInRange(0, 9);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        seen.insert(value);
        ASSERT_EQ(RandomInRange(1, 1), 1);
        const std::int32_t negative = RandomInRange(-5, -3);
        ASSERT_TRUE(negative >= -5 && negative <= -3);
    }
    // 2,000 draws over ten values must leave none unseen.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    SeedRandom(99);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(RandomInRange(0, 1000000));
    }
    SeedRandom(99);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandomInRange(0, 1000000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(Random, ExtremeBoundsStayInRange) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    ScriptedFractions draws({0.0, 1.0 - 0x1.0p-53, 0.5});
    EXPECT_EQ(RandomInRange(kMin, kMax), kMin);
    // The range spans 2^32 values; (1-2^-53)*2^32 rounds down to 2^32-1, which added to kMin gives
    // kMax.
    EXPECT_EQ(RandomInRange(kMin, kMax), kMax);
    // A fraction of 0.5 of 2^40 gives 2^39.
    EXPECT_EQ(RandomBelow(std::int64_t{1} << 40), std::int64_t{1} << 39);
}

}  // namespace
}  // namespace ovrin
