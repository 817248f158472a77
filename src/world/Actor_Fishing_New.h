#pragma once
// The rod fisher at the stream. A tap on the fisher casts (at most once a
// second): a fish near the hook point is pulled out and granted by its kind
// (ordinary, big, rainbow or a piece of wood), otherwise the cast comes up
// empty. The fisher never walks on taps.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "world/Actor_Normal.h"

class Actor_Fishing_New : public Actor_Normal {
public:
    engine::Ref<engine::AudioSource> catchSound;     // played on a catch
    engine::Ref<engine::Object> catchPosition;       // where caught things fly from; child "Sprite_WaterCalm"
    engine::Ref<engine::ParticleSystem> catchEffect; // the splash of a catch
    std::vector<std::string> listFish;               // templates of the fish props, one picked at random
    std::string rainBowFish;                         // the rainbow fish prop's template
    std::string woodObject;                          // the wood prop's template
    float hookingDelay = 0;                          // seconds since the scene loaded, at the last cast
    float scale = 1;                                 // size factor of the next prop

    // Selects the fisher, then casts unless the last cast is under a second old.
    void OnSelected() override;
    // The fisher stays where it is.
    void OnInputMoveCharacter(engine::Vec3 point) override {}

    // The cast: a fish within 0.6 of the child "Hit_Pos", or an empty cast.
    void ProcessFishHook();
    // The caught prop flies out and the catch is granted.
    engine::Routine IE_GenerateFish(bool isBig, bool isRainbow, bool isWood);
    // The water under the catch point ripples.
    engine::Routine IE_BlinckWater();

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("catchSound", &Actor_Fishing_New::catchSound);
        f("catchPosition", &Actor_Fishing_New::catchPosition);
        f("catchEffect", &Actor_Fishing_New::catchEffect);
        f("listFish", &Actor_Fishing_New::listFish);
        f("rainBowFish", &Actor_Fishing_New::rainBowFish);
        f("woodObject", &Actor_Fishing_New::woodObject);
    }
};
