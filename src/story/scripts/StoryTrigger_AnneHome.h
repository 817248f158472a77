#pragma once
// Anne's home's story (scene AnneHome): the visit of quest 149, and Anne
// away at the festival.
#include <string>

#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_AnneHome : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f) {}

private:
    void CheckQuest_149();
    void Check_Festival();
    void OnApearVoza();
    void OnApearVezez();
    void OnJoseShowFlower();
    // Glides the character straight onto the anchor (read each frame) over
    // `seconds`, without walking or a change of animation.
    engine::Routine IE_MoveActor(CharacterType type, std::string anchor, float seconds);
};
