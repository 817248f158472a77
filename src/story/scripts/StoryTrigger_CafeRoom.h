#pragma once
// The cafe hall's story script: stages the hall for the first-quest tutorial
// and the later cafe quests, sends the staff to their places while the
// player waits for a guest, and, back from the serving scene, lets the
// served guest leave and reports the finished service.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_CafeRoom : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> littlePaper;  // the note that "HidePaper" fades out

    void OnStart() override;
    void OnRestComplete() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    void OnNPCLeave() override;

    // The cafe screen started the wait for a guest: the staff take their places.
    void OnWaitCustomer();
    // Vezez gets up after his fall (scene content may call it).
    void StandUp();

    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f);

private:
    void CheckTutorial();
    void CheckQuest12();
    void CheckServingEnd();
    void CheckQuest69();
    void CheckServingTutorial();

    void VezezRush();
    void VezezSlip();

    engine::Routine IE_NewQuest12();
    engine::Routine IE_FuchsiaSitTable();
    engine::Routine IE_JoseLeaving();
};
