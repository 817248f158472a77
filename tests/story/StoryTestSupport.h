#pragma once
// The dialogue fixtures: the real story panel and character overlay templates
// under a UI root with its camera, a main camera, the story test tables, a
// save manager and recording stand-ins for the scene script, the quest popups
// and the HUD.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/render/Camera.h"
#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "world/Actor_Base.h"
#include "world/InputReceiver.h"

namespace story_test {

// A scene script that records the codes it is sent; a code "Bad" fails after
// being recorded, as a script that cannot read a name in it would.
class RecordingScript : public StoryTrigger_Base {
public:
    std::vector<std::string> codes;
    std::function<void(const std::string&)> onCode;
    void OnTriggerEvent(std::string code, TriggerSource source) override {
        codes.push_back(code);
        if (onCode) onCode(code);
        if (code == "Bad") throw std::runtime_error("no member named Bad");
    }
};

class RecordingQuestPopups : public UIQuest {
public:
    struct Popup {
        int questId;
        bool refreshHud;
        float delay;
    };
    std::vector<Popup> popups;
    void OnShowQuestPopup(int questId, bool refreshHud, float delay) override {
        popups.push_back({questId, refreshHud, delay});
    }
};

class StoryTest : public test::EngineTest {
protected:
    StoryTest() {
        engine::Layers::LoadTable();  // the "NPCActor" layer
        LoadTable(JsonDataType::Story, "story/Story.json");
        LoadTable(JsonDataType::StringData, "story/StringData.json");
        LoadTable(JsonDataType::Chatting, "story/Chatting.json");
        LoadTable(JsonDataType::Quest, "story/Quest.json");
        tables.Initialize();
        // The stand-ins below take the places of the UI root's own HUD and quest popups.
        LeaveOutOfTemplate("Prefabs/UI/UI Root", {"Prefabs/UI/GameHUD", "Prefabs/UI/QuestPopup"});
        BuildScene();
    }
    ~StoryTest() override {
        UIGameHUD::instance = nullptr;
        TableData::instance = nullptr;
    }

    // A new scene (fresh clock since the load) holding the system objects and the UI root.
    void NewScene() {
        engine.LoadSceneFromText("StoryScene", R"({"objects": []})");
        BuildScene();
    }

    void BuildScene() {
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        save->GameOptionData.TargetLanguage = "EN";
        hud = Make("HUD")->AddComponent<UIGameHUD>();
        UIGameHUD::instance = hud;
        popups = Make("Quest")->AddComponent<RecordingQuestPopups>();
        script = Make("Story")->AddComponent<RecordingScript>();
        router = Make("InputReceiver")->AddComponent<InputReceiver>();

        engine::Object* mainCamera = Make("Main Camera");
        mainCamera->tag = "MainCamera";
        mainCamera->localPosition = {0, 0, -10};
        mainCamera->AddComponent<engine::Camera>()->orthographicSize = 5;

        uiRoot = engine::Instantiate("Prefabs/UI/UI Root");
    }

    void LoadTable(JsonDataType kind, const std::string& fixture) {
        ASSERT_TRUE(tables.LoadDocument(kind, test::ReadFixture(fixture), fixture)) << fixture;
    }

    // The panel from its template under the UI root.
    UIStory* MakePanel() {
        engine::Object* o = engine::Instantiate("Prefabs/UI/StoryPanel", uiRoot);
        return o ? o->GetComponent<UIStory>() : nullptr;
    }
    // A character at a world position; the overlay, when made after it, gives it an element.
    Actor_Base* MakeActor(const std::string& name, CharacterType type, engine::Vec3 at = {}) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        auto* actor = o->AddComponent<Actor_Base>();
        actor->characterType = type;
        return actor;
    }
    UICharacter* MakeOverlay() {
        engine::Object* o = engine::Instantiate("Prefabs/UI/CharacterOverlay", uiRoot);
        return o ? o->GetComponent<UICharacter>() : nullptr;
    }

    static engine::Object* Box(UIStory* p) { return p->talkBoard.get(); }
    static float BoxAlpha(UIStory* p) { return Box(p)->GetComponent<engine::UIWidget>()->alpha(); }
    static std::string BoxText(UIStory* p) { return Box(p)->Find("label")->GetComponent<engine::UILabel>()->text; }
    static std::string Portrait(UIStory* p) { return Box(p)->Find("icon")->GetComponent<engine::UISprite>()->spriteName; }
    float Now() const { return engine::Time::timeSinceLevelLoad(); }
    // Steps until the scene time reaches `seconds`.
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }

    TableData tables;
    GameSaveData* save = nullptr;
    UIGameHUD* hud = nullptr;
    RecordingQuestPopups* popups = nullptr;
    RecordingScript* script = nullptr;
    InputReceiver* router = nullptr;
    engine::Object* uiRoot = nullptr;
};

}  // namespace story_test
