#pragma once
// Fuchsia's garden (scene Garden): who is there by the quests and the statue
// story's flags, and the stage directions of its dialogues: little Fuchsia's
// cloud magic, thunder and shakes, seats under black fades, the flying
// necklace, the apple pie, Fuchsia leaving for the magic gate and the white
// fade into the flashback.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Handle.h"
#include "engine/render/Light.h"  // ThunderEffect's fields
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"
#include "world/ThunderEffect.h"

namespace engine {
class Object;
}  // namespace engine

class StoryTrigger_Garden : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> magicClouds;            // may be unset
    engine::Ref<engine::Object> magicEffectLeft;        // may be unset
    engine::Ref<engine::Object> magicEffectRight;       // may be unset
    engine::Ref<engine::Object> effectStatue;           // the statue's usual glow
    engine::Ref<engine::Object> effectStatueHeavyRain;  // the statue in the storm of the past
    engine::Ref<ThunderEffect> effectThunder;           // may be unset
    engine::Ref<engine::Object> effectEnergy;           // shown by the big shake
    engine::Ref<engine::Object> effectNecklace;         // may be unset
    engine::Ref<engine::AudioSource> bgnNature;         // the ambience after the flashback

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // Start rules, in the order OnStart runs them.
    void CheckQuest02();
    void CheckQuest37();
    void CheckQuest46();
    void CheckQuest56();
    void CheckQuest57();
    void CheckQuest67();
    void CheckQuest80();
    void CheckQuest122();
    void CheckQuest_159();

    void OnMoveCloser();
    void OnVozaVezezMove03();
    void OnVezezRun01();
    void OnFrankyEdwardArrive();
    void OnFuchsiaSitDown();
    void OnFuchsiaOut();
    void OnFuchsiaMoveOut();
    void OnEffectThunder();
    void OnCameraShakeSmall();
    void OnCameraShakeBig();
    void OnShowApplePie();
    void OnFlyNecklace();
    void OnWhiteFade();

    engine::Routine IE_CastingCloudMagic();
    engine::Routine IE_MagicFade();
    engine::Routine IE_SitDownJean();

    static void Describe(engine::Fields& f) {
        f("magicClouds", &StoryTrigger_Garden::magicClouds);
        f("magicEffectLeft", &StoryTrigger_Garden::magicEffectLeft);
        f("magicEffectRight", &StoryTrigger_Garden::magicEffectRight);
        f("effectStatue", &StoryTrigger_Garden::effectStatue);
        f("effectStatueHeavyRain", &StoryTrigger_Garden::effectStatueHeavyRain);
        f("effectThunder", &StoryTrigger_Garden::effectThunder);
        f("effectEnergy", &StoryTrigger_Garden::effectEnergy);
        f("effectNecklace", &StoryTrigger_Garden::effectNecklace);
        f("bgnNature", &StoryTrigger_Garden::bgnNature);
    }
};
