#pragma once
// A play scene's user interface built from the game's own templates (UI root,
// dialogue panel, quest popups, HUD, pick-up labels, yes/no popup) over the
// small tables of tests/fixtures/hud, with a booted save manager, a quest
// tracker, a tap router and a scene director that records the story codes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIQuest.h"
#include "screens/UIYesNoButton.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "world/InputReceiver.h"

namespace screentest {

// Records every story code the quests send, the accepted quests and the
// rests that finished; the shortcut steps are open to the tests.
class DirectorSpy : public StoryTrigger_Base {
public:
    std::vector<std::pair<std::string, TriggerSource>> codes;
    std::vector<float> restsCompleted;  // scene time of each OnRestComplete
    void OnTriggerEvent(std::string code, TriggerSource source) override { codes.emplace_back(code, source); }
    void OnRestComplete() override { restsCompleted.push_back(engine::Time::timeSinceLevelLoad()); }
    std::vector<int> accepted;  // quests whose new-quest popup finished closing
    void OnAcceptQuest(int questId) override { accepted.push_back(questId); }
    using StoryTrigger_Base::HideShortcut;
    using StoryTrigger_Base::ShowButtonMark;
    using StoryTrigger_Base::UnlockShortcut;
};

class ScreenTest : public test::EngineTest {
protected:
    // Fixture folders whose tables join the HUD's before the scene is built.
    virtual std::vector<const char*> MoreTables() const { return {}; }
    void SetUp() override {
        {
            engine::LogCapture log;
            ASSERT_TRUE(LoadTables());
            ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
        TableData::instance = &tables;
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        tracker = Make("Quest Trigger")->AddComponent<QuestTrigger>();
        router = Make("InputReceiver")->AddComponent<InputReceiver>();
        director = Make("StoryTrigger")->AddComponent<DirectorSpy>();
        engine::LogCapture log;
        uiRoot = engine::Prefabs::Instantiate("Prefabs/UI/UI Root");
        ASSERT_NE(uiRoot, nullptr);
        // Every part comes with the UI root, as in a play scene.
        for (const char* name : {"GameHUD", "StoryPanel", "CharacterOverlay", "QuestPopup", "ItemGet", "YesNoPopup"})
            ASSERT_NE(uiRoot->Find(name), nullptr) << name;
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
        story = UIStory::instance;
        quest = UIQuest::instance;
        hud = UIGameHUD::instance;
        labels = UIItemGet::instance;
        yesNo = UIYesNoButton::instance;
        ASSERT_TRUE(story && quest && hud && labels && yesNo);
        Step();  // the templates' Start calls
        start = engine::Time::timeSinceLevelLoad();
    }
    void TearDown() override {
        TableData::instance = nullptr;
        GameLoader::instance = nullptr;
        GameLoader::s_bUseWhiteFade = false;
        UIGameHUD::ChangeSceneFadeTime(0.6f, 0);
    }

    // The small tables of tests/fixtures/hud; a test that needs the game's own tables loads those.
    virtual bool LoadTables() {
        tabletest::ContentRootScope root(test::FixturePath(""));
        if (!tables.LoadAll("hud")) return false;
        for (const char* more : MoreTables())
            if (!tables.LoadAll(more)) return false;
        return true;
    }

    // A scene loader that tells the scene and its fade-in flag; its object
    // stays inactive so that it does not boot anything.
    GameLoader* Loader(SceneType scene, bool fadeOut) {
        engine::Object* o = Make("GameLoader");
        o->SetActive(false);
        auto* loader = o->AddComponent<GameLoader>();
        loader->currentSceneType = scene;
        loader->FadeOut = fadeOut;
        GameLoader::instance = loader;
        return loader;
    }

    // Steps until `seconds` of scene time have passed since the test began.
    void At(float seconds) {
        while (engine::Time::timeSinceLevelLoad() + 1e-4f < start + seconds) Step();
    }
    float Now() const { return engine::Time::timeSinceLevelLoad() - start; }
    void Progress(int id, const std::string& value) { save->SetQuestProgressValue(id, value); }
    void StartQuests(std::initializer_list<int> ids) {
        for (int id : ids) {
            save->StartQuest(id);
            ASSERT_TRUE(save->IsPlayingQuest(id)) << id;
        }
    }
    bool Locked() const { return router->enableObjectTouch; }
    bool ClearPopupShown() const { return quest->clearBoard && quest->clearBoard->activeSelf(); }
    std::vector<int> Cleared() const { return save->QuestData.ClearedQuestID; }
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const auto& [code, source] : director->codes) out.push_back(code);
        return out;
    }
    engine::Object* HudPart(const std::string& path) const { return hud->object()->Find(path); }

    TableData tables;
    GameSaveData* save = nullptr;
    QuestTrigger* tracker = nullptr;
    InputReceiver* router = nullptr;
    DirectorSpy* director = nullptr;
    engine::Object* uiRoot = nullptr;
    UIStory* story = nullptr;
    UIQuest* quest = nullptr;
    UIGameHUD* hud = nullptr;
    UIItemGet* labels = nullptr;
    UIYesNoButton* yesNo = nullptr;
    float start = 0;
};

}  // namespace screentest
