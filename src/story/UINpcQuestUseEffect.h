#pragma once
// The payment particle of the NPC-quest offer board: a clone of the panel's
// template that spends the quest's forest energy, flies to its destination at
// one world unit a second with a small wobble, and on arrival hands the paid
// quest back to the dialogue panel, which starts it; then it removes itself.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Tween.h"

namespace engine {
class ParticleSystem;
}
struct NpcQuestRow;

class UINpcQuestUseEffect : public engine::Component {
public:
    engine::Ref<engine::Object> destination;            // where the particle flies
    engine::Ref<engine::ParticleSystem> startParticle;  // played when the flight starts
    engine::Ref<engine::ParticleSystem> endParticle;    // played on arrival
    engine::TweenCurve yNoise;                          // wobble by flight time, scaled by a factor in [-0.02, 0.02]
    engine::TweenCurve xNoise;                          // the same on x, factor in [-0.015, 0.015]
    int ForestEnergy = 0;                               // the energy paid
    // The quest this payment is for. Carried to the arrival, so that a board
    // cleared during the flight does not lose what was paid for.
    const NpcQuestRow* paidQuest = nullptr;

    static constexpr float kSpeed = 1.0f;            // world units a second
    static constexpr float kArriveDistance = 0.02f;  // world units: the flight ends this close

    // Spends `energy` at once, refreshes the HUD's counter and starts the flight.
    void StartMove(int energy);
    engine::Routine IE_Move();

    static void Describe(engine::Fields& f);
};
