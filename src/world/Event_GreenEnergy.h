#pragma once
// The green energy aura: its particles and lights below this object come on
// after a delay with two sounds, and go off with a third. Children
// "ApearSound", "ApearSound2" and "DisapearSound" hold the sounds.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Event_GreenEnergy : public engine::Component {
public:
    // Sounds at once and after 2 s; particles after `delay` seconds, lights 0.5 s later.
    void OnShowEffect(float delay);
    // Particles stopped, lights faded out, and the closing sound after 1 s.
    void OnHideEffect();

    static void Describe(engine::Fields& f) {
        f.Method("OnShowEffect", &Event_GreenEnergy::OnShowEffect);
        f.Method("OnHideEffect", &Event_GreenEnergy::OnHideEffect);
    }

private:
    engine::Routine IE_ShowEffect(float delay);
};
