#pragma once
// The wheat field (scene WheatField): Jean's drawing of Joy once quest 139 is
// cleared, Anne and her coffee for quest 147, Anne away during quest 149 and
// the festival, and the way into the threshing.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_WheatField : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnMoveVezez();
    void OnDrawingEnd();

private:
    void CheckQuest_139();
    void CheckQuest_147();
    void CheckQuest_149();
    void Check_Festival();
    void ShowProp(const char* name);
};
