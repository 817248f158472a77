#pragma once
// Scene sounds: a player that plays by itself (at scene start or each time its
// object is enabled, after fixed and random waits, looping if asked), and a
// trigger that plays a source when a scene event raises it.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
}

class AudioPlay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // what is played; none: only the waits run
    float delay = 0;            // seconds before each play; 0 or less: none
    float randomDelayMin = 0;   // seconds; above 0: a further random wait up to randomDelayMax
    float randomDelayMax = 0;
    bool PlayOnEnable = false;  // play whenever the object is enabled instead of once at scene start
    bool Loop = false;          // start over after each play, both waits included

    void Start() override;
    void OnEnable() override;
    // Stops the pending plays; a sound already playing goes on.
    void Stop();

    static void Describe(engine::Fields& f) {
        f("source", &AudioPlay::source);
        f("delay", &AudioPlay::delay);
        f("randomDelayMin", &AudioPlay::randomDelayMin);
        f("randomDelayMax", &AudioPlay::randomDelayMax);
        f("PlayOnEnable", &AudioPlay::PlayOnEnable);
        f("Loop", &AudioPlay::Loop);
        f.Method("Stop", &AudioPlay::Stop);
    }

private:
    engine::Routine IE_Play();
};

class AudioTrigger : public engine::Component {
public:
    engine::Ref<engine::AudioSource> targetAudio;

    void OnPlayAudio();

    static void Describe(engine::Fields& f) {
        f("targetAudio", &AudioTrigger::targetAudio);
        f.Method("OnPlayAudio", &AudioTrigger::OnPlayAudio);
    }
};
