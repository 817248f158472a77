// The scene-change save of a late-game player (100 inventory entries, 150
// cleared quests): serialising the records and committing them, beside the
// commit of the same bytes alone, measured in the same run. The whole save
// should cost no more than twice the bare commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/SaveRecords.h"
#include "engine/scene/Engine.h"
#include "engine/store/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string_view kSceneChangeKeys[] = {SaveKeys::User, SaveKeys::Quest,         SaveKeys::Actor,
                                             SaveKeys::NpcInfo, SaveKeys::Map,       SaveKeys::Inventory,
                                             SaveKeys::ForestUpgrade, SaveKeys::Cafe};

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
    std::string dir;
    std::unique_ptr<engine::SettingsStore> store;
    BenchStore() {
        char tmpl[] = "/tmp/hw-save-bench-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir = tmpl;
        store = engine::SettingsStore::OpenFile(dir + "/settings.db", nullptr);
        engine::Settings::SetCurrent(store.get());
    }
    ~BenchStore() {
        engine::Settings::SetCurrent(nullptr);
        store.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// Times the scene-change save; the counters give the bare commit of the same
// bytes, interleaved with it, and the ratio of the two.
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

    double saveSeconds = 0, bareSeconds = 0;
    size_t bytes = 0;
    std::vector<std::string> texts;
    for (auto _ : state) {
        auto t0 = Clock::now();
        save->OnChangeScene(SceneType::Forest, SceneType::CafeRoom);
        auto t1 = Clock::now();

        texts.clear();
        bytes = 0;
        for (std::string_view key : kSceneChangeKeys) {
            texts.push_back(bench.store->GetString(key));
            bytes += texts.back().size();
        }
        for (size_t i = 0; i < texts.size(); ++i) bench.store->SetString(kSceneChangeKeys[i], texts[i]);
        auto t2 = Clock::now();
        if (!bench.store->Save()) {
            state.SkipWithError("commit failed");
            break;
        }
        auto t3 = Clock::now();

        double s = std::chrono::duration<double>(t1 - t0).count();
        saveSeconds += s;
        bareSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(s);
    }
    if (state.iterations() > 0 && bareSeconds > 0) {
        state.counters["bare_commit_us"] = bareSeconds / state.iterations() * 1e6;
        state.counters["save_over_commit"] = saveSeconds / bareSeconds;
        state.counters["bytes"] = static_cast<double>(bytes);
    }
}
BENCHMARK(BM_SceneChangeSave)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The serialising part alone: the nine records of the same save as JSON.
void BM_SerialiseNineRecords(benchmark::State& state) {
    engine::Engine engine;
    GameSaveData* save = engine.CreateObject("LocalDataManager")->AddComponent<GameSaveData>();
    FillLateGame(*save);
    for (auto _ : state) {
        size_t n = ToJson(save->UserData).size() + ToJson(save->QuestData).size() + ToJson(save->ActorData).size() +
                   ToJson(save->NpcInfoData).size() + ToJson(save->MapData).size() +
                   ToJson(save->InventoryData).size() + ToJson(save->ForestUpgradeData).size() +
                   ToJson(save->CafeData).size() + ToJson(save->GameOptionData).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SerialiseNineRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
