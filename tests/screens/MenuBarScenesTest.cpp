// Every play scene of the game, loaded from its content file with every
// shortcut unlocked and no quest in progress, shows its menu bar and side menu.
//
// With HW_SHOT_DIR set, HomeWithTheRestButton also writes
// HW_SHOT_DIR/home_menu_bar.png: the Home scene's bar with the rest button
// greyed one second after a rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "engine/base/Enum.h"
#include "engine/platform/Drawing.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/scene/Object.h"
#include "engine/store/Settings.h"
#include "screens/UIGameHUD.h"
#include "support/EngineTest.h"

namespace {

using K = ShortcutType;
using S = SceneType;

class MenuBarScenes : public test::EngineTest {
protected:
    // Clears the static pointer, so a later test in the same process cannot pick up the HUD of
    // this test's scenes.
    ~MenuBarScenes() override { UIGameHUD::instance = nullptr; }
};

TEST_F(MenuBarScenes, EveryPlaySceneShowsItsBar) {
    // Builds a comma-separated list of the kinds' numbers for the JSON below. Values of 0 and
    // under are left out, as they stand for no button.
    std::string unlocked;
    for (const engine::EnumEntry& e : engine::EnumEntries<ShortcutType>())
        if (e.value > 0) unlocked += (unlocked.empty() ? "" : ", ") + std::to_string(e.value);
    // Written once, before the first load, and used by all the scenes of the loop. The save names
    // no quest, so no button is held back by one.
    engine::Settings::Current()->SetString("UserData", R"({"listUnlockedMenu": [)" + unlocked + "]}");

    // `bar` is in slot order from left to right. It is compared with the HUD's list as a whole, so
    // a swapped pair fails just as an absent button does.
    struct Case {
        S scene;
        std::vector<K> bar;
    };
    // Even with everything unlocked a scene shows just its own kinds. Title and Windmill have an
    // empty bar, so for them the check of the list is the whole test of the bar.
    const Case cases[] = {
        {S::Home, {K::Room, K::ForestTrees, K::Farm, K::CrossRoad}},
        {S::Room, {K::RoomOut}},
        {S::Farm, {K::Home, K::FarmPotato, K::FarmCarrot, K::FarmBean}},
        {S::FarmPotato, {K::FarmEnd}},
        {S::FarmCarrot, {K::FarmEnd}},
        {S::FarmBean, {K::FarmEnd}},
        {S::WheatField, {K::AnneHome, K::WheatSmashing, K::EastWay}},
        {S::WheatGathering, {K::WheatGatheringEnd}},
        {S::WheatSmashing, {K::WheatGatheringEnd}},
        {S::CrossRoad, {K::Home, K::Forest, K::Garden, K::EastWay}},
        {S::EastWay, {K::CrossRoad, K::WheatField}},
        {S::Forest, {K::ForestCafe, K::CrossRoad, K::ForestWest, K::ForestEast}},
        {S::ForestEast, {K::OpenRubyShop, K::Forest, K::VillageEnter, K::Stream}},
        {S::ForestWest, {K::RabbitHome, K::OpenEdwardShop, K::ForestRaccoon, K::ForestHoney, K::Forest}},
        {S::ForestRaccoon, {K::ForestMushroom, K::ForestWest}},
        {S::ForestMushroom, {K::ForestRaccoon}},
        {S::ForestTrees, {K::Home}},
        {S::ForestHoney, {K::ForestWest}},
        {S::MagicGate, {K::Garden}},
        {S::Stream, {K::ForestEast, K::StreamFishing}},
        {S::StreamFishing, {K::StreamFishingEnd}},
        {S::Garden, {K::CrossRoad, K::MagicGate}},
        {S::RabbitHome, {K::RabbitHomeOut}},
        {S::ForestCafe, {K::CafeRoom, K::Forest}},
        {S::CafeRoom, {K::CafeRoomOut, K::CafeRoomEat, K::RoomRest, K::CafeKitchen, K::WaitCustomer}},
        {S::CafeRoomEat, {K::CafeRoomEatEnd}},
        {S::CafeRoomServing, {K::EndServing}},
        {S::CafeKitchen, {K::CafeKitchenLeave, K::CafeCooking}},
        {S::CafeCooking, {K::CafeCookingEnd}},
        {S::VillageEnter, {K::ForestEast, K::VillageTown}},
        {S::VillageTown, {K::VillageEnter, K::VillageStore, K::VillageGranmaHome, K::VillageTown2}},
        {S::VillageMansion, {K::MansionHall, K::VillageTown2}},
        {S::MansionHall, {K::OutMansion}},
        {S::VillageTown2, {K::VillageTown, K::VillageBakery, K::VillageMansion}},
        {S::VillageStore, {K::OutCocoShop, K::OpenCocoShop}},
        {S::VillageBakery, {K::OutAlainShop, K::OpenAlainShop}},
        {S::VillageGranmaHome, {K::OutGranmaHome}},
        {S::AnneHome, {K::AnneHomeOut}},
        {S::Title, {}},
        {S::Windmill, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.scene));
        // The enumerator's name doubles as the name of the scene to load, so the two must stay the
        // same.
        ASSERT_TRUE(engine.LoadSceneNow(engine::EnumName(c.scene)));
        // Gives the components of the new scene a frame to start before the HUD's list is read.
        Step();
        UIGameHUD* hud = UIGameHUD::instance;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(GameLoader::instance, nullptr);
        EXPECT_EQ(GameLoader::instance->currentSceneType, c.scene);
        EXPECT_EQ(hud->listMenu, c.bar);
        for (size_t i = 0; i < c.bar.size(); ++i) {
            engine::Object* button = hud->GetMenuButton(c.bar[i]);
            ASSERT_NE(button, nullptr) << engine::EnumName(c.bar[i]);
            // Looks at the parents too: a button that is switched on inside a hidden panel would
            // fail.
            EXPECT_TRUE(button->activeInHierarchy()) << engine::EnumName(c.bar[i]);
            // Slots on a scene's own bar are 115 apart, so the third button (i = 2) stands at 25 +
            // 230 = 255.
            EXPECT_FLOAT_EQ(button->localPosition.x, 25 + 115.0f * i) << engine::EnumName(c.bar[i]);
        }
        // The side menu of a play scene, or the title's own (none shown).
        const bool side = c.scene != S::Title && c.scene != S::FarmPotato && c.scene != S::FarmCarrot &&
                          c.scene != S::FarmBean && c.scene != S::WheatGathering && c.scene != S::WheatSmashing &&
                          c.scene != S::StreamFishing;
        // While serving, the NPC book is the one side button left among those checked. The five
        // others need `side && !serving`, the book needs `side` alone.
        const bool serving = c.scene == S::CafeRoomServing;
        for (K kind : {K::Inventory, K::Minimap, K::Recipe, K::Option, K::Store})
            EXPECT_EQ(hud->GetSideButton(kind)->activeInHierarchy(), side && !serving) << engine::EnumName(kind);
        EXPECT_EQ(hud->GetSideButton(K::NpcBook)->activeInHierarchy(), side);
    }
}

TEST_F(MenuBarScenes, HomeWithTheRestButton) {
    // One second of the ten-minute cooldown is used up, which gives the 09 : 59 expected below.
    // The save stores the time in ticks, hence the subtraction in ticks.
    const int64_t rested = clock.ticks - engine::kTicksPerSecond;
    engine::Settings::Current()->SetString(
        "UserData", R"({"listUnlockedMenu": [2, 20, 4, 13, 27, 101, 102, 103, 105, 106, 107], "lastRestTime": )" +
                        std::to_string(rested) + "}");
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    Step();
    UIGameHUD* hud = UIGameHUD::instance;
    ASSERT_NE(hud, nullptr);
    hud->InsertMenuButton(K::RoomRest);  // as a story step that shows the rest here would
    StepSeconds(1.5f);                   // past the scene's fade-in

    engine::Object* rest = hud->GetMenuButton(K::RoomRest);
    ASSERT_NE(rest, nullptr);
    // The rest is the fifth button, after the four of the Home bar. Insertion lays the row out 120
    // apart instead of 115, so it stands at 25 + 480 = 505 and not at 485.
    EXPECT_FLOAT_EQ(rest->localPosition.x, 25 + 4 * 120.0f);
    // The 1.5 s of steps do not shorten the countdown, because it runs on the wall clock, which
    // the test leaves alone.
    EXPECT_EQ(rest->Find("time")->GetComponent<engine::UILabel>()->text, "09 : 59");
    // The disabled button is the one on the child that takes the press, not one on the rest object
    // itself.
    EXPECT_FALSE(rest->Find("sprite")->GetComponent<engine::UIButton>()->isEnabled);
    // Just the picture depends on the variable; the checks above run either way. A folder that
    // already exists is no error.
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "home_menu_bar.png").string()));
    }
}

}  // namespace
