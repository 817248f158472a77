#pragma once
// The bakery's story (scene VillageBakery): Anne and Joy, the other Voza,
// Joy's party, Alain away at the festival, and the visit after the ending
// with the cast arriving one by one to the ending music.
#include <string>

#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_Bakery : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f) {}

private:
    void CheckQuest_82();
    void CheckQuest_123();
    void CheckQuest_130();
    void Check_Festival();
    void CheckQuest_150_AfterEnding();

    // The door's bell at 2 s, the door at 2.5 s, then the walk in.
    engine::Routine IE_ApearThroughDoor(CharacterType type, std::string anchor, float animationSpeed);
    engine::Routine IE_ApearCoco();
    engine::Routine IE_ApearChichi();
    engine::Routine IE_ApearFuchsia();
    engine::Routine IE_ApearJean();
    engine::Routine IE_ApearAlain();
    engine::Routine IE_ApearDaisy();

    void OnMoveAnne();
    void OnRunVezez();
    void OnMoveDaisy02();
    void OnMoveVozaVezez2();
    void OnMoveVozaVezez3();
    void OnJumpVezez();
    void OnHoneyFadeInOut();
    void OnChocoletCakeShow();
    void OnShowEndingUI();
};
