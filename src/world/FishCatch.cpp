/*
 * Changes how long a hooked fish remains, through its timed destroyer, and turns a randomly drawn
 * template into a thrown prop by way of ThrowProp.
 */
#include "world/FishCatch.h"

#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"
#include "world/TimeDestroyer.h"

namespace world {

void HookFish(engine::Object* fish, float secondsLeft) {
    if (!fish) return;
    if (auto* destroyer = fish->GetComponent<TimeDestroyer>()) destroyer->ChangeLeftTime(secondsLeft);
}

engine::Object* ThrowFishProp(const std::vector<std::string>& listFish, engine::Vec3 at, float scale, bool left) {
    if (listFish.empty()) return nullptr;
    // The index runs from 0 to size - 1; the check for an empty list above keeps this range valid.
    const std::string& path = listFish[engine::Random::Range(0, static_cast<int>(listFish.size()))];
    int x = engine::Random::Range(50, 100);
    int y = engine::Random::Range(200, 300);
    engine::Vec2 force{static_cast<float>(left ? -x : x), static_cast<float>(y)};
    engine::Object* prop = ThrowProp(path, at, force, 0);
    // Multiplies the template's own scale: a template at 2 with a factor of 0.5 ends at 1.
    if (prop) prop->localScale = prop->localScale * scale;
    return prop;
}

}  // namespace world
