// The scene-change save of a late-game player (100 inventory entries, 150
// cleared quests): serialising the records and committing them, beside SQLite
// alone committing the same bytes with the same pragmas.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "BareCommit.h"

#include "core/GameSaveData.h"
#include "core/SaveRecords.h"
#include "engine/scene/Engine.h"
#include "engine/store/Settings.h"

namespace {

// Times the scene-change save of one fixed, large player state and splits its cost: the whole
// save, bare SQLite committing the same texts, serialising alone, and the JSON library alone. The
// full save needs a settings store made current first, since that is where its records go. The
// SQLite side gets its texts by running that save once and reading the keys listed here back from
// the store. Those are eight records, while the serialising pair handles nine, game options
// included.
const std::string_view kSceneChangeKeys[] = {SaveKeys::User, SaveKeys::Quest,         SaveKeys::Actor,
                                             SaveKeys::NpcInfo, SaveKeys::Map,       SaveKeys::Inventory,
                                             SaveKeys::ForestUpgrade, SaveKeys::Cafe};

// Appends to the lists, so it expects a newly added component; a second call would add the same
// entries again. The values set here are constants, so the benchmarks work on the same state.
void FillLateGame(GameSaveData& s) {
    s.UserData.hunger = 132;
    s.UserData.forestEnergy = 4210;
    s.UserData.silverCoin = 187;
    s.UserData.wood = 64;
    s.UserData.letterCount = 3;
    s.UserData.lastRestTime = 638400000000000000;
    s.UserData.lastMushroomTime = 638400000100000000;
    s.UserData.lastWoodTime = 638400000200000000;
    s.UserData.lastHoneyTime = 638400000300000000;
    s.UserData.lastLetterTime = 638400000400000000;
    s.UserData.curFoodGrade = FoodGrade::Master;
    for (int t = 1; t <= 60; ++t) s.UserData.listUnlockedMenu.push_back(static_cast<ShortcutType>(t));
    for (int i = 0; i < 73; ++i) s.UserData.listUnlockRecipe.push_back(200101 + i);
    for (int q = 1; q <= 150; ++q) s.QuestData.ClearedQuestID.push_back(q);
    // The three open quests start at 151, just past the 150 cleared ones, so no id is in both
    // lists.
    s.QuestData.listQuestInfo = {{151, "3", "@100101@100102"}, {152, "", ""}, {153, "12", "@ForestRaccoon"}};
    s.QuestData.FocusQuestID = 151;
    for (int f = 1; f <= 40; ++f) s.QuestData.listSpecialEvent.push_back(static_cast<SpecialEventType>(f));
    s.InitActorData();
    s.InitNpcInfo();
    for (NPCSaveInfo& n : s.NpcInfoData.listNpcInfo) n.bUnlock = n.favor01 = n.favor02 = true;
    for (int scene = 1; scene <= 52; ++scene) s.UnlockMap(static_cast<SceneType>(scene));
    for (int i = 0; i < 100; ++i) s.InventoryData.listItems.push_back({100101 + i, 1 + i % 20});
    s.ForestUpgradeData = {3, 40};
    s.AddCafeDefaultCharacter();
    for (CharacterType c : {CharacterType::Coco, CharacterType::Jean, CharacterType::Anne}) s.OnEnterCafeVisitor(c);
    s.GameOptionData.TargetLanguage = "EN";
}

// A settings file in a fresh folder, current for the benchmark's length.
struct BenchStore {
    // Declared before the store, so destroyed after it: the folder is removed once the store is
    // gone.
    bench::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
    BenchStore() {
        // store stays null here and also when opening fails, so users test store and not the
        // folder.
        if (!dir) return;
        store = engine::SettingsStore::OpenFile(dir.path + "/settings.db", nullptr);
        engine::Settings::SetCurrent(store.get());
    }
    ~BenchStore() {
        // Cleared first, so the current store never refers to a destroyed object.
        engine::Settings::SetCurrent(nullptr);
        store.reset();
    }
};

// The records of the late-game save as the settings file holds them after a scene change.
std::vector<std::pair<std::string, std::string>> SavedTexts() {
    // Outlives the engine declared below, so the current store is still there while the engine and
    // its components are torn down.
    BenchStore bench;
    std::vector<std::pair<std::string, std::string>> texts;
    if (!bench.store) return texts;
    engine::Engine engine;
    GameSaveData* save = engine.CreateObject("LocalDataManager")->AddComponent<GameSaveData>();
    FillLateGame(*save);
    save->OnChangeScene(SceneType::Forest, SceneType::CafeRoom);
    // Copies the texts out, since the store and its folder vanish on return.
    for (std::string_view key : kSceneChangeKeys) texts.emplace_back(std::string(key), bench.store->GetString(key));
    return texts;
}

// The scene-change save: serialising the records and committing them.
void BM_SceneChangeSave(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) {
        state.SkipWithError("cannot open a settings file");
        return;
    }
    engine::Engine engine;
    GameSaveData* save = engine.CreateObject("LocalDataManager")->AddComponent<GameSaveData>();
    FillLateGame(*save);
    save->OnChangeScene(SceneType::Forest, SceneType::CafeRoom);  // the file holds every key from here on
    for (auto _ : state) save->OnChangeScene(SceneType::Forest, SceneType::CafeRoom);
}
BENCHMARK(BM_SceneChangeSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// SQLite alone committing the same bytes in one transaction.
void BM_SceneChangeSave_Anchor(benchmark::State& state) {
    // The engine, its store and their folder are gone again before the bare database is opened.
    const auto texts = SavedTexts();
    bench::TempDir dir;
    bench::BareCommit commit(dir.path + "/bare.db");
    if (texts.empty() || !commit) {
        state.SkipWithError("cannot open a settings file");
        return;
    }
    size_t bytes = 0;
    // Counts the values only, without the keys.
    for (const auto& [key, text] : texts) bytes += text.size();
    for (auto _ : state)
        if (!commit.Commit(texts)) {
            state.SkipWithError("commit failed");
            // The library expects the loop to end after SkipWithError, hence the break.
            break;
        }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SceneChangeSave_Anchor)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The serialising part alone: the nine records of the same save as JSON.
void BM_SerialiseNineRecords(benchmark::State& state) {
    engine::Engine engine;
    GameSaveData* save = engine.CreateObject("LocalDataManager")->AddComponent<GameSaveData>();
    FillLateGame(*save);
    for (auto _ : state) {
        // The sum depends on each text's length, so handing it to DoNotOptimize keeps the calls
        // from being dropped as unused.
        size_t n = ToJson(save->UserData).size() + ToJson(save->QuestData).size() + ToJson(save->ActorData).size() +
                   ToJson(save->NpcInfoData).size() + ToJson(save->MapData).size() +
                   ToJson(save->InventoryData).size() + ToJson(save->ForestUpgradeData).size() +
                   ToJson(save->CafeData).size() + ToJson(save->GameOptionData).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SerialiseNineRecords)->Unit(benchmark::kMicrosecond);

// The JSON library alone writing the same nine documents, already built.
void BM_SerialiseNineRecords_Anchor(benchmark::State& state) {
    engine::Engine engine;
    GameSaveData* save = engine.CreateObject("LocalDataManager")->AddComponent<GameSaveData>();
    FillLateGame(*save);
    // ordered_json keeps the keys in the order parsed, where plain json would sort them, so the
    // documents are written back in the records' own key order.
    std::vector<nlohmann::ordered_json> docs;
    for (const std::string& text :
         {ToJson(save->UserData), ToJson(save->QuestData), ToJson(save->ActorData), ToJson(save->NpcInfoData),
          ToJson(save->MapData), ToJson(save->InventoryData), ToJson(save->ForestUpgradeData), ToJson(save->CafeData),
          ToJson(save->GameOptionData)})
        docs.push_back(nlohmann::ordered_json::parse(text));
    for (auto _ : state) {
        size_t n = 0;
        // Parsing is done above, so only the writing is timed; dump() without arguments gives
        // compact text.
        for (const auto& d : docs) n += d.dump().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SerialiseNineRecords_Anchor)->Unit(benchmark::kMicrosecond);

}  // namespace
