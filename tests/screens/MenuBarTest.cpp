// The HUD's menu bar and side menu on the game's HUD template: the per-scene
// bars with their unlocks, insertion and replacement, the director's shortcut
// steps, and the rests with the rest button's countdown.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/ScreenTestSupport.h"
#include "screens/UIMenuButtonFunction.h"
#include "world/Actor_Base.h"

namespace {

using screentest::ScreenTest;
using K = ShortcutType;
using S = SceneType;

constexpr float kSlot0 = 25;  // where the template puts every menu-bar button

// Each case replaces the whole HUD through Enter, because the bar is worked out when the HUD
// starts. Pointers to buttons of the HUD before must not be kept across a call.
class MenuBar : public ScreenTest {
protected:
    // A fresh HUD in `scene`, started with that save.
    void Enter(S scene, const std::vector<K>& unlocked, const std::vector<int>& playing = {}) {
        // Save, quests and loader have to be in place before the HUD is made, since its start
        // reads the unlocked kinds, the running quests and the scene.
        save->UserData.listUnlockedMenu = unlocked;
        save->QuestData.listQuestInfo.clear();
        for (int id : playing) save->QuestData.listQuestInfo.push_back({id, "", ""});
        loader = Loader(scene, false);
        engine::Destroy(hud->object());
        // Lets the old HUD go before the new one is made, so the two do not work on the save side
        // by side.
        Step();
        hud = engine::Prefabs::Instantiate("Prefabs/UI/GameHUD", uiRoot)->GetComponent<UIGameHUD>();
        Step();
    }
    // Holds the buttons of all bar kinds, hidden ones included, so callers must filter by
    // activeSelf.
    engine::Object* Bar() const { return HudPart("Panel/Menu/ListButton"); }
    // The shown menu-bar buttons, left to right, with their x.
    std::vector<std::pair<std::string, float>> Shown() const {
        std::vector<std::pair<std::string, float>> out;
        for (engine::Object* b : Bar()->children())
            if (b->activeSelf()) out.emplace_back(b->name, b->localPosition.x);
        // The children come in the template's order, which says nothing about slots, so the row is
        // sorted by x to read from left to right.
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
    bool SideShown(K kind) const { return HudPart("Panel/SideMenu/" + engine::EnumName(kind))->activeSelf(); }
    // Asks the save and not the bar. The two can differ: an inserted button need not be unlocked,
    // and an unlocked one need not be shown.
    bool Unlocked(K kind) const { return save->IsUnlockShorcut(kind); }
    GameLoader* loader = nullptr;
};

// Walks the enum, so a new kind without an object of the same name in the template fails here, and
// so do the totals below until they are raised.
TEST_F(MenuBar, TheTemplateHoldsAButtonForEveryKind) {
    size_t bar = 0, side = 0;
    for (const engine::EnumEntry& e : engine::EnumEntries<ShortcutType>()) {
        SCOPED_TRACE(e.name);
        const bool onSide = e.value >= 100;
        engine::Object* button = HudPart((onSide ? "Panel/SideMenu/" : "Panel/Menu/ListButton/") + std::string(e.name));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf());
        if (onSide) {
            ++side;
        } else {
            ++bar;
            EXPECT_EQ(button->localPosition, engine::Vec3(kSlot0, 10, 0));  // all at the first slot
        }
    }
    EXPECT_EQ(bar, 61u);
    EXPECT_EQ(side, 8u);
    // With one object found per bar kind, equal counts mean that the container holds nothing that
    // no kind names.
    EXPECT_EQ(Bar()->children().size(), bar);
    // The countdown code and the Rest tests find these parts by name, so renaming one in the
    // template breaks both.
    engine::Object* rest = HudPart("Panel/Menu/ListButton/RoomRest");
    EXPECT_NE(engine::FindComponent<engine::UILabel>(rest, "label"), nullptr);
    EXPECT_NE(engine::FindComponent<engine::UILabel>(rest, "time"), nullptr);
    EXPECT_NE(engine::FindComponent<engine::UIButton>(rest, "sprite"), nullptr);
    EXPECT_NE(engine::FindComponent<engine::UISprite>(rest, "sprite"), nullptr);
}

TEST_F(MenuBar, EachSceneShowsItsUnlockedKindsInConsecutiveSlots) {
    // `unlocked` is in the order the player gained the kinds and `playing` holds the ids of
    // running quests. `unlockedAfter` is what the save must hold once the HUD has started, as some
    // scenes unlock kinds by themselves.
    struct Case {
        S scene;
        std::vector<K> unlocked;
        std::vector<int> playing;
        std::vector<std::pair<std::string, float>> shown;  // x from the template's slot 0, 115 apart
        std::vector<K> unlockedAfter;
    };
    // Slot 2, for example, is 25 + 230 = 255.
    auto at = [](int slot) { return kSlot0 + slot * 115.0f; };
    // The order on the bar is the scene's: Home shows Room first although CrossRoad was unlocked
    // first. Room adds RoomOut to an empty save. A running quest can hide a kind without locking
    // it: in WheatField quest 120 drops WheatSmashing, and EastWay moves up from slot 2 to slot 1.
    // The same quest adds ForestRacconRest to the raccoon's scene.
    const Case cases[] = {
        {S::Room, {}, {}, {{"RoomOut", at(0)}}, {K::RoomOut}},
        {S::Home, {K::Room}, {}, {{"Room", at(0)}}, {K::Room}},
        {S::Home, {K::CrossRoad, K::Farm, K::ForestTrees, K::Room}, {},
         {{"Room", at(0)}, {"ForestTrees", at(1)}, {"Farm", at(2)}, {"CrossRoad", at(3)}},
         {K::CrossRoad, K::Farm, K::ForestTrees, K::Room}},
        {S::Home, {K::Farm, K::CrossRoad}, {}, {{"Farm", at(0)}, {"CrossRoad", at(1)}}, {K::Farm, K::CrossRoad}},
        {S::Farm, {K::Home, K::FarmPotato, K::FarmCarrot, K::FarmBean}, {150}, {{"Home", at(0)}},
         {K::Home, K::FarmPotato, K::FarmCarrot, K::FarmBean}},
        {S::Farm, {K::FarmPotato, K::FarmBean}, {}, {{"FarmPotato", at(0)}, {"FarmBean", at(1)}},
         {K::FarmPotato, K::FarmBean}},
        {S::ForestRaccoon, {}, {120}, {{"ForestRacconRest", at(0)}}, {K::ForestRacconRest}},
        {S::ForestRaccoon, {K::ForestWest, K::ForestMushroom}, {120},
         {{"ForestMushroom", at(0)}, {"ForestWest", at(1)}, {"ForestRacconRest", at(2)}},
         {K::ForestWest, K::ForestMushroom, K::ForestRacconRest}},
        {S::ForestRaccoon, {K::ForestWest}, {}, {{"ForestWest", at(0)}}, {K::ForestWest}},
        {S::WheatField, {K::WheatSmashing}, {120}, {{"AnneHome", at(0)}, {"EastWay", at(1)}},
         {K::WheatSmashing, K::AnneHome, K::EastWay}},
        {S::WheatField, {K::WheatSmashing}, {}, {{"AnneHome", at(0)}, {"WheatSmashing", at(1)}, {"EastWay", at(2)}},
         {K::WheatSmashing, K::AnneHome, K::EastWay}},
        {S::CafeRoom, {K::CafeRoomOut, K::CafeRoomEat, K::RoomRest, K::CafeKitchen, K::WaitCustomer}, {150},
         {{"CafeRoomOut", at(0)}, {"CafeRoomEat", at(1)}, {"RoomRest", at(2)}, {"CafeKitchen", at(3)}},
         {K::CafeRoomOut, K::CafeRoomEat, K::RoomRest, K::CafeKitchen, K::WaitCustomer}},
        {S::CafeRoom, {K::WaitCustomer, K::RoomRest}, {120}, {{"RoomRest", at(0)}, {"WaitCustomer", at(1)}},
         {K::WaitCustomer, K::RoomRest}},
        {S::VillageMansion, {K::MansionHall}, {120}, {{"VillageTown2", at(0)}}, {K::MansionHall, K::VillageTown2}},
        {S::VillageTown, {}, {},
         {{"VillageEnter", at(0)}, {"VillageStore", at(1)}, {"VillageTown2", at(2)}},
         {K::VillageEnter, K::VillageStore, K::VillageTown2}},
        {S::Stream, {K::ForestEast, K::StreamFishing}, {150}, {{"ForestEast", at(0)}}, {K::ForestEast, K::StreamFishing}},
        {S::CafeRoomServing, {}, {}, {{"EndServing", at(0)}}, {K::EndServing}},
        {S::Title, {K::Home, K::Room}, {}, {}, {K::Home, K::Room}},
        {S::ForestCircle, {}, {}, {}, {K::Inventory, K::Option}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.scene) + " with " + std::to_string(c.unlocked.size()) + " unlocked");
        Enter(c.scene, c.unlocked, c.playing);
        EXPECT_EQ(Shown(), c.shown);
        for (engine::Object* b : Bar()->children())
            if (b->activeSelf()) EXPECT_FLOAT_EQ(b->localPosition.y, 10) << b->name;
        // Side kinds are filtered out of both lists, because the HUD may unlock some of them too
        // and this comparison is about the bar kinds and their order.
        std::vector<K> menuKinds;
        for (K k : save->UserData.listUnlockedMenu)
            if (static_cast<int>(k) < 100) menuKinds.push_back(k);
        std::vector<K> expectMenu;
        for (K k : c.unlockedAfter)
            if (static_cast<int>(k) < 100) expectMenu.push_back(k);
        EXPECT_EQ(menuKinds, expectMenu);  // in unlock order, each once
        // Goes through the unfiltered list, so expected side kinds such as Inventory and Option in
        // ForestCircle are checked here.
        for (K k : c.unlockedAfter) EXPECT_TRUE(Unlocked(k)) << engine::EnumName(k);
    }
}

TEST_F(MenuBar, SideMenuByScene) {
    Enter(S::Forest, {K::NpcBook});
    // Inventory, Option and Store appear without having been in the save, and the start unlocks
    // them. The NPC book is shown because the save held it.
    EXPECT_TRUE(SideShown(K::Inventory) && SideShown(K::Option) && SideShown(K::Store) && SideShown(K::NpcBook));
    EXPECT_FALSE(SideShown(K::Minimap) || SideShown(K::Recipe) || SideShown(K::Achievements) || SideShown(K::SideMenu));
    EXPECT_TRUE(Unlocked(K::Inventory) && Unlocked(K::Option) && Unlocked(K::Store));
    EXPECT_FALSE(Unlocked(K::Minimap));

    // Recipe is unlocked and still stays hidden, so in this scene an unlock alone does not bring
    // up a side button.
    Enter(S::ForestCircle, {K::Recipe});
    EXPECT_TRUE(SideShown(K::Inventory) && SideShown(K::Option));
    EXPECT_FALSE(SideShown(K::Recipe) || SideShown(K::Store));
    EXPECT_FALSE(Unlocked(K::Store));

    // The serving scene refreshes only the NPC book, and moves it.
    Enter(S::CafeRoomServing, {K::NpcBook, K::Inventory});
    EXPECT_TRUE(SideShown(K::NpcBook));
    // Unlocked in the save, yet hidden: the refresh in this scene passes it by.
    EXPECT_FALSE(SideShown(K::Inventory));
    EXPECT_EQ(HudPart("Panel/SideMenu/NpcBook")->localPosition, engine::Vec3(-60, 45, 0));

    Enter(S::StreamFishing, {K::Inventory});  // the scene's own state stays
    EXPECT_FALSE(SideShown(K::Inventory));
    // The Forest unlocks Option on entering. It stays locked here, which shows that no such
    // refresh ran.
    EXPECT_FALSE(Unlocked(K::Option));
}

TEST_F(MenuBar, InsertAndReplaceUseTheAbsoluteRow) {
    Enter(S::Home, {K::Room, K::Farm});
    ASSERT_EQ(Shown().size(), 2u);
    // Inserting lays out the whole row again at 120 apart, so Farm moves too, from 140 to 145, and
    // the new button goes to 25 + 240 = 265.
    hud->InsertMenuButton(K::ForestHoney);
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, float>>{{"Room", 25}, {"Farm", 145}, {"ForestHoney", 265}}));
    EXPECT_EQ(HudPart("Panel/Menu/ListButton/ForestHoney")->localPosition, engine::Vec3(265, 10, 0));
    EXPECT_TRUE(hud->HasMenuButton(K::ForestHoney));
    EXPECT_FALSE(Unlocked(K::ForestHoney));  // the bar is not the save

    hud->InsertMenuButton(K::Room);  // listed twice: the button takes the later slot
    // The list keeps both entries for Room, but there is one object for the kind, so the last
    // placement wins: entry 3 gives 25 + 360 = 385.
    EXPECT_EQ(hud->listMenu, (std::vector<K>{K::Room, K::Farm, K::ForestHoney, K::Room}));
    EXPECT_FLOAT_EQ(HudPart("Panel/Menu/ListButton/Room")->localPosition.x, 385);

    // Replaces the list and hides the buttons that were on it. Neither kind is unlocked in the
    // save, and both are shown.
    hud->SetCustomMenuButton({K::ForestRacconRest, K::ForestWest});
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, float>>{{"ForestRacconRest", 25}, {"ForestWest", 145}}));
    EXPECT_EQ(hud->listMenu, (std::vector<K>{K::ForestRacconRest, K::ForestWest}));

    EXPECT_EQ(hud->GetMenuButton(K::RoomRest), HudPart("Panel/Menu/ListButton/RoomRest"));
    EXPECT_EQ(hud->GetSideButton(K::Store), HudPart("Panel/SideMenu/Store"));
    // A kind of the bar yields null from the side menu, so callers must know which of the two
    // menus a kind belongs to.
    EXPECT_EQ(hud->GetSideButton(K::RoomRest), nullptr);
}

TEST_F(MenuBar, TheDirectorsShortcutStepsShowRealButtonsAndMarks) {
    // The scene built by the fixture gets its main camera here, before the steps that place a mark
    // over a button.
    engine::Object* cam = Make("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    Enter(S::Home, {K::Room});
    // The times below count from this moment, because Enter has already run some frames.
    const float t0 = Now();
    // The first flag puts the button on the bar and the second points the arrow at it. The unlock
    // in the save happens with either setting.
    director->UnlockShortcut(K::CrossRoad, true, true);
    EXPECT_TRUE(Unlocked(K::CrossRoad));
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, float>>{{"Room", 25}, {"CrossRoad", 145}}));
    director->UnlockShortcut(K::CrossRoad, true, false);  // already on the bar: not inserted again
    EXPECT_EQ(hud->listMenu.size(), 2u);

    engine::Object* mark = story->markObject.get();
    ASSERT_NE(mark, nullptr);
    At(t0 + 0.9f);
    EXPECT_FALSE(mark->activeInHierarchy());  // the arrow comes after 1 s
    At(t0 + 1.6f);
    engine::Object* button = hud->GetMenuButton(K::CrossRoad);
    EXPECT_TRUE(mark->activeInHierarchy());
    // The mark and the button hang under different parents, so the button's world position is
    // turned into the mark's parent space before comparing. The arrow stands 70 above the button,
    // within half a unit.
    EXPECT_NEAR(mark->localPosition.y - mark->parent()->InverseTransformPoint(button->position()).y, 70, 0.5f);
    At(t0 + 4.9f);
    EXPECT_TRUE(mark->activeInHierarchy());
    At(t0 + 5.6f);  // hidden 5 s after the unlock, after its half-second fade
    EXPECT_FALSE(mark->activeInHierarchy());

    director->UnlockShortcut(K::Recipe, true, false);  // a side kind refreshes its side button
    EXPECT_TRUE(SideShown(K::Recipe));
    director->UnlockShortcut(K::Minimap, false, true);  // no button, so no mark either
    EXPECT_FALSE(SideShown(K::Minimap));
    EXPECT_TRUE(Unlocked(K::Minimap));
    // An arrow would come 1 s after the unlock, so by now it would be showing if one had been
    // asked for.
    At(Now() + 1.6f);
    EXPECT_FALSE(mark->activeInHierarchy());

    const float marked = Now();
    // The second argument is how long the mark lasts. It shows at 1.6 s and is gone at 2.6 s,
    // where the mark of an unlock lasted for five.
    director->ShowButtonMark(K::Store, 2);  // a side button, for 2 s
    At(marked + 1.6f);
    engine::Object* store = hud->GetSideButton(K::Store);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_NEAR(mark->localPosition.x - mark->parent()->InverseTransformPoint(store->position()).x, 0, 0.5f);
    At(marked + 2.6f);
    EXPECT_FALSE(mark->activeInHierarchy());

    director->HideShortcut(K::Room);
    EXPECT_FALSE(hud->GetMenuButton(K::Room)->activeSelf());
    // HasMenuButton answers from the list, so it stays true for a button whose object has been
    // hidden.
    EXPECT_TRUE(hud->HasMenuButton(K::Room));  // the list is not changed
}

// ---------------------------------------------------------------- rest

class Rest : public MenuBar {
protected:
    // Enter runs before `functions` is fetched, because it makes a new HUD and the component
    // belongs to that one. A test that called Enter again would have to fetch it anew.
    void SetUp() override {
        MenuBar::SetUp();
        Enter(S::CafeRoom, {K::RoomRest});
        // The two heroes of the scene. The energy after a room rest is granted for them, so the
        // loader's actor list must hold both for the full amount.
        for (auto type : {CharacterType::Vezez, CharacterType::Voza}) {
            auto* actor = Make(engine::EnumName(type))->AddComponent<Actor_Base>();
            actor->characterType = type;
            loader->listSceneActor.push_back(actor);
        }
        functions = HudPart("Panel/Menu/ListButton")->GetComponent<UIMenuButtonFunction>();
        ASSERT_NE(functions, nullptr);
    }
    engine::Object* RestButton() const { return hud->GetMenuButton(K::RoomRest); }
    std::string Countdown() const { return RestButton()->Find("time")->GetComponent<engine::UILabel>()->text; }
    bool CountdownShown() const { return RestButton()->Find("time")->activeSelf(); }
    engine::Color SpriteColor() const { return RestButton()->Find("sprite")->GetComponent<engine::UISprite>()->color; }
    engine::Color LabelColor() const { return RestButton()->Find("label")->GetComponent<engine::UILabel>()->color; }
    bool Pressable() const { return RestButton()->Find("sprite")->GetComponent<engine::UIButton>()->isEnabled; }
    bool YesNoShown() const { return yesNo->panel->object()->activeSelf(); }
    std::string Question() const { return yesNo->panel->object()->Find("label")->GetComponent<engine::UILabel>()->text; }
    std::string Portrait() const { return yesNo->panel->object()->Find("icon")->GetComponent<engine::UISprite>()->spriteName; }
    // Multiplies before casting, so fractions of a second survive; casting first would turn 0.5
    // into 0. A negative value puts the last rest in the future.
    void RestedSecondsAgo(double seconds) {
        save->UserData.lastRestTime = clock.ticks - static_cast<int64_t>(seconds * engine::kTicksPerSecond);
    }
    UIMenuButtonFunction* functions = nullptr;
};

TEST_F(Rest, TheButtonCountsDownTheCooldownGreyAndDisabled) {
    struct Case {
        double since;
        bool cooling;
        const char* label;
    };
    // The label shows 600 s less the time since the rest, cut to whole seconds: 600 - 59.5 = 540.5
    // gives 09 : 00. At exactly 600 s the button still cools with 00 : 00, and 600.05 ends it. A
    // rest 30 s in the future gives 630 s, or 10 : 30.
    const Case cases[] = {
        {1, true, "09 : 59"}, {59.5, true, "09 : 00"}, {540.5, true, "00 : 59"},
        {600, true, "00 : 00"}, {600.05, false, nullptr}, {-30, true, "10 : 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        RestedSecondsAgo(c.since);
        hud->RefreshRestLeftTime();
        EXPECT_EQ(CountdownShown(), c.cooling);
        if (c.label) EXPECT_EQ(Countdown(), c.label);
        // Cooling cases follow one another here, so a tint multiplied onto the colour already
        // there would darken from case to case. The refresh has to set the colour, and set it back
        // to white afterwards.
        const float grey = c.cooling ? 0.5f : 1.0f;
        EXPECT_EQ(SpriteColor(), engine::Color(grey, grey, grey, 1));  // tinted once, not 0.25
        EXPECT_EQ(LabelColor(), engine::Color(grey, grey, grey, 1));
        EXPECT_EQ(Pressable(), !c.cooling);
        Step(2);  // the kit's own state changes leave the tint alone
        EXPECT_EQ(SpriteColor(), engine::Color(grey, grey, grey, 1));
    }
    save->UserData.lastRestTime = 0;  // never rested
    hud->RefreshRestLeftTime();
    EXPECT_TRUE(Pressable());
    EXPECT_FALSE(CountdownShown());
}

TEST_F(Rest, TheRefresherRunsFromTheHudsStart) {
    RestedSecondsAgo(0.5);
    At(Now() + 0.15f);
    EXPECT_EQ(Countdown(), "09 : 59");
    EXPECT_FALSE(Pressable());
    // Two clocks are at work: this one is the wall clock that the cooldown is measured on, and At
    // runs the frames in which the refresher notices. Now 600.5 s have passed, just over the
    // limit.
    clock.AdvanceSeconds(600);
    At(Now() + 0.15f);
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(Pressable());
}

// The answer sets off a fixed course: the screen is dark by 1.55 s, the rest takes effect at 3 s,
// and the energy follows in two parts. The checks sit just before and after each point.
TEST_F(Rest, RoomRestAsksDarkensRaisesHungerAndGrantsTwice) {
    save->UserData.hunger = 50;
    save->UserData.forestEnergy = 100;
    At(1.1f);
    RestButton()->Find("sprite")->GetComponent<engine::UIButton>()->Click();  // bound in the HUD
    ASSERT_TRUE(YesNoShown());
    EXPECT_EQ(Question(), TableData::GetText(28));
    EXPECT_EQ(Portrait(), "vezez");
    At(1.8f);
    yesNo->OnSelectYes();
    const float yes = Now();
    EXPECT_TRUE(story->IsUILock());
    At(yes + 1.55f);
    EXPECT_FLOAT_EQ(hud->fadeSprite->alpha(), 1.0f);
    // Dark already, but neither hunger nor the stamp has changed. Both wait for the completion at
    // 3 s.
    EXPECT_EQ(save->UserData.hunger, 50);
    EXPECT_EQ(save->GetLastRestTime(), 0);

    At(yes + 3.02f);
    EXPECT_EQ(save->UserData.hunger, 100);
    EXPECT_EQ(save->GetLastRestTime(), clock.ticks);
    ASSERT_EQ(director->restsCompleted.size(), 1u);
    // The recorded times are absolute, so the start of the test is taken off before comparing.
    EXPECT_NEAR(director->restsCompleted[0] - start, yes + 3, 0.02f);
    EXPECT_FALSE(story->IsUILock());
    // Each hero brings 15 energy, a quarter of a second apart: 100 at 1.2 s after the completion,
    // 115 at 1.27 s and 130 at 1.52 s.
    At(yes + 3 + 1.2f);
    EXPECT_EQ(save->GetForestEnergy(), 100);
    At(yes + 3 + 1.27f);
    EXPECT_EQ(save->GetForestEnergy(), 115);
    At(yes + 3 + 1.52f);
    EXPECT_EQ(save->GetForestEnergy(), 130);
    EXPECT_FLOAT_EQ(hud->fadeSprite->alpha(), 0.0f);
    EXPECT_EQ(Countdown(), "10 : 00");  // the wall clock has not moved since the stamp
    clock.AdvanceSeconds(0.5);
    // The wall clock has moved by half a second, leaving 599.5 s. These 0.18 s of frames let the
    // refresher write the new label.
    At(yes + 3 + 1.7f);
    EXPECT_EQ(Countdown(), "09 : 59");
}

TEST_F(Rest, FrankyAsksWhileQuest120Runs) {
    // Added after the HUD has started, so the asking character is picked at the press and not when
    // the HUD is built.
    save->QuestData.listQuestInfo.push_back({120, "", ""});
    At(1.1f);
    functions->OnRest();
    EXPECT_EQ(Portrait(), "franky");
    At(1.8f);
    yesNo->OnSelectNo();  // nothing follows
    // 3.7 s after the no, so a rest would have been completed by now if the answer had been taken
    // as a yes.
    At(5.5f);
    EXPECT_EQ(save->GetLastRestTime(), 0);
    EXPECT_TRUE(director->restsCompleted.empty());
}

TEST_F(Rest, HungerByTheRestRule) {
    // The result is at least 100, as 0 and 50 show. From 95 and 119 the rest stops at 120. Hunger
    // that is already at 120 or above is left alone, so 160 is not cut down.
    const std::pair<int, int> cases[] = {{50, 100}, {95, 120}, {119, 120}, {120, 120}, {160, 160}, {0, 100}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        save->UserData.hunger = before;
        // Called directly, without question or fade, so the hunger can be read back at once.
        functions->RestComplete();
        EXPECT_EQ(save->UserData.hunger, after);
    }
}

TEST_F(Rest, NoGrantWithoutTheHeroesAndNoPressInTheFirstSecond) {
    // With no heroes in the scene there is nobody to grant energy for. The question must not
    // appear either, but that is due to the first second after loading.
    loader->listSceneActor.clear();
    functions->OnRest();  // the scene has only just loaded
    EXPECT_FALSE(YesNoShown());
    functions->RestComplete();
    // Long enough for both grants, which come by 1.52 s after a completed rest.
    At(Now() + 2);
    EXPECT_EQ(save->GetForestEnergy(), 0);
}

// The forest rest runs by itself from the press: hunger rises at 4 s, while the lock is lifted and
// the completion reported about 1.5 s later. It leaves lastRestTime at 0, so the room's rest is
// not put on cooldown.
TEST_F(Rest, ForestRestAsksNothingAndLeavesTheCooldown) {
    save->UserData.hunger = 95;
    At(1.1f);
    // The button is looked up by kind and works although this scene's bar does not show it.
    hud->GetMenuButton(K::ForestRacconRest)->GetComponent<engine::UIButton>()->Click();  // bound in the HUD
    const float pressed = Now();
    EXPECT_FALSE(YesNoShown());
    EXPECT_TRUE(story->IsUILock());
    At(pressed + 3.9f);
    EXPECT_EQ(save->UserData.hunger, 95);
    At(pressed + 4.02f);
    EXPECT_EQ(save->UserData.hunger, 120);
    EXPECT_TRUE(story->IsUILock());
    EXPECT_TRUE(director->restsCompleted.empty());
    At(pressed + 5.52f);
    EXPECT_FALSE(story->IsUILock());
    ASSERT_EQ(director->restsCompleted.size(), 1u);
    EXPECT_EQ(save->GetLastRestTime(), 0);
    // About 2.5 s after the completion, when the grants of a room rest would both have arrived.
    // Energy still at 0 shows that the forest rest gives none.
    At(pressed + 8);
    EXPECT_EQ(save->GetForestEnergy(), 0);
}

}  // namespace
