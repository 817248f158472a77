#pragma once
// The kitchen's pot: every ingredient put in on the cooking screen is thrown
// in as a prop from its anchor "GeneratrePosition/<ingredient name>".
// Reached through `instance`.
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
}

class CookingIngredientGenerator : public engine::Component {
public:
    // One prop template per ingredient in IngredientType order: element k is value k + 1.
    std::vector<engine::Ref<engine::Object>> ingredientObject;
    engine::Ref<engine::Object> createEffect;  // template of the effect where an ingredient is thrown
    static CookingIngredientGenerator* instance;

    void Awake() override;
    void OnDestroy() override;

    // Throws one prop of the ingredient; nothing without its template or anchor.
    void OnGenerateIngredient(IngredientType kind);

    static void Describe(engine::Fields& f);
};
