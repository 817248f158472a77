#pragma once
// The director fixtures: a booted test scene (loader, game manager with the
// shipped tables plus the director test tables, save manager, quest
// tracker, UI root with the dialogue panel and the character overlay) with
// recording characters, a test director holding anchors, and recording
// stand-ins for the HUD and the quest popups. Every call a stand-in hears carries the scene time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "world/Actor_Base.h"

namespace director_test {

inline float Now() { return engine::Time::timeSinceLevelLoad(); }

// A character that records what it is asked to do.
class TestActor : public Actor_Base {
public:
    struct Call {
        std::string what;
        float at;
    };
    struct Walk {
        engine::Vec3 to;
        float speed;
        float at;
    };
    std::vector<Call> calls;
    std::vector<Walk> walks;

    void PlayAnimation(std::string state) override { calls.push_back({"play " + state, Now()}); }
    void StopActionOrder() override { calls.push_back({"stop", Now()}); }
    void StartActionOrder(std::string name) override { calls.push_back({"order " + name, Now()}); }
    void ChangeAnimationSpeed(float speed) override { calls.push_back({engine::Format("speed {0}", speed), Now()}); }
    void SetDestinationPosition(engine::Vec3 point) override { walks.push_back({point, moveSpeed, Now()}); }

    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
};

// The director with its protected vocabulary opened for the tests; it
// records every code its own part sees, after the base ran it.
class TestDirector : public StoryTrigger_Base {
public:
    using StoryTrigger_Base::ActiveActor;
    using StoryTrigger_Base::ActiveActorAll;
    using StoryTrigger_Base::ActorPlayAnimation;
    using StoryTrigger_Base::AddQuestEventValue;
    using StoryTrigger_Base::AppearCharacter;
    using StoryTrigger_Base::ChangeActorScale;
    using StoryTrigger_Base::ChangeAudioVolumn;
    using StoryTrigger_Base::ChangeCharacterAnimationSpeed;
    using StoryTrigger_Base::ChangeScene;
    using StoryTrigger_Base::ClearSpecialEvent;
    using StoryTrigger_Base::DelayedActivate;
    using StoryTrigger_Base::DelayedEvent;
    using StoryTrigger_Base::DisableActorMove;
    using StoryTrigger_Base::FadeScreen;
    using StoryTrigger_Base::FadeScreenWhite;
    using StoryTrigger_Base::FlipActor;
    using StoryTrigger_Base::GetActorByType;
    using StoryTrigger_Base::GetForestLevel;
    using StoryTrigger_Base::HasQuestEventValue;
    using StoryTrigger_Base::HideCharacter;
    using StoryTrigger_Base::HideShortcut;
    using StoryTrigger_Base::IE_DelayedNewQuest;
    using StoryTrigger_Base::IE_MoveObject;
    using StoryTrigger_Base::IsClearSpecialEvent;
    using StoryTrigger_Base::IsQuestCanPlay;
    using StoryTrigger_Base::IsQuestClear;
    using StoryTrigger_Base::IsQuestClearOrProgress;
    using StoryTrigger_Base::IsQuestProgress;
    using StoryTrigger_Base::MoveCharacter;
    using StoryTrigger_Base::MoveCharacter_Name;
    using StoryTrigger_Base::MoveToTarget;
    using StoryTrigger_Base::OnChangeWeather;
    using StoryTrigger_Base::OnShowCaption;
    using StoryTrigger_Base::OnShowChatMessage;
    using StoryTrigger_Base::OnShowCloseCaption;
    using StoryTrigger_Base::OnShowMark;
    using StoryTrigger_Base::OnShowStory_Custom;
    using StoryTrigger_Base::OnShowStroy_ID;
    using StoryTrigger_Base::SetActionOrder;
    using StoryTrigger_Base::SetActorPosition;
    using StoryTrigger_Base::ShowButtonMark;
    using StoryTrigger_Base::ShowRenderer;
    using StoryTrigger_Base::SitDownActor;
    using StoryTrigger_Base::StandUpActor;
    using StoryTrigger_Base::StopActionOrder;
    using StoryTrigger_Base::SwitchShadow;
    using StoryTrigger_Base::UnlockShortcut;

    int starts = 0;
    std::function<void()> onStart;
    std::vector<std::string> codes;
    std::function<void(const std::string&)> onCode;

    void OnStart() override {
        StoryTrigger_Base::OnStart();
        ++starts;
        if (onStart) onStart();
    }
    void OnTriggerEvent(std::string code, TriggerSource source) override {
        StoryTrigger_Base::OnTriggerEvent(code, source);
        codes.push_back(code);
        if (onCode) onCode(code);
    }
};

class RecordingHUD : public UIGameHUD {
public:
    struct Fade {
        bool white;
        float alpha, time, delay, at;
    };
    struct Flight {
        engine::Object* source;
        int amount;
        bool fromWorld;
        float at;
    };
    std::vector<Fade> fades;
    std::vector<Flight> flights;
    std::vector<ShortcutType> bar;        // the menu bar's buttons, in order
    std::vector<std::string> menuCalls;   // "insert Inventory", "refresh Store 0"
    engine::Object* menuRoot = nullptr;   // buttons named after the members
    engine::Object* sideRoot = nullptr;

    void OnFadeScreen(float a, float t, float d) override { fades.push_back({false, a, t, d, Now()}); }
    void OnFadeScreenWhite(float a, float t, float d) override { fades.push_back({true, a, t, d, Now()}); }
    void OnIncreaseForestEnergy(engine::Object* source, int amount, bool fromWorld) override {
        flights.push_back({source, amount, fromWorld, Now()});
    }
    engine::Object* GetMenuButton(ShortcutType type) override {
        return menuRoot ? menuRoot->Find(engine::EnumName(type)) : nullptr;
    }
    engine::Object* GetSideButton(ShortcutType type) override {
        return sideRoot ? sideRoot->Find(engine::EnumName(type)) : nullptr;
    }
    bool HasMenuButton(ShortcutType type) override { return std::find(bar.begin(), bar.end(), type) != bar.end(); }
    void InsertMenuButton(ShortcutType type) override {
        bar.push_back(type);
        menuCalls.push_back("insert " + engine::EnumName(type));
    }
    void RefreshSideButton(ShortcutType type, bool unlockNow) override {
        menuCalls.push_back(engine::Format("refresh {0} {1}", engine::EnumName(type), unlockNow ? 1 : 0));
    }
};

class RecordingQuestPopups : public UIQuest {
public:
    struct Call {
        std::string what;
        float at;
    };
    std::vector<Call> calls;
    void OnShowQuestPopup(int questId, bool refreshHud, float delay) override {
        calls.push_back({engine::Format("new {0} {1} {2}", questId, refreshHud, delay), Now()});
    }
    void OnShowClearPopup(int questId) override { calls.push_back({engine::Format("clear {0}", questId), Now()}); }
    void OnShowItemPopUp(int itemId, int count, float delay) override {
        calls.push_back({engine::Format("item {0} {1} {2}", itemId, count, delay), Now()});
    }
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
};

class DirectorTest : public test::EngineTest {
protected:
    ~DirectorTest() override { UIGameHUD::instance = nullptr; }

    // The scene: the director (with anchors "Pos_01" at (2, 1, 0) and
    // "Props/Cake" under it), Vezez at (0, 0, 0) with a box 1.2 high, a
    // "Shadow" and a "Shadow_Sit" child, Voza at (4, 0, 0) and a second
    // Vezez; then the loader, whose boot lists them. `Step` once more to
    // start the scene.
    void BootScene(bool withPanel = true, bool withOverlay = false) {
        director = BootSceneWith<TestDirector>(withPanel, withOverlay);
    }
    // The same scene with another script in the director's place.
    template <class Script>
    Script* BootSceneWith(bool withPanel = true, bool withOverlay = false) {
        Script* script = nullptr;
        BuildScene([&] { return script = Make("StoryTrigger")->AddComponent<Script>(); }, withPanel, withOverlay);
        return script;
    }
    void BuildScene(const std::function<StoryTrigger_Base*()>& makeScript, bool withPanel, bool withOverlay) {
        StoryTrigger_Base* script = makeScript();
        Make("Pos_01", script->object())->localPosition = {2, 1, 0};
        Make("Cake", Make("Props", script->object()))->localPosition = {-1, 3, 0};
        vezez = MakeActor("Vezez", CharacterType::Vezez, {0, 0, 0});
        Make("Shadow", vezez->object());
        Make("Shadow_Sit", vezez->object())->SetActive(false);
        voza = MakeActor("Voza", CharacterType::Voza, {4, 0, 0});
        secondVezez = MakeActor("Vezez 2", CharacterType::Vezez, {8, 0, 0});
        loader = Make("GameLoader")->AddComponent<GameLoader>();
        save = GameSaveData::instance;
        tracker = QuestTrigger::instance;
        ASSERT_NE(save, nullptr);
        ASSERT_NE(tracker, nullptr);
        ASSERT_NE(TableData::instance, nullptr);
        save->GameOptionData.TargetLanguage = "EN";
        // The game manager, and so its tables, outlive a second scene of a test.
        if (!TableData::instance->GetQuestFromID(9001)) {
            for (auto [kind, file] : {std::pair{JsonDataType::Quest, "Quest"}, {JsonDataType::Story, "Story"},
                                      {JsonDataType::StringData, "StringData"}, {JsonDataType::Item, "Item"},
                                      {JsonDataType::NpcQuest, "NpcQuest"}}) {
                const std::string path = std::string("story/director/") + file + ".json";
                ASSERT_TRUE(TableData::instance->LoadDocument(kind, test::ReadFixture(path), path)) << path;
            }
        }
        hud = Make("HUD")->AddComponent<RecordingHUD>();
        popups = Make("Quest Popups")->AddComponent<RecordingQuestPopups>();
        // The UI root brings the dialogue panel and the character overlay;
        // the overlay's chatter would talk to the characters, so it goes
        // (at the end of the next frame) unless a test asks for it.
        ASSERT_NE(loader->object()->Find("UI Root"), nullptr);
        panel = UIStory::instance;
        overlay = UICharacter::instance;
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(overlay, nullptr);
        if (!withPanel) {
            engine::Destroy(panel->object());
            panel = nullptr;
        }
        if (!withOverlay) {
            engine::Destroy(overlay->object());
            overlay = nullptr;
        }
    }

    TestActor* MakeActor(const std::string& name, CharacterType type, engine::Vec3 at) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.2f};
        o->AddComponent<engine::SpriteRenderer>()->sprite = name;
        auto* actor = o->AddComponent<TestActor>();
        actor->characterType = type;
        return actor;
    }

    // Steps until the scene time reaches `seconds`.
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }

    // --- the tracker's reports, heard by StoryTrigger quests whose value is the code ---

    // Puts the quest that waits for `token` in progress (92xx in the test tables).
    int Listen(const std::string& token) {
        for (const auto& [id, row] : TableData::instance->GetQuestInfo())
            if (id >= 9200 && id < 9300 && row.Value == token) {
                save->QuestData.listQuestInfo.push_back({id, "", ""});
                return id;
            }
        ADD_FAILURE() << "no listening quest for " << token;
        return 0;
    }
    // Whether the tracker was told `token` (the listening quest asked to complete).
    bool Reported(int listener) const {
        const QuestTrigger::CompleteRequest told{listener, 1.0f, true};
        return std::find(tracker->completeRequests.begin(), tracker->completeRequests.end(), told) !=
               tracker->completeRequests.end();
    }
    void PlayQuests(std::initializer_list<int> ids) {
        for (int id : ids) save->QuestData.listQuestInfo.push_back({id, "", ""});
    }

    TestDirector* director = nullptr;
    TestActor* vezez = nullptr;
    TestActor* voza = nullptr;
    TestActor* secondVezez = nullptr;
    GameLoader* loader = nullptr;
    GameSaveData* save = nullptr;
    QuestTrigger* tracker = nullptr;
    RecordingHUD* hud = nullptr;
    RecordingQuestPopups* popups = nullptr;
    UIStory* panel = nullptr;
    UICharacter* overlay = nullptr;
};

}  // namespace director_test
