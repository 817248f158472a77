#pragma once
// What the three fishing ways share: the names that tell the fish kinds
// apart, taking a hooked fish out of the water, and throwing a fish prop
// out of it.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Object;
}

namespace world {

// Names of the special fish templates; any other name is an ordinary fish.
inline constexpr const char* kBigFishName = "BigFishObject";
inline constexpr const char* kRainbowFishName = "RainbowFishObject";
inline constexpr const char* kWoodName = "WoodObject";

// The hooked fish goes within `secondsLeft` (when it has a timed destroyer).
void HookFish(engine::Object* fish, float secondsLeft);

// A random prop of `listFish` thrown from `at`, scaled by `scale`: pushed up
// by 200 to 299 and sideways by 50 to 99, to the left when `left`. Nothing
// for an empty list.
engine::Object* ThrowFishProp(const std::vector<std::string>& listFish, engine::Vec3 at, float scale, bool left);

}  // namespace world
