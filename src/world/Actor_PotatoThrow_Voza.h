#pragma once
// Voza's potato thrower: tosses from her "Farming" state every 8 to 12 s;
// specials by the hunger rule, mostly big potatoes.
#include <string>

#include "world/Actor_Base.h"

class Actor_PotatoThrow_Voza : public Actor_Base {
public:
    std::string potatoObject;       // template paths of the props
    std::string bigPotatoObject;
    std::string spicyObject;
    engine::Ref<engine::Object> throwTransform;  // where props are created
    engine::RoutineHandle co_Throw; // the running throw loop

    void Start() override { co_Throw = StartRoutine(IE_RandomThrow()); }

    engine::Routine IE_RandomThrow();
    // Picks a prop and throws it with `force` (y × 1.1 for a special one).
    void ThrowPotato(engine::Vec2 force);
    void StopPotatoThrow() { StopRoutine(co_Throw); }

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("potatoObject", &Actor_PotatoThrow_Voza::potatoObject);
        f("bigPotatoObject", &Actor_PotatoThrow_Voza::bigPotatoObject);
        f("spicyObject", &Actor_PotatoThrow_Voza::spicyObject);
        f("throwTransform", &Actor_PotatoThrow_Voza::throwTransform);
        f.Method("StopPotatoThrow", &Actor_PotatoThrow_Voza::StopPotatoThrow);
    }
};
