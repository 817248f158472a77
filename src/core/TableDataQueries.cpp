/*
 * Answers the game's questions about the loaded tables, combining their rows with the save's
 * progress read through `gameState`. Apart from the text lookup by id, the queries scan a table
 * from its first row, so row order decides which match is returned or how lists are ordered. Rows
 * come back as pointers into the tables, which stay valid only until rows are added. Only the
 * small-talk query changes state, remembering the last speaker and the next position.
 */
#include <climits>

#include "core/TableData.h"
#include "core/TableGameState.h"
#include "engine/time/Random.h"

namespace {

// GetText returns a reference, so its empty answer needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

template <class Row>
const Row* FirstOfType(const TableMap<Row>& map, CharacterType type) {
    for (const auto& [id, row] : map)
        if (row.Type == type) return &row;
    return nullptr;
}

}  // namespace

const std::string& TableData::GetText(int textId) {
    if (!instance || !gameState) return EmptyText();
    const StringRow* row = instance->dicStringData.Find(textId);
    if (!row) return EmptyText();
    const std::string language = gameState->GetCurrentLanguage();
    // An empty English column is returned as it is, without the fallback used below.
    if (language == "EN") return row->English;
    // The Japanese, Chinese and Spanish columns are shown where they are
    // written; a line not yet translated falls back to the Text column.
    const std::string* translated = language == "JP"   ? &row->Japanese
                                    : language == "CH" ? &row->Chinese
                                    : language == "SP" ? &row->Spanish
                                                       : nullptr;
    if (translated && !translated->empty()) return *translated;
    return row->Text;
}

const NPCCardRow* TableData::GetNpcInfoFromCharacterType(CharacterType type) const {
    return FirstOfType(dicNPCCardData, type);
}

const NPCCafeChatRow* TableData::GetNpcCafeChatFromCharacterType(CharacterType type) const {
    return FirstOfType(dicNPCCafeChatData, type);
}

const NpcQuestRow* TableData::GetNpcQuestDataFromID(int questId) const {
    for (const auto& [id, row] : dicNpcQuestData)
        if (row.QuestID == questId) return &row;
    return nullptr;
}

const NpcQuestRow* TableData::GetPlayingNpcQuestData(CharacterType type) const {
    if (!gameState) return nullptr;
    for (const auto& [id, row] : dicNpcQuestData)
        if (row.Type == type && gameState->IsPlayingQuest(row.QuestID)) return &row;
    return nullptr;
}

// Reads `gameState` unchecked, so callers test it for null first. An empty NeedQuest passes as a
// met list, while an empty NeedEvent must be let through here because event names are matched
// exactly.
bool TableData::IsNpcQuestOnOffer(const NpcQuestRow& row) const {
    return row.CanPlay != 0 && gameState->IsClearQuest(std::string_view(row.NeedQuest)) &&
           (row.NeedEvent.empty() || gameState->IsClearSpecialEvent(row.NeedEvent)) &&
           gameState->GetForestLevel() >= row.ForestLevel && !gameState->IsPlayingOrClearQuest(row.QuestID);
}

const NpcQuestRow* TableData::GetAvailableNpcQuestData(CharacterType type) const {
    if (!gameState) return nullptr;
    const NpcQuestRow* best = nullptr;
    int bestPriority = INT_MAX;  // strictly lower wins, so a priority of INT_MAX is never offered
    for (const auto& [id, row] : dicNpcQuestData) {
        // With priorities 5, 2, 2 all on offer, the second row wins and the third fails at 2 >= 2.
        // The save is asked last, only for rows that could still win.
        if (row.Type != type || row.Priority >= bestPriority || !IsNpcQuestOnOffer(row)) continue;
        best = &row;
        bestPriority = row.Priority;
    }
    return best;
}

std::vector<const NpcQuestRow*> TableData::GetAvailableNpcQuestData() const {
    std::vector<const NpcQuestRow*> offers;
    if (!gameState) return offers;
    for (const auto& [id, row] : dicNpcQuestData)
        if (IsNpcQuestOnOffer(row)) offers.push_back(&row);
    return offers;
}

const NpcTalkRow* TableData::GetNextNpcTalkData(CharacterType type) {
    if (!gameState) return nullptr;
    const int forestLevel = gameState->GetForestLevel();
    std::vector<const NpcTalkRow*> candidates;
    for (const auto& [id, row] : dicNpcTalkData) {
        if (row.Type != type || row.ForestLevel > forestLevel) continue;
        if (!row.NeedQuest.empty() && !gameState->IsClearQuest(std::string_view(row.NeedQuest))) continue;
        // An empty list counts as met, so without the empty test every line lacking a
        // DisableByQuest would be dropped.
        if (!row.DisableByQuest.empty() && gameState->IsClearQuest(std::string_view(row.DisableByQuest))) continue;
        candidates.push_back(&row);
    }
    if (candidates.empty()) return nullptr;

    const int count = static_cast<int>(candidates.size());
    int index;
    if (type == prevTalkNpcType) {
        index = prevNpcTalkID;
    } else {
        prevTalkNpcType = type;
        index = randomRange ? randomRange(0, count) : engine::Random::Range(0, count);
    }
    // The stored position indexes the filtered candidates, not row ids, and may equal `count`.
    // With three lines and a start of 1, calls give 1, 2, 0, 1.
    if (index < 0 || index >= count) index = 0;  // also after the lines of the last talk changed
    prevNpcTalkID = index + 1;
    return candidates[index];
}
