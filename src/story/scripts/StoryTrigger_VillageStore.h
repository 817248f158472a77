#pragma once
// Coco's shop (scene VillageStore): Ruby during the tour, Coco away during
// quest 140 and on the festival day. Its codes open Coco's shop, fade in the
// three clean-up spots, walk the heroes and Coco, and unlock the bakery.
// Anchors "Pos_01" to "Pos_04".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_VillageStore : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> cleanUpTrigger01;  // the clean-up spots, with renderers
    engine::Ref<engine::Object> cleanUpTrigger02;
    engine::Ref<engine::Object> cleanUpTrigger03;

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f) {
        f("cleanUpTrigger01", &StoryTrigger_VillageStore::cleanUpTrigger01);
        f("cleanUpTrigger02", &StoryTrigger_VillageStore::cleanUpTrigger02);
        f("cleanUpTrigger03", &StoryTrigger_VillageStore::cleanUpTrigger03);
    }

private:
    void CheckQuest23();
    void CheckQuest140();
    void Check_Festival();

    void OnEnableCleanUpTrigger();
    void OnUnlockAlainMinimap();
};
