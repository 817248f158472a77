/*
 * Lights a group of scene objects, either step by step or all together. StartEffect hands the slow
 * version to a routine, which goes from the leader through the list and ends with this object's
 * glow. ActiveEffect walks the same list within one call and does not touch the leader.
 */
#include "world/Event_Firefly.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "world/StoryEffectTools.h"

ENGINE_COMPONENT(Event_Firefly);

namespace {
void LightUp(engine::Object* firefly) {
    storyfx::FadeLight(firefly ? firefly->Find("Effect/Point light") : nullptr, true);
}
}  // namespace

void Event_Firefly::StartEffect() { StartRoutine(IE_StartEffect()); }

engine::Routine Event_Firefly::IE_StartEffect() {
    co_await engine::Wait(1);
    storyfx::PlayChildParticles(showingEffect.get(), "Effect", true);
    LightUp(showingEffect.get());
    storyfx::PlayChildSound(object(), "ApearSound");
    co_await engine::Wait(2);
    for (size_t i = 0; i < listFirefly.size(); ++i) {
        // The handle is copied because the body suspends twice, and a reference into the vector
        // could dangle if the list grew meanwhile. Each entry takes 0.75 s, so with four entries
        // the glow comes on 1 + 2 + 4 × 0.75 = 6 s after the start.
        engine::Ref<engine::Object> firefly = listFirefly[i];
        storyfx::PlayChildParticles(firefly.get(), "Effect", true);
        co_await engine::Wait(0.25f);
        LightUp(firefly.get());
        co_await engine::Wait(0.5f);
    }
    engine::Object* glow = object()->Find("Point light");
    if (!glow) co_return;
    glow->SetActive(true);
    co_await engine::Wait(3);
    glow->SetActive(false);
}

void Event_Firefly::SetEffectPosition(engine::Object* target) {
    if (!target || !showingEffect) return;
    const engine::Vec3 at = target->position();
    showingEffect->SetPosition({at.x, at.y - 1, showingEffect->position().z});
}

void Event_Firefly::ActiveEffect() {
    for (const engine::Ref<engine::Object>& firefly : listFirefly) {
        if (!firefly) continue;
        auto* effect = engine::FindComponent<engine::ParticleSystem>(firefly.get(), "Effect");
        // Set before Play, so that this start already uses it.
        if (effect) effect->prewarm = true;
        LightUp(firefly.get());
        if (effect) effect->Play();
    }
    if (engine::Object* glow = object()->Find("Point light")) glow->SetActive(true);
}
