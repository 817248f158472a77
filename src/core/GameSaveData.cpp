/*
 * Holds the player's progress as a set of records, loads them from the settings store, changes
 * them in memory and writes them back as JSON texts. Gameplay setters mostly touch just the
 * records; a routine compares them with the stored texts every few seconds and saves when they
 * differ, while scene changes, pause and quit save at once. Writing has two steps, staging a text
 * and committing the store, and Batch delays the commit until the outermost group closes.
 * Initialize must run first: it publishes the instance, connects the table queries to the save,
 * loads, and starts the routine.
 */
#include "core/GameSaveData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/GameLimits.h"
#include "core/GameLoader.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableGameState.h"
#include "engine/base/Log.h"
#include "engine/time/Random.h"
#include "engine/scene/Registry.h"
#include "engine/store/Settings.h"
#include "engine/store/Text.h"
#include "engine/time/WallClock.h"
#include "screens/UIGameHUD.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(GameSaveData);

// Null until Initialize runs and again after OnDestroy of the same object, so users test it before
// each use.
GameSaveData* GameSaveData::instance = nullptr;

namespace {

constexpr int64_t kTicksPerMinute = 60 * engine::kTicksPerSecond;
// 1440 minutes of ticks; InitUserCondition takes the time away modulo this value.
constexpr int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;
constexpr float kConditionInterval = 30.0f;  // seconds between two hunger falls
// Ceiling applied when eating. ForceRefreshHunger stores its value without this limit.
constexpr int kMaxHunger = 200;
constexpr int kMaxPlayingQuests = 3;
constexpr int kMaxRecentVisitors = 3;
// Both OnUpgradeForest and ForceForestLevel stop here.
constexpr int kMaxForestLevel = 5;
constexpr int kHungerQuest = 6;  // hunger falls only once this quest is cleared
constexpr float kAutoSaveInterval = 5.0f;  // seconds: changed progress is written at most this often
constexpr float kNoticeSeconds = 4.0f;     // a save notice stays on its caption strip this long
constexpr int kSaveFailedText = 9001;      // "The game could not be saved..."
constexpr int kSaveDamagedText = 9002;     // "The save file was damaged..."

// Amounts come from callers and saves; sums are taken wide and brought back
// into int so that no overflow can happen on the way.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
// Limits upward only: a value already above the cap comes down to it, and a negative n lowers the
// result without stopping at 0. With INT_MAX - 1, 5 and a cap of INT_MAX the wide sum is INT_MAX +
// 4, and the result is INT_MAX.
int AddCapped(int value, int n, int cap) { return ClampToInt(std::min<int64_t>(int64_t{value} + n, cap)); }
// Floors at 0, so spending more than is held empties the amount: 3 minus 10 gives 0. Callers that
// must refuse such a purchase have to compare before they call.
int SubFloored(int value, int n) { return ClampToInt(std::max<int64_t>(int64_t{value} - n, 0)); }

template <class List, class T>
bool Contains(const List& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

template <class List, class T>
void AddOnce(List& list, const T& v) {
    // Keeps the lists free of duplicates, which lets the removers erase the first match and stop.
    // The search is linear.
    if (!Contains(list, v)) list.push_back(v);
}

// Table queries ask the save through this; it answers for whichever save
// manager is the instance, and gives empty answers without one.
class SaveGameState : public TableGameState {
public:
    int GetForestLevel() const override { return GameSaveData::instance ? GameSaveData::instance->GetForestLevel() : 0; }
    bool IsClearQuest(int questId) const override {
        return GameSaveData::instance && GameSaveData::instance->IsClearQuest(questId);
    }
    bool IsClearQuest(std::string_view questList) const override {
        return GameSaveData::instance && GameSaveData::instance->IsClearQuest(questList);
    }
    bool IsPlayingQuest(int questId) const override {
        return GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(questId);
    }
    bool IsPlayingOrClearQuest(int questId) const override {
        return GameSaveData::instance && GameSaveData::instance->IsPlayingOrClearQuest(questId);
    }
    bool IsClearSpecialEvent(std::string_view name) const override {
        return GameSaveData::instance && GameSaveData::instance->IsClearSpecialEvent(name);
    }
    std::string GetCurrentLanguage() const override {
        return GameSaveData::instance ? GameSaveData::instance->GetCurrentLanguage() : std::string();
    }
};
// Has no data of its own, so one static object serves whichever save manager is the instance, and
// the pointer held by TableData does not depend on that manager's lifetime.
SaveGameState g_gameState;

// Where a stored text that could not be read is kept: key + ".damaged", and
// key + ".damaged.2", ".3", ... for later damages, so no copy is ever replaced.
std::string FreeDamagedKey(const engine::SettingsStore& store, std::string_view key) {
    const std::string base = std::string(key) + std::string(SaveKeys::DamagedSuffix);
    std::string name = base;
    // With ".damaged" and ".damaged.2" both stored, the loop builds ".damaged.2", finds it taken,
    // builds ".damaged.3" and stops there.
    for (int n = 2; store.HasKey(name); ++n) name = base + "." + std::to_string(n);
    return name;
}

// Reads the record under `key` into a fresh record with its defaults and puts
// it in `record`. False (record untouched) when the key is missing. A value
// not read whole (a text cut or garbled, or not a text at all) is copied, as
// it is stored, to a free ".damaged" key at once, before anything can
// overwrite it, and logged.
template <class Record, class Fix>
bool ReadRecord(std::string_view key, Record& record, bool& damaged, Fix&& fix) {
    // Set before the early return, so the caller can read the flag even when the key is missing.
    damaged = false;
    engine::SettingsStore* store = engine::Settings::Current();
    if (!store || !store->HasKey(key)) return false;
    // Empty when the key exists but holds something other than a text; that case is handled as
    // Damaged below.
    const std::optional<std::string> text = store->FindString(key);
    // Parsing goes into a separate record, so values left in memory from an earlier load cannot
    // mix with what the text supplies.
    Record read{};
    RecordReadResult result = text ? FromJson(*text, read) : RecordReadResult::Damaged;
    // Entries that break the record's rules (an empty stack, ...) count as unreadable parts.
    if (!fix(read) && result == RecordReadResult::Read) result = RecordReadResult::Partial;
    if (result != RecordReadResult::Read) {
        // Tells the caller that parts may be missing although the function returns true; some
        // loaders then rebuild an empty list.
        damaged = true;
        const std::string copy = FreeDamagedKey(*store, key);
        // Copies the value inside the store instead of writing back the parsed text, so a value
        // that is not a text is kept too. The copy reaches the disk with the next commit.
        const bool kept = store->CopyValue(key, copy);  // a failure is logged by the store
        engine::Log::Warning("save record \"" + std::string(key) + "\" " +
                             (!text ? "is not a text"
                              : result == RecordReadResult::Damaged ? "could not be read whole"
                                                                    : "had members that could not be kept") +
                             (kept ? "; it is kept under \"" + copy + "\"" : std::string()) + " and the rest starts anew");
    }
    // Runs for damaged input as well: members that could be read are kept and the others have
    // their defaults.
    record = std::move(read);
    return true;
}

template <class Record>
bool ReadRecord(std::string_view key, Record& record, bool& damaged) {
    // For records without rules of their own: the check accepts everything, so the parser's result
    // alone decides whether the record is damaged.
    return ReadRecord(key, record, damaged, [](Record&) { return true; });
}

void Stage(std::string_view key, const std::string& json) {
    // Hands the text to the store without saving it; Commit does that. Without a store the text is
    // dropped.
    if (engine::SettingsStore* store = engine::Settings::Current()) store->SetString(key, json);
}

}  // namespace

// Groups writes into one transaction: the last batch to close commits.
class GameSaveData::Batch {
public:
    // Batches nest through the depth counter. LoadSaveData opens depth 1 and LoadUserData depth 2;
    // closing the inner one returns to 1 and Commit does nothing, and closing the outer one
    // reaches 0 and saves.
    explicit Batch(GameSaveData& s) : save(s) { ++save.batchDepth; }
    ~Batch() {
        // Must come before Commit, which returns at once while the depth is above 0.
        --save.batchDepth;
        save.Commit();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    // A reference, so the batch must end before the save manager does. Its uses here are locals of
    // the manager's own methods.
    GameSaveData& save;
};

// Does its work only for the published instance, so destroying another save manager neither writes
// its records nor disconnects the current one.
void GameSaveData::OnDestroy() {
    if (instance == this) {
        // The save manager lives for the whole run, so its end is the app's end;
        // after an announced quit only a change made since is written.
        if (!bQuitSaved || HasUnsavedProgress()) OnApplicationQuit();
        instance = nullptr;
        // Cleared only while it still points to this file's object; a state provider set by other
        // code stays in place.
        if (TableData::gameState == &g_gameState) TableData::gameState = nullptr;
    }
}

// ---------------------------------------------------------------- loading

void GameSaveData::Initialize() {
    // Published before loading, because g_gameState answers through the instance and would give
    // empty answers without it.
    instance = this;
    TableData::gameState = &g_gameState;
    LoadSaveData();
    // A path here means that the store itself kept a damaged copy. The notice is separate from the
    // per-record ".damaged" keys, which are just logged.
    if (engine::SettingsStore* store = engine::Settings::Current(); store && !store->DamagedCopyPath().empty())
        TellPlayer(kSaveDamagedText);
    // The check keeps a second Initialize from starting another saving loop beside the first.
    if (!autoSaveCo.IsRunning()) autoSaveCo = StartRoutine(IE_AutoSave());
}

// Reloads each record from the store. A record whose key is missing keeps what is in memory, or is
// built anew where its loader does so. Changes not yet staged are replaced by the stored values.
void GameSaveData::LoadSaveData() {
    // The records built at load land together (damaged texts were kept aside at once).
    Batch batch(*this);
    LoadUserData();
    LoadQuestData();
    LoadActorData();
    LoadNpcInfoData();
    LoadMapData();
    LoadInventoryData();
    LoadForestUpgradeData();
    LoadCafeData();
    LoadGameOptionData();
}

void GameSaveData::OnTitleGameStart() { LoadSaveData(); }

void GameSaveData::LoadUserData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::User, UserData, damaged);
    // Needs the user record just read: the hunger lost while away is worked out from its
    // lastConnectTime.
    InitUserCondition();
}

void GameSaveData::LoadQuestData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::Quest, QuestData, damaged);
}

// An undamaged record with an empty list is accepted as it is; building the default list needs a
// missing key or a damaged record that yielded no characters.
void GameSaveData::LoadActorData() {
    Batch batch(*this);
    bool damaged = false;
    bool found = ReadRecord(SaveKeys::Actor, ActorData, damaged);
    // A damaged record of which nothing could be kept is built like a missing one.
    if (!found || (damaged && ActorData.listCharacterInfo.empty())) InitActorData();
}

void GameSaveData::LoadNpcInfoData() {
    Batch batch(*this);
    bool damaged = false;
    bool found = ReadRecord(SaveKeys::NpcInfo, NpcInfoData, damaged);
    if (!found || (damaged && NpcInfoData.listNpcInfo.empty())) {
        // InitNpcInfo appends, so it relies on the list being empty here.
        InitNpcInfo();
        // Its own Commit does nothing inside the batch; the text is written when the outermost
        // batch closes.
        SaveNpcInfoData();
    }
}

void GameSaveData::LoadMapData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::Map, MapData, damaged);
}

void GameSaveData::LoadInventoryData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::Inventory, InventoryData, damaged, [](InventorySaveData& r) {
        // An entry holds at least one piece.
        size_t before = r.listItems.size();
        // Dropping entries changes the size, which makes the check return false. ReadRecord then
        // treats the record as partly read and keeps a copy of the original text.
        std::erase_if(r.listItems, [](const ItemSaveData& e) { return e.Count <= 0; });
        return r.listItems.size() == before;
    });
}

void GameSaveData::LoadForestUpgradeData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::ForestUpgrade, ForestUpgradeData, damaged);
}

void GameSaveData::LoadCafeData() {
    Batch batch(*this);
    bool damaged = false;
    ReadRecord(SaveKeys::Cafe, CafeData, damaged);
}

void GameSaveData::LoadGameOptionData() {
    Batch batch(*this);
    bool damaged = false;
    bool found = ReadRecord(SaveKeys::GameOption, GameOptionData, damaged);
    // The system language is used when no option record exists, or when a damaged one lost its
    // language. A language that survived the damage is kept.
    if (!found || (damaged && !GameOptionData.TargetLanguage)) {
        GameOptionData.TargetLanguage = LanguageCodeFor(SystemLanguage());
        SaveGameOptionData();
    }
}

// ---------------------------------------------------------------- writing

void GameSaveData::Commit() {
    // Inside a batch the staged texts wait, so records that belong together are saved together.
    if (batchDepth > 0) return;
    engine::SettingsStore* store = engine::Settings::Current();
    if (!store || !store->HasPendingWrites()) return;
    // A failure is logged by the store, which keeps the batch staged: the next
    // write moment writes it again with its own records.
    const bool saved = store->Save();
    // Only the first failure of a row is announced. The flag clears at the next successful save,
    // after which a new failure is announced again; without it a full disk would bring the notice
    // at each retry.
    if (!saved && !bSaveFailing) TellPlayer(kSaveFailedText);
    bSaveFailing = !saved;
}

// Compares the JSON of each progress record with the stored text, so setters need not mark
// anything as changed. The options are left out because ChangeLanguage saves them itself.
bool GameSaveData::HasUnsavedProgress() const {
    const engine::SettingsStore* store = engine::Settings::Current();
    if (!store) return false;
    // Also true after a failed save, since the store keeps the texts staged; this is what makes
    // the saving routine try again.
    if (store->HasPendingWrites()) return true;
    // A record never stored counts as changed once it differs from a new game's.
    auto changed = [&](std::string_view key, const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        // lastConnectTime changes only when the user record is staged, not as time passes, so an
        // idle game compares equal and causes no writes.
        const std::string now = ToJson(record);
        const std::optional<std::string> stored = store->FindString(key);
        // Comparing with a default record keeps an untouched new game from being written just
        // because its keys do not exist yet.
        return stored ? *stored != now : now != ToJson(Record{});
    };
    return changed(SaveKeys::User, UserData) || changed(SaveKeys::Quest, QuestData) ||
           changed(SaveKeys::Actor, ActorData) || changed(SaveKeys::NpcInfo, NpcInfoData) ||
           changed(SaveKeys::Map, MapData) || changed(SaveKeys::Inventory, InventoryData) ||
           changed(SaveKeys::ForestUpgrade, ForestUpgradeData) || changed(SaveKeys::Cafe, CafeData);
}

engine::Routine GameSaveData::IE_AutoSave() {
    while (true) {
        // Waiting first spaces the checks 5 seconds apart, so a burst of changes ends in one
        // write.
        co_await engine::Wait(kAutoSaveInterval);
        // The exchange clears the pending id before it is shown, so the notice appears once. It is
        // tried only when a story panel exists, within about 5 seconds of the panel's arrival.
        if (pendingNotice && UIStory::instance) TellPlayer(std::exchange(pendingNotice, 0));
        // Progress since the last write moment would otherwise live only in memory until the next one.
        if (HasUnsavedProgress()) SaveProgress();
    }
}

void GameSaveData::TellPlayer(int textId) {
    // Shown on the dialogue panel's caption strip; a scene without one keeps it for the next that has one.
    if (UIStory* story = UIStory::instance) {
        story->ShowAndCloseCaption(textId, 0, kNoticeSeconds, "");
        return;
    }
    // Room for one notice: a later one replaces an earlier one that is still waiting.
    pendingNotice = textId;
}

// Stages the eight progress records and commits them together when the batch closes, or with an
// enclosing batch if one is open.
void GameSaveData::SaveProgress() {
    Batch batch(*this);
    StageAllButOptions();
}

void GameSaveData::StageUser() {
    // The stamp must precede the JSON so that it is part of the text. The next load measures the
    // time away from it, which makes the last staging of this record count as the moment the
    // player left.
    UserData.lastConnectTime = engine::Clock::NowTicks();
    Stage(SaveKeys::User, ToJson(UserData));
}
void GameSaveData::StageQuest() { Stage(SaveKeys::Quest, ToJson(QuestData)); }
void GameSaveData::StageActor() { Stage(SaveKeys::Actor, ToJson(ActorData)); }
void GameSaveData::StageNpcInfo() { Stage(SaveKeys::NpcInfo, ToJson(NpcInfoData)); }
void GameSaveData::StageMap() { Stage(SaveKeys::Map, ToJson(MapData)); }
void GameSaveData::StageInventory() { Stage(SaveKeys::Inventory, ToJson(InventoryData)); }
void GameSaveData::StageForest() { Stage(SaveKeys::ForestUpgrade, ToJson(ForestUpgradeData)); }
void GameSaveData::StageCafe() { Stage(SaveKeys::Cafe, ToJson(CafeData)); }
void GameSaveData::StageOption() { Stage(SaveKeys::GameOption, ToJson(GameOptionData)); }

// Progress only; the options have their own key and their own save, so neither a progress save nor
// a full reset touches the chosen language.
void GameSaveData::StageAllButOptions() {
    StageUser();
    StageQuest();
    StageActor();
    StageNpcInfo();
    StageMap();
    StageInventory();
    StageForest();
    StageCafe();
}

// This and the following Save methods stage one record and then commit. Commit saves whatever the
// store has pending, so texts staged earlier go out too.
void GameSaveData::SaveUserData() { StageUser(); Commit(); }
void GameSaveData::SaveQuestData() { StageQuest(); Commit(); }
void GameSaveData::SaveActorData() { StageActor(); Commit(); }
void GameSaveData::SaveNpcInfoData() { StageNpcInfo(); Commit(); }
void GameSaveData::SaveMapData() { StageMap(); Commit(); }
void GameSaveData::SaveInventoryData() { StageInventory(); Commit(); }
void GameSaveData::SaveForestUpgradeData() { StageForest(); Commit(); }
void GameSaveData::SaveCafeData() { StageCafe(); Commit(); }
void GameSaveData::SaveGameOptionData() { StageOption(); Commit(); }

void GameSaveData::OnChangeScene(SceneType previous, SceneType target) {
    // Both scenes are set before staging, so the written save already names the scene being
    // entered and a later start can continue there.
    UserData.lastPlayedScene = target;
    UserData.lastPrevPlayedScene = previous;
    Batch batch(*this);
    StageAllButOptions();
}

void GameSaveData::OnBuyCashShop() { SaveProgress(); }

void GameSaveData::SaveUserItemInfo() { SaveInventoryData(); }

void GameSaveData::OnApplicationPause(bool paused) {
    // Resuming needs no work; the save happens on the way into the pause, when the app may be
    // ended without another call.
    if (paused) SaveProgress();
}

void GameSaveData::OnApplicationQuit() {
    // Lets OnDestroy skip a second full save when nothing has changed since the quit was
    // announced.
    bQuitSaved = true;
    SaveProgress();
}

// ---------------------------------------------------------------- resets

void GameSaveData::ForceResetAllSaveData() {
    // Joins the eight resets into one commit, so a save cannot end up with some records reset and
    // others old.
    Batch batch(*this);
    ForceResetUserData();
    ForceResetQuestData();
    // Clears, refills and saves by itself, unlike InitNpcInfo, which leaves clearing and saving to
    // its caller.
    InitActorData();
    ForceResetNpcInfoData();
    ForceResetMapData();
    ForceResetInventory();
    ForceResetForestUpgradeData();
    ForceResetCafeData();
}

void GameSaveData::ForceResetUserData() {
    UserData = {};
    SaveUserData();
}

void GameSaveData::ForceResetQuestData() {
    QuestData = {};
    SaveQuestData();
}

void GameSaveData::ForceResetActorData() { InitActorData(); }

void GameSaveData::ForceResetNpcInfoData() {
    // Needed before InitNpcInfo, which only appends; otherwise each character would be listed
    // twice.
    NpcInfoData = {};
    InitNpcInfo();
    SaveNpcInfoData();
}

void GameSaveData::ForceResetMapData() {
    MapData = {};
    SaveMapData();
}

void GameSaveData::ForceResetInventory() {
    InventoryData = {};
    SaveInventoryData();
}

void GameSaveData::ForceResetForestUpgradeData() {
    ForestUpgradeData = {};
    SaveForestUpgradeData();
}

void GameSaveData::ForceResetCafeData() {
    CafeData = {};
    SaveCafeData();
}

void GameSaveData::InitActorData() {
    ActorData.listCharacterInfo.clear();
    // Walks the numeric values from Vezez to Vezez_Npc, both included, so the order of the
    // CharacterType members decides who is listed. Each character starts out shown.
    for (int t = static_cast<int>(CharacterType::Vezez); t <= static_cast<int>(CharacterType::Vezez_Npc); ++t)
        ActorData.listCharacterInfo.push_back({static_cast<CharacterType>(t), true});
    SaveActorData();
}

// Appends an entry for each value from Coco to Zoredo, both included. The list must be empty on
// entry, and the caller saves.
void GameSaveData::InitNpcInfo() {
    for (int t = static_cast<int>(CharacterType::Coco); t <= static_cast<int>(CharacterType::Zoredo); ++t)
        NpcInfoData.listNpcInfo.push_back({static_cast<CharacterType>(t)});
}

// ---------------------------------------------------------------- quests

void GameSaveData::FocusFirstPlayingQuest() {
    // New quests go to the back, so the front is the one started longest ago. 0 stands for no
    // focus.
    QuestData.FocusQuestID = QuestData.listQuestInfo.empty() ? 0 : QuestData.listQuestInfo.front().QuestID;
}

// Silently does nothing for an id without a table row, a quest already running, or when three are
// running. Cleared quests are not refused here. On success the new quest takes the focus.
void GameSaveData::StartQuest(int questId) {
    if (!TableData::instance || !TableData::instance->GetQuestFromID(questId)) return;
    if (IsPlayingQuest(questId) || GetQuestCount() >= kMaxPlayingQuests) return;
    QuestData.listQuestInfo.push_back({questId, "", ""});
    QuestData.FocusQuestID = questId;
}

bool GameSaveData::IsPlayingQuest(int questId) const {
    return std::any_of(QuestData.listQuestInfo.begin(), QuestData.listQuestInfo.end(),
                       [&](const QuestInfo& q) { return q.QuestID == questId; });
}

bool GameSaveData::IsClearQuest(int questId) const { return Contains(QuestData.ClearedQuestID, questId); }

// True when no listed id is uncleared. "6;9" needs both 6 and 9 in the cleared list; parts that do
// not parse as numbers are skipped, so a list with no number in it counts as cleared.
bool GameSaveData::IsClearQuest(std::string_view ids) const {
    for (const std::string& part : engine::Split(ids, ";")) {
        bool ok = false;
        int id = engine::ParseInt(part, &ok);
        if (ok && !IsClearQuest(id)) return false;
    }
    return true;
}

bool GameSaveData::IsPlayingOrClearQuest(int questId) const { return IsClearQuest(questId) || IsPlayingQuest(questId); }

// The pointer leads into the list of running quests; starting, clearing or cancelling a quest can
// make it invalid, so use it at once and do not keep it.
QuestInfo* GameSaveData::GetPlayingQuest(int questId) {
    for (QuestInfo& q : QuestData.listQuestInfo)
        if (q.QuestID == questId) return &q;
    return nullptr;
}

// Gives out the live list, so changes made through the reference are changes to the save.
std::vector<QuestInfo>& GameSaveData::GetPlayingQuest() { return QuestData.listQuestInfo; }

int GameSaveData::GetQuestCount() const { return static_cast<int>(QuestData.listQuestInfo.size()); }
int GameSaveData::GetPlayingQuestCount() const { return GetQuestCount(); }

bool GameSaveData::HasPlayingQuestType(QuestClearType type) const {
    if (!TableData::instance) return false;
    for (const QuestInfo& q : QuestData.listQuestInfo) {
        // A running quest that has no table row is passed over and does not count for any type.
        const QuestRow* row = TableData::instance->GetQuestFromID(q.QuestID);
        if (row && row->ClearType == type) return true;
    }
    return false;
}

std::string GameSaveData::GetQuestProgressValue(int questId) const {
    for (const QuestInfo& q : QuestData.listQuestInfo)
        if (q.QuestID == questId) return q.ProgressValue;
    return {};
}

void GameSaveData::SetQuestProgressValue(int questId, std::string_view value) {
    // Values for a quest that is not running are dropped.
    if (QuestInfo* q = GetPlayingQuest(questId)) q->ProgressValue = value;
}

void GameSaveData::SetQuestEventValue(int questId, std::string_view value) {
    if (QuestInfo* q = GetPlayingQuest(questId)) q->EventValue = value;
}

// Looks for the marker anywhere inside the event text, so a marker that is part of a longer one
// matches as well.
bool GameSaveData::HasQuestEventValue(int questId, std::string_view marker) const {
    for (const QuestInfo& q : QuestData.listQuestInfo)
        if (q.QuestID == questId) return q.EventValue.find(marker) != std::string::npos;
    return false;
}

void GameSaveData::OnClearQuest(int questId) {
    if (questId <= 0) return;
    // Recorded as cleared before it leaves the running list, so IsPlayingOrClearQuest holds at
    // each point in between. Clearing the same quest twice leaves one entry.
    AddOnce(QuestData.ClearedQuestID, questId);
    RemovePlayingQuest(questId);
    FocusFirstPlayingQuest();
}

void GameSaveData::CancelQuest(int questId, bool force) {
    if (IsPlayingQuest(questId)) {
        const QuestRow* row = TableData::instance ? TableData::instance->GetQuestFromID(questId) : nullptr;
        // A quest whose row does not allow a reset stays, and the focus with it, unless forced. A
        // quest without a row can be dropped without force, so that stale entries do not fill one
        // of the three places.
        if (row && row->CanReset != 1 && !force) return;
        RemovePlayingQuest(questId);
    }
    FocusFirstPlayingQuest();
}

void GameSaveData::RemovePlayingQuest(int questId) {
    auto& list = QuestData.listQuestInfo;
    auto it = std::find_if(list.begin(), list.end(), [&](const QuestInfo& q) { return q.QuestID == questId; });
    // Erases one entry, which is enough because StartQuest does not add a quest that is already
    // running.
    if (it != list.end()) list.erase(it);
}

void GameSaveData::RemoveClearedQuest(int questId) {
    auto& list = QuestData.ClearedQuestID;
    auto it = std::find(list.begin(), list.end(), questId);
    if (it != list.end()) list.erase(it);
}

void GameSaveData::ChangeFocusQuest(int questId) { QuestData.FocusQuestID = questId; }

// ---------------------------------------------------------------- story flags

void GameSaveData::UnlockSpecialEvent(SpecialEventType flag) { AddOnce(QuestData.listSpecialEvent, flag); }

bool GameSaveData::IsClearSpecialEvent(SpecialEventType flag) const { return Contains(QuestData.listSpecialEvent, flag); }

// Goes from the stored flags to their names, so a name that matches no enum member simply gives
// false.
bool GameSaveData::IsClearSpecialEvent(std::string_view name) const {
    for (SpecialEventType flag : QuestData.listSpecialEvent) {
        const std::string& member = engine::EnumName(flag);
        // The empty check keeps a stored value without an enum name from matching an empty query.
        if (!member.empty() && member == name) return true;
    }
    return false;
}

void GameSaveData::RemoveSpeicalEvent(SpecialEventType flag) {
    auto& list = QuestData.listSpecialEvent;
    auto it = std::find(list.begin(), list.end(), flag);
    if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- characters and NPCs

bool GameSaveData::IsShowActor(CharacterType type) const {
    for (const ActorInfo& a : ActorData.listCharacterInfo)
        if (a.Type == type) return a.IsShow;
    // Characters without an entry count as shown; hiding one therefore needs an entry, since
    // ShowActor does not create any.
    return true;
}

void GameSaveData::ShowActor(CharacterType type, bool show) {
    for (ActorInfo& a : ActorData.listCharacterInfo)
        if (a.Type == type) {
            a.IsShow = show;
            return;
        }
}

// An existing entry is left alone, so adding a hidden character again does not show it.
void GameSaveData::AddActor(CharacterType type) {
    for (const ActorInfo& a : ActorData.listCharacterInfo)
        if (a.Type == type) return;
    ActorData.listCharacterInfo.push_back({type, true});
}

// Points into the NPC list, so it becomes invalid when that list is rebuilt by a load or a reset.
// Null for a type without an entry.
NPCSaveInfo* GameSaveData::GetNpcInfoFromType(CharacterType type) {
    for (NPCSaveInfo& n : NpcInfoData.listNpcInfo)
        if (n.Type == type) return &n;
    return nullptr;
}

void GameSaveData::SetUnlockNpcInfo(CharacterType type) {
    if (NPCSaveInfo* n = GetNpcInfoFromType(type)) n->bUnlock = true;
}

bool GameSaveData::IsUnlockNpc(CharacterType type) const {
    for (const NPCSaveInfo& n : NpcInfoData.listNpcInfo)
        if (n.Type == type) return n.bUnlock;
    return false;
}

void GameSaveData::UnlockNpcFavor(CharacterType type, int slot) {
    NPCSaveInfo* n = GetNpcInfoFromType(type);
    if (!n) return;
    switch (slot) {
        case 1: n->favor01 = true; break;
        case 2: n->favor02 = true; break;
        case 3: n->favor03 = true; break;
        // Slots outside 1 to 3 change nothing.
        default: break;
    }
}

int GameSaveData::GetDiscoveredFavorCount() const {
    int count = 0;
    // Each flag adds 0 or 1, so one character contributes at most 3.
    for (const NPCSaveInfo& n : NpcInfoData.listNpcInfo) count += int{n.favor01} + int{n.favor02} + int{n.favor03};
    return count;
}

// ---------------------------------------------------------------- map

void GameSaveData::UnlockMap(SceneType scene) {
    if (IsUnlockMap(scene)) return;
    MapData.listMapInfo.push_back({scene, true, false});
}

// Being listed is what unlocks a map; the flags inside the entry are not looked at.
bool GameSaveData::IsUnlockMap(SceneType scene) const {
    return std::any_of(MapData.listMapInfo.begin(), MapData.listMapInfo.end(),
                       [&](const MapInfo& m) { return m.type == scene; });
}

// ---------------------------------------------------------------- cafe

void GameSaveData::AddCafeAvailableCharacter(CharacterType type) { AddOnce(CafeData.listAvailableCharacter, type); }

void GameSaveData::AddCafeAvailableCharacter(const std::vector<CharacterType>& types) {
    for (CharacterType t : types) AddCafeAvailableCharacter(t);
}

void GameSaveData::AddCafeDefaultCharacter() {
    AddCafeAvailableCharacter({CharacterType::Coco, CharacterType::Jean, CharacterType::Anne, CharacterType::Franky,
                               CharacterType::Micheal, CharacterType::Jack, CharacterType::Edward, CharacterType::Ruby,
                               CharacterType::Chichi});
}

void GameSaveData::RemoveCafeAvailableCharacter(CharacterType type) {
    auto& list = CafeData.listAvailableCharacter;
    auto it = std::find(list.begin(), list.end(), type);
    if (it != list.end()) list.erase(it);
}

// The character must be on the available list in either case. With notRecent it must also be
// absent from the recent visitors.
bool GameSaveData::CanEnterCafe(CharacterType type, bool notRecent) const {
    if (!Contains(CafeData.listAvailableCharacter, type)) return false;
    return !notRecent || !Contains(CafeData.listLastVisitor, type);
}

void GameSaveData::OnEnterCafeVisitor(CharacterType type) {
    CafeData.lastVisitor = type;
    CafeData.listLastVisitor.push_back(type);
    // Keeps the newest three in order of arrival: after A, B and C, a visit by D leaves B, C and
    // D. Repeated visits are listed repeatedly.
    if (CafeData.listLastVisitor.size() > kMaxRecentVisitors) CafeData.listLastVisitor.erase(CafeData.listLastVisitor.begin());
}

void GameSaveData::ForceResetLastVisitor() { CafeData.listLastVisitor.clear(); }

// ---------------------------------------------------------------- weather and language

void GameSaveData::ChangeWeather(WeatherType weather, bool playMusic) {
    if (weather == UserData.currentWeather) return;
    // Stored before the loader is called, so a call back with the same weather ends at the check
    // above and cannot go round in circles.
    UserData.currentWeather = weather;
    if (GameLoader::instance) GameLoader::instance->ChangeWeather(weather, playMusic);
}

// Saved at once, because the regular progress check does not look at the options.
void GameSaveData::ChangeLanguage(std::string_view code) {
    GameOptionData.TargetLanguage = std::string(code);
    SaveGameOptionData();
}

std::string GameSaveData::GetCurrentLanguage() const { return GameOptionData.TargetLanguage.value_or(""); }

std::string GameSaveData::LanguageCodeFor(std::string_view systemLanguage) {
    // Trimmed and lowercased first, so the comparisons below can use lowercase texts alone.
    std::string lang = engine::ToLower(engine::Trim(systemLanguage));
    auto startsWith = [&](std::string_view prefix) { return lang.rfind(prefix, 0) == 0; };
    // ISO codes come first in a locale ("zh_TW.UTF-8"); names read whole.
    auto isCode = [&](std::string_view code) {
        // A code counts only when the text ends after it or a locale separator follows.
        // "es_MX.UTF-8" is thus Spanish, while "estonian" also begins with "es" but goes on with
        // "t" and falls through to "EN".
        return startsWith(code) && (lang.size() == code.size() || lang[code.size()] == '_' ||
                                    lang[code.size()] == '-' || lang[code.size()] == '.' || lang[code.size()] == '@');
    };
    // The name is matched as a prefix here, so forms with an addition such as "Chinese
    // (Traditional)" are accepted; the other language names must match whole.
    if (isCode("zh") || startsWith("chinese")) return "CH";
    if (isCode("ja") || lang == "japanese") return "JP";
    if (isCode("ko") || lang == "korean") return "KR";
    if (isCode("es") || lang == "spanish") return "SP";
    return "EN";
}

std::string GameSaveData::SystemLanguage() {
    // The POSIX order of precedence for the message language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && value[0]) return value;
    return "";
}

// ---------------------------------------------------------------- inventory

void GameSaveData::AddItem(int itemId, int count) {
    // Nothing to add: an empty or negative stack must never appear.
    if (count <= 0) return;
    if (!TableData::instance) return;
    const ItemRow* row = TableData::instance->GetItemDataFromID(itemId);
    // Ids unknown to the item table never enter the inventory, and the quest trigger is not told
    // about them.
    if (!row) return;
    auto& items = InventoryData.listItems;
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemSaveData& e) { return e.ID == itemId; });
    ItemSaveData* entry = nullptr;
    if (it != items.end()) {
        entry = &*it;
        entry->Count = AddCapped(entry->Count, count, INT_MAX);
    } else {
        // Growing the list may move its entries, so the pointer is taken from the newly added one.
        entry = &items.emplace_back(ItemSaveData{itemId, count});
    }
    // A StackCount of 0 or less means no limit. Holding 95 with a limit of 99 and adding 10 gives
    // 105, which is cut to 99.
    if (row->StackCount > 0) entry->Count = std::min(entry->Count, row->StackCount);
    // Called after the entry is final, so quest code that asks for the count sees the new one. It
    // receives the requested amount, 10 in that example, not the 4 that fitted.
    if (QuestTrigger::instance) QuestTrigger::instance->OnAddItem(itemId, count);
}

void GameSaveData::RemoveItem(int itemId, int count) {
    auto& items = InventoryData.listItems;
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemSaveData& e) { return e.ID == itemId; });
    if (it != items.end()) {
        // Removing 5 from a stack of 3 gives -2 and erases the entry. An entry of 0 must not stay,
        // because LoadInventoryData would treat it as damage.
        int64_t left = int64_t{it->Count} - count;
        if (left <= 0)
            items.erase(it);
        else
            it->Count = ClampToInt(left);
    }
    // Reported even when nothing was held, and with the requested amount.
    if (QuestTrigger::instance) QuestTrigger::instance->OnRemoveItem(itemId, count);
}

int GameSaveData::GetItemCount(int itemId) const {
    for (const ItemSaveData& e : InventoryData.listItems)
        if (e.ID == itemId) return e.Count;
    return 0;
}

// ---------------------------------------------------------------- currencies

void GameSaveData::OnAddForestEnergy(int n) {
    UserData.forestEnergy = AddCapped(UserData.forestEnergy, n, GameLimits::MaxForestEnergy);
}

void GameSaveData::OnUseForestEnergy(int n) { UserData.forestEnergy = SubFloored(UserData.forestEnergy, n); }

void GameSaveData::ForceResetForestEnergy() {
    UserData.forestEnergy = 0;
    SaveUserData();
}

void GameSaveData::OnAddSilverCoin(int n) {
    UserData.silverCoin = AddCapped(UserData.silverCoin, n, GameLimits::MaxSilverCoin);
    // Receives the full amount gained, even when the purse was already at its limit.
    if (QuestTrigger::instance) QuestTrigger::instance->OnAddSilver(n);
}

void GameSaveData::OnUseSilverCoin(int n) { UserData.silverCoin = SubFloored(UserData.silverCoin, n); }

void GameSaveData::OnAddWood(int n) {
    UserData.wood = AddCapped(UserData.wood, n, GameLimits::MaxWood);
    if (QuestTrigger::instance) QuestTrigger::instance->OnAddWood(n);
}

void GameSaveData::OnUseWood(int n) { UserData.wood = SubFloored(UserData.wood, n); }

// ---------------------------------------------------------------- hunger and rest

void GameSaveData::OnEatFood(const FoodItemRow* food) {
    if (!food) return;
    // Each point of food value gives two points of hunger, and a high value means well fed: 150
    // plus 2 times 30 is 210, stored as 200. The product is taken wide as well.
    UserData.hunger = ClampToInt(std::min<int64_t>(int64_t{UserData.hunger} + 2 * int64_t{food->FoodValue}, kMaxHunger));
    if (UIGameHUD::instance) UIGameHUD::instance->OnUpdateUserCondition();
}

void GameSaveData::ForceRefreshHunger(int value) {
    // The HUD is called while the old hunger is still stored; the new value goes in afterwards.
    if (UIGameHUD::instance) UIGameHUD::instance->AnimationUserCondition(value);
    UserData.hunger = value;
}

void GameSaveData::OnForestRest() {
    if (UserData.hunger >= 120) return;
    // Brings hunger into 70 to 90, then adds 30, so a rest ends between 100 and 120: 10 becomes
    // 100, 80 becomes 110 and 119 becomes 120. Since 120 and above return early, resting cannot
    // lower it.
    ForceRefreshHunger(std::min(std::max(UserData.hunger, 70), 90) + 30);
}

void GameSaveData::OnRoomRest() {
    // Stamped even when the player is too well fed for the rest to change the hunger.
    UserData.lastRestTime = engine::Clock::NowTicks();
    OnForestRest();
}

void GameSaveData::InitUserCondition() {
    // 0 means the record was never staged, so there is no time away to charge for.
    if (UserData.lastConnectTime > 0) {
        int64_t now = engine::Clock::NowTicks();
        // A clock set back (or a stamp from the future) costs nothing; whole days cost nothing either.
        if (now > UserData.lastConnectTime) {
            // Only the part beyond whole days counts, at 5 points a minute. One day and 10 minutes
            // away costs 50, not 7250, and the floor keeps a longer part from going below 0.
            int64_t minutes = ((now - UserData.lastConnectTime) % kTicksPerDay) / kTicksPerMinute;
            UserData.hunger = SubFloored(UserData.hunger, ClampToInt(5 * minutes));
        }
    }
    // Exactly one loop: a reload restarts it instead of adding a second one.
    if (updateConditionCo.IsRunning()) StopRoutine(updateConditionCo);
    updateConditionCo = StartRoutine(IE_UpdateCondition());
}

engine::Routine GameSaveData::IE_UpdateCondition() {
    while (true) {
        co_await engine::Wait(kConditionInterval);
        // Keeps the loop alive without any effect until the quest is cleared; the check is made
        // anew each round, so nothing has to restart the routine.
        if (!IsClearQuest(kHungerQuest)) continue;
        // 2 points per 30 seconds, or 4 a minute while playing.
        UserData.hunger = SubFloored(UserData.hunger, 2);
        if (UIGameHUD::instance) {
            UIGameHUD::instance->OnUpdateUserCondition();
            if (engine::Random::Range(0, 100) < 50) {
                // Read after the HUD call and held in a local, so both ranges below test the same
                // value. Below 70 no energy is given.
                int hunger = UserData.hunger;
                // The HUD's call may end it; ask again before each use.
                if (hunger >= 70 && hunger <= 159) {
                    if (UIGameHUD::instance) UIGameHUD::instance->AddRandomCharacterForestEnergy(5);
                } else if (hunger >= 160) {
                    if (UIGameHUD::instance) UIGameHUD::instance->AddRandomCharacterForestEnergy(10);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- letters and stamps

void GameSaveData::OnUseLetter() { UserData.letterCount = SubFloored(UserData.letterCount, 1); }

// Uses the usual limit of 3 letters; the other overload lets the caller choose.
void GameSaveData::OnIncreaseLetter(int n) { OnIncreaseLetter(n, 3); }

// The cap applies to the total and not to the amount added: 2 held plus 4 with a max of 3 gives 3.
void GameSaveData::OnIncreaseLetter(int n, int max) { UserData.letterCount = AddCapped(UserData.letterCount, n, max); }

void GameSaveData::OnRefreshLetterTime() { UserData.lastLetterTime = engine::Clock::NowTicks(); }

void GameSaveData::OnGatherMushroom() { UserData.lastMushroomTime = engine::Clock::NowTicks(); }
void GameSaveData::OnGatherHoney() { UserData.lastHoneyTime = engine::Clock::NowTicks(); }
void GameSaveData::OnGatherWood() { UserData.lastWoodTime = engine::Clock::NowTicks(); }

// ---------------------------------------------------------------- shortcuts and recipes

void GameSaveData::UnlockShorcut(ShortcutType type) { AddOnce(UserData.listUnlockedMenu, type); }
bool GameSaveData::IsUnlockShorcut(ShortcutType type) const { return Contains(UserData.listUnlockedMenu, type); }
void GameSaveData::UnlockRecipe(int foodId) { AddOnce(UserData.listUnlockRecipe, foodId); }
bool GameSaveData::IsUnlockRecipe(int foodId) const { return Contains(UserData.listUnlockRecipe, foodId); }

// ---------------------------------------------------------------- forest level

const ForestUpgradeRow* GameSaveData::GetCurrentForestUpgradeTable() const {
    // The row is looked up by the current level; null when no table is loaded or the level has no
    // row.
    return TableData::instance ? TableData::instance->GetForestUpgradeFromItemID(ForestUpgradeData.Level) : nullptr;
}

float GameSaveData::GetForestExpRatio() const {
    const ForestUpgradeRow* row = GetCurrentForestUpgradeTable();
    // A level that needs no experience has no ratio to show (and no division by 0).
    if (!row || row->EXP <= 0) return 0.0f;
    return static_cast<float>(ForestUpgradeData.EXP) / static_cast<float>(row->EXP);
}

void GameSaveData::OnAddForestEXP(int n) {
    const ForestUpgradeRow* row = GetCurrentForestUpgradeTable();
    if (!row) return;
    // Stops at what the level needs, so experience beyond it is not carried over: 95 of 100 plus
    // 20 gives 100. This keeps the ratio from passing 1, which OnUpgradeForest relies on.
    ForestUpgradeData.EXP = AddCapped(ForestUpgradeData.EXP, n, row->EXP);
}

void GameSaveData::OnUpgradeForest() {
    // The exact comparison works because the full bar divides two equal numbers. A level with no
    // row, or one needing no experience, has the ratio 0 and cannot be upgraded this way.
    if (GetForestExpRatio() != 1.0f) return;
    // At level 5 the level stays, but the experience below is still cleared.
    ForestUpgradeData.Level = ClampToInt(std::min<int64_t>(int64_t{ForestUpgradeData.Level} + 1, kMaxForestLevel));
    ForestUpgradeData.EXP = 0;
}

void GameSaveData::ForceForestLevel(int level) {
    // Only the upper end is limited; the caller must pass a level that has a table row.
    ForestUpgradeData.Level = std::min(level, kMaxForestLevel);
    ForestUpgradeData.EXP = 0;
    SaveForestUpgradeData();
}
