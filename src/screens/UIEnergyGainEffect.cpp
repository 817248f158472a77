/*
 * Flies an object to a destination and reports its amount to the HUD on arrival. StartMove stores
 * the amount and starts the routine, which moves the object once per frame, then reports, plays
 * the arrival effects, waits and finally hands the removal to a TimeDestroyer.
 */
#include "screens/UIEnergyGainEffect.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(UIEnergyGainEffect);

namespace {
constexpr float kNoiseTimeScale = 0.5f;  // the wobble curves run at half the flight's time
constexpr float kLinger = 3.0f;          // seconds on the counter before the removal starts
constexpr float kFadeOut = 1.0f;         // seconds of the removal
}  // namespace

void UIEnergyGainEffect::Describe(engine::Fields& f) {
    f("destination", &UIEnergyGainEffect::destination);
    f("startParticle", &UIEnergyGainEffect::startParticle);
    f("endParticle", &UIEnergyGainEffect::endParticle);
    f("yNoise", &UIEnergyGainEffect::yNoise);
    f("xNoise", &UIEnergyGainEffect::xNoise);
    f("ForestEnergy", &UIEnergyGainEffect::ForestEnergy);
}

// The flight starts from wherever the object stands, so it has to be placed before this call.
void UIEnergyGainEffect::StartMove(int amount) {
    ForestEnergy = amount;
    StartRoutine(IE_EffectMove());
}

engine::Routine UIEnergyGainEffect::IE_EffectMove() {
    if (startParticle) startParticle->Play();
    float elapsed = 0;
    float distance = 1;  // at least one step
    // One factor scales both curves, and a negative one mirrors the wobble, so flights differ in
    // size and direction.
    noiseRandom = engine::Random::Range(-0.01f, 0.01f);
    // If the destination disappears in mid-flight the loop ends early, and the amount is still
    // reported below.
    while (distance > kArriveDistance && destination) {
        const float dt = engine::Time::deltaTime();
        // After 2 seconds of flight the curves are read at 1.
        elapsed += dt * kNoiseTimeScale;
        // Read again each frame, so the flight follows a destination that moves.
        const engine::Vec3 to = destination->position();
        const engine::Vec3 wobble{xNoise.Evaluate(elapsed) * noiseRandom, yNoise.Evaluate(elapsed) * noiseRandom, 0};
        const engine::Vec3 next = UIUtility::FlightStep(object()->position(), to, kSpeed * dt, wobble);
        object()->SetPosition(next);
        distance = (to - next).Length();
        co_await engine::NextFrame();
    }
    if (UIGameHUD::instance) UIGameHUD::instance->OnForestEnergyArrived(ForestEnergy);
    if (endParticle) endParticle->Play();
    if (auto* sound = object()->GetComponent<engine::AudioSource>()) sound->Play();
    co_await engine::Wait(kLinger);
    auto* destroyer = object()->AddComponent<TimeDestroyer>();
    destroyer->time = kFadeOut;
}
