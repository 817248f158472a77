#pragma once
// The game's data tables: items, dishes, texts, dialogue lines, quests, NPC
// talk and quests, chat bubbles, NPC cards, cafe lines, shop entries and the
// forest and cafe levels. Loaded once at boot from the table documents in
// content/tables/, read-only afterwards, and read through the queries below.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "core/TableMap.h"
#include "core/TableRows.h"

class JsonTableReader;
class TableGameState;

// One entry of the game manager's asset list: a table document and its kind.
struct JsonDataInfo {
    JsonDataType type = JsonDataType::Item;
    std::string asset;  // content path of the document, e.g. "tables/Quest.json"
};

class TableData {
public:
    // The table set in use; set by the game manager, cleared by DestroyClass.
    static TableData* instance;
    // The save manager's answers for the queries; none while there is no save manager.
    static const TableGameState* gameState;

    TableData();
    ~TableData();  // clears `instance` when it points here
    TableData(const TableData&) = delete;
    TableData& operator=(const TableData&) = delete;

    // Loading --------------------------------------------------------------

    // Loads the asset with its kind's loader; StoreExchange, WorkBook and
    // values outside the kinds do nothing.
    void OnLoadJsonData(const JsonDataInfo& info);
    // Loads one document of a kind. A document that is not a table document is
    // logged with `assetName` and skipped whole (false); the tables keep what
    // they held. A repeated row id keeps the first row and is logged.
    bool LoadDocument(JsonDataType type, std::string_view text, std::string_view assetName);
    // Loads every "<kind>.json" and "<kind>_<part>.json" directly in the
    // content folder `folder`, <kind> being the JsonDataType member name; the
    // documents of one kind join one table. False when a file could not be
    // read, named no kind or was skipped; the others load all the same.
    bool LoadAll(std::string_view folder = "tables");

    void Initialize();          // makes this the static instance
    static void DestroyClass();  // clears the static instance; the maps stay

    // Texts -----------------------------------------------------------------

    // The text of that id in the save's language: the English column for "EN",
    // the Japanese, Chinese or Spanish column for "JP", "CH" or "SP" when that
    // column is not empty, the Text column otherwise. Empty without the tables,
    // the save manager or the id.
    static const std::string& GetText(int textId);

    // Lookups by id (row or null) -------------------------------------------

    const ItemRow* GetItemDataFromID(int itemId) const { return dicItemData.Find(itemId); }
    const FoodItemRow* GetFoodItemTable(int foodId) const { return dicFoodItemData.Find(foodId); }
    const StoryRow* GetStoryFromItemID(int storyId) const { return dicStoryData.Find(storyId); }
    const QuestRow* GetQuestFromID(int questId) const { return dicQuestData.Find(questId); }
    const NPCCardRow* GetNpcInfoFromItemID(int cardId) const { return dicNPCCardData.Find(cardId); }
    const ForestUpgradeRow* GetForestUpgradeFromItemID(int level) const { return dicForestUpgradeData.Find(level); }
    const NPCCafeChatRow* GetNpcCafeChatFromItemID(int id) const { return dicNPCCafeChatData.Find(id); }
    const ChattingRow* GetChattingFromItemID(int id) const { return dicChattingData.Find(id); }
    const RestorantUpgradeRow* GetRestorantUpgradeFromItemID(int level) const {
        return dicRestorantUpgradeData.Find(level);
    }

    // First match in table order (row or null) -------------------------------

    const NPCCardRow* GetNpcInfoFromCharacterType(CharacterType type) const;
    const NPCCafeChatRow* GetNpcCafeChatFromCharacterType(CharacterType type) const;
    // By the row's QuestID, not its own id.
    const NpcQuestRow* GetNpcQuestDataFromID(int questId) const;
    // This townsperson's first NPC quest that is in progress; null without the save manager.
    const NpcQuestRow* GetPlayingNpcQuestData(CharacterType type) const;

    // Selections --------------------------------------------------------------

    // The NPC quest this townsperson offers now: of the rows on offer, the
    // lowest Priority, the first in table order among equals.
    const NpcQuestRow* GetAvailableNpcQuestData(CharacterType type) const;
    // Every NPC quest on offer now, in table order; empty without the save manager.
    std::vector<const NpcQuestRow*> GetAvailableNpcQuestData() const;
    // The next small-talk line of this townsperson: a random one the first
    // time, then the following ones in table order, wrapping around; asking
    // another townsperson in between starts at random again.
    const NpcTalkRow* GetNextNpcTalkData(CharacterType type);

    // Whole tables, in table order -------------------------------------------

    const TableMap<QuestRow>& GetQuestInfo() const { return dicQuestData; }
    const TableMap<FoodItemRow>& GetFoodItemData() const { return dicFoodItemData; }
    const TableMap<StringRow>& GetStringData() const { return dicStringData; }
    const TableMap<StoryRow>& GetStoryInfo() const { return dicStoryData; }
    const TableMap<NpcQuestRow>& GetNpcQuestData() const { return dicNpcQuestData; }
    const TableMap<NPCCardRow>& GetNpcCardData() const { return dicNPCCardData; }
    const TableMap<NPCCafeChatRow>& GetNpcCafeChatData() const { return dicNPCCafeChatData; }
    const TableMap<ChattingRow>& GetChattingInfo() const { return dicChattingData; }
    const TableMap<StoreInfoRow>& GetStoreInfoData() const { return dicStoreInfoData; }
    const TableMap<ForestUpgradeRow>& GetForestUpgradeInfo() const { return dicForestUpgradeData; }
    const TableMap<RestorantUpgradeRow>& GetRestorantUpgradeInfo() const { return dicRestorantUpgradeData; }

    // A random integer in [a, b) for the small-talk start; the engine's random
    // generator unless a test sets another.
    std::function<int(int, int)> randomRange;

private:
    bool LoadDocument(JsonTableReader& reader, JsonDataType type, std::string_view text, std::string_view assetName);
    template <class Row>
    bool LoadRows(JsonTableReader& reader, TableMap<Row>& map, JsonDataType type, std::string_view text,
                  std::string_view assetName);
    bool IsNpcQuestOnOffer(const NpcQuestRow& row) const;

    TableMap<ChattingRow> dicChattingData;
    TableMap<ForestUpgradeRow> dicForestUpgradeData;
    TableMap<ItemRow> dicItemData;
    TableMap<FoodItemRow> dicFoodItemData;
    TableMap<NPCCafeChatRow> dicNPCCafeChatData;
    TableMap<NPCCardRow> dicNPCCardData;
    TableMap<NpcQuestRow> dicNpcQuestData;
    TableMap<NpcTalkRow> dicNpcTalkData;
    int prevNpcTalkID = 0;                                // next index for prevTalkNpcType
    CharacterType prevTalkNpcType = CharacterType::None;  // townsperson of the last small talk
    TableMap<QuestRow> dicQuestData;
    TableMap<RestorantUpgradeRow> dicRestorantUpgradeData;
    TableMap<StoreInfoRow> dicStoreInfoData;
    TableMap<StoryRow> dicStoryData;
    TableMap<StringRow> dicStringData;
};
