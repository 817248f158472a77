#pragma once
// Seedable random numbers shared by the whole program. The same seed gives the
// same sequence on every build (only the generator's raw output is used), so
// tests and recorded runs can replay a game.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class Random {
public:
    // Restarts the sequence from `seed`. Until the first call the generator
    // is seeded from the system's entropy source.
    static void InitState(uint32_t seed);

    // Pins every later restart to `seed`, whatever InitState is given, so a
    // run started with a fixed seed replays the same way even when the game
    // reseeds itself (from the clock) at each scene.
    static void PinSeed(uint32_t seed);
    static void UnpinSeed();

    // An integer in [a, b). When a > b the bounds keep their order, giving
    // (b, a]: Range(30, -30) is one of -29..30. Range(a, a) is a.
    static int Range(int a, int b);

    // A float between a and b, both included, in either order.
    static float Range(float a, float b);

    // A float in [0, 1], both ends included.
    static float Value();

    // A point uniformly inside the ball of radius 1 (length <= 1).
    static Vec3 InsideUnitSphere();
};

}  // namespace engine
