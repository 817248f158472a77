#pragma once
// The forest clearing (scene Forest): the first-quest chatter, the east and
// west unlocks, the storm after quest 67, the heroes meeting their doubles,
// Jack's juggling, the balloon riders of quest 144, the festival decoration
// and the morning after the ending. Its codes walk the cast, fly the balloon
// riders and shake the sky. Anchors "Pos_01" to "Pos_28".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class ThunderEffect;
namespace engine {
class Object;
}

class StoryTrigger_Forest : public StoryTrigger_Base {
public:
    engine::Ref<ThunderEffect> effectThunder;       // the storm's flash; may be unset
    engine::Ref<engine::Object> effectLeaf;         // falling leaves, off in the storm
    engine::Ref<engine::Object> effectWhirlLeft;    // whirlwinds, on in the storm
    engine::Ref<engine::Object> effectWhirlRight;
    engine::Ref<engine::Object> festivalDeco;       // may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f);

    // The rider floats to the anchor over `duration` after a second's wait;
    // its "Shadow" sinks a unit a second for the first `shadowTime` seconds.
    engine::Routine IE_FlyActor(CharacterType type, std::string anchor, float duration, float shadowTime);

private:
    void CheckTutorial();
    void CheckQuest07();
    void CheckQuest67();
    void CheckQuest78();
    void CheckQuest96();
    void CheckQuest120();
    void CheckQuest_134();
    void CheckQuest_144();
    void CheckQuest_150_AfterEnding();

    void OnRunVezezMarry();
    void OnApearVozaVezez();
    void OnJumpJack();
    void OnEffectThunder();
    void OnButtonForestAll();
};
