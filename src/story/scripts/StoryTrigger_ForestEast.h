#pragma once
// The eastern forest: Ruby's and Coco's corner. Jean by the stream on the
// first visit of quest 7 (starting quest 10), the tea table, Daisy's tea
// time, Edward's coffee machine, the festival decoration and the band of
// quest 151. Anchors "Pos_01" to "Pos_31"; props "CoffeMaker", "TeaCook",
// "TeaTable", "TreasureBox", "Chair01", "Chair02", "Carpet".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestEast : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> festivalDeco;  // the festival decoration, or none

    static void Describe(engine::Fields& f);
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void CheckQuest_10();
    void CheckQuest_22();
    void CheckQuest_69();
    void CheckQuest_110();
    void CheckQuest_127();
    void CheckQuest_140();
    void Check_Festival();
    void CheckQuest_151();

    void SetProp(const char* name, bool active);
    void OnOpenRubyShop();
    engine::Routine IE_TeaTime();
    engine::Routine IE_MakeCoffeMachine();
};
