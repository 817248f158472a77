#pragma once
// Plays one clip at a time on its object, now or after a delay. Stops when
// told, when a non-looping clip has run its length, and when the component or
// its object is switched off or destroyed.
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

class Fields;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClip clip;        // what Play starts; changing it stops the clip playing
    float volume = 1;      // 0..1, read again every frame while playing
    bool loop = false;     // play again from the start at the end, until stopped

    void Play();                              // from the start, at once (restarts a playing clip)
    void PlayDelayed(float seconds);          // from the start after `seconds` of game time
    void PlayDelayedSamples(uint64_t samples);  // after `samples` / 44,100 seconds
    void Stop();
    // True from a Play (delays included) until the clip ends or is stopped.
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields& f);

private:
    friend class AudioSystem;
    void Schedule(double delaySeconds);
    double startAt = 0;     // game time the clip starts (or started)
    bool bScheduled = false; // a Play is pending or sounding
    bool bStarted = false;   // the output has it
    int voice = -1;          // output voice while sounding
    AudioClip playingClip;   // the clip the output was given
    float sentVolume = -1;   // volume the output last heard
};

}  // namespace engine
