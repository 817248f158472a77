#pragma once
// The kitchen thrower: a character that neither walks nor takes the
// selection and tosses an ingredient prop of a given kind when the scene asks
// (an animation event or a binding). The props grant nothing.
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Template.h"
#include "world/Actor_Base.h"

class Actor_CookThrow : public Actor_Base {
public:
    std::vector<engine::ObjectTemplate> listThrowObject;  // one per ingredient kind, in IngredientType order from Potato
    engine::Ref<engine::Object> throwTransform;          // where props are made

    void SetDestinationPosition(engine::Vec3 point) override {}
    void OnSelected() override {}

    // One prop of that kind, tossed up and to the left with a spin; nothing
    // for a kind beyond the list (None included).
    void ThrowIngrediant(IngredientType kind);

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("listThrowObject", &Actor_CookThrow::listThrowObject);
        f("throwTransform", &Actor_CookThrow::throwTransform);
        f.Method("ThrowIngrediant", &Actor_CookThrow::ThrowIngrediant);
    }
};
