/*
 * Gives the light, blur, bloom, line, mesh and particle components their content fields, and
 * implements point editing and particle timing. A particle system is a pair of clocks here:
 * playTime runs while it plays, and aliveFor counts down after a stop. Update moves both by the
 * frame's delta time. Components derived from Renderer call its Describe first, so material and
 * sorting order are content fields for them too.
 */
#include <algorithm>

#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

namespace engine {

// --- lights and effects ---

void Light::Describe(Fields& f) {
    f("color", &Light::color);
    f("intensity", &Light::intensity);
}
ENGINE_COMPONENT(Light);

void BlurEffect::Describe(Fields& f) { f("blurSize", &BlurEffect::blurSize); }
ENGINE_COMPONENT(BlurEffect);

void BloomEffect::Describe(Fields& f) {
    f("blurSize", &BloomEffect::blurSize);
    f("intensity", &BloomEffect::intensity);
}
ENGINE_COMPONENT(BloomEffect);

// --- lines and meshes ---

void LineRenderer::SetPositionCount(int count) { points.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    // Writing never grows the list: an index equal to the count is refused, so size it with
    // SetPositionCount first.
    if (index < 0 || index >= positionCount()) {
        Log::Warning("line renderer: no point " + std::to_string(index) + " of " + std::to_string(positionCount()));
        return;
    }
    points[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("line renderer: no point " + std::to_string(index) + " of " + std::to_string(positionCount()));
        return {};
    }
    return points[static_cast<size_t>(index)];
}

void LineRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("positions", &LineRenderer::points);
}
ENGINE_COMPONENT(LineRenderer);

void MeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("mesh", &MeshRenderer::mesh);
}
ENGINE_COMPONENT(MeshRenderer);

// --- particles ---

ParticleSystem::ParticleSystem() { material.colors = {{"_TintColor", Color{0.5f, 0.5f, 0.5f, 0.5f}}}; }

void ParticleSystem::Describe(Fields& f) {
    Renderer::Describe(f);
    f("duration", &ParticleSystem::duration);
    f("loop", &ParticleSystem::loop);
    f("prewarm", &ParticleSystem::prewarm);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("playOnAwake", &ParticleSystem::playOnAwake);
}
ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (bPlaying) return;  // a playing system goes on
    bPlaying = true;
    // Starting again during the run-out after a stop drops the remaining countdown.
    aliveFor = 0;
    playTime = 0;
}

void ParticleSystem::StopSelf() {
    // A repeated stop must not refill the countdown, or the system would stay alive longer with
    // each call.
    if (!bPlaying) return;
    bPlaying = false;
    aliveFor = std::max(0.0f, startLifetime);
}

// With duration 5 and startLifetime 2, a single cycle emits until 5 seconds but counts as playing
// until 7.
bool ParticleSystem::isEmitting() const { return bPlaying && (loop || playTime < duration); }

bool ParticleSystem::IsAlive() const { return bPlaying || aliveFor > 0; }

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (!bPlaying) {
        aliveFor = std::max(0.0f, aliveFor - dt);
        return;
    }
    playTime += dt;
    if (loop) {
        // Subtracting keeps the overshoot: 4.9 + 0.2 seconds with duration 5 leaves 0.1, and the
        // loop copes with frames longer than a cycle. Without the check above zero, a zero
        // duration would spin here forever.
        if (duration > 0)
            while (playTime >= duration) playTime -= duration;
        return;
    }
    // A single cycle: emission ends at `duration`, the system once its last particles die.
    if (playTime >= duration + std::max(0.0f, startLifetime)) {
        bPlaying = false;
        // playTime has already covered the particles' lifetime, so no countdown follows and
        // IsAlive turns false at once.
        aliveFor = 0;
    }
}

}  // namespace engine
