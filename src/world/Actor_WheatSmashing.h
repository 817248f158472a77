#pragma once
// Vezez with the flail in the wheat field: he walks where the player taps and
// every tenth of a second smashes whatever wheat lies in his reach (each wheat
// granted once). Music notes in reach are power-ups: for a few seconds he
// walks and swings faster under a glowing light.
#include <string>

#include "engine/base/Handle.h"
#include "engine/render/Light.h"  // LightBlender's fields need the whole type
#include "engine/render/ParticleSystem.h"
#include "world/Actor_Normal.h"
#include "world/LightBlender.h"

class Actor_WheatSmashing : public Actor_Normal {
public:
    std::string hitEffectPrefab;                  // template of the flying straw of a smashed wheat
    engine::Ref<engine::ParticleSystem> noteEffect;  // played on a power-up
    engine::Ref<engine::Object> hitPos;           // the centre of the reach
    engine::Ref<LightBlender> effectLight;        // the power-up light; its object is switched on
    engine::RoutineHandle speedCo;                // the running speed-up

    void Start() override;

    // The reach test every 0.1 s, from scene start.
    engine::Routine IE_CheckHitArea();
    // One pass over the wheat, and one over the notes, in reach.
    void CheckHitArea();
    void CheckNote();
    // Replaces the running speed-up: walk factor and "SpeedMultiply" `speed`,
    // animation speed `aniSpeed`, for `duration` seconds.
    void IncreaseVezezSpeed(float speed, float duration, float aniSpeed);

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("hitEffectPrefab", &Actor_WheatSmashing::hitEffectPrefab);
        f("noteEffect", &Actor_WheatSmashing::noteEffect);
        f("hitPos", &Actor_WheatSmashing::hitPos);
        f("effectLight", &Actor_WheatSmashing::effectLight);
    }

protected:
    void InitComponent() override { Actor_Normal::InitComponent(); }

private:
    engine::Routine IE_SpeedUp(float speed, float duration, float aniSpeed);
    engine::Vec2 Reach() const;
};
