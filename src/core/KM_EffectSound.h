#pragma once
// The sound-effect player: one child object per sound, named after it, each
// with an audio source. Sounds are played by name, after a delay in audio
// samples at 44,100 per second.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class KM_EffectSound : public engine::Component {
public:
    // The last created player; cleared when that one is destroyed.
    static KM_EffectSound* instance;

    void Awake() override;
    void OnDestroy() override;

    // Plays on the current player; nothing without one.
    static void PlaySound(const std::string& name, uint64_t delaySamples = 0);
    // Starts the audio source of the child of that name ("a/b" reaches deeper)
    // after `delaySamples` samples; nothing for a missing child or source.
    void Play(const std::string& name, uint64_t delaySamples = 0);
};
