/*
 * Flies a payment particle to its destination and reports the payment on arrival. StartMove books
 * the energy before the flight; IE_Move then moves the object once a frame until it is close
 * enough or the destination is gone, and reports to the dialogue panel in both cases. StartMove
 * does not set paidQuest, so the caller has to fill it before the particle arrives.
 */
#include "story/UINpcQuestUseEffect.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "story/UIStory.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(UINpcQuestUseEffect);

namespace {
constexpr float kYWobble = 0.02f;
constexpr float kXWobble = 0.015f;
constexpr float kLinger = 3.0f;            // seconds at the destination before the removal starts
constexpr float kFadeOut = 1.0f;           // seconds of the removal
}  // namespace

void UINpcQuestUseEffect::Describe(engine::Fields& f) {
    f("destination", &UINpcQuestUseEffect::destination);
    f("startParticle", &UINpcQuestUseEffect::startParticle);
    f("endParticle", &UINpcQuestUseEffect::endParticle);
    f("yNoise", &UINpcQuestUseEffect::yNoise);
    f("xNoise", &UINpcQuestUseEffect::xNoise);
    f("ForestEnergy", &UINpcQuestUseEffect::ForestEnergy);
}

void UINpcQuestUseEffect::StartMove(int energy) {
    ForestEnergy = energy;
    // Booked before the HUD refresh, so that the counter is redrawn after the spending and not
    // before it.
    if (GameSaveData::instance) GameSaveData::instance->OnUseForestEnergy(energy);
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshForestEnergy();
    StartRoutine(IE_Move());
}

engine::Routine UINpcQuestUseEffect::IE_Move() {
    if (startParticle) startParticle->Play();
    float elapsed = 0;
    float distance = 1;  // at least one step
    // Drawn once per flight, not per frame: the curves keep their shape while each flight sways by
    // its own amount and to its own side.
    const float yFactor = engine::Random::Range(-kYWobble, kYWobble);
    const float xFactor = engine::Random::Range(-kXWobble, kXWobble);
    // A destination that is unset or goes away in flight ends the loop as an arrival does, so the
    // paid quest is still reported.
    while (distance > kArriveDistance && destination) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const engine::Vec3 to = destination->position();
        const engine::Vec3 wobble{xNoise.Evaluate(elapsed) * xFactor, yNoise.Evaluate(elapsed) * yFactor, 0};
        const engine::Vec3 next = UIUtility::FlightStep(object()->position(), to, kSpeed * dt, wobble);
        object()->SetPosition(next);
        distance = (to - next).Length();
        // The arriving step skips the wait, so the particle, the sound and the report follow in
        // the same frame.
        if (distance > kArriveDistance) co_await engine::NextFrame();
    }
    if (endParticle) endParticle->Play();
    if (auto* sound = object()->GetComponent<engine::AudioSource>()) sound->Play();
    if (UIStory::instance) UIStory::instance->OnEnergyMoveComplete(paidQuest);
    co_await engine::Wait(kLinger);
    auto* destroyer = object()->AddComponent<TimeDestroyer>();
    destroyer->time = kFadeOut;
}
