#pragma once
// The heroes' house and yard (scene Home): stages the first quest's
// tutorial, Chichi, Yoyo and Zoredo by their quests, and the festival
// decorations; its codes walk Chichi and the heroes, shake the camera a
// little and unlock the farm. Anchors "Pos_01" to "Pos_06".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_Home : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> festivalDeco;  // the house's festival decorations; may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // The crossroad button on the menu bar, without a mark.
    void ShowCrossRoad();

    static void Describe(engine::Fields& f) { f("festivalDeco", &StoryTrigger_Home::festivalDeco); }

private:
    void CheckTutorial();
    void CheckQuest03();
    void CheckQuest45();
    void CheckQuest69();
    void CheckQuest70();
    void CheckQuest113();
    void CheckQuest114();
    void CheckQuest_140();
    void CheckQuest_150();
    void Check_Festival();

    void OnShowCrossRoadMark();
    void OnChichiMoveFarm();
    void OnMoveVozaVezez();
    void OnMoveVozaVezez2();
    void OnCameraShakeSmall();
};
