#pragma once
// Chichi's potato thrower: tosses out of the field every 0.4 to 2 s; what
// flies (a potato, a big potato, a spicy pepper, during its quest a forest
// fruit) is chosen by the hunger rule. The receiver grants the catch.
#include <string>

#include "world/Actor_Base.h"

class Actor_PotatoThrow : public Actor_Base {
public:
    std::string potatoObject;       // template paths of the props
    std::string bigPotatoObject;
    std::string forestFruitObject;
    std::string spicyObject;
    engine::Ref<engine::Object> throwTransform;  // where props are created
    float idleElapsedTime = 0;      // seconds since the last idle check
    engine::RoutineHandle co_Throw; // the running throw loop

    void Start() override { co_Throw = StartRoutine(IE_RandomThrow()); }
    void LateUpdate() override { OnLateUpdate(); }
    // The quick idle motions, every 0.7 s.
    void OnLateUpdate() override;

    engine::Routine IE_RandomThrow();
    // Picks a prop and throws it with `force` (y × 1.1 for a special one).
    void ThrowPotato(engine::Vec2 force);
    void StopPotatoThrow() { StopRoutine(co_Throw); }

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("potatoObject", &Actor_PotatoThrow::potatoObject);
        f("bigPotatoObject", &Actor_PotatoThrow::bigPotatoObject);
        f("forestFruitObject", &Actor_PotatoThrow::forestFruitObject);
        f("spicyObject", &Actor_PotatoThrow::spicyObject);
        f("throwTransform", &Actor_PotatoThrow::throwTransform);
        f.Method("StopPotatoThrow", &Actor_PotatoThrow::StopPotatoThrow);
    }
};
