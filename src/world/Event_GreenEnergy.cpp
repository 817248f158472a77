/*
 * Switches the particle systems and light blenders below its object on or off together. Showing
 * runs through a routine that staggers particles and lights, while hiding acts on both within the
 * call and leaves only its sound for later.
 */
#include "world/Event_GreenEnergy.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "world/LightBlender.h"
#include "world/StoryEffectTools.h"

ENGINE_COMPONENT(Event_GreenEnergy);

namespace {
// Sound delays are passed in samples: 2 * 44100 = 88200 is two seconds.
constexpr uint64_t kSamplesPerSecond = 44100;

// Each system alone: the list already holds the children.
void PlayAll(engine::Object* root, bool play) {
    for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        if (play) p->Play(false);
        else p->Stop(false);
    }
}

void FadeAllLights(engine::Object* root, bool on) {
    for (LightBlender* blender : root->GetComponentsInChildren<LightBlender>(true)) storyfx::FadeLight(blender->object(), on);
}
}  // namespace

void Event_GreenEnergy::OnShowEffect(float delay) {
    storyfx::PlayChildSound(object(), "ApearSound", 2 * kSamplesPerSecond);
    storyfx::PlayChildSound(object(), "ApearSound2");
    StartRoutine(IE_ShowEffect(delay));
}

engine::Routine Event_GreenEnergy::IE_ShowEffect(float delay) {
    // A delay of zero or less skips this wait, so the particles start at once; the lights still
    // come half a second after them.
    if (delay > 0) co_await engine::Wait(delay);
    PlayAll(object(), true);
    co_await engine::Wait(0.5f);
    FadeAllLights(object(), true);
}

void Event_GreenEnergy::OnHideEffect() {
    PlayAll(object(), false);
    FadeAllLights(object(), false);
    storyfx::PlayChildSound(object(), "DisapearSound", kSamplesPerSecond);
}
