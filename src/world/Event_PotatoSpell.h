#pragma once
// The potato spell: both hands glow, five potatoes fly from them in turn
// (left, right, left, right, left) with a sparkle, and the glow goes out.
// Each hand has the children "Effect_GreenPoint" and "Effect_Spell"; this
// object has "ApearSound" and "ApearSound2".
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Light;
}

class Event_PotatoSpell : public engine::Component {
public:
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> rightHand;
    engine::ObjectTemplate potatoPrefab;     // a potato with a 2D rigid body
    engine::ObjectTemplate bigPotatoPrefab;  // not used by the spell
    engine::Ref<engine::Light> pointLight;   // the spell's light, with a light blender

    void StartGreenEffect();
    void PotatoEffect();
    void EffectEnd();

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_GenPotato();
};
