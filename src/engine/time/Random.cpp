#include "engine/time/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Uniform in [0, span) for 1 <= span <= 2^32, by rejection so no value is
// favoured; std's distributions differ between libraries, this does not.
uint64_t Below(uint64_t span) {
    constexpr uint64_t kOutcomes = uint64_t{1} << 32;
    const uint64_t limit = kOutcomes - kOutcomes % span;
    uint64_t draw;
    do draw = Generator()();
    while (draw >= limit);
    return draw % span;
}

double UnitDraw() { return static_cast<double>(Generator()()) / 4294967295.0; }

bool& Pinned() {
    static bool pinned = false;
    return pinned;
}

uint32_t& PinnedSeed() {
    static uint32_t seed = 0;
    return seed;
}

}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(Pinned() ? PinnedSeed() : seed); }

void Random::PinSeed(uint32_t seed) {
    Pinned() = true;
    PinnedSeed() = seed;
    Generator().seed(seed);
}

void Random::UnpinSeed() { Pinned() = false; }

int Random::Range(int a, int b) {
    if (a == b) return a;
    // 64-bit so that Range(INT_MIN, INT_MAX) has a span.
    const int64_t lo = a, hi = b;
    if (a < b) return static_cast<int>(lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo))));
    return static_cast<int>(lo - static_cast<int64_t>(Below(static_cast<uint64_t>(lo - hi))));
}

float Random::Range(float a, float b) {
    const double t = UnitDraw();
    float value = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    // Rounding to float must not step outside the bounds.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return value < lo ? lo : (value > hi ? hi : value);
}

float Random::Value() { return static_cast<float>(UnitDraw()); }

Vec3 Random::InsideUnitSphere() {
    // Rejection from the cube keeps the points uniform over the ball; the
    // test uses the same float arithmetic as Vec3::Length.
    while (true) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrLength() <= 1.0f) return p;
    }
}

}  // namespace engine
