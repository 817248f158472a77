#pragma once
// The clearing before the forest cafe (scene ForestCafe): the first-quest and
// quest-7 stories, the cafe's introduction, LittleFuchsia's, Franky's and
// Joy's visits and Jose's place at the festival; "ShowGameTitle" runs the
// title show that leads into the cafe hall. Anchors "Pos_01" to "Pos_10".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_ForestCafe : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> festivalDeco;  // may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // The end of the title show: into the cafe hall.
    void OnEndShowGameTitle();

    static void Describe(engine::Fields& f) { f("festivalDeco", &StoryTrigger_ForestCafe::festivalDeco); }

private:
    void CheckTutorial();
    void CheckQuest_07();
    void CheckQuest_11();
    void CheckQuest_46();
    void CheckQuest_107();
    void CheckQuest_135();
    void CheckQuest_140();
    void CheckQuest_150();
    void Check_Festival();

    void OnShowGameTitle();
    engine::Routine IE_DisapearJoy();
};
