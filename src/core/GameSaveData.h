#pragma once
// The save manager: holds the nine save records in memory, reads them from the
// stored settings at start and writes them at fixed moments (a saved scene
// change, an advert payout, a language change, resets, quitting and going to
// the background) and, every few seconds, whatever progress has changed; each
// moment is one transaction, and a record that has not changed is not written.
// Every change of game state goes through its operations; callers reach it
// through `instance`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "core/SaveRecords.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

struct FoodItemRow;
struct ForestUpgradeRow;

class GameSaveData : public engine::Component {
public:
    // The save manager of the run; set by Initialize, cleared on destruction.
    static GameSaveData* instance;

    // The records, created with their defaults; public, screens read a few fields.
    ActorSaveData ActorData;
    CafeSaveData CafeData;
    ForestUpgradeSaveData ForestUpgradeData;
    GameOptionSaveData GameOptionData;
    InventorySaveData InventoryData;
    MapSaveData MapData;
    NPCInfoSaveData NpcInfoData;
    QuestSaveData QuestData;
    UserSaveData UserData;

    // Clears `instance`; the instance's end is the end of the run, so it
    // writes as OnApplicationQuit does, unless a quit has written already and
    // nothing changed since.
    void OnDestroy() override;

    // --- loading and writing ---

    // instance := this, then LoadSaveData; then, every few seconds, writes the
    // progress that changed since the last write (as a quit does), and tells
    // the player when a damaged save file was set aside.
    void Initialize();
    // Reads the nine records in their fixed order. A record whose key is
    // missing keeps what is in memory, except the character, NPC and option
    // records, which are built and written. A stored value that cannot be read
    // whole is copied as it is to its key plus ".damaged" (".damaged.2", ...
    // when that is taken) before anything can overwrite it; what could be read
    // of it is kept.
    void LoadSaveData();
    // The title start's reload: the same as LoadSaveData.
    void OnTitleGameStart();
    void LoadUserData();  // also runs InitUserCondition
    void LoadQuestData();
    void LoadActorData();
    void LoadNpcInfoData();
    void LoadMapData();
    void LoadInventoryData();
    void LoadForestUpgradeData();
    void LoadCafeData();
    void LoadGameOptionData();

    // One record each, written under its key at once.
    void SaveUserData();  // stamps lastConnectTime with now first
    void SaveQuestData();
    void SaveActorData();
    void SaveNpcInfoData();
    void SaveMapData();
    void SaveInventoryData();
    void SaveForestUpgradeData();
    void SaveCafeData();
    void SaveGameOptionData();

    // The scene change's save: records the two scenes, then writes every
    // record but the options in one transaction.
    void OnChangeScene(SceneType previous, SceneType target);
    // After an advert payout: every record but the options, in one transaction,
    // so a hand-in and its quest always land together.
    void OnBuyCashShop();
    // The inventory record alone.
    void SaveUserItemInfo();
    // Going to the background (true) and quitting write what a scene change
    // writes, leaving the last-played scenes as they are. The platform layer
    // calls them.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- resets (each writes what it resets) ---
    // Every record but the options, to new-game values, in one transaction;
    // the language and the hunger loop stay.
    void ForceResetAllSaveData();
    void ForceResetUserData();
    void ForceResetQuestData();
    void ForceResetActorData();  // = InitActorData
    void ForceResetNpcInfoData();
    void ForceResetMapData();
    void ForceResetInventory();
    void ForceResetForestUpgradeData();
    void ForceResetCafeData();
    // Characters 1 to 24, all shown, written.
    void InitActorData();
    // Appends NPCs Coco (4) to Zoredo (21), locked; not written.
    void InitNpcInfo();

    // Live records (no copies).
    QuestSaveData& GetQuestData() { return QuestData; }
    ActorSaveData& GetActorData() { return ActorData; }
    NPCInfoSaveData& GetNpcInfoData() { return NpcInfoData; }
    InventorySaveData& GetInventory() { return InventoryData; }
    ForestUpgradeSaveData& GetForestUpgradeData() { return ForestUpgradeData; }
    CafeSaveData& GetCafeData() { return CafeData; }

    // --- quests (in memory) ---
    // Needs the tables and a quest row; refused when already in progress or 3 are.
    void StartQuest(int questId);
    bool IsPlayingQuest(int questId) const;
    bool IsClearQuest(int questId) const;
    // ";"-separated ids: every part that is a whole number names a cleared quest.
    bool IsClearQuest(std::string_view ids) const;
    bool IsPlayingOrClearQuest(int questId) const;
    QuestInfo* GetPlayingQuest(int questId);       // the live entry, or null
    std::vector<QuestInfo>& GetPlayingQuest();     // the live list
    int GetQuestCount() const;
    int GetPlayingQuestCount() const;
    // False without the tables; quests without a row are passed over.
    bool HasPlayingQuestType(QuestClearType type) const;
    std::string GetQuestProgressValue(int questId) const;  // "" when not in progress
    void SetQuestProgressValue(int questId, std::string_view value);
    void SetQuestEventValue(int questId, std::string_view value);
    bool HasQuestEventValue(int questId, std::string_view marker) const;
    // Ids above 0: recorded as cleared once, taken out of progress, focus reset.
    void OnClearQuest(int questId);
    // Drops the quest when its row allows it, it has no row, or `force`.
    void CancelQuest(int questId, bool force);
    void RemovePlayingQuest(int questId);  // the focus stays
    void RemoveClearedQuest(int questId);
    void ChangeFocusQuest(int questId);

    // --- one-time story flags ---
    void UnlockSpecialEvent(SpecialEventType flag);
    bool IsClearSpecialEvent(SpecialEventType flag) const;
    bool IsClearSpecialEvent(std::string_view name) const;  // by exact member name
    void RemoveSpeicalEvent(SpecialEventType flag);

    // --- characters ---
    bool IsShowActor(CharacterType type) const;  // true when it has no entry
    void ShowActor(CharacterType type, bool show);
    void AddActor(CharacterType type);
    bool IsDefaultShow(CharacterType type) const { return true; }

    // --- NPCs ---
    void SetUnlockNpcInfo(CharacterType type);
    bool IsUnlockNpc(CharacterType type) const;
    void UnlockNpcFavor(CharacterType type, int slot);  // slot 1, 2 or 3
    NPCSaveInfo* GetNpcInfoFromType(CharacterType type);
    int GetDiscoveredFavorCount() const;

    // --- map ---
    void UnlockMap(SceneType scene);
    bool IsUnlockMap(SceneType scene) const;

    // --- cafe ---
    void AddCafeAvailableCharacter(CharacterType type);
    void AddCafeAvailableCharacter(const std::vector<CharacterType>& types);
    void AddCafeDefaultCharacter();
    void RemoveCafeAvailableCharacter(CharacterType type);
    bool CanEnterCafe(CharacterType type, bool notRecent) const;
    void OnEnterCafeVisitor(CharacterType type);  // keeps the 3 most recent
    void ForceResetLastVisitor();
    CharacterType GetLastVisitor() const { return CafeData.lastVisitor; }

    // --- weather and language ---
    void ChangeWeather(WeatherType weather, bool playMusic);
    WeatherType GetCurrentWeather() const { return UserData.currentWeather; }
    // Sets the language and writes the option record at once.
    void ChangeLanguage(std::string_view code);
    // "KR", "EN", "JP", "CH" or "SP"; "" before the first load.
    std::string GetCurrentLanguage() const;
    // The option code for a system language: an ISO code or locale ("ja_JP.UTF-8")
    // or an English name ("Japanese", "ChineseTraditional"). Chinese "CH",
    // Japanese "JP", Korean "KR", Spanish "SP", anything else "EN".
    static std::string LanguageCodeFor(std::string_view systemLanguage);
    // The device's language from the environment (LC_ALL, LC_MESSAGES, LANG).
    static std::string SystemLanguage();

    // --- inventory ---
    // Needs the tables and an item row; capped at the row's StackCount above 0;
    // the tracker hears the count asked for. A count of 0 or less does nothing.
    void AddItem(int itemId, int count);
    // The tracker hears it even when the item was not held.
    void RemoveItem(int itemId, int count);
    int GetItemCount(int itemId) const;

    // --- currencies (capped by GameLimits, never below 0) ---
    void OnAddForestEnergy(int n);
    void OnUseForestEnergy(int n);
    int GetForestEnergy() const { return UserData.forestEnergy; }
    void ForceResetForestEnergy();  // writes the user record
    void OnAddSilverCoin(int n);
    void OnUseSilverCoin(int n);
    int GetSilverCount() const { return UserData.silverCoin; }
    void OnAddWood(int n);
    void OnUseWood(int n);
    int GetWoodCount() const { return UserData.wood; }

    // --- hunger and rest ---
    void OnEatFood(const FoodItemRow* food);  // + 2 x FoodValue, at most 200
    void ForceRefreshHunger(int value);       // not limited
    void OnForestRest();
    void OnRoomRest();                         // stamps the rest time first
    int64_t GetLastRestTime() const { return UserData.lastRestTime; }
    void ForceResetRest() { UserData.lastRestTime = 0; }
    // The offline loss, then (re)starts the one hunger loop.
    void InitUserCondition();
    // Every 30 s: once quest 6 is cleared, hunger - 2 and, with a HUD, a
    // chance of forest energy.
    engine::Routine IE_UpdateCondition();

    // --- letters ---
    int GetLetterCount() const { return UserData.letterCount; }
    void OnUseLetter();
    void OnIncreaseLetter(int n);           // at most 3
    void OnIncreaseLetter(int n, int max);  // at most max
    void OnRefreshLetterTime();
    int64_t GetLastLetterTime() const { return UserData.lastLetterTime; }
    void ForceResetLetterTime() { UserData.lastLetterTime = 0; }

    // --- gathering stamps ---
    void OnGatherMushroom();
    int64_t GetLastMushroomTime() const { return UserData.lastMushroomTime; }
    void ForceResetMushroomTime() { UserData.lastMushroomTime = 0; }
    void OnGatherHoney();
    int64_t GetLastHoneyTime() const { return UserData.lastHoneyTime; }
    void ForceResetHoneyTime() { UserData.lastHoneyTime = 0; }
    void OnGatherWood();
    int64_t GetLastWoodTime() const { return UserData.lastWoodTime; }
    void ForceResetWoodTime() { UserData.lastWoodTime = 0; }

    // --- recipe grade, shortcuts, recipes ---
    void ChangeFoodGrade(FoodGrade grade) { UserData.curFoodGrade = grade; }
    void UnlockShorcut(ShortcutType type);
    bool IsUnlockShorcut(ShortcutType type) const;
    void UnlockRecipe(int foodId);
    bool IsUnlockRecipe(int foodId) const;
    int GetUnlockRecipeCount() const { return static_cast<int>(UserData.listUnlockRecipe.size()); }

    // --- forest level ---
    int GetForestLevel() const { return ForestUpgradeData.Level; }
    int GetCurrentForestEXP() const { return ForestUpgradeData.EXP; }
    const ForestUpgradeRow* GetCurrentForestUpgradeTable() const;  // null without the tables
    float GetForestExpRatio() const;  // EXP over the level's EXP; 0 without a row
    void OnAddForestEXP(int n);
    void OnUpgradeForest();            // at a ratio of exactly 1, up to level 5
    void ForceForestLevel(int level);  // writes the forest record

    // Whether the hunger loop is running (there is never more than one).
    bool IsConditionLoopRunning() const { return updateConditionCo.IsRunning(); }

private:
    class Batch;
    friend class Batch;

    void FocusFirstPlayingQuest();
    void StageUser();
    void StageQuest();
    void StageActor();
    void StageNpcInfo();
    void StageMap();
    void StageInventory();
    void StageForest();
    void StageCafe();
    void StageOption();
    void StageAllButOptions();
    // Saves the staged writes unless a batch is open; a failed save is kept
    // staged for the next write moment, and the player is told once per run
    // of failures.
    void Commit();
    // Every record but the options, in one transaction, the last-played scenes as they are.
    void SaveProgress();
    // A record (but the options) differs from what is stored, or a failed batch waits.
    bool HasUnsavedProgress() const;
    engine::Routine IE_AutoSave();
    // A caption on the dialogue panel (the text table's `textId`), now or in the next scene that has one.
    void TellPlayer(int textId);

    engine::RoutineHandle updateConditionCo;
    engine::RoutineHandle autoSaveCo;
    int batchDepth = 0;  // open batches; writes commit when the last one closes
    bool bQuitSaved = false;    // OnApplicationQuit has written
    bool bSaveFailing = false;  // the last save failed; the player has been told
    int pendingNotice = 0;      // text id of a notice waiting for a dialogue panel
};
