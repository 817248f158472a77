#pragma once
// A save manager on a fresh engine, with small tables and listeners standing
// in for the quest tracker and the HUD.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"
#include "support/EngineTest.h"

namespace savetest {

// Remembers every report, as "OnAddItem 100101 3".
struct TrackerListener : QuestTrigger {
    std::vector<std::string> calls;
    void OnAddItem(int id, int count) override { calls.push_back(engine::Format("OnAddItem {0} {1}", id, count)); }
    void OnRemoveItem(int id, int count) override { calls.push_back(engine::Format("OnRemoveItem {0} {1}", id, count)); }
    void OnAddSilver(int n) override { calls.push_back(engine::Format("OnAddSilver {0}", n)); }
    void OnAddWood(int n) override { calls.push_back(engine::Format("OnAddWood {0}", n)); }
};

struct HudListener : UIGameHUD {
    int conditionUpdates = 0;
    std::vector<int> animations;
    std::vector<int> energyGrants;
    void OnUpdateUserCondition() override { ++conditionUpdates; }
    void AnimationUserCondition(int target) override { animations.push_back(target); }
    void AddRandomCharacterForestEnergy(int amount) override { energyGrants.push_back(amount); }
};

// Sets one environment variable for a scope.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~EnvScope() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// A folder under /tmp for one test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/hw-save-test-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Items: 100101 stacks to 5, 100102 and 200101 without a cap.
// Quests 5, 9, 12, 20 may be dropped; 30 may not; 6 clears the hunger gate.
// Forest levels 1 (100 EXP) and 2 (0 EXP).
inline void LoadSmallTables(TableData& tables) {
    using tabletest::Document;
    tables.LoadDocument(JsonDataType::Item,
                        Document({{"ID", "int"}, {"Type", "#ItemType"}, {"StackCount", "int"}},
                                 {{100101, {"100101", "1", "5"}}, {100102, {"100102", "1", "0"}},
                                  {200101, {"200101", "2", "0"}}}),
                        "items");
    tables.LoadDocument(JsonDataType::Quest,
                        Document({{"ID", "int"}, {"ClearType", "#QuestClearType"}, {"CanReset", "int"}},
                                 {{5, {"5", "2", "1"}},
                                  {6, {"6", "1", "1"}},
                                  {9, {"9", "3", "1"}},
                                  {12, {"12", "1", "1"}},
                                  {20, {"20", "1", "1"}},
                                  {30, {"30", "4", "0"}}}),
                        "quests");
    tables.LoadDocument(JsonDataType::ForestUpgrade,
                        Document({{"ID", "int"}, {"EXP", "int"}}, {{1, {"1", "100"}}, {2, {"2", "0"}}}), "forest");
}

class SaveTest : public test::EngineTest {
protected:
    SaveTest() {
        LoadSmallTables(tables);
        TableData::instance = &tables;
    }
    ~SaveTest() override {
        TableData::instance = nullptr;
        QuestTrigger::instance = nullptr;
        UIGameHUD::instance = nullptr;
    }

    // A save manager as the game manager makes it; not yet initialised.
    GameSaveData* MakeSave() { return Make("LocalDataManager")->AddComponent<GameSaveData>(); }
    // A save manager that has read the store, as at boot.
    GameSaveData* Boot() {
        GameSaveData* s = MakeSave();
        s->Initialize();
        return s;
    }
    TrackerListener* AddTracker() {
        auto* t = Make("Quest Trigger")->AddComponent<TrackerListener>();
        QuestTrigger::instance = t;
        return t;
    }
    HudListener* AddHud() {
        auto* h = Make("HUD")->AddComponent<HudListener>();
        UIGameHUD::instance = h;
        return h;
    }
    std::string Stored(std::string_view key) const { return settings->GetString(key, "<none>"); }

    TableData tables;
};

}  // namespace savetest
