/*
 * Exercises the static random generator by drawing many values after a fixed seed and checking
 * their bounds, spread and repeatability. The generator's state is shared by the whole process, so
 * the fixture reseeds it before each test and results do not depend on test order. A pinned seed
 * outlasts reseeding, so a test that pins one has to release it again.
 */
#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

constexpr int kDraws = 5000;

class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
};

}  // namespace

TEST_F(RandomTest, IntegerRangesKeepTheirBoundsOrder) {
    struct Case {
        int a, b;
        std::set<int> expected;  // every value seen, and nothing else
    };
    std::set<int> wide;
    for (int v = -29; v <= 30; ++v) wide.insert(v);
    const Case cases[] = {
        {3, 5, {3, 4}},
        {5, 3, {4, 5}},   // reversed: (3, 5]
        {30, -30, wide},  // reversed: -29..30
        {2, 2, {2}},
        {-1, 0, {-1}},
        {0, -1, {0}},
    };
    // With 5000 draws the widest case, 60 values, misses a given value with a chance of about
    // e^-84, so comparing whole sets is stable.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(Random::Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected);
    }
}

// The width of this range, 2^32 - 1, does not fit an int, so the bounds cannot simply be
// subtracted as ints.
TEST_F(RandomTest, ExtremeIntegerBoundsStayInside) {
    for (int i = 0; i < kDraws; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        int w = Random::Range(INT_MAX, INT_MIN);
        EXPECT_GT(w, INT_MIN);
    }
}

TEST_F(RandomTest, FloatRangesIncludeBothBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {2.0f, -3.0f}, {-0.5f, 0.5f}, {4.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Both start at the opposite end, so they satisfy the spread checks only if draws really
        // move them. For equal bounds such as (4, 4) they already match.
        float least = hi, most = lo;
        for (int i = 0; i < kDraws; ++i) {
            float v = Random::Range(c.a, c.b);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // Spread over the whole range, not stuck at one end.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f);
        // For (2, -3) the lowest draw must reach -2.95 and the highest 1.95.
        EXPECT_GE(most, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, PointsInsideTheUnitSphereFillIt) {
    // The share is 1 - 0.5^3 = 0.875. Picking the radius evenly would give about 0.5, far outside
    // the 0.03 tolerance.
    int outerShell = 0;
    for (int i = 0; i < kDraws; ++i) {
        engine::Vec3 p = Random::InsideUnitSphere();
        EXPECT_LE(p.Length(), 1.0f);
        if (p.Length() > 0.5f) ++outerShell;
    }
    // Uniform in volume: 7/8 of the points lie beyond half the radius.
    EXPECT_NEAR(outerShell / static_cast<double>(kDraws), 0.875, 0.03);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    // Mixes three kinds of draw, so the 150 values also depend on how much state each kind uses
    // up.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::InsideUnitSphere().x);
        }
        return values;
    };
    Random::InitState(7);
    std::vector<float> first = draw();
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
    Random::InitState(8);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, APinnedSeedHoldsThroughLaterReseeds) {
    Random::InitState(7);
    const int fromSeven = Random::Range(0, 1 << 30);
    Random::PinSeed(7);
    Random::InitState(12345);  // a reseed from the clock, as the game does at each scene
    EXPECT_EQ(Random::Range(0, 1 << 30), fromSeven);
    // Without this the pin would override the reseed below and the one in the next test's SetUp.
    Random::UnpinSeed();
    Random::InitState(12345);  // unpinned, a reseed takes its own seed again
    EXPECT_NE(Random::Range(0, 1 << 30), fromSeven);
}
