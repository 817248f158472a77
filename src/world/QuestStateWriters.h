#pragma once
// The two scene components that write quest progress, raised by scene events
// (a tap zone, an animation event): a trigger count and an event-value marker.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

// Adds AddCount to each listed quest in progress that counts triggers,
// capped at the quest's target. Completing the quest is the tracker's part.
class Add_QuestCount_Trigger : public engine::Component {
public:
    std::vector<int> listQuestID;  // quests to count, in order
    int AddCount = 0;              // triggers added per raise

    void OnAddQuestCount();

    static void Describe(engine::Fields& f) {
        f("listQuestID", &Add_QuestCount_Trigger::listQuestID);
        f("AddCount", &Add_QuestCount_Trigger::AddCount);
        f.Method("OnAddQuestCount", &Add_QuestCount_Trigger::OnAddQuestCount);
    }
};

// Appends its marker to a running quest's event value, once.
class Add_QuestEventValue_Trigger : public engine::Component {
public:
    int QuestID = 0;
    std::string QuestValue;  // the marker with its own text ("@Bridge"); no separator is added

    void OnAddQuestValue();
    // Appends `value` when the quest runs and its event value does not hold it yet.
    void AddQuestEventValue(int questId, std::string value);

    static void Describe(engine::Fields& f) {
        f("QuestID", &Add_QuestEventValue_Trigger::QuestID);
        f("QuestValue", &Add_QuestEventValue_Trigger::QuestValue);
        f.Method("OnAddQuestValue", &Add_QuestEventValue_Trigger::OnAddQuestValue);
    }
};
