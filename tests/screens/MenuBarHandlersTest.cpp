// The menu-bar and side-menu buttons of the game's HUD, pressed in a booted
// scene: each scene move's sound and target behind the 1 s debounce, the
// bindings of every button, the cafe's wait, and the side menu's screens.
#include <string>
#include <vector>

#include "engine/base/Input.h"
#include "engine/scene/Registry.h"
#include "engine/store/Settings.h"
#include "screens/FlowsTestSupport.h"
#include "screens/UICafe.h"
#include "screens/UIMenuButtonFunction.h"
#include "screens/UIRecipeBook.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UIStory.h"

namespace {

using flowtest::FlowsTest;
using K = ShortcutType;
using S = SceneType;

// Buttons are found by a path that ends in the enumerator's name, so a ShortcutType and its object
// in the HUD must be named alike. Presses thus run through the bindings of the HUD and not through
// direct calls to the handlers.
class MenuBarHandlers : public FlowsTest {
protected:
    void PressBar(K kind) { Press("Panel/Menu/ListButton/" + engine::EnumName(kind)); }
    void PressSide(K kind) { Press("Panel/SideMenu/" + engine::EnumName(kind)); }
};

TEST_F(MenuBarHandlers, EachMoveButtonSoundsAndChangesSceneWithAFadeAndASave) {
    struct Case {
        K button;
        const char* sound;  // "" for none
        S target;
    };
    // Several buttons may lead to one scene and differ in sound: Home and RoomOut both go to Home,
    // one with footsteps, the other with a door. No target is Windmill, so a change of scene can't
    // be mistaken for staying put.
    const Case cases[] = {
        {K::Home, "FootSteps3", S::Home},          {K::RoomOut, "Door", S::Home},
        {K::Room, "Door", S::Room},                {K::Farm, "FootSteps5", S::Farm},
        {K::FarmEnd, "Bag", S::Farm},              {K::FarmPotato, "Basket", S::FarmPotato},
        {K::FarmCarrot, "Basket", S::FarmCarrot},  {K::FarmBean, "", S::FarmBean},
        {K::WheatField, "FootSteps7", S::WheatField}, {K::WheatGatheringEnd, "Bushes", S::WheatField},
        {K::AnneHomeOut, "Door", S::WheatField},   {K::WheatGathering, "Grass", S::WheatGathering},
        {K::WheatSmashing, "Bushes", S::WheatSmashing}, {K::CrossRoad, "FootSteps4", S::CrossRoad},
        {K::EastWay, "FootSteps6", S::EastWay},    {K::Forest, "FootSteps2", S::Forest},
        {K::ForestEast, "Grass", S::ForestEast},   {K::ForestWest, "Bushes", S::ForestWest},
        {K::RabbitHomeOut, "Door", S::ForestWest}, {K::ForestRaccoon, "Bushes", S::ForestRaccoon},
        {K::ForestMushroom, "Bushes", S::ForestMushroom}, {K::ForestTrees, "", S::ForestTrees},
        {K::ForestHoney, "Bushes", S::ForestHoney}, {K::MagicGate, "", S::MagicGate},
        {K::Stream, "Grass", S::Stream},           {K::StreamFishingEnd, "WaterWave", S::Stream},
        {K::StreamFishing, "WaterWave", S::StreamFishing}, {K::Garden, "FootSteps1", S::Garden},
        {K::RabbitHome, "Door", S::RabbitHome},    {K::ForestCafe, "", S::ForestCafe},
        {K::CafeRoomOut, "Door", S::ForestCafe},   {K::CafeRoom, "Door", S::CafeRoom},
        {K::CafeKitchenLeave, "", S::CafeRoom},    {K::CafeRoomEatEnd, "Chair", S::CafeRoom},
        {K::CafeRoomEat, "Dishes", S::CafeRoomEat}, {K::CafeKitchen, "", S::CafeKitchen},
        {K::CafeCookingEnd, "Chair", S::CafeKitchen}, {K::CafeCooking, "Pot", S::CafeCooking},
        {K::CafeOut, "FootSteps2", S::Forest},     {K::VillageEnter, "", S::VillageEnter},
        {K::VillageTown, "", S::VillageTown},      {K::OutCocoShop, "Door", S::VillageTown},
        {K::OutGranmaHome, "Door", S::VillageTown}, {K::VillageMansion, "", S::VillageMansion},
        {K::OutMansion, "DoorOpen", S::VillageMansion}, {K::MansionHall, "DoorOpen", S::MansionHall},
        {K::VillageTown2, "", S::VillageTown2},    {K::OutAlainShop, "Door", S::VillageTown2},
        {K::VillageStore, "Door", S::VillageStore}, {K::VillageBakery, "Door", S::VillageBakery},
        {K::VillageGranmaHome, "Door", S::VillageGranmaHome}, {K::AnneHome, "Door", S::AnneHome},
    };
    // Each button gets a freshly booted scene, because an accepted press stamps the shared
    // component and starts a scene change that would spoil the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.button));
        Boot(S::Windmill);  // a scene no move goes to
        At(0.9f);
        // Remembers where the list of played effects stands, so that sounds from the boot are not
        // counted. It is taken again before the second press.
        size_t mark = Mark();
        PressBar(c.button);
        EXPECT_EQ(ChangingTo(), S::None);  // the scene's first second takes no press
        EXPECT_TRUE(EffectsSince(mark).empty());
        At(1.1f);
        mark = Mark();
        PressBar(c.button);
        EXPECT_EQ(ChangingTo(), c.target);
        // The whole list is compared, so a second sound, or any sound from a silent button, fails
        // the case.
        const std::vector<std::string> sound = c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
        EXPECT_EQ(EffectsSince(mark), sound);
    }
}

TEST_F(MenuBarHandlers, AMoveFadesOutOverSixTenthsSavesAndLoadsTheTarget) {
    Boot(S::Windmill);
    At(1.1f);
    PressBar(K::Garden);
    // The press at 1.1 s plus the 0.6 s fade makes 1.7 s; the last tenth gives the load time to
    // happen.
    At(1.1f + 0.6f + 0.1f);
    EXPECT_EQ(engine.SceneName(), "Garden");
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::Garden);
    EXPECT_EQ(GameSaveData::instance->UserData.lastPrevPlayedScene, S::Windmill);
    // Looks in the stored settings text and not in the live save object, which shows that the save
    // was written out. The scene is stored as its number.
    EXPECT_NE(engine::Settings::Current()->GetString("UserData").find("\"lastPlayedScene\":" +
                                                                      std::to_string(static_cast<int>(S::Garden))),
              std::string::npos);
}

TEST_F(MenuBarHandlers, ATapOnTheBarsFirstButtonWalksThere) {
    // Has to be stored before Boot, as the HUD fills its bar from the save when the scene starts.
    // With Room as the sole unlocked kind it lands in slot 0, where the tap goes.
    engine::Settings::Current()->SetString("UserData", R"({"listUnlockedMenu": [2]})");  // Room
    Boot(S::Home);
    ASSERT_TRUE(Hud("Panel/Menu/ListButton/Room")->activeSelf());
    At(1.2f);
    // Slot 0 of the bar: virtual (-275, -320) from the screen's centre.
    engine::Input::InjectTap({640 - 275, 360 - 320});
    // Gives the tap a tenth of a second to be handled. The fade takes 0.6 s, so the change to Room
    // is still under way when it is checked.
    At(1.3f);
    EXPECT_EQ(ChangingTo(), S::Room);
}

TEST_F(MenuBarHandlers, ButtonsOfOneComponentShareTheStamp) {
    Boot(S::Windmill);
    At(1.1f);
    size_t mark = Mark();
    PressBar(K::Forest);  // accepted; the loader now changes scene
    // Still inside the fade, which ends at 1.7 s, so the second press reaches the same HUD and the
    // same component as the first.
    At(1.6f);
    PressBar(K::Garden);  // 0.5 s later on the same component: ignored, no sound
    EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"FootSteps2"});
    EXPECT_EQ(ChangingTo(), S::Forest);
}

// Bindings hold the component and method as names, so a renamed handler would still build and its
// button would do nothing. This test looks up each name to catch that.
TEST_F(MenuBarHandlers, EveryButtonOfTheHudIsBoundToAHandlerThatExists) {
    Boot(S::Windmill);
    for (const engine::EnumEntry& e : engine::EnumEntries<ShortcutType>()) {
        const K kind = static_cast<K>(e.value);
        if (kind == K::None || kind == K::SideMenu) continue;  // placeholders with nothing to do
        SCOPED_TRACE(e.name);
        // Kinds with a value of 100 or more sit in the side menu, the rest in the bar.
        engine::Object* button = Hud((e.value >= 100 ? "Panel/SideMenu/" : "Panel/Menu/ListButton/") + std::string(e.name));
        ASSERT_NE(button, nullptr);
        // The rest button carries its UIButton on a child, beside the labels for its name and
        // countdown.
        if (kind == K::RoomRest) button = button->Find("sprite");
        auto* b = button->GetComponent<engine::UIButton>();
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->onClick.Empty());
        // Four things must hold for each binding: the target is there, its component type is
        // registered, that type knows the method, and the target object carries such a component.
        for (const auto& entry : b->onClick.entries) {
            ASSERT_TRUE(entry.target) << entry.method;
            const engine::ComponentType* type = engine::Registry::Get().Find(entry.component);
            ASSERT_NE(type, nullptr) << entry.component;
            EXPECT_NE(type->FindMethod(entry.method), nullptr) << entry.method;
            EXPECT_NE(type->find(entry.target.get()), nullptr) << entry.component << " on the target";
        }
        auto* widget = button->GetComponent<engine::UIWidget>();
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->collider);  // a tap reaches it
    }
}

TEST_F(MenuBarHandlers, StartGameGoesHomeAtOnceWithoutASound) {
    Boot(S::Windmill);
    auto* menu = Hud("Panel/Menu/ListButton")->GetComponent<UIMenuButtonFunction>();
    ASSERT_NE(menu, nullptr);
    const size_t mark = Mark();
    // Called directly, with the clock still in the scene's first second. The move buttons refuse a
    // press at this point, so the accepted call shows that this handler does not wait.
    menu->OnStartGame();  // in the first second, without a sound
    EXPECT_EQ(ChangingTo(), S::Home);
    EXPECT_TRUE(EffectsSince(mark).empty());
}

// The press at 1.1 s is turned down because the wait dialog is shown, yet it takes the stamp. At
// 1.6 s the dialog is gone but just 0.5 s have passed. At 2.2 s it is 1.1 s since the stamp and
// the question appears, so the press at 1.6 s did not renew it.
TEST_F(MenuBarHandlers, TheWaitButtonAsksUnlessTheWaitIsShownAndTakesTheStampEitherWay) {
    ASSERT_TRUE(engine.LoadSceneNow("CafeRoom"));
    Step();
    // The scene is loaded here without Boot, so the fixture's hud and loader are set by hand
    // before the helpers use them.
    hud = UIGameHUD::instance;
    loader = GameLoader::instance;
    ASSERT_TRUE(hud && UICafe::instance && UICafe::instance->waitDlg);
    UICafe::instance->waitDlg->SetActive(true);
    At(1.1f);
    PressBar(K::WaitCustomer);
    EXPECT_FALSE(UIYesNoButton::instance->panel->object()->activeSelf());
    UICafe::instance->waitDlg->SetActive(false);
    At(1.6f);
    PressBar(K::WaitCustomer);  // the stamp of the refused press still holds
    EXPECT_FALSE(UIYesNoButton::instance->panel->object()->activeSelf());
    At(2.2f);
    PressBar(K::WaitCustomer);
    EXPECT_TRUE(UIYesNoButton::instance->panel->object()->activeSelf());
}

// The side menu keeps the same first second as the bar: a press at 0.9 s does nothing and one at
// 1.1 s opens the recipe book.
TEST_F(MenuBarHandlers, SideButtonsOpenTheirScreensAfterTheFirstSecond) {
    Boot(S::Windmill);
    ASSERT_NE(UIRecipeBook::instance, nullptr);
    At(0.9f);
    PressSide(K::Recipe);
    EXPECT_FALSE(UIRecipeBook::instance->IsShow());
    At(1.1f);
    PressSide(K::Recipe);
    EXPECT_TRUE(UIRecipeBook::instance->IsShow());
}

TEST_F(MenuBarHandlers, TheAchievementsButtonWithoutGameServicesShowsItsCaptionForTwoSeconds) {
    Boot(S::Windmill);
    // A precondition: the caption is the answer for a game without the service, so the test means
    // nothing if an instance exists.
    ASSERT_EQ(GooglePlayServiceManager::instance, nullptr);
    PressSide(K::Achievements);  // not debounced
    At(0.2f);
    engine::Object* top = UIStory::instance->object()->Find("CaptionTop");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->activeSelf());
    // Past the two seconds of the caption, with some time left over for it to go away.
    At(2.8f);
    EXPECT_FALSE(top->activeSelf());
}

}  // namespace
