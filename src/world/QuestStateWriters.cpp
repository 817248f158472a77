/*
 * Writes quest progress into the save when a scene event fires. Both components act only on quests
 * in progress and do nothing without a save manager; the counter also needs the tables and
 * refreshes the HUD afterwards.
 */
#include "world/QuestStateWriters.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"

ENGINE_COMPONENT(Add_QuestCount_Trigger);
ENGINE_COMPONENT(Add_QuestEventValue_Trigger);

void Add_QuestCount_Trigger::OnAddQuestCount() {
    GameSaveData* save = GameSaveData::instance;
    const TableData* tables = TableData::instance;
    if (!save || !tables) return;
    for (int questId : listQuestID) {
        const QuestRow* row = tables->GetQuestFromID(questId);
        const QuestInfo* entry = save->GetPlayingQuest(questId);
        // An unsuitable quest is skipped without stopping the rest of the list.
        if (!row || !entry || row->ClearType != QuestClearType::TriggerCount) continue;
        const int progress = engine::ParseInt(entry->ProgressValue);
        const int target = engine::ParseInt(row->Value);
        // Progress is stored as text. With target 5, progress 4 and AddCount 3, min(5, 7) stores
        // "5".
        save->SetQuestProgressValue(questId, std::to_string(std::min(target, progress + AddCount)));
    }
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
}

void Add_QuestEventValue_Trigger::OnAddQuestValue() {
    const GameSaveData* save = GameSaveData::instance;
    if (!save || !save->IsPlayingQuest(QuestID) || save->HasQuestEventValue(QuestID, QuestValue)) return;
    AddQuestEventValue(QuestID, QuestValue);
}

void Add_QuestEventValue_Trigger::AddQuestEventValue(int questId, std::string value) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    const QuestInfo* entry = save->GetPlayingQuest(questId);
    // The search is by substring, so a marker contained in a longer one already stored counts as
    // present. Choose markers that are not part of one another.
    if (!entry || entry->EventValue.find(value) != std::string::npos) return;
    save->SetQuestEventValue(questId, entry->EventValue + value);
}
