#pragma once
// A particle effect: emits for `duration` seconds (again and again when
// looping) and its particles live `startLifetime` seconds. Here it is the
// timing state that game code starts, stops and tests; drawing shows it.
// Playing and stopping reach the particle systems of child objects too.
#include "engine/render/Material.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    float duration = 5;        // seconds of one emission cycle
    bool loop = true;          // start a new cycle at the end of each
    bool prewarm = false;      // a looping system starts as if a whole cycle had run
    float startLifetime = 5;   // seconds a particle lives
    bool playOnAwake = true;   // starts when created (a copy starts from the beginning)

    void Play(bool withChildren = true);
    // Stops emitting; live particles run out over their lifetime.
    void Stop(bool withChildren = true);
    bool isPlaying() const { return bPlaying; }
    bool isEmitting() const;
    // Emitting, or particles still alive.
    bool IsAlive() const;
    float time() const { return playTime; }  // seconds into the current cycle
    float remainingLifetime() const { return aliveFor; }  // after a stop: seconds its particles still live, else 0

    void Awake() override;
    void Update() override;

    static void Describe(Fields& f);

private:
    void PlaySelf();
    void StopSelf();
    bool bPlaying = false;
    float playTime = 0;        // seconds since Play, within the cycle when looping
    float aliveFor = 0;        // seconds particles still live after emission ended
};

}  // namespace engine
