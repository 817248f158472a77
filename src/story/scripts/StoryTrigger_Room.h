#pragma once
// The room inside the house (scene Room): stages Yoyo's snacks, Chichi at
// the bedside and Yoyo in bed while she is ill, the guests after Zoredo's
// birth and the festival; its codes walk the guests to the tea table and
// back, bring Zoredo into the world, set and clear the tea, seat the heroes
// and bring guests in or out behind a black fade.
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}

class StoryTrigger_Room : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> yoyoTrigger;  // the tap zone on Yoyo, faded in after "DisableButtons"

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f) { f("yoyoTrigger", &StoryTrigger_Room::yoyoTrigger); }

private:
    void CheckQuest45();
    void CheckQuest69();
    void CheckQuest70();
    void CheckQuest115();
    void Check_Festival();

    void OnBirthZoredo();
    void OnEnableButtons();
    void OnDisableButtons();
    void OnChichiTea();
    void OnHideTea();
    void OnChichiMoveBed();
    void OnMoveVivi();
    void OnViviTeaTime();
    void OnGatherAgain();
    void OnMoveVozaVezez();
    void OnMoveVozaVezez2();
    void OnYoyoCough();
    void OnYoyoSmile();
    // The blackouts: guests come in, go out, the heroes sit at the table.
    engine::Routine IE_ApearCharacters();
    engine::Routine IE_OutCharacters();
    engine::Routine IE_SitTable();
    // `targetTrigger`'s renderers fade in after `delay`.
    engine::Routine IE_DelayedShowTrigger(engine::Ref<engine::Object> targetTrigger, float delay);
};
