// Action components: energy grants in flights of ten, the paid energy use
// with its flying copy, the fireplace, scene sounds, item and ingredient
// grants, the flowers and the scene change behind a shortcut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIQuest.h"
#include "world/ActionTriggers.h"
#include "world/EnergyUseTrigger.h"
#include "world/FirePlaceTrigger.h"
#include "world/GrantTriggers.h"
#include "world/LightBlender.h"
#include "world/SoundTriggers.h"
#include "world/WorldTestSupport.h"

namespace {

// The one item in the test's table, and also the item that IngredientType::Potato stands for.
constexpr int kPotato = 100101;

// Writes down each energy flight as "0.20 s: 10".
struct EnergyHud : UIGameHUD {
    std::vector<std::string> flights;
    int energyRefreshes = 0;
    void OnIncreaseForestEnergy(engine::Object*, int amount, bool fromWorld) override {
        // A flight that does not come from the world gets " (ui)" added, so the plain strings
        // expected below also check `fromWorld`.
        flights.push_back(engine::Format("{0:0.00} s: {1}{2}", engine::Time::time(), amount, fromWorld ? "" : " (ui)"));
    }
    void RefreshForestEnergy() override { ++energyRefreshes; }
};

// Catches the announcements of ItemTrigger's grants; those of IngredientTrigger reach LabelProbe
// instead, and the grant test checks that the two stay apart.
struct PopupProbe : UIQuest {
    std::vector<std::string> popups;
    void OnShowItemPopUp(int id, int count, float delay) override {
        popups.push_back(engine::Format("{0} x{1} after {2}", id, count, delay));
    }
};

struct LabelProbe : UIItemGet {
    std::vector<std::string> labels;
    void OnItemGet(engine::Object*, int id, int count, engine::Vec3 offset, bool icon) override {
        // The offset is left out of the text, so no expectation here depends on where the label
        // appears.
        labels.push_back(engine::Format("{0} x{1}{2}", id, count, icon ? " icon" : ""));
    }
};

class Actions : public worldtest::WorldTest {
protected:
    // Sets up a one-item table and empties the sound record, which outlives a single test and
    // would otherwise still hold earlier plays.
    Actions() {
        tables.LoadDocument(JsonDataType::Item,
                            tabletest::Document({{"ID", "int"}, {"Type", "#ItemType"}, {"StackCount", "int"}},
                                                {{kPotato, {"100101", "1", "0"}}}),
                            "items");
        TableData::instance = &tables;
        engine::Audio::ClearRecorded();
    }
    ~Actions() override {
        // These globals point to the fixture's table and to objects of its engine, all gone once
        // the test ends, so they must not reach the next one.
        TableData::instance = nullptr;
        UIGameHUD::instance = nullptr;
        KM_GameManager::instance = nullptr;
    }

    // Not part of the constructor, because some tests first check what a trigger does without a
    // save manager. `save` is null until this has been called.
    GameSaveData* BootSave() {
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        return save;
    }
    EnergyHud* AddHud() {
        auto* hud = Make("HUD")->AddComponent<EnergyHud>();
        UIGameHUD::instance = hud;
        return hud;
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        // Times are rounded to two decimals, so a play at 1.5167 s reads "1.52 Birds".
        for (const auto& r : engine::Audio::Recorded()) out.push_back(engine::Format("{0:0.00} {1}", r.time, r.clip));
        return out;
    }
    engine::AudioSource* Sound(engine::Object* o, const char* clip) {
        auto* s = o->AddComponent<engine::AudioSource>();
        s->clip = engine::AudioClip{clip, 0.1f, false};
        return s;
    }

    TableData tables;
    GameSaveData* save = nullptr;
};

TEST_F(Actions, EnergyIsGrantedInFlightsOfTenThenTheRest) {
    struct Case {
        int energy;
        std::vector<std::string> flights;
    };
    // 25 splits into 10, 10 and 5, sent 0.2 s apart. An exact multiple such as 30 must not end
    // with a flight of 0, and 0 sends none at all.
    const Case cases[] = {
        {25, {"0.00 s: 10", "0.20 s: 10", "0.40 s: 5"}},
        {7, {"0.00 s: 7"}},
        {30, {"0.00 s: 10", "0.20 s: 10", "0.40 s: 10"}},
        {0, {}},
    };
    EnergyHud* hud = AddHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        auto* grant = Make("Chest")->AddComponent<EnergyTrigger>();
        grant->Energy = c.energy;
        hud->flights.clear();
        const float start = engine::Time::time();
        grant->OnEnergyGain();
        StepSeconds(1);
        // The HUD writes scene time, but the cases run one after another. With a start of 1.02,
        // "1.22 s: 10" becomes "0.20 s: 10": the part before the first blank is the number, the
        // rest is kept as it is.
        for (std::string& f : hud->flights) {
            // Times relative to the call.
            const float at = engine::ParseFloat(f.substr(0, f.find(' '))) - start;
            f = engine::Format("{0:0.00}", at) + f.substr(f.find(' '));
        }
        EXPECT_EQ(hud->flights, c.flights);
    }
    UIGameHUD::instance = nullptr;  // without a HUD nothing is granted, and nothing fails
    auto* grant = Make("Chest")->AddComponent<EnergyTrigger>();
    grant->OnEnergyGain();
    StepSeconds(1);
}

// One use costs 10, as 15 going down to 5 shows. The three uses cover enough energy, too little,
// and enough but with no template to fly.
TEST_F(Actions, EnergyUseSpendsThenFliesACopyThatStaysAtTheTarget) {
    BootSave();
    save->UserData.forestEnergy = 15;
    EnergyHud* hud = AddHud();
    engine::Prefabs::OverrideForTest(
        "Prefabs/Effect/Energy",
        R"({"object": {"name": "Energy", "components": [{"type": "AudioSource", "clip": "Pop"}],
                       "children": [{"name": "End_Effect", "active": false}]}})");
    engine::Object* from = Make("From");
    from->localPosition = {-2, 0, 0};
    engine::Object* to = Make("To");
    to->localPosition = {5, 3, 0};
    auto* use = Make("Altar")->AddComponent<EnergyUseTrigger>();
    use->startTransform = engine::Ref<engine::Object>(from);
    use->targetTransform = engine::Ref<engine::Object>(to);
    use->energyObject = engine::ObjectTemplate("Prefabs/Effect/Energy");

    use->OnEnergyUse();
    // Price, count and HUD refresh are all done within the call; the flight that follows is just
    // for show.
    EXPECT_EQ(save->GetForestEnergy(), 5);
    EXPECT_EQ(use->TriggerCount, 1);
    EXPECT_EQ(hud->energyRefreshes, 1);
    engine::Object* copy = engine.Find("Energy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (engine::Vec3{-2, 0, 0}));
    // The flight lasts 3.5 s, so this is its middle: halfway from (-2, 0) to (5, 3) is (1.5, 1.5).
    // The next 2 s bring the time to 3.75 s, just past the end.
    StepSeconds(1.75f);
    EXPECT_NEAR(copy->position().x, 1.5f, 0.15f);  // halfway, on a straight line without a curve
    EXPECT_NEAR(copy->position().y, 1.5f, 0.15f);
    EXPECT_FALSE(copy->Find("End_Effect")->activeSelf());
    StepSeconds(2);
    EXPECT_EQ(copy->position(), (engine::Vec3{5, 3, 0}));
    EXPECT_TRUE(copy->Find("End_Effect")->activeSelf());
    // The copy's own sound has played once and is not repeated on arrival.
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_NE(Played()[0].find("Pop"), std::string::npos);
    StepSeconds(5);
    EXPECT_EQ(engine.Find("Energy"), copy);  // the copy is not removed

    // Short of the price: nothing at all, not even the count.
    use->OnEnergyUse();
    EXPECT_EQ(save->GetForestEnergy(), 5);
    EXPECT_EQ(use->TriggerCount, 1);
    EXPECT_EQ(hud->energyRefreshes, 1);
    // The copy carries the scene's one audio source, so a count of 1 proves that no second copy
    // was made.
    EXPECT_EQ(engine.FindObjectsOfType<engine::AudioSource>().size(), 1u);

    // Without a template the price is still paid.
    save->UserData.forestEnergy = 10;
    // An empty template leaves nothing to fly, but the energy is still taken and the use still
    // counted.
    use->energyObject = engine::ObjectTemplate();
    use->OnEnergyUse();
    EXPECT_EQ(save->GetForestEnergy(), 0);
    EXPECT_EQ(use->TriggerCount, 2);
}

TEST_F(Actions, TheFireplaceTogglesExceptInRain) {
    auto* manager = Make("GameManager")->AddComponent<KM_GameManager>();
    KM_GameManager::instance = manager;
    engine::Object* fire = Make("Fire");
    engine::AudioSource* crackle = Sound(fire, "Fire");
    // Looped so that isPlaying still tells whether the fire burns when it is read over a second
    // after the toggle.
    crackle->loop = true;
    engine::Object* glow = Make("Glow", fire);
    // Starts hidden: the first toggle has to show it, and it then stays active even when the fire
    // is out, with its light blended down to 0.
    glow->SetActive(false);
    auto* light = glow->AddComponent<engine::Light>();
    light->intensity = 0.8f;
    glow->AddComponent<LightBlender>()->targetLight = engine::Ref<engine::Light>(light);
    auto* place = Make("Fireplace")->AddComponent<FirePlaceTrigger>();
    place->fireObject = engine::Ref<engine::Object>(fire);

    struct Case {
        WeatherType weather;
        bool burnsAfter;
    };
    // The fire's state carries over from row to row: lit, kept lit by rain, put out in wind, kept
    // out by rain, lit again. Rain blocks the toggle both ways, while HeavyRain does not block it.
    const Case cases[] = {
        {WeatherType::None, true},  {WeatherType::Rain, true},  {WeatherType::Wind, false},
        {WeatherType::Rain, false}, {WeatherType::HeavyRain, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.weather));
        manager->currentWeather = c.weather;
        place->ToggleFirePlace();
        // Leaves time for the light to finish blending, so the intensity can be compared with its
        // end value.
        StepSeconds(1.1f);
        EXPECT_EQ(place->isEnable, c.burnsAfter);
        EXPECT_EQ(crackle->isPlaying(), c.burnsAfter);
        EXPECT_TRUE(glow->activeSelf());
        EXPECT_NEAR(light->intensity, c.burnsAfter ? 0.8f : 0.0f, 1e-4f);
    }
}

TEST_F(Actions, ScenePlayersPlayAtStartOrOnEachEnableAndLoopWithTheirWaits) {
    engine::Object* once = Make("Birds");
    auto* player = once->AddComponent<AudioPlay>();
    player->source = engine::Ref<engine::AudioSource>(Sound(once, "Birds"));
    player->delay = 0.5f;
    // Equal bounds take the chance out of the random wait, so that the play times can be foretold.
    player->randomDelayMin = 1;
    player->randomDelayMax = 1;
    player->Loop = true;
    StepSeconds(4.6f);  // 0.5 s and 1 s before each play
    // A round takes 0.5 + 1 = 1.5 s, counted from the first frame at about 0.02 s. The next play
    // would come at 6.02 s, beyond the 4.6 s stepped.
    EXPECT_EQ(Played(), (std::vector<std::string>{"1.52 Birds", "3.02 Birds", "4.52 Birds"}));
    player->Stop();
    // Longer than a round of 1.5 s, so a loop that was still running would have played again.
    StepSeconds(2);
    EXPECT_EQ(Played().size(), 3u);

    engine::Audio::ClearRecorded();
    engine::Object* door = Make("Door");
    door->SetActive(false);  // as content builds it: fields set before the first enable
    auto* onEnable = door->AddComponent<AudioPlay>();
    onEnable->PlayOnEnable = true;
    onEnable->source = engine::Ref<engine::AudioSource>(Sound(door, "Creak"));
    door->SetActive(true);
    StepSeconds(0.5f);
    // Off and on again with no frame between them: it still counts as a new enable and gives the
    // second play.
    door->SetActive(false);
    door->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Played().size(), 2u);

    // A looping player without waits plays at most once a frame.
    engine::Audio::ClearRecorded();
    engine::Object* drum = Make("Drum");
    auto* busy = drum->AddComponent<AudioPlay>();
    busy->Loop = true;
    busy->source = engine::Ref<engine::AudioSource>(Sound(drum, "Drum"));
    Step(10);
    // Ten frames allow one play each plus one at the start; the lower bound shows that the player
    // really does loop.
    EXPECT_LE(Played().size(), 11u);
    EXPECT_GE(Played().size(), 5u);
}

// Both triggers hand out the same item, one by its id and one by ingredient type, and both must do
// nothing without a save manager or without an item to give.
TEST_F(Actions, ItemAndIngredientGrantsNeedTheSaveAndARealItem) {
    auto* popups = Make("Quest UI")->AddComponent<PopupProbe>();
    auto* labels = Make("Labels")->AddComponent<LabelProbe>();
    auto* item = Make("Gift")->AddComponent<ItemTrigger>();
    item->itemID = kPotato;
    item->count = 2;
    auto* ingredient = Make("Basket")->AddComponent<IngredientTrigger>();
    ingredient->type = IngredientType::Potato;
    ingredient->count = 3;

    item->OnAddItem();  // no save manager yet
    ingredient->OnAddIngredient();
    EXPECT_TRUE(popups->popups.empty());
    EXPECT_TRUE(labels->labels.empty());

    BootSave();
    item->OnAddItem();
    ingredient->OnAddIngredient();
    // 2 from the item trigger and 3 from the ingredient trigger end up in the same stack.
    EXPECT_EQ(save->GetItemCount(kPotato), 5);
    EXPECT_EQ(popups->popups, (std::vector<std::string>{"100101 x2 after 0"}));
    EXPECT_EQ(labels->labels, (std::vector<std::string>{"100101 x3 icon"}));

    item->itemID = 999;         // not in the tables
    ingredient->type = IngredientType::None;  // no item id
    item->OnAddItem();
    ingredient->OnAddIngredient();
    ingredient->type = IngredientType::Max;
    ingredient->OnAddIngredient();
    // None of the three bad grants may add an item or announce one, so all the counts stay where
    // they were.
    EXPECT_EQ(popups->popups.size(), 1u);
    EXPECT_EQ(labels->labels.size(), 1u);
    EXPECT_EQ(save->GetItemCount(kPotato), 5);
}

// The times add up to 1 s of waiting and 3 s of fading: hidden at 0.9 s, half visible at 2.5 s,
// and fully opaque at 4.5 s, past the end at 4 s.
TEST_F(Actions, FlowersFadeInAfterASecondOverThree) {
    engine::Object* bed = Make("FlowerBed");
    engine::Object* rose = Make("Rose", bed);
    auto* sprite = rose->AddComponent<engine::SpriteRenderer>();
    rose->SetActive(false);
    auto* flowers = bed->AddComponent<FlowerTrigger>();
    flowers->EnableFlower();
    StepSeconds(0.9f);
    EXPECT_FALSE(rose->activeSelf());
    StepSeconds(1.6f);  // 1.5 s into the fade
    EXPECT_TRUE(rose->activeSelf());
    EXPECT_NEAR(sprite->material.color().a, 0.5f, 0.03f);
    StepSeconds(2);
    EXPECT_EQ(sprite->material.color().a, 1.0f);

    rose->SetActive(false);
    // Shows the flowers within the call itself, without the wait, so no frame is stepped before
    // the check.
    flowers->ActiveFlower();
    EXPECT_TRUE(rose->activeSelf());
}

TEST_F(Actions, TheSceneChangeWaitsForItsShortcutAndHappensOnce) {
    engine::Object* sounds = Make("EffectSound");
    sounds->AddComponent<KM_EffectSound>();
    // The sound is found by its object's name, so this child of EffectSound must be called what
    // SoundName says.
    Sound(Make("Door", sounds), "Door");
    auto* exit = Make("Exit")->AddComponent<SceneChange_Trigger>();
    exit->targetSceneType = SceneType::Room;
    exit->needShortcut = ShortcutType::Room;
    exit->SoundName = "Door";

    exit->OnChangeScene();  // no save manager
    BootSave();
    exit->OnChangeScene();  // locked
    // A refused call must leave bTrigger unset; otherwise the exit would stay dead after the
    // shortcut is unlocked.
    EXPECT_FALSE(exit->bTrigger);
    EXPECT_TRUE(Played().empty());

    save->UnlockShorcut(ShortcutType::Room);
    exit->OnChangeScene();
    // Called twice in the same frame: bTrigger, set by the first call, turns the second away, and
    // the single door sound below shows it.
    exit->OnChangeScene();
    EXPECT_TRUE(exit->bTrigger);
    EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
