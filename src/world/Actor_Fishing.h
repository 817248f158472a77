#pragma once
// The wading fisher: walks through the stream where the player taps, swaying
// with the current and a water ring at its legs, and snatches the fish it
// touches. Wading grants nothing.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "world/Actor_Normal.h"

class Actor_Fishing : public Actor_Normal {
public:
    std::string warterWave;                        // template of the water ring
    engine::Ref<engine::Object> warterWaveObject;  // its copy, made at creation under waterPosition
    engine::Ref<engine::Object> waterPosition;     // the ring's parent
    engine::Ref<engine::Object> catchPosition;     // where caught fish fly from
    engine::Ref<engine::ParticleSystem> catchEffect;
    engine::Ref<engine::AudioSource> catchSound;
    engine::Ref<engine::AudioSource> moveSound;    // the wading sound, every 3 s while walking
    std::vector<std::string> listFish;             // templates of the fish props
    engine::AnimationCurve moveYCurve;             // sway up and down over 0..1 of 2 s
    float moveYForce = 1;
    engine::AnimationCurve moveXCurve;             // sway to the sides
    float moveXForce = 1;
    float elaspedTime = 0;                         // seconds into the sway, 0..2
    float checkDelay = 0;                          // seconds since the scene loaded, at the last catch test
    float scale = 1;                               // size factor of the next prop
    engine::RoutineHandle prevMoveSoundCo;         // the running wading sound

    void SetDestinationPosition(engine::Vec3 point) override;
    void OnLateUpdate() override;
    void OnStoped() override;
    // A fish within 0.15 of the child "FishCollider" is snatched.
    void ProcessFishHook();
    void GenerateFish();
    engine::Routine IE_PlayWaterMoveSound();

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("warterWave", &Actor_Fishing::warterWave);
        f("waterPosition", &Actor_Fishing::waterPosition);
        f("catchPosition", &Actor_Fishing::catchPosition);
        f("catchEffect", &Actor_Fishing::catchEffect);
        f("catchSound", &Actor_Fishing::catchSound);
        f("moveSound", &Actor_Fishing::moveSound);
        f("listFish", &Actor_Fishing::listFish);
        f("moveYCurve", &Actor_Fishing::moveYCurve);
        f("moveYForce", &Actor_Fishing::moveYForce);
        f("moveXCurve", &Actor_Fishing::moveXCurve);
        f("moveXForce", &Actor_Fishing::moveXForce);
    }

protected:
    void InitComponent() override;

private:
    void PlayRing(const char* state);
};
