#pragma once
// A world for the field mini-games: the fixture item, quest and text tables
// (tests/fixtures/farm/), a booted save manager, a signed-in game-services
// stand-in, and probes for the pick-up labels, the HUD's energy grants and
// the character overlay's lines. Prop templates are given as text.
#include <map>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "story/UICharacter.h"
#include "world/Actor_Base.h"
#include "world/WorldTestSupport.h"

namespace fieldtest {

// Writes down every pick-up label as "100102 x3 (-40, 50)"; a label with an icon is a fault here.
struct LabelProbe : UIItemGet {
    std::vector<std::string> calls;
    void OnItemGet(engine::Object*, int id, int count, engine::Vec3 offset, bool icon) override {
        calls.push_back(engine::Format("{0} x{1} ({2}, {3}){4}", id, count, offset.x, offset.y, icon ? " icon" : ""));
    }
};

// Counts the forest energy flown, as "10 from Picker".
struct HudProbe : UIGameHUD {
    std::vector<std::string> grants;
    void OnIncreaseForestEnergy(engine::Object* source, int amount, bool fromWorld) override {
        grants.push_back(engine::Format("{0} from {1}{2}", amount, source ? source->name : "?", fromWorld ? "" : " (ui)"));
    }
};

// Writes down the lines said over the characters, as "Chichi: big potato (0, -30)".
struct OverlayProbe : UICharacter {
    std::vector<std::string> lines;
    void Start() override {}  // no ambient chatter
    void Add(Actor_Base* actor) { listElement.push_back({actor, nullptr, nullptr, {}}); }
    void ShowChatMessage(Actor_Base* actor, std::string text, engine::Vec2 offset, float delay) override {
        lines.push_back(engine::Format("{0}: {1} ({2}, {3})", engine::EnumName(actor->characterType), text, offset.x, offset.y));
    }
};

class FieldWorld : public worldtest::WorldTest {
protected:
    FieldWorld() {
        {
            tabletest::ContentRootScope root(HW_CONTENT_DIR);
            engine::Layers::LoadTable();  // the game's layers
        }
        {
            tabletest::ContentRootScope root(test::FixturePath(""));
            engine::LogCapture log;
            EXPECT_TRUE(tables.LoadAll("farm"));
            EXPECT_TRUE(log.Lines().empty());
        }
        TableData::instance = &tables;
        GameServicesPlatform::SetCurrent(&services);
        Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
        Step(2);  // signed in
        services.reports.clear();
    }
    ~FieldWorld() override {
        Actor_Base::curSelectedActor.reset();
        TableData::instance = nullptr;
        UIGameHUD::instance = nullptr;
        GameServicesPlatform::SetCurrent(nullptr);
    }

    GameSaveData* BootSave(int hunger = 150) {
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        save->UserData.hunger = hunger;
        return save;
    }
    LabelProbe* AddLabels() { return labels = Make("UI Item Get")->AddComponent<LabelProbe>(); }
    HudProbe* AddHud() {
        hud = Make("HUD")->AddComponent<HudProbe>();
        UIGameHUD::instance = hud;
        return hud;
    }
    QuestTrigger* AddTracker() { return Make("Quest Trigger")->AddComponent<QuestTrigger>(); }
    OverlayProbe* AddOverlay() { return overlay = Make("CharacterOverlay")->AddComponent<OverlayProbe>(); }
    // A character of `type` that lines can be said over.
    Actor_Base* Speaker(CharacterType type) {
        auto* actor = Make(engine::EnumName(type))->AddComponent<Actor_Base>();
        actor->characterType = type;
        if (overlay) overlay->Add(actor);
        return actor;
    }

    // A prop template with a dynamic body and a box collider, named `name`,
    // on `layer` (props fly through each other on "Physics_Middle"); `extra`
    // adds components (a JSON list's items, with a leading comma).
    static void PropTemplate(const std::string& path, const std::string& name, const std::string& extra = "",
                             const std::string& layer = "Physics_Middle") {
        EXPECT_TRUE(engine::Prefabs::OverrideForTest(path, R"({"object": {"name": ")" + name + R"(", "layer": ")" + layer +
                                                               R"(", "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]})" + extra + "]}}"));
    }

    // Body-less prop templates "Farm/NAME" that carry only the component
    // `marker`: for tests that count what a spawner makes.
    static void CountedTemplates(std::initializer_list<const char*> names, const std::string& marker) {
        for (const char* name : names)
            EXPECT_TRUE(engine::Prefabs::OverrideForTest(std::string("Farm/") + name, std::string(R"({"object": {"name": ")") +
                                                             name + R"(", "components": [{"type": ")" + marker + R"("}]}})"));
    }
    // The props carrying `Marker` made since the last call, counted by name;
    // they are destroyed (one frame is stepped).
    template <class Marker>
    std::map<std::string, int> TakeProps() {
        std::map<std::string, int> out;
        for (Marker* prop : engine.FindObjectsOfType<Marker>()) {
            if (prop->object()->IsDestroying()) continue;
            ++out[prop->object()->name];
            engine.Destroy(prop->object());
        }
        Step();
        return out;
    }

    int Steps(const std::string& achievement) const {
        int n = 0;
        for (const auto& r : services.reports)
            if (r.increment && r.id == "achievement." + achievement) n += r.steps;
        return n;
    }
    int Count(int itemId) const { return save ? save->GetItemCount(itemId) : 0; }
    std::string ProgressOf(int questId) const { return save->GetQuestProgressValue(questId); }

    LocalGameServices services;
    TableData tables;
    GameSaveData* save = nullptr;
    LabelProbe* labels = nullptr;
    HudProbe* hud = nullptr;
    OverlayProbe* overlay = nullptr;
};

}  // namespace fieldtest
