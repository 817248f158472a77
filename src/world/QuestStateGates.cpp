/*
 * Holds the decisions of the start gates. SceneStartGate::Start calls Decide once and applies the
 * answer, so nothing here touches an object or changes the save. The showing gates answer through
 * ShowIf, which settles the object either way, while the hiding gates answer through HideIf, which
 * never switches anything on. They differ in what a missing save manager means, so check that
 * branch before copying a gate.
 */
#include "world/QuestStateGates.h"

#include "core/GameSaveData.h"
#include "engine/time/Random.h"

ENGINE_COMPONENT(Activate_QuestProgress_Trigger);
ENGINE_COMPONENT(Activate_QuestValue_Trigger);
ENGINE_COMPONENT(Activate_NoQuestValue_Trigger);
ENGINE_COMPONENT(Activate_QuestItemCount_Trigger);
ENGINE_COMPONENT(Activate_QuestProgressWithSpecialEvent_Trigger);
ENGINE_COMPONENT(Activate_UnlockFavor_Trigger);
ENGINE_COMPONENT(Activate_Random_Trigger);
ENGINE_COMPONENT(Activate_ForestLevel_Trigger);
ENGINE_COMPONENT(DeActivate_QuestClear_Trigger);
ENGINE_COMPONENT(DeActivate_QuestNotClear_Trigger);
ENGINE_COMPONENT(DeActivate_QuestProgress_Trigger);
ENGINE_COMPONENT(DeActivate_QuestNotProgress_Trigger);
ENGINE_COMPONENT(DeActivate_QuestHasValue_Trigger);
ENGINE_COMPONENT(DeActivate_QuestValue_Trigger);

namespace {
using Decision = SceneStartGate::Decision;

Decision ShowIf(bool shown) { return shown ? Decision::Show : Decision::Hide; }
// A false condition gives Unchanged, not Show, so several hiding gates on one object cannot undo
// each other.
Decision HideIf(bool hidden) { return hidden ? Decision::Hide : Decision::Unchanged; }

// In progress and its event value holds the marker (every running quest holds "").
bool HasValue(const GameSaveData& save, int questId, const std::string& value) {
    return save.IsPlayingQuest(questId) && save.HasQuestEventValue(questId, value);
}

// A draw of 0 to 99 that the percentage must beat.
bool Chance(float percent) { return percent > static_cast<float>(engine::Random::Range(0, 100)); }
}  // namespace

Decision Activate_QuestProgress_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    return save ? ShowIf(save->IsPlayingQuest(QuestID)) : Decision::Unchanged;
}

Decision Activate_QuestValue_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    return ShowIf(save && HasValue(*save, QuestID, QuestValue));
}

Decision Activate_NoQuestValue_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // Without a save manager this is false, so the object gets the opposite of bActivate. With
    // bActivate false the gate is inverted: hidden while the quest runs without the value, shown
    // otherwise.
    const bool runsWithout = save && save->IsPlayingQuest(QuestID) && !HasValue(*save, QuestID, QuestValue);
    return ShowIf(runsWithout ? bActivate : !bActivate);
}

Decision Activate_QuestItemCount_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return Decision::Unchanged;
    // The count is inclusive: with ItemCount 3, holding 3 shows the object and holding 2 hides it.
    return ShowIf(save->IsPlayingQuest(QuestID) && save->GetItemCount(ItemID) >= ItemCount);
}

Decision Activate_QuestProgressWithSpecialEvent_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return Decision::Unchanged;
    // None stands for "no end", so it is never looked up in the save. needEvent has no such
    // exception and is always looked up when the quest runs.
    const bool ended = endEvent != SpecialEventType::None && save->IsClearSpecialEvent(endEvent);
    return ShowIf(save->IsPlayingQuest(QuestID) && save->IsClearSpecialEvent(needEvent) && !ended);
}

Decision Activate_UnlockFavor_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // No save manager hides the object, even with favorCount 0.
    return ShowIf(save && save->GetDiscoveredFavorCount() >= favorCount);
}

Decision Activate_Random_Trigger::Decide() const { return ShowIf(Chance(Probability)); }

Decision Activate_ForestLevel_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // The level is tested first, so no random number is drawn below it.
    return ShowIf(save && save->GetForestLevel() >= ForestLevel && Chance(Probability));
}

Decision DeActivate_QuestClear_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    return HideIf(save && save->IsClearQuest(QuestID));
}

Decision DeActivate_QuestNotClear_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // The save test keeps a missing save manager from counting as "not cleared"; the object is
    // then left alone.
    return HideIf(save && !save->IsClearQuest(QuestID));
}

Decision DeActivate_QuestProgress_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    return HideIf(save && save->IsPlayingQuest(QuestID));
}

Decision DeActivate_QuestNotProgress_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // Hides for a quest that is not running for whatever reason, be it not started or already
    // over.
    return HideIf(save && !save->IsPlayingQuest(QuestID));
}

Decision DeActivate_QuestHasValue_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    return HideIf(save && HasValue(*save, QuestID, QuestValue));
}

Decision DeActivate_QuestValue_Trigger::Decide() const {
    const GameSaveData* save = GameSaveData::instance;
    // HasValue is also false for a quest that is not running, so the separate IsPlayingQuest test
    // is what leaves the object alone in that case.
    return HideIf(save && save->IsPlayingQuest(QuestID) && !HasValue(*save, QuestID, QuestValue));
}
