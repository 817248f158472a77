/*
 * Plays a source from a coroutine launched by either Start or OnEnable, whichever PlayOnEnable
 * selects. Loop is read again after each play, so clearing it ends the routine at the close of the
 * current round.
 */
#include "world/SoundTriggers.h"

#include "engine/audio/AudioSource.h"
#include "engine/time/Random.h"

ENGINE_COMPONENT(AudioPlay);
ENGINE_COMPONENT(AudioTrigger);

void AudioPlay::Start() {
    if (!PlayOnEnable) StartRoutine(IE_Play());
}

void AudioPlay::OnEnable() {
    if (PlayOnEnable) StartRoutine(IE_Play());
}

void AudioPlay::Stop() { StopAllRoutines(); }

engine::Routine AudioPlay::IE_Play() {
    do {
        bool waited = false;
        if (delay > 0) {
            co_await engine::Wait(delay);
            waited = true;
        }
        // Both waits add up: delay 2 with a range of 1 to 3 plays 3 to 5 seconds into the round.
        if (randomDelayMin > 0) {
            co_await engine::Wait(engine::Random::Range(randomDelayMin, randomDelayMax));
            waited = true;
        }
        if (source) source->Play();
        // A looping player without waits would start over within the frame.
        if (Loop && !waited) co_await engine::NextFrame();
    } while (Loop);
}

void AudioTrigger::OnPlayAudio() {
    if (targetAudio) targetAudio->Play();
}
