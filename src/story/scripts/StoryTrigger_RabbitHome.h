#pragma once
// Daisy's house (scene RabbitHome): Daisy asleep after her rebirth, up and
// seated once she wakes, remembering, the berry basket with Fuchsia and
// Franky, and Edward away while his balloon quest is open or on the
// festival day; each of these plays its dialogue once. Its codes bring
// Fuchsia and Franky in under a black fade, Edward in at the door, wake
// Daisy and walk Voza. Anchors "Pos_01" (the bed) to "Pos_10".
#include <string>

#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_RabbitHome : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void CheckQuest_89();
    void CheckQuest92();
    void CheckQuest94();
    void CheckQuest97();
    void CheckQuest_144();
    void Check_Festival();

    void PutDaisyToBed();
    // Daisy on her seat ("Pos_07") playing `state`, with the sitting shadow.
    void SeatDaisy(const std::string& state);
    void PlaceHeroesAtDaisy(bool withEdward);
    void KeepQuestMarksOff();

    void OnDaisyFeelGood();
    void OnRunVoza();
    engine::Routine IE_ApearFuchsia();
    engine::Routine IE_ApearEdward();
};
