#pragma once
// The start gates that show or hide their object by the player's progress:
// quests in progress or cleared, a quest's event-value marker, the inventory,
// one-time story flags, found favourite foods, the forest level and chance.
// Each decides once, when the scene starts (see SceneStartGate); "a quest has
// the value" means it is in progress and its event value contains QuestValue.
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Registry.h"
#include "world/SceneStartGate.h"

// Shown while the quest runs, hidden otherwise; no save manager: unchanged.
class Activate_QuestProgress_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    static void Describe(engine::Fields& f) { f("QuestID", &Activate_QuestProgress_Trigger::QuestID); }

protected:
    Decision Decide() const override;
};

// Shown when the quest has the value; hidden otherwise (no save manager included).
class Activate_QuestValue_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    std::string QuestValue;  // marker looked for in the event value, as a substring
    static void Describe(engine::Fields& f) {
        f("QuestID", &Activate_QuestValue_Trigger::QuestID);
        f("QuestValue", &Activate_QuestValue_Trigger::QuestValue);
    }

protected:
    Decision Decide() const override;
};

// Active := bActivate while the quest runs without the value; not bActivate in every other case.
class Activate_NoQuestValue_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    std::string QuestValue;
    bool bActivate = true;
    static void Describe(engine::Fields& f) {
        f("QuestID", &Activate_NoQuestValue_Trigger::QuestID);
        f("QuestValue", &Activate_NoQuestValue_Trigger::QuestValue);
        f("bActivate", &Activate_NoQuestValue_Trigger::bActivate);
    }

protected:
    Decision Decide() const override;
};

// Shown while the quest runs and at least ItemCount of ItemID are held; no save manager: unchanged.
class Activate_QuestItemCount_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    int ItemID = 0;
    int ItemCount = 0;
    static void Describe(engine::Fields& f) {
        f("QuestID", &Activate_QuestItemCount_Trigger::QuestID);
        f("ItemID", &Activate_QuestItemCount_Trigger::ItemID);
        f("ItemCount", &Activate_QuestItemCount_Trigger::ItemCount);
    }

protected:
    Decision Decide() const override;
};

// Shown while the quest runs, needEvent is recorded and endEvent is None or
// not recorded; no save manager: unchanged.
class Activate_QuestProgressWithSpecialEvent_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    SpecialEventType needEvent = SpecialEventType::None;
    SpecialEventType endEvent = SpecialEventType::None;
    static void Describe(engine::Fields& f) {
        f("QuestID", &Activate_QuestProgressWithSpecialEvent_Trigger::QuestID);
        f("needEvent", &Activate_QuestProgressWithSpecialEvent_Trigger::needEvent);
        f("endEvent", &Activate_QuestProgressWithSpecialEvent_Trigger::endEvent);
    }

protected:
    Decision Decide() const override;
};

// Shown once at least favorCount favourite foods are found over all townspeople.
class Activate_UnlockFavor_Trigger : public SceneStartGate {
public:
    int favorCount = 0;
    static void Describe(engine::Fields& f) { f("favorCount", &Activate_UnlockFavor_Trigger::favorCount); }

protected:
    Decision Decide() const override;
};

// Shown when Probability (a percentage) beats a draw of 0 to 99.
class Activate_Random_Trigger : public SceneStartGate {
public:
    float Probability = 0;
    static void Describe(engine::Fields& f) { f("Probability", &Activate_Random_Trigger::Probability); }

protected:
    Decision Decide() const override;
};

// Shown from forest level ForestLevel on, with the chance Probability.
class Activate_ForestLevel_Trigger : public SceneStartGate {
public:
    int ForestLevel = 0;
    float Probability = 0;
    static void Describe(engine::Fields& f) {
        f("ForestLevel", &Activate_ForestLevel_Trigger::ForestLevel);
        f("Probability", &Activate_ForestLevel_Trigger::Probability);
    }

protected:
    Decision Decide() const override;
};

// The hiding gates: hidden when their condition holds, else left alone.
class DeActivate_QuestClear_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    static void Describe(engine::Fields& f) { f("QuestID", &DeActivate_QuestClear_Trigger::QuestID); }

protected:
    Decision Decide() const override;
};

class DeActivate_QuestNotClear_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    static void Describe(engine::Fields& f) { f("QuestID", &DeActivate_QuestNotClear_Trigger::QuestID); }

protected:
    Decision Decide() const override;
};

class DeActivate_QuestProgress_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    static void Describe(engine::Fields& f) { f("QuestID", &DeActivate_QuestProgress_Trigger::QuestID); }

protected:
    Decision Decide() const override;
};

class DeActivate_QuestNotProgress_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    static void Describe(engine::Fields& f) { f("QuestID", &DeActivate_QuestNotProgress_Trigger::QuestID); }

protected:
    Decision Decide() const override;
};

// Hidden when the quest has the value.
class DeActivate_QuestHasValue_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    std::string QuestValue;
    static void Describe(engine::Fields& f) {
        f("QuestID", &DeActivate_QuestHasValue_Trigger::QuestID);
        f("QuestValue", &DeActivate_QuestHasValue_Trigger::QuestValue);
    }

protected:
    Decision Decide() const override;
};

// Hidden while the quest runs without the value.
class DeActivate_QuestValue_Trigger : public SceneStartGate {
public:
    int QuestID = 0;
    std::string QuestValue;
    static void Describe(engine::Fields& f) {
        f("QuestID", &DeActivate_QuestValue_Trigger::QuestID);
        f("QuestValue", &DeActivate_QuestValue_Trigger::QuestValue);
    }

protected:
    Decision Decide() const override;
};
