/*
 * Pins the generator's exact output for one seed, then checks that a seed alone decides the
 * sequence and that uniform() and between() keep to their ranges.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/util/Random.h"

namespace pc {
namespace {

TEST(Random, FixedAlgorithmGivesKnownSequence) {
    // First outputs for seed 42, computed separately from the splitmix64 and xoshiro256**
    // definitions.
    Random r(42);
    EXPECT_EQ(r.next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(r.next(), 0xae17533239e499a1ull);
    // Needs a fresh generator, since r has already moved on three draws. The expected value is the
    // first output above scaled to 0..1: 0x15780b2e0c2ec716 / 2^64 is about 0.08386.
    Random u(42);
    EXPECT_DOUBLE_EQ(u.uniform(), 0.08386297105988216);
}

TEST(Random, SameSeedSameSequenceAndReseed) {
    Random a(7), b(7), c(8);
    std::vector<double> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.uniform());
        sb.push_back(b.uniform());
        sc.push_back(c.uniform());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Reseeding after 50 draws must restart the sequence at its first value.
    a.seed(7);
    EXPECT_EQ(a.uniform(), sa[0]);
}

TEST(Random, RangesAreRespectedAndCovered) {
    Random r(1);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 6000; ++i) {
        double d = r.uniform();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        std::int64_t v = r.between(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 8);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;  // about 1000 each
    EXPECT_EQ(r.between(5, 5), 5);
    // Bounds given in reverse order are accepted, and the result still lies in 2..10.
    std::int64_t swapped = r.between(10, 2);
    EXPECT_GE(swapped, 2);
    EXPECT_LE(swapped, 10);
    r.between(INT64_MIN, INT64_MAX);  // the full range does not hang or overflow
}

}  // namespace
}  // namespace pc
