/*
 * Looks up a template by the ingredient's number and an anchor child by its name, then spawns a
 * prop at the anchor and throws it with a random push and spin.
 */
#include "world/CookingIngredientGenerator.h"

#include <string>

#include "engine/base/Enum.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/PropSupport.h"

ENGINE_COMPONENT(CookingIngredientGenerator);

CookingIngredientGenerator* CookingIngredientGenerator::instance = nullptr;

void CookingIngredientGenerator::Describe(engine::Fields& f) {
    f("ingredientObject", &CookingIngredientGenerator::ingredientObject);
    f("createEffect", &CookingIngredientGenerator::createEffect);
}

void CookingIngredientGenerator::Awake() { instance = this; }

void CookingIngredientGenerator::OnDestroy() {
    // A later component may already have replaced `instance`, and its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void CookingIngredientGenerator::OnGenerateIngredient(IngredientType kind) {
    // Value 3 reads element 2; value 0 becomes -1 and is turned away like one past the list's end.
    const int k = static_cast<int>(kind) - 1;
    if (k < 0 || k >= static_cast<int>(ingredientObject.size())) return;
    engine::Object* templ = ingredientObject[k].get();
    if (!templ) return;
    // The child's name is built from the enum's name, so renaming a value means renaming its
    // anchor.
    engine::Object* anchor = object()->Find("GeneratrePosition/" + engine::EnumName(kind));
    if (!anchor) return;
    const engine::Vec3 at = anchor->position();
    engine::Object* prop = props::Make(templ, "", at);
    props::Push(prop, {static_cast<float>(engine::Random::Range(-70, 70)), static_cast<float>(engine::Random::Range(180, 220))});
    if (auto* body = prop ? prop->GetComponent<engine::Rigidbody2D>() : nullptr) body->AddTorque(engine::Random::Range(-10.0f, 10.0f));
    if (createEffect) props::Make(createEffect.get(), "", at);
}
