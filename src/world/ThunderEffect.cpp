/*
 * Runs a flash as a coroutine that remembers the light's colour, blends from it frame by frame and
 * writes it back at the end.
 */
#include "world/ThunderEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(ThunderEffect);

void ThunderEffect::Play() { StartRoutine(IE_Thunder()); }

engine::Routine ThunderEffect::IE_Thunder() {
    engine::Light* light = directionalLight.get();
    if (!light) co_return;
    const engine::Color s = light->color;
    bool played = false;
    for (float t = 0; t < ThunderTime;) {
        t += engine::Time::delta();
        float k = engine::Clamp01(colorCurve.Evaluate(t / ThunderTime));
        // The light is fetched again after each suspension, since it may have gone in between.
        if ((light = directionalLight.get())) light->color = engine::Color::Lerp(s, thunderColor, k);
        // With the defaults the sound starts on the first frame past 1 second of the 1.2.
        if (!played && t > SoundDealy && SoundDealy < ThunderTime) {  // a delay past the flash means no sound
            played = true;
            if (engine::AudioSource* source = sound.get()) source->Play();
        }
        co_await engine::NextFrame();
    }
    if ((light = directionalLight.get())) light->color = s;
}
