#pragma once
// The honey glade: Micheal and Jack gone once quest 26 is cleared; while
// quest 119 is open Jack lies hurt by his ball and no honey can be gathered.
// Anchors "Pos_01" to "Pos_03", the prop "Ball".
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"
#include "world/TouchObject.h"

class StoryTrigger_ForestHoney : public StoryTrigger_Base {
public:
    std::vector<engine::Ref<TouchObject>> listHoneyObject;  // the glade's honey gatherables

    static void Describe(engine::Fields& f);
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void CheckQuest26();
    void CheckQuest119();
};
