#pragma once
// The kitchen's cooked dish: it flies out of the pot, Voza names it, a dish
// cooked for the first time unlocks its recipe, and the dish is announced to
// the quest tracker and the HUD. The cooking screen has already put the dish
// in the inventory. Reached through `instance`.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
}

class CookingFoodGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> foodObject;    // template of the dish prop
    engine::Ref<engine::Object> createEffect;  // template of the cooking effect, at its own place
    static CookingFoodGenerator* instance;

    void Awake() override;
    void OnDestroy() override;

    // Shows the cooked dish after `delay` seconds (none when 0 or less).
    void GenerateFood(int foodId, float delay);
    engine::Routine IE_GenerateFood(int foodId, float delay);

    static void Describe(engine::Fields& f);
};
