/*
 * Runs one repeating routine that waits, flies the single spark object to the target, plays the
 * burst and waits again. Start launches it and StartEffect replaces it through loopCo, so a second
 * loop does not move the same spark. The routine ends if the spark or the target is gone before a
 * flight, or the spark during one, and StartEffect is then needed to run it again.
 */
#include "world/Effect_ForestEnergy.h"

#include <algorithm>

#include "core/KM_EffectSound.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(Effect_ForestEnergy);

void Effect_ForestEnergy::Describe(engine::Fields& f) {
    f("effectObject", &Effect_ForestEnergy::effectObject);
    f("endEffect", &Effect_ForestEnergy::endEffect);
    f("randomPosIntensity", &Effect_ForestEnergy::randomPosIntensity);
    f("duration", &Effect_ForestEnergy::duration);
    f("restartDealy", &Effect_ForestEnergy::restartDealy);
    f("startDelay", &Effect_ForestEnergy::startDelay);
    f("targetPos", &Effect_ForestEnergy::targetPos);
    f("curveX", &Effect_ForestEnergy::curveX);
    f("curveY", &Effect_ForestEnergy::curveY);
    f("randomXMin", &Effect_ForestEnergy::randomXMin);
    f("randomXMax", &Effect_ForestEnergy::randomXMax);
    f("randomYMin", &Effect_ForestEnergy::randomYMin);
    f("randomYMax", &Effect_ForestEnergy::randomYMax);
    f("soundCount", &Effect_ForestEnergy::soundCount);
    f.Method("StartEffect", &Effect_ForestEnergy::StartEffect);
}

void Effect_ForestEnergy::Start() { StartEffect(); }

void Effect_ForestEnergy::StartEffect() {
    StopRoutine(loopCo);
    loopCo = StartRoutine(IE_Loop());
}

engine::Routine Effect_ForestEnergy::IE_Loop() {
    for (;;) {
        co_await engine::Wait(startDelay);
        if (!effectObject || !targetPos) co_return;
        // Both ends and the curve factors are fixed for the whole flight; a target that moves is
        // followed from the next one.
        const engine::Vec3 start = object()->position() + engine::Random::InsideUnitSphere() * randomPosIntensity;
        const engine::Vec3 end = targetPos->position();
        const float px = engine::Random::Range(randomXMin, randomXMax);
        const float py = engine::Random::Range(randomYMin, randomYMax);
        if (auto* spark = effectObject->GetComponent<engine::ParticleSystem>()) spark->Play();
        for (float elapsed = 0;;) {
            elapsed += engine::Time::deltaTime();
            // A duration of 0 or less gives 1, so the spark is placed once at the end without a
            // division by 0.
            const float u = duration > 0 ? elapsed / duration : 1;
            // A late frame at 2.1 s of 2 has u at 1.05, while t stays at 1 so the straight part
            // stops at the target.
            const float t = std::clamp(u, 0.0f, 1.0f);
            if (!effectObject) co_return;
            effectObject->SetPosition(start + (end - start) * t + engine::Vec3{curveX.Evaluate(u) * px, curveY.Evaluate(u) * py, 0});
            if (elapsed >= duration) break;
            co_await engine::NextFrame();
        }
        if (auto* spark = effectObject->GetComponent<engine::ParticleSystem>()) spark->Stop();
        if (endEffect)
            if (auto* burst = endEffect->GetComponent<engine::ParticleSystem>()) burst->Play();
        // Counts 0 to 4 pass; StartEffect does not reset them, so a restart brings no new sounds
        // after five.
        if (soundCount <= 4) {
            ++soundCount;
            KM_EffectSound::PlaySound("Disapear", 0);
        }
        co_await engine::Wait(restartDealy);
    }
}
