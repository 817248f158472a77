#pragma once
// Scene-boot fixtures: recording stand-ins for the characters, the HUD and the
// quest tracker, and scenes built from a few lines of JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/QuestTrigger.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/store/Settings.h"
#include "screens/UIGameHUD.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"

namespace boot_test {

// What happened, in order, across the recorders of one test.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A character that records the action orders it is asked to start.
class RecordingActor : public Actor_Base {
public:
    std::vector<std::string> orders;
    // Whether the system objects were there when the entry order came.
    bool sawManager = false, sawSave = false;
    void StartActionOrder(std::string name) override {
        orders.push_back(name);
        sawManager = KM_GameManager::instance != nullptr;
        sawSave = GameSaveData::instance != nullptr;
        Events().push_back("order " + name);
    }
};

class RecordingHUD : public UIGameHUD {
public:
    struct Fade {
        bool white;
        float alpha, time, delay;
    };
    std::vector<Fade> fades;
    void OnEnterScene(SceneType scene) override { Events().push_back("hud " + engine::EnumName(scene)); }
    void OnFadeScreen(float a, float t, float d) override { fades.push_back({false, a, t, d}); }
    void OnFadeScreenWhite(float a, float t, float d) override { fades.push_back({true, a, t, d}); }
};

class BootTest : public test::EngineTest {
protected:
    BootTest() {
        Events().clear();
        GameLoader::s_bUseWhiteFade = false;
    }
    ~BootTest() override {
        UIGameHUD::instance = nullptr;
    }

    // A scene named `name`: its loader first, then `objects` (JSON object texts).
    bool Boot(const std::string& name, const std::vector<std::string>& objects = {},
              const std::string& loaderFields = "") {
        std::string json = R"({"objects": [{"name": "GameLoader", "components": [{"type": "GameLoader")" +
                           (loaderFields.empty() ? "" : ", " + loaderFields) + "}]}";
        for (const std::string& o : objects) json += ", " + o;
        json += "]}";
        return LoadScene(json, name);
    }
    static std::string Actor(const std::string& name, const std::string& type, const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RecordingActor", "characterType": ")" + type +
               "\"}]" + (children.empty() ? "" : ", \"children\": [" + children + "]") + "}";
    }
    RecordingActor* ActorNamed(const std::string& name) {
        for (engine::Object* r : engine.Roots())
            if (r->name == name) return r->GetComponent<RecordingActor>();
        return nullptr;
    }
    // HUD and tracker live on an object kept across loads, so every scene of a
    // test sees them; the scenes' UI roots are built without their own HUD.
    RecordingHUD* InstallHUD() {
        LeaveOutOfTemplate("Prefabs/UI/UI Root", {"Prefabs/UI/GameHUD"});
        engine::Object* o = Make("TestHUD");
        engine.KeepAcrossLoads(o);
        auto* hud = o->AddComponent<RecordingHUD>();
        UIGameHUD::instance = hud;
        return hud;
    }
    // Adds a quest cleared by entering `scene` to the loaded tables.
    static void AddMoveQuest(int id, const std::string& scene) {
        const std::string doc =
            R"({"listColumnInfo": [{"name": "ClearType", "dataType": "int"}, {"name": "Value", "dataType": "string"}],
                "listFieldInfo": [{"ID": )" + std::to_string(id) + R"(, "listData": ["1", ")" + scene + R"("]}]})";
        KM_GameManager::instance->GetTableData()->LoadDocument(JsonDataType::Quest, doc, "test quests");
    }
    // The run's first scene from its content file, with that weather stored in the save.
    void BootFirst(SceneType scene, WeatherType stored = WeatherType::None) {
        engine::Settings::Current()->SetString("UserData", R"({"currentWeather": )" +
                                                               std::to_string(static_cast<int>(stored)) + "}");
        ASSERT_TRUE(engine.LoadSceneNow(engine::EnumName(scene)));
    }
    // The next scene of the run, entered from the current one (no fade, no save).
    void Enter(SceneType scene) {
        KM_GameManager::instance->OnSceneLoad(GameLoader::instance->currentSceneType, scene);
        ASSERT_TRUE(engine.LoadSceneNow(engine::EnumName(scene)));
    }
    static void ClearQuest(int id) { GameSaveData::instance->QuestData.ClearedQuestID.push_back(id); }
    static void PlayQuest(int id) { GameSaveData::instance->QuestData.listQuestInfo.push_back({id, "", ""}); }
};

}  // namespace boot_test
