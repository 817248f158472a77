#pragma once
// A touch effect: copies a particle effect to the point under the pointer,
// plays it with its sound and removes the copy when the effect is over.
// Scene content calls it, as a rule from a tap zone's events.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Fields;
class ParticleSystem;
}  // namespace engine

class TouchEffectTrigger : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> targetEffect;  // the template copied at each call; none does nothing

    // Spawns the effect at the current pointer position (bound in scene content).
    void OnTouchEffect();

    static void Describe(engine::Fields& f);
};
