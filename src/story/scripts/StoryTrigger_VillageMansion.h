#pragma once
// The street before Baron's mansion (scene VillageMansion): the first visit
// of quest 44, the call after quest 59, the door closed during quest 120 and
// Baron's appearance during quest 150. Its codes knock, walk to the window
// and the door, fade Voza and Vezez through the door and run them off to the
// second street. Anchors "Pos_01" to "Pos_06".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_VillageMansion : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> windowTrigger;       // the window's tap spot; may be unset
    engine::Ref<engine::Object> triggermansionDoor;  // the door's tap spot; may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f) {
        f("windowTrigger", &StoryTrigger_VillageMansion::windowTrigger);
        f("triggermansionDoor", &StoryTrigger_VillageMansion::triggermansionDoor);
    }

private:
    void CheckQuest44();
    void CheckQuest60();
    void CheckQuest_120();
    void CheckQuest_150();

    // The character's first sprite fade fades it out after `delay`; it stays active.
    void FadeThroughDoor(CharacterType type, float delay);
    void OnFadeVoza();
    void OnVezezRun();
    void OnVozaVezezRun();
};
