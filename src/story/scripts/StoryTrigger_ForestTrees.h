#pragma once
// The tree forest (scene ForestTrees): the first quest's world-map lesson on
// the map hooks, Vezez riding Joy to the forest fruit, and Edward and Ruby
// asleep until the whole party has slept and got up again.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_ForestTrees : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> woodObjects;  // the wood pick-ups, hidden until quest 13 has begun
    engine::Ref<engine::Object> forestFruit;  // holds "ForestFruit" (a sprite fade) and "ForestFruit/Effect_Fruit"

    // This visit only: the lesson's first map opening has run; "ShowButton" has revealed Home.
    bool bMinimapTutorial = false;
    bool bShowHome = false;

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    void OnShowMinimap() override;
    void OnCloseMinimap() override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnJoyMove2();
    void OnVezezJump();
    void OnVezezGrabFruit();
    void OnStandUpEdwardRuby();
    void OnStandUpActors();
    void OnShowMap();
    void OnShowButton();

    engine::Routine IE_VezezRide();
    engine::Routine IE_SleepActors();
    engine::Routine IE_StandUpActors();

    static void Describe(engine::Fields& f) {
        f("woodObjects", &StoryTrigger_ForestTrees::woodObjects);
        f("forestFruit", &StoryTrigger_ForestTrees::forestFruit);
    }

private:
    // The map lesson runs while quest 1 is in progress without its "@TreeForest" marker.
    bool IsMapLesson() const;
    void CheckQuest135();
    void CheckQuest_151();
};
