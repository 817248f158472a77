#pragma once
// The flying forest-energy sprite: a clone of the HUD's energy template that
// flies to the counter's icon at 1 world unit per second with a small wobble,
// tells the HUD the amount it carried on arrival, plays the object's audio
// source (the arrival sound) and then removes itself.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Tween.h"

namespace engine {
class ParticleSystem;
}

class UIEnergyGainEffect : public engine::Component {
public:
    engine::Ref<engine::Object> destination;    // the point it flies to (the counter's icon)
    engine::Ref<engine::ParticleSystem> startParticle;  // played at take-off; none by default
    engine::Ref<engine::ParticleSystem> endParticle;    // played on arrival; none by default
    engine::TweenCurve yNoise;                  // vertical wobble over the flight's half-time
    engine::TweenCurve xNoise;                  // horizontal wobble over the flight's half-time
    int ForestEnergy = 0;                       // the amount this sprite carries
    float noiseRandom = 0.01f;                  // wobble scale, picked in [-0.01, 0.01] at take-off

    // Speed of the flight, world units per second.
    static constexpr float kSpeed = 1.0f;
    // The flight ends this close to the destination, world units.
    static constexpr float kArriveDistance = 0.02f;

    // Carries `amount` and takes off.
    void StartMove(int amount);
    engine::Routine IE_EffectMove();

    static void Describe(engine::Fields& f);
};
