/*
 * Starts the audio source of a child found by name; the static call forwards to the current
 * instance and does nothing without one.
 */
#include "core/KM_EffectSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

ENGINE_COMPONENT(KM_EffectSound);

KM_EffectSound* KM_EffectSound::instance = nullptr;

void KM_EffectSound::Awake() { instance = this; }

void KM_EffectSound::OnDestroy() {
    // A newer player may already hold the slot, so an older one leaves it.
    if (instance == this) instance = nullptr;
}

void KM_EffectSound::PlaySound(const std::string& name, uint64_t delaySamples) {
    if (instance) instance->Play(name, delaySamples);
}

void KM_EffectSound::Play(const std::string& name, uint64_t delaySamples) {
    engine::Object* child = object()->Find(name);
    if (!child) return;
    if (engine::AudioSource* source = child->GetComponent<engine::AudioSource>()) source->PlayDelayedSamples(delaySamples);
}
