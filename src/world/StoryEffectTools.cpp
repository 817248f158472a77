/*
 * Gives story effects free functions that look up what they need on an object and do nothing when
 * it is absent, so callers need not test first. IE_Ramp is the exception in kind: a coroutine that
 * spreads a change over frames and reports through callbacks.
 */
#include "world/StoryEffectTools.h"

#include <algorithm>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "world/LightBlender.h"

namespace storyfx {

void SetTintAlpha(engine::Object* target, float alpha) {
    if (!target) return;
    for (engine::Renderer* r : target->GetComponentsInChildren<engine::Renderer>(true)) {
        if (!r->material.HasProperty("_TintColor")) continue;
        engine::Color c = r->material.GetColor("_TintColor");
        c.a = alpha;
        r->material.SetColor("_TintColor", c);
    }
}

// The callbacks are held by value in the coroutine frame, but whatever they capture by reference
// or pointer must outlive the ramp. With from 0, to 10 and duration 2, elapsed 0.5 samples the
// curve at 0.25; a curve value of 0.3 there applies 3.
engine::Routine IE_Ramp(const engine::AnimationCurve& curve, float delay, float duration, float from, float to,
                        std::function<void(float value)> apply, std::function<void(float elapsed)> tick,
                        std::function<void()> onEnd) {
    if (delay > 0) co_await engine::Wait(delay);
    const bool shaped = !curve.keys().empty();
    for (float elapsed = 0;;) {
        elapsed += engine::Time::deltaTime();
        // A duration of 0 or less skips the division and samples at 1, and the loop then ends
        // after this single step.
        const float c = curve.Evaluate(duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f);
        if (shaped && apply) apply(from + (to - from) * c);
        if (tick) tick(elapsed);
        // Tested after the callbacks so that the end value is applied before leaving. The tick
        // value is not clamped and may exceed duration on that step.
        if (elapsed >= duration) break;
        co_await engine::NextFrame();
    }
    if (onEnd) onEnd();
}

void FadeLight(engine::Object* light, bool on) {
    if (!light) return;
    // Activation comes before the hierarchy test, which can still fail when a parent is inactive.
    if (on) light->SetActive(true);
    if (!light->activeInHierarchy()) return;
    if (auto* blender = light->GetComponent<LightBlender>()) blender->SetEnable(on);
}

void PushRandom(engine::Object* target, engine::Vec2 xRange, engine::Vec2 yRange) {
    auto* body = target ? target->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) return;
    const float x = engine::Random::Range(xRange.x, xRange.y);
    const float y = engine::Random::Range(yRange.x, yRange.y);
    body->AddForce({x, y});
}

void PlayChildSound(const engine::Object* parent, std::string_view path, uint64_t delaySamples) {
    auto* sound = engine::FindComponent<engine::AudioSource>(parent, path);
    if (!sound) return;
    if (delaySamples > 0) sound->PlayDelayedSamples(delaySamples);
    else sound->Play();
}

void PlayChildParticles(const engine::Object* parent, std::string_view path, bool play) {
    auto* particles = engine::FindComponent<engine::ParticleSystem>(parent, path);
    if (!particles) return;
    if (play) particles->Play();
    else particles->Stop();
}

}  // namespace storyfx
