#pragma once
// Fireflies lighting up one by one after a leading one, or all at once. Each
// firefly has a child "Effect" (particles) with "Effect/Point light" (a light
// blender); this object has the children "ApearSound" and "Point light".
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Event_Firefly : public engine::Component {
public:
    engine::Ref<engine::Object> showingEffect;               // the leading firefly
    std::vector<engine::Ref<engine::Object>> listFirefly;     // the others, in order

    // The leader after 1 s with its sound, then each firefly in turn, then the glow for 3 s.
    void StartEffect();
    // Puts the leader one unit below `target`, keeping its own depth.
    void SetEffectPosition(engine::Object* target);
    // Every firefly lit at once, and the glow left on.
    void ActiveEffect();

    static void Describe(engine::Fields& f) {
        f("showingEffect", &Event_Firefly::showingEffect);
        f("listFirefly", &Event_Firefly::listFirefly);
        f.Method("StartEffect", &Event_Firefly::StartEffect);
        f.Method("SetEffectPosition", &Event_Firefly::SetEffectPosition);
        f.Method("ActiveEffect", &Event_Firefly::ActiveEffect);
    }

private:
    engine::Routine IE_StartEffect();
};
