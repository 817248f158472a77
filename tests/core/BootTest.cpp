// The scene boot: order, the persistent manager, characters, entry orders, letterbox.
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "core/CurveList.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/animation/Animator.h"
#include "engine/store/Settings.h"
#include "world/InputReceiver.h"

namespace boot_test {
// Boots small scenes written as JSON, with recording actors in place of real characters, and
// checks what the loader has set up once a scene is running. Registering RecordingActor here lets
// that JSON name it as a component type. Boot loads a scene without going through a scene change,
// so the manager's previous scene stays as it was unless a test calls OnSceneLoad. The manager,
// tables and save live on from one Boot to the next inside a test, while the loader and actors are
// new, so a test can prepare the save in one scene and see its effect in the next. The last tests
// check static lookups, animation sets and instance handover without a full scene.
ENGINE_COMPONENT(RecordingActor);

namespace {

using S = SceneType;

TEST_F(BootTest, SystemObjectsExistBeforeTheEntryOrdersAndTheCallsFollowInOrder) {
    InstallHUD();
    // Title is booted first because adding a quest needs the manager's tables and playing it needs
    // the save.
    ASSERT_TRUE(Boot("Title"));
    AddMoveQuest(900, "Home");
    PlayQuest(900);
    // Drops what the Title boot recorded, so the list compared below holds only the calls made by
    // Home.
    Events().clear();
    ASSERT_TRUE(Boot("Home", {Actor("Vezez", "Vezez")}));

    RecordingActor* vezez = ActorNamed("Vezez");
    ASSERT_NE(vezez, nullptr);
    EXPECT_TRUE(vezez->sawManager);
    EXPECT_TRUE(vezez->sawSave);
    // No scene change yet: the entry order comes from None, as in the first scene of a run.
    EXPECT_EQ(Events(), (std::vector<std::string>{"order Order_EnterLeft", "hud Home"}));
    ASSERT_NE(QuestTrigger::instance, nullptr);
    // Quest 900 is cleared by entering Home, so exactly one request shows that the scene was
    // reported once and matched.
    EXPECT_EQ(QuestTrigger::instance->completeRequests.size(), 1u);  // the tracker heard the entered scene
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(S::Home));

    GameLoader* loader = GameLoader::instance;
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->currentSceneType, S::Home);
    EXPECT_NE(loader->object()->Find("Input Receiver"), nullptr);
    // The tracker must be the loader's own child and also the current instance, not one left from
    // Title.
    EXPECT_EQ(loader->object()->Find("Quest Trigger"), QuestTrigger::instance->object());
    EXPECT_NE(InputReceiver::instance, nullptr);
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_EQ(engine.sleepTimeout, -1);

    engine::Object* manager = engine.Find("KM_GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->keepAcrossLoads);
    EXPECT_NE(manager->Find("LocalDataManager"), nullptr);
    EXPECT_NE(TableData::instance, nullptr);
}

TEST_F(BootTest, ASecondSceneKeepsTheManagerTablesAndSave) {
    engine::LogCapture log;
    // The extra text becomes a field of the loader in the JSON. Only this first scene asks for 30.
    ASSERT_TRUE(Boot("Home", {}, R"("TargetFrameRate": 30)"));
    EXPECT_EQ(engine.targetFrameRate, 30);
    KM_GameManager* manager = KM_GameManager::instance;
    TableData* tables = TableData::instance;
    GameSaveData* save = GameSaveData::instance;
    // 123 in memory against 7 in storage: the value after the second boot tells whether the save
    // was kept or read again.
    save->UserData.hunger = 123;  // in memory only
    // A stored record that differs: reading the save again would bring it in.
    engine::Settings::Current()->SetString("UserData", R"({"hunger": 7})");

    ASSERT_TRUE(Boot("CrossRoad"));
    EXPECT_EQ(KM_GameManager::instance, manager);
    // The instance pointer alone would not reveal a second manager in the scene, so the objects
    // are counted too.
    EXPECT_EQ(engine.FindObjectsOfType<KM_GameManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<GameSaveData>().size(), 1u);
    EXPECT_EQ(TableData::instance, tables);
    EXPECT_EQ(GameSaveData::instance, save);
    EXPECT_EQ(save->UserData.hunger, 123);
    EXPECT_EQ(GameLoader::instance->currentSceneType, S::CrossRoad);
    // The second loader sets no rate and gets 60, so the rate follows the scene's loader and is
    // not carried over by the manager that persists.
    EXPECT_EQ(engine.targetFrameRate, 60);
    // No logging is expected during either boot, so any captured line becomes a failure that shows
    // its text.
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(BootTest, EntryOrderBySceneAndPreviousScene) {
    struct Case {
        S scene, previous;
        const char* order;  // "" for none
    };
    // Particular previous scenes are matched first and the rest share a fallback: Room from
    // RoomCooking gives Order_CookEnd, from Home Order_Enter. Village scenes are recognised by a
    // range of enum values, so the rows include both sides of the edges: EastWay treats
    // VillageEnter and VillageGranmaHome as the village, but ForestMeeting_01, the next value,
    // takes the fallback. Renumbering SceneType can therefore change entry orders.
    const Case cases[] = {
        {S::Title, S::None, "Order_Title"},
        {S::Title, S::Forest, "Order_Title"},
        {S::Home, S::None, "Order_EnterLeft"},  // the first scene of a run
        {S::Home, S::Room, "Order_Out"},
        {S::Home, S::ForestTrees, "Order_EnterLeft"},
        {S::Home, S::CrossRoad, "Order_EnterRight"},
        {S::Room, S::RoomCooking, "Order_CookEnd"},
        {S::Room, S::Home, "Order_Enter"},
        {S::RoomEat, S::Room, "Order_Eat"},
        {S::Farm, S::FarmBean, "Order_EndFarming"},
        {S::Farm, S::Home, "Order_EnterRight"},
        {S::WheatField, S::WheatSmashing, "Order_EndGathering"},
        {S::WheatField, S::AnneHome, "Order_OutHome"},
        {S::WheatField, S::CrossRoad, "Order_EnterUp"},
        {S::CrossRoad, S::None, "Order_EnterLeft"},
        {S::CrossRoad, S::Farm, "Order_EnterLeft"},
        {S::CrossRoad, S::EastWay, "Order_EnterRight"},
        {S::CrossRoad, S::Garden, "Order_EnterUp"},
        {S::CrossRoad, S::Forest, "Order_EnterDown"},
        {S::EastWay, S::VillageEnter, "Order_EnterRight"},
        {S::EastWay, S::VillageGranmaHome, "Order_EnterRight"},
        {S::EastWay, S::ForestMeeting_01, "Order_EnterLeft"},  // 46, just past the village
        {S::EastWay, S::CrossRoad, "Order_EnterLeft"},
        {S::Forest, S::None, "Order_EnterUp"},
        {S::Forest, S::Stream, "Order_EnterRight"},
        {S::Forest, S::ForestHoney, "Order_EnterLeft"},
        {S::ForestEast, S::VillageStore, "Order_EnterRight"},
        {S::ForestEast, S::Forest, "Order_EnterLeft"},
        {S::ForestWest, S::ForestRaccoon, "Order_EnterLeft"},
        {S::ForestWest, S::RabbitHome, "Order_HomeOut"},
        {S::ForestWest, S::Forest, "Order_EnterRight"},
        {S::ForestRaccoon, S::ForestMushroom, "Order_EnterUp"},
        {S::ForestRaccoon, S::ForestWest, "Order_EnterRight"},
        {S::ForestMushroom, S::ForestRaccoon, "Order_EnterDown"},
        {S::VillageStore, S::VillageTown, "Order_EnterDown"},
        {S::ForestTrees, S::Title_Start, "Order_EnterLeft"},
        {S::ForestTrees, S::Forest, "Order_EnterRight"},
        {S::Stream, S::StreamFishing, "Order_EnterFish"},
        {S::Stream, S::Forest, "Order_EnterLeft"},
        {S::RabbitHome, S::ForestWest, "Order_HomeEnter"},
        {S::ForestCafe, S::CafeCooking, "Order_Out"},
        {S::ForestCafe, S::Forest, "Order_EnterRight"},
        {S::CafeRoom, S::CafeRoomEat, "Order_EatEnd"},
        {S::CafeRoom, S::CafeRoomServing, "Order_ServeEnd"},
        {S::CafeRoom, S::CafeKitchen, "Order_EnterRight"},
        {S::CafeRoom, S::ForestCafe, "Order_Enter"},
        {S::CafeKitchen, S::CafeCooking, "Order_CookEnd"},
        {S::CafeKitchen, S::CafeRoom, "Order_EnterLeft"},
        {S::VillageEnter, S::VillageTown, "Order_EnterRight"},
        {S::VillageEnter, S::VillageEnter, "Order_EnterLeft"},  // 38 is outside 39..45
        {S::VillageEnter, S::EastWay, "Order_EnterLeft"},
        {S::VillageTown, S::VillageStore, "Order_StoreOut"},
        {S::VillageTown, S::VillageGranmaHome, "Order_GranmaHomeOut"},
        {S::VillageTown, S::VillageBakery, "Order_EnterRight"},
        {S::VillageTown, S::VillageEnter, "Order_EnterLeft"},
        {S::VillageMansion, S::MansionHall, "Order_Out"},
        {S::VillageMansion, S::VillageTown2, "Order_EnterLeft"},
        {S::MansionHall, S::VillageMansion, "Order_Enter"},
        {S::VillageTown2, S::MansionHall, "Order_MansionOut"},
        {S::VillageTown2, S::VillageBakery, "Order_BakeryOut"},
        {S::VillageTown2, S::VillageTown, "Order_EnterLeft"},
        {S::VillageBakery, S::VillageTown2, "Order_EnterBakery"},
        {S::VillageGranmaHome, S::VillageTown, "Order_EnterLeft"},
        {S::AnneHome, S::WheatField, "Order_EnterRight"},
        {S::Title_Start, S::Title, ""},
        {S::CafeRoomServing, S::CafeRoom, ""},
        {S::ForestPicnic, S::Forest, ""},
        {S::ForestMeeting_02, S::EastWay, ""},
        {S::GardenEnding, S::Garden, ""},
        {S::Event_Past_01, S::Forest, ""},
        {S::None, S::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.scene) + " from " + engine::EnumName(c.previous));
        // The lookup is static and depends only on its two arguments, so the whole table runs
        // without booting a scene.
        EXPECT_EQ(GameLoader::GetEnterSceneOrder(c.scene, c.previous), c.order);
    }
}

TEST_F(BootTest, EntryOrderFollowsTheManagersPreviousScene) {
    ASSERT_TRUE(Boot("Forest", {Actor("Voza", "Voza")}));
    EXPECT_EQ(ActorNamed("Voza")->orders, std::vector<std::string>{"Order_EnterUp"});  // from None
    // Stands in for the part of a scene change that tells the manager; without it the previous
    // scene would still be None.
    KM_GameManager::instance->OnSceneLoad(S::Forest, S::Stream);
    ASSERT_TRUE(Boot("Stream", {Actor("Voza", "Voza")}));
    EXPECT_EQ(ActorNamed("Voza")->orders, std::vector<std::string>{"Order_EnterLeft"});
    ASSERT_TRUE(Boot("Bridge", {Actor("Voza", "Voza")}));  // no entry order here
    // Each boot builds a new actor, so an empty list means Bridge gave no order, not that an old
    // one was cleared.
    EXPECT_TRUE(ActorNamed("Voza")->orders.empty());
}

TEST_F(BootTest, HiddenCharacterIsListedButGetsNoOrder) {
    ASSERT_TRUE(Boot("Title"));  // the manager and the save first
    // Hiding is stored in the save, so it has to be done before the boot that reads it.
    GameSaveData::instance->ShowActor(CharacterType::Voza, false);
    ASSERT_TRUE(Boot("Home", {Actor("Vezez", "Vezez"), Actor("Voza", "Voza"), Actor("Jose", "Jose")}));

    RecordingActor* voza = ActorNamed("Voza");
    EXPECT_FALSE(voza->object()->activeSelf());
    // A hidden character stays in the loader's list and can be looked up by type; it is only
    // passed over when orders are given out.
    EXPECT_EQ(GameLoader::instance->GetActorByType(CharacterType::Voza), voza);
    EXPECT_TRUE(voza->orders.empty());
    EXPECT_EQ(ActorNamed("Jose")->orders.size(), 1u);  // no entry in the record: shown
    EXPECT_TRUE(ActorNamed("Jose")->object()->activeSelf());

    // Orders sent later skip the hidden actor as well, not just the entry order.
    GameLoader::instance->StartActionOrder("Order_Test");
    EXPECT_EQ(ActorNamed("Vezez")->orders.back(), "Order_Test");
    EXPECT_TRUE(voza->orders.empty());
    EXPECT_EQ(GameLoader::instance->GetActorByType(CharacterType::Anne), nullptr);
}

TEST_F(BootTest, AddedCharacterIsListedOnce) {
    ASSERT_TRUE(Boot("CafeRoom", {Actor("Vezez", "Vezez")}));
    engine::Object* o = Make("Jean");
    auto* jean = o->AddComponent<RecordingActor>();
    jean->characterType = CharacterType::Jean;
    GameLoader* loader = GameLoader::instance;
    // Adding the same actor twice and adding null must both leave the list alone: Vezez and one
    // Jean make 2.
    loader->OnAddCharacter(jean);
    loader->OnAddCharacter(jean);
    loader->OnAddCharacter(nullptr);
    EXPECT_EQ(loader->GetActorList().size(), 2u);
    EXPECT_EQ(loader->GetActorByType(CharacterType::Jean), jean);
    engine::Destroy(o);
    // The step lets the destruction take effect before the lookup.
    Step();
    EXPECT_EQ(loader->GetActorByType(CharacterType::Jean), nullptr);
    loader->StartActionOrder("Order_Test");  // a destroyed entry is passed over
    EXPECT_EQ(ActorNamed("Vezez")->orders.back(), "Order_Test");
}

// The heroes wear the other animation sets, with moved shadows, only while
// the quests say so; outside those stretches they boot with their own.
TEST_F(BootTest, CostumeSwapsFollowTheQuests) {
    const std::string vezezOwn = "Textures/Sprite/Vezez/Sprite_Vezez_Ani";
    const std::string vozaOwn = "Textures/Sprite/Voza/Sprite_Voza_Ani";
    const std::string raccoon = "Textures/Sprite/Raccoon/Sprite_Raccoon_Ani";
    const std::string daisy = "Textures/Sprite/Daisy/Sprite_Daisy_Ani";
    const std::string fuchsia = "Textures/Sprite/Fuchsia/Sprite_Fuchsia_Ani";
    // Uses the real hero prefabs, since the test needs their own animators and the height of their
    // shadows.
    auto bootHeroes = [&] {
        return Boot("CrossRoad", {R"({"template": "Prefabs/Actor/Vezez", "name": "Vezez"})",
                                  R"({"template": "Prefabs/Actor/Voza", "name": "Voza"})"});
    };
    // The heroes are looked up by name at each use because every boot replaces them; a pointer
    // kept from an earlier boot would be stale.
    auto hero = [&](const char* name) { return engine.Find(name); };
    auto shadowY = [&](const char* name) { return hero(name)->Find("Shadow")->localPosition.y; };
    auto set = [&](const char* name) { return hero(name)->GetComponent<engine::Animator>()->controllerPath(); };
    ASSERT_TRUE(Boot("Title"));

    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), vezezOwn);
    EXPECT_EQ(set("Voza"), vozaOwn);
    // The prefabs' own shadow heights are remembered, to show later that leaving a costume brings
    // them back.
    const float vezezShadow = shadowY("Vezez"), vozaShadow = shadowY("Voza");

    // Clearing a quest only edits the save. The clothes are chosen at boot, so each change below
    // needs another bootHeroes before it shows.
    ClearQuest(119);
    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), raccoon);
    EXPECT_EQ(set("Voza"), daisy);
    EXPECT_FLOAT_EQ(shadowY("Vezez"), -0.78f);
    EXPECT_FLOAT_EQ(shadowY("Voza"), -1.52f);
    EXPECT_TRUE(hero("Vezez")->GetComponent<engine::Animator>()->HasState("Slip_Left"));  // the raccoon falls as Vezez does

    // 119 stays in the cleared list, so the raccoon and daisy stretch is the time when 119 is
    // cleared and 120 is not.
    ClearQuest(120);
    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), vezezOwn);
    EXPECT_EQ(set("Voza"), vozaOwn);
    EXPECT_FLOAT_EQ(shadowY("Vezez"), vezezShadow);
    EXPECT_FLOAT_EQ(shadowY("Voza"), vozaShadow);

    PlayQuest(150);
    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), vezezOwn);  // the flag is not set yet
    // The second stretch needs both quest 150 in progress and this event unlocked; either one
    // alone is not the condition.
    GameSaveData::instance->UnlockSpecialEvent(SpecialEventType::Quest150_CrossRoad);
    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), daisy);
    EXPECT_EQ(set("Voza"), fuchsia);
    EXPECT_FLOAT_EQ(shadowY("Vezez"), -1.5f);
    EXPECT_FLOAT_EQ(shadowY("Voza"), -1.4f);

    // ClearQuest only adds the id to the cleared list and leaves the entry PlayQuest made, so 150
    // now stands in both; being cleared wins.
    ClearQuest(150);
    ASSERT_TRUE(bootHeroes());
    EXPECT_EQ(set("Vezez"), vezezOwn);

    // A hero without a state machine still gets the moved shadow.
    GameSaveData::instance->QuestData = {};
    // After the reset 119 is cleared and 120 is not, which opens the first costume stretch again.
    ClearQuest(119);
    // This actor has a Shadow child but no animator, so the swap has nothing to act on and the
    // shadow must move regardless.
    ASSERT_TRUE(Boot("CrossRoad", {Actor("Vezez", "Vezez", R"({"name": "Shadow"})")}));
    EXPECT_FLOAT_EQ(shadowY("Vezez"), -0.78f);
}

// A hero in another set can still do whatever the story asks of its own.
TEST_F(BootTest, CostumeSetsHaveEveryStateOfTheHeroesOwn) {
    engine::LogCapture log;
    // One bare animator takes each set in turn, so the check needs no scene and no quests.
    auto* animator = Make("Hero")->AddComponent<engine::Animator>();
    const char* states[] = {"Idle_Stop", "Walk_Left", "Walk_Right", "Idle_01", "Idle_02", "Idle_03", "Idle_04",
                            "Slip_Left", "Slip_Right", "Slip_Left_Down", "Slip_Right_Down", "PickUp", "PickUp_Left",
                            "PickUp_Right", "Eat", "Eat_01", "Eat_02", "Sit_Down", "Idle_SitDown", "Idle_SitDown01"};
    for (const char* set : {"Textures/Sprite/Raccoon/Sprite_Raccoon_Ani", "Textures/Sprite/Daisy/Sprite_Daisy_Ani",
                            "Textures/Sprite/Fuchsia/Sprite_Fuchsia_Ani"}) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(animator->SetController(set));
        // Setting a controller must also put the animator in Idle_Stop, whatever set it held
        // before.
        EXPECT_EQ(animator->currentStateName(), "Idle_Stop");
        for (const char* state : states) EXPECT_TRUE(animator->HasState(state)) << state;
    }
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(BootTest, LetterboxViewportByAspect) {
    struct Case {
        int w, h;
        engine::Rect expected;
    };
    // The viewport is in fractions of the screen and keeps 16:9. For 2000x1000 the picture is
    // (16/9) / 2 = 0.8889 of the width, and half of the remaining 0.1111 gives x = 0.0556. A 16:9
    // size of any resolution fills the screen.
    const Case cases[] = {
        {1024, 768, {0.0f, 0.125f, 1.0f, 0.75f}},      // 4:3, bars above and below
        {2000, 1000, {0.0556f, 0.0f, 0.8889f, 1.0f}},  // 2:1, bars left and right
        {1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},        // exact 16:9
        {1280, 720, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Rect r = GameLoader::LetterboxViewport(c.w, c.h);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-4f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-4f);
    }
}

// An old loader's teardown must not clear the instance of the loader that replaced it.
TEST_F(BootTest, OldInstanceTeardownLeavesTheNewOne) {
    engine::Object* oldScene = Make("OldLoader");
    oldScene->AddComponent<GameLoader>();
    engine::Object* newScene = Make("NewLoader");
    // Adding the second loader makes it the instance at once, while the first one still exists, as
    // when scenes overlap during a load.
    GameLoader* newer = newScene->AddComponent<GameLoader>();
    ASSERT_EQ(GameLoader::instance, newer);
    engine::Destroy(oldScene);
    // The old loader's teardown has run after this step; clearing the instance without checking
    // whose it is would leave null here.
    Step();
    EXPECT_EQ(GameLoader::instance, newer);
    engine::Destroy(newScene);
    Step();
    // The loader that is current does clear the instance when it goes, so no pointer to a
    // destroyed object remains.
    EXPECT_EQ(GameLoader::instance, nullptr);
}

// The same for the other per-scene instances.
template <class T>
void ExpectNewerInstanceKept(engine::Engine& e, T*& instance) {
    // The instance is passed as a reference to the static pointer, so the checks below read its
    // value at that moment and not a copy taken at the call.
    engine::Object* older = e.CreateObject("Older");
    older->AddComponent<T>();
    engine::Object* newer = e.CreateObject("Newer");
    T* current = newer->AddComponent<T>();
    e.Destroy(older);
    e.Step();
    EXPECT_EQ(instance, current);
    e.Destroy(newer);
    e.Step();
    EXPECT_EQ(instance, nullptr);
}

TEST_F(BootTest, OldSceneInstancesNeverClearNewOnes) {
    // Each call ends with its instance null and both its objects destroyed, so the three do not
    // affect one another.
    ExpectNewerInstanceKept(engine, CurveList::instance);
    ExpectNewerInstanceKept(engine, KM_EffectSound::instance);
    ExpectNewerInstanceKept(engine, KM_GameData::instance);
}

}  // namespace
}  // namespace boot_test
