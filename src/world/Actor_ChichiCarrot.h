#pragma once
// Chichi in the carrot field: tosses a carrot prop every few seconds for show
// (it grants nothing) and fidgets while she stands.
#include <string>

#include "world/Actor_Normal.h"
#include "world/FieldCatch.h"

class Actor_ChichiCarrot : public Actor_Normal {
public:
    std::string carrotObject;                     // template path of the tossed carrot
    engine::Ref<engine::Object> throwTransform;   // where the prop is created
    engine::RoutineHandle co_Throw;               // the running throw loop

    void Start() override;
    // The walking actor's step, then the quick idle motions.
    void OnLateUpdate() override;

    // The throw loop: every 3 to 5 s from "Idle_Stop", "Throw_Carrot" for 3 s, then the toss.
    engine::Routine IE_RandomThrow(world::ThrowLoop loop);
    // Creates one carrot prop at the throw point and pushes it.
    void ThrowPotato(engine::Vec2 force);
    void StopPotatoThrow();

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("carrotObject", &Actor_ChichiCarrot::carrotObject);
        f("throwTransform", &Actor_ChichiCarrot::throwTransform);
        f.Method("StopPotatoThrow", &Actor_ChichiCarrot::StopPotatoThrow);
    }

protected:
    void InitComponent() override { Actor_Normal::InitComponent(); }
};
