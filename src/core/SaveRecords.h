#pragma once
// The nine save records: the player's whole progress, each stored as one
// compact JSON text under its own key. Members are written in declaration
// order, read back by name; a missing member keeps its default and an unknown
// one is ignored. Ticks are 64-bit counts of 100 ns of local time, 0 = never.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"

// Each record lists its members once, in stored order, for the JSON reader
// and writer (SaveRecords.cpp): `Fields(record, visit)` calls
// visit("name", member) for every member.

// A quest in progress.
struct QuestInfo {
    int QuestID = 0;
    std::string ProgressValue;  // progress count as decimal text; empty when just started
    std::string EventValue;     // one-time markers "@name", run together; empty when just started

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("QuestID", r.QuestID);
        v("ProgressValue", r.ProgressValue);
        v("EventValue", r.EventValue);
    }
};

// A character's visibility when a scene boots.
struct ActorInfo {
    CharacterType Type = CharacterType::None;
    bool IsShow = false;  // the character's object is active at boot

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Type", r.Type);
        v("IsShow", r.IsShow);
    }
};

// An NPC's book card.
struct NPCSaveInfo {
    CharacterType Type = CharacterType::None;
    bool bUnlock = false;  // card unlocked in the NPC book
    bool favor01 = false;  // first favourite food found
    bool favor02 = false;  // second
    bool favor03 = false;  // third
    int score = 0;         // stored; nothing changes it

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Type", r.Type);
        v("bUnlock", r.bUnlock);
        v("favor01", r.favor01);
        v("favor02", r.favor02);
        v("favor03", r.favor03);
        v("score", r.score);
    }
};

// A scene entered at least once (the world map's unlocked places).
struct MapInfo {
    SceneType type = SceneType::None;
    bool IsShow = false;
    bool HasEvent = false;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("type", r.type);
        v("IsShow", r.IsShow);
        v("HasEvent", r.HasEvent);
    }
};

// An inventory entry.
struct ItemSaveData {
    int ID = 0;     // item id of the item table
    int Count = 0;  // above 0; an entry that reaches 0 leaves the list

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("ID", r.ID);
        v("Count", r.Count);
    }
};

// "UserData": condition, currencies, time stamps, last scenes, weather, unlocks.
struct UserSaveData {
    int hunger = 150;               // 0 to 200
    int forestEnergy = 0;           // at most GameLimits::MaxForestEnergy
    int silverCoin = 0;             // at most GameLimits::MaxSilverCoin
    int wood = 0;                   // at most GameLimits::MaxWood
    int letterCount = 0;            // invitation letters
    int64_t lastConnectTime = 0;    // ticks of the last write of this record
    int64_t lastRestTime = 0;       // ticks of the last rest in the room
    int64_t lastMushroomTime = 0;   // ticks of the last mushroom gathered
    int64_t lastWoodTime = 0;       // ticks of the last wood gathered
    int64_t lastHoneyTime = 0;      // ticks of the last honey gathered
    int64_t lastLetterTime = 0;     // ticks of the start of the letter refill period
    FoodGrade curFoodGrade = FoodGrade::Basic;       // recipe grade reached
    SceneType lastPlayedScene = SceneType::None;     // target of the last saved scene change
    SceneType lastPrevPlayedScene = SceneType::None; // the scene that change left
    WeatherType currentWeather = WeatherType::None;
    std::vector<ShortcutType> listUnlockedMenu;      // unlock order, each once
    std::vector<int> listUnlockRecipe;               // food ids, unlock order, each once

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("hunger", r.hunger);
        v("forestEnergy", r.forestEnergy);
        v("silverCoin", r.silverCoin);
        v("wood", r.wood);
        v("letterCount", r.letterCount);
        v("lastConnectTime", r.lastConnectTime);
        v("lastRestTime", r.lastRestTime);
        v("lastMushroomTime", r.lastMushroomTime);
        v("lastWoodTime", r.lastWoodTime);
        v("lastHoneyTime", r.lastHoneyTime);
        v("lastLetterTime", r.lastLetterTime);
        v("curFoodGrade", r.curFoodGrade);
        v("lastPlayedScene", r.lastPlayedScene);
        v("lastPrevPlayedScene", r.lastPrevPlayedScene);
        v("currentWeather", r.currentWeather);
        v("listUnlockedMenu", r.listUnlockedMenu);
        v("listUnlockRecipe", r.listUnlockRecipe);
    }
};

// "QuestData": the focus quest, cleared quests, quests in progress, story flags.
struct QuestSaveData {
    int FocusQuestID = 0;                          // the quest the HUD shows; 0 for none
    std::vector<int> ClearedQuestID;               // clear order, each once
    std::vector<QuestInfo> listQuestInfo;          // start order, at most 3
    std::vector<SpecialEventType> listSpecialEvent;  // setting order, each once

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("FocusQuestID", r.FocusQuestID);
        v("ClearedQuestID", r.ClearedQuestID);
        v("listQuestInfo", r.listQuestInfo);
        v("listSpecialEvent", r.listSpecialEvent);
    }
};

// "ActorData": each character's visibility.
struct ActorSaveData {
    std::vector<ActorInfo> listCharacterInfo;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("listCharacterInfo", r.listCharacterInfo);
    }
};

// "NpcInfoData": the NPC book's cards.
struct NPCInfoSaveData {
    std::vector<NPCSaveInfo> listNpcInfo;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("listNpcInfo", r.listNpcInfo);
    }
};

// "MapData": scenes entered, in first-entry order.
struct MapSaveData {
    std::vector<MapInfo> listMapInfo;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("listMapInfo", r.listMapInfo);
    }
};

// "InventoryData": entries in the order first acquired.
struct InventorySaveData {
    std::vector<ItemSaveData> listItems;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("listItems", r.listItems);
    }
};

// "ForestUpgradeData": the forest level and its experience.
struct ForestUpgradeSaveData {
    int Level = 1;  // 1 to 5
    int EXP = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Level", r.Level);
        v("EXP", r.EXP);
    }
};

// "CafeData": visitors and the characters allowed to visit.
struct CafeSaveData {
    int Level = 1;      // stored, not used
    int curWood = 0;    // stored, not used
    int curSilver = 0;  // stored, not used
    CharacterType lastVisitor = CharacterType::None;   // last customer invited in
    std::vector<CharacterType> listLastVisitor;        // recent customers, oldest first, at most 3
    std::vector<CharacterType> listAvailableCharacter; // allowed to visit, each once

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Level", r.Level);
        v("curWood", r.curWood);
        v("curSilver", r.curSilver);
        v("lastVisitor", r.lastVisitor);
        v("listLastVisitor", r.listLastVisitor);
        v("listAvailableCharacter", r.listAvailableCharacter);
    }
};

// "GameOptionData": the language.
struct GameOptionSaveData {
    // "KR", "EN", "JP", "CH" or "SP"; no value (JSON null) until the first load sets it.
    std::optional<std::string> TargetLanguage;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("TargetLanguage", r.TargetLanguage);
    }
};

// The stored-settings keys of the records.
namespace SaveKeys {
inline constexpr std::string_view User = "UserData";
inline constexpr std::string_view Quest = "QuestData";
inline constexpr std::string_view Actor = "ActorData";
inline constexpr std::string_view NpcInfo = "NpcInfoData";
inline constexpr std::string_view Map = "MapData";
inline constexpr std::string_view Inventory = "InventoryData";
inline constexpr std::string_view ForestUpgrade = "ForestUpgradeData";
inline constexpr std::string_view Cafe = "CafeData";
inline constexpr std::string_view GameOption = "GameOptionData";
// Appended to a record's key to keep aside a stored text that could not be read.
inline constexpr std::string_view DamagedSuffix = ".damaged";
}  // namespace SaveKeys

// How a stored text was read.
enum class RecordReadResult {
    Read,      // a JSON object; its members were taken by name
    Partial,   // an object, but some members had the wrong type or range and kept their defaults,
               // or a member was named twice (the last one is taken)
    Damaged,   // not a whole JSON object (truncated, garbled, another kind of value, bytes
               // after it, a NUL byte); the members complete before the fault were taken
};

// Compact JSON of a record: no white space, members in declaration order,
// enums as numbers, ticks as exact integers, null for a string with no value.
std::string ToJson(const UserSaveData& r);
std::string ToJson(const QuestSaveData& r);
std::string ToJson(const ActorSaveData& r);
std::string ToJson(const NPCInfoSaveData& r);
std::string ToJson(const MapSaveData& r);
std::string ToJson(const InventorySaveData& r);
std::string ToJson(const ForestUpgradeSaveData& r);
std::string ToJson(const CafeSaveData& r);
std::string ToJson(const GameOptionSaveData& r);

// Reads `text` over `r`: each member found by name with a fitting type and
// range replaces the field; anything else leaves the field as it was. List
// elements of the wrong kind are skipped. Never throws.
RecordReadResult FromJson(std::string_view text, UserSaveData& r);
RecordReadResult FromJson(std::string_view text, QuestSaveData& r);
RecordReadResult FromJson(std::string_view text, ActorSaveData& r);
RecordReadResult FromJson(std::string_view text, NPCInfoSaveData& r);
RecordReadResult FromJson(std::string_view text, MapSaveData& r);
RecordReadResult FromJson(std::string_view text, InventorySaveData& r);
RecordReadResult FromJson(std::string_view text, ForestUpgradeSaveData& r);
RecordReadResult FromJson(std::string_view text, CafeSaveData& r);
RecordReadResult FromJson(std::string_view text, GameOptionSaveData& r);
