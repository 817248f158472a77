#pragma once
// The records of the data tables: one record per table row, one field per
// column. Field names are the column names, spelled exactly; the loader fills
// them by name and nothing writes them afterwards. Text ids are ids of the
// text table (TableData::GetText). A "quest list" is a ";"-separated list of
// quest ids, met when every entry that is a number is a cleared quest.
#include <string>

#include "core/GameEnums.h"

// The item table (kind Item).
struct ItemRow {
    int ID = 0;                          // item id; ingredients are 100101 to 100112
    int Name = 0;                        // text id of the name
    ItemType Type = ItemType::None;      // inventory page and food list
    int Grade = 0;                       // ItemGrade number: colour of the name
    int StackCount = 0;                  // most the inventory holds; 0 no limit; 1 a single piece
    std::string Prefab;                  // icon sprite name
    int Desc = 0;                        // text id of the description
};

// The dish and recipe table (kind Cooking); a dish shares its id with its ItemRow.
struct FoodItemRow {
    int ID = 0;
    FoodGrade Grade = FoodGrade::None;   // cookable once the player's grade is at least this
    int FoodValue = 0;                   // eating at home raises hunger by twice this
    int Full = 0;                        // fullness it gives a cafe customer
    int Percentage = 0;                  // weight in the kitchen's random pick
    IngredientType Type01 = IngredientType::None;  // recipe slot 1; None for an empty slot
    int Count01 = 0;                     // how many of the slot's ingredient
    int Unlock01 = 0;                    // above 0: count shown before the recipe is unlocked
    IngredientType Type02 = IngredientType::None;
    int Count02 = 0;
    int Unlock02 = 0;
    IngredientType Type03 = IngredientType::None;
    int Count03 = 0;
    int Unlock03 = 0;
    IngredientType Type04 = IngredientType::None;
    int Count04 = 0;
    int Unlock04 = 0;
};

// The text table (kind StringData).
struct StringRow {
    int ID = 0;
    std::string Text;                    // Korean, and the fallback of every language
    std::string English;
    std::string Chinese;
    std::string Japanese;
    std::string Spanish;
};

// The dialogue-line table (kind Story).
struct StoryRow {
    int ID = 0;
    StoryType Type = StoryType::TalkBox;
    CharacterType IconType = CharacterType::None;  // the speaker
    std::string CustomIcon;              // portrait sprite shown instead, when not empty
    int TextID = 0;                      // text of the line; "{0}" takes the caller's number
    int NextStoryID = 0;                 // above 0: the line that follows
    int SkipFade = 0;                    // not 0: goes on without the box's fade-out
    int QuestID = 0;                     // above 0: quest started when the line ends
    float Delay = 0;                     // seconds before the line shows
    std::string StoryTrigger;            // story event codes sent at the end, one per line
};

// The quest table (kind Quest).
struct QuestRow {
    int ID = 0;
    int Name = 0;                        // text id of the name
    int ProgressName = 0;                // above 0: shown instead of Name in the quest line
    int Desc = 0;                        // text id of the description
    ::QuestType QuestType = ::QuestType{};  // loaded; nothing reads it
    QuestClearType ClearType = QuestClearType::None;
    ClearDialogType ClearDialog = ClearDialogType::None;
    float ClearDelay = 0;                // seconds added before the clear
    int CanReset = 0;                    // exactly 1: the player may drop the quest
    std::string Value;                   // the clear condition; its form depends on ClearType
    int StartStory = 0;                  // above 0: story after the new-quest popup closes
    int PreClearStory = 0;               // above 0: story before the clear
    int ClearStory = 0;                  // above 0: story after the clear
    std::string Icon;                    // sprite name of the quest's icon
    std::string StartTrigger;            // story code sent when the new-quest popup closes
    std::string StoryTrigger;            // story code sent at the clear
    std::string MapIcon;                 // "scene;sprite" shown on the map while in progress
    std::string ClearIcon;               // "scene;sprite" shown while it can be handed in
    int NeedQuest_MapIcon = 0;           // above 0: MapIcon only once this quest is cleared
};

// The NPC-quest table (kind NpcQuest): quests a townsperson offers.
struct NpcQuestRow {
    int ID = 0;
    CharacterType Type = CharacterType::None;  // who offers it and takes it back
    int CanPlay = 0;                     // 0: never offered
    int Priority = 0;                    // the lowest of one townsperson's offers is offered
    int ForestLevel = 0;                 // lowest forest level at which it is offered
    int NeedEnergy = 0;                  // forest energy that accepting costs
    int StoryID = 0;                     // above 0: story played on accepting
    int QuestID = 0;                     // the quest offered
    std::string NeedQuest;               // quest list that must be met
    std::string MapIcon;                 // "scene;sprite" shown on the map while on offer
    std::string NeedEvent;               // when not empty, a SpecialEventType name that must be set
};

// The NPC small-talk table (kind NpcTalk).
struct NpcTalkRow {
    int ID = 0;
    CharacterType Type = CharacterType::None;
    std::string NeedQuest;               // when not empty, a quest list that must be met
    std::string DisableByQuest;          // when not empty, a quest list; once met, not said
    int ForestLevel = 0;                 // lowest forest level at which it is said
    int TextID = 0;
};

// The ambient chat-bubble table (kind Chatting).
struct ChattingRow {
    int ID = 0;
    CharacterType Type = CharacterType::None;
    int ForestLevel = 0;                 // loaded; nothing reads it
    std::string SceneType;               // scene numbers as text; empty for every scene
    int NeedQuest = 0;                   // above 0: the quest that must be cleared
    int TextID = 0;
};

// The NPC-card table (kind NPCInfo).
struct NPCCardRow {
    int ID = 0;
    CharacterType Type = CharacterType::None;
    int NameID = 0;                      // text id of the name on the card
    int Desc = 0;                        // text id of the card's description
    int Favor01 = 0;                     // item ids of the three favourite dishes
    int Favor02 = 0;
    int Favor03 = 0;
    int QuestID = 0;                     // loaded; nothing reads it
    int Reward01 = 0;                    // loaded; nothing reads it
    int RewardCount01 = 0;               // silver left after a visit of satisfaction >= 0.3
    int Reward02 = 0;                    // item left at satisfaction >= 0.5
    int RewardCount02 = 0;               // how many of Reward02 at >= 0.7
    int Reward03 = 0;                    // item left at satisfaction >= 0.9
    int RewardCount03 = 0;
    int Reward04 = 0;                    // loaded; nothing reads it
    int RewardCount04 = 0;               // how many of Reward02 at >= 0.5 and < 0.7
    int FavorReward = 0;                 // above 0: item given when a favourite is first served
    int FavorRewardCount = 0;
};

// The cafe customers' lines (kind NPCCafeChat); every int but AnswerType is a text id.
struct NPCCafeChatRow {
    int ID = 0;
    CharacterType Type = CharacterType::None;
    int EnterChat = 0;
    int Enter = 0;
    int Answer = 0;
    int AnswerType = 0;                  // who replies: 0 Voza, otherwise Vezez
    int EatSound = 0;
    int StartChat = 0;
    int Nothing = 0;
    int Bad = 0;
    int Normal = 0;
    int Good = 0;
    int Best = 0;
    int Out = 0;
    int OutAnswer = 0;
};

// The shop table (kind StoreInfo); a shop lists its rows in table order.
struct StoreInfoRow {
    int ID = 0;
    StoreType Type = StoreType::None;
    int ItemID = 0;
    int ItemCount = 0;                   // how many one purchase gives
    int Type01 = 0;                      // first cost: 0 none, 1 silver, 2 wood, 3 forest energy
    int Count01 = 0;
    int Type02 = 0;                      // second cost, same codes
    int Count02 = 0;
    int NeedQuest = 0;                   // above 0: the quest cleared before it is listed
    std::string NeedEvent;               // when not empty, a SpecialEventType name that must be set
};

// The forest-level table (kind ForestUpgrade).
struct ForestUpgradeRow {
    int ID = 0;                          // forest level
    int EXP = 0;                         // experience that fills this level
    std::string NeedQuest;               // loaded; nothing reads it
};

// The cafe-level table (kind RestorantUpgrade); loaded, read by nothing.
struct RestorantUpgradeRow {
    int ID = 0;
    int EXP = 0;
};
