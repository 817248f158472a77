// The HUD core on the game's HUD template: counters, hunger, quest line,
// fades, menus, banner and the flying energy sprite.
#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/ScreenTestSupport.h"

namespace {

using screentest::ScreenTest;

// The helpers look their part up again on each call, so they give what the HUD shows at that
// moment and can be used before and after a change. No test here goes through a full boot; they
// call the HUD's methods directly.
class Hud : public ScreenTest {
protected:
    std::string Count(const char* counter) const {
        // This is the text on the label, not the amount in the save. The two differ while energy
        // is in flight.
        return HudPart(std::string(counter) + "/count")->GetComponent<engine::UILabel>()->text;
    }
    bool Shown(const char* part) const { return HudPart(part)->activeSelf(); }
    float Fill() const { return HudPart("Status/gauge")->GetComponent<engine::UISprite>()->fillAmount; }
    std::string QuestLine() const { return HudPart("Status/Quest/label")->GetComponent<engine::UILabel>()->text; }
    // The black and the white fade use separate sprites, so each has its own alpha: 0 leaves the
    // scene visible, 1 covers it.
    float Black() const { return hud->fadeSprite->alpha(); }
    float White() const { return hud->fadeSpriteWhite->alpha(); }
    float MenuAlpha() const { return HudPart("Panel/Menu")->GetComponent<engine::UIWidget>()->alpha(); }
    float SideAlpha() const { return HudPart("Panel/SideMenu")->GetComponent<engine::UIWidget>()->alpha(); }
};

TEST_F(Hud, MoodIconsAndGaugeByHunger) {
    // The rows sit on both sides of each limit: above 160 is best, 70 to 160 is good, below 70 is
    // bad. The gauge is full at 200, so 161 gives 161 / 200 = 0.805.
    struct Case { int hunger; bool best, good, bad; float fill; };
    const Case cases[] = {
        {161, true, false, false, 0.805f}, {160, false, true, false, 0.8f}, {150, false, true, false, 0.75f},
        {70, false, true, false, 0.35f},   {69, false, false, true, 0.345f}, {0, false, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        save->UserData.hunger = c.hunger;
        hud->OnUpdateUserCondition();
        EXPECT_EQ(Shown("Status/best"), c.best);
        EXPECT_EQ(Shown("Status/good"), c.good);
        EXPECT_EQ(Shown("Status/bad"), c.bad);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
    }
}

TEST_F(Hud, HungerAnimationRestartsFromTheSavedValue) {
    save->UserData.hunger = 60;
    hud->AnimationUserCondition(160);
    At(0.5f);
    // The change takes one second, so after half of it the gauge stands midway between 60 and 160,
    // at 110.
    EXPECT_NEAR(Fill(), 110 / 200.0f, 0.01f);
    EXPECT_TRUE(Shown("Status/good"));
    hud->AnimationUserCondition(20);  // starts again from the saved 60, not the shown 110
    Step();
    // One frame into the way from 60 down to 20 the value is just under 60. Starting from the
    // shown 110 would give a fill of about 0.55 instead.
    EXPECT_NEAR(Fill(), 59 / 200.0f, 0.006f);
    At(1.6f);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_TRUE(Shown("Status/bad"));
    EXPECT_EQ(save->UserData.hunger, 60);  // the caller stores the value
}

TEST_F(Hud, CountersShowTheSavedAmountLessWhatIsInFlight) {
    Loader(SceneType::Forest, false);
    save->UserData.forestEnergy = 4995;
    save->UserData.silverCoin = 12;
    save->UserData.wood = 7;
    hud->RefreshSilverCoin();
    hud->RefreshWood();
    hud->OnIncreaseForestEnergy(nullptr, 20, false);  // only 5 fit under the cap
    // The save takes the energy at once, while the counter subtracts what is still flying: 5000
    // saved less 5 in flight shows 4995.
    EXPECT_EQ(save->GetForestEnergy(), 5000);
    hud->RefreshForestEnergy();
    EXPECT_EQ(Count("ForestEnergy"), "4995");
    hud->OnIncreaseForestEnergy(nullptr, 20, false);  // at the cap: 0 flies
    // Still 5 and not 25 or 40: what goes into flight is the amount the save accepted, not the
    // amount asked for.
    EXPECT_EQ(hud->processingEnergy, 5);
    EXPECT_EQ(Count("SilverCoin"), "12");
    EXPECT_EQ(Count("Wood"), "7");
    At(3);
    EXPECT_EQ(hud->processingEnergy, 0);
    EXPECT_EQ(Count("ForestEnergy"), "5000");
}

TEST_F(Hud, EnergyInFlightLandsOneByOne) {
    Loader(SceneType::Forest, false);
    hud->OnIncreaseForestEnergy(nullptr, 10, false);
    At(0.3f);
    engine::Object* near = HudPart("ForestEnergy");  // starts next to the counter: arrives first
    // Now 13 are saved and 13 are in flight, so the counter shows 0. When the later 3 land first,
    // it shows 13 - 10 = 3, which proves that each sprite takes off its own amount only.
    hud->OnIncreaseForestEnergy(near, 3, false);
    hud->RefreshForestEnergy();
    EXPECT_EQ(Count("ForestEnergy"), "0");
    At(0.6f);
    EXPECT_EQ(Count("ForestEnergy"), "3");
    At(3);
    EXPECT_EQ(Count("ForestEnergy"), "13");
}

TEST_F(Hud, EnergySpriteArrivesAtLowFrameRates) {
    Loader(SceneType::Forest, false);
    engine.SetFixedDelta(0.5f);  // two frames a second: a full step overshoots the counter
    hud->OnIncreaseForestEnergy(nullptr, 10, false);
    At(3);
    // A sprite that waited to hit the counter exactly would never land at this step size, leaving
    // 10 in flight and the counter at 0.
    EXPECT_EQ(hud->processingEnergy, 0);
    EXPECT_EQ(Count("ForestEnergy"), "10");
    At(6);  // the sprite removes itself after landing
    EXPECT_EQ(HudPart("EnergyEffects")->childCount(), 1u);  // the template alone
}

TEST_F(Hud, CountersAreHiddenInTheTitle) {
    // In the title the refresh calls themselves hide the counters, so none of them may switch its
    // counter back on.
    Loader(SceneType::Title, false);
    hud->RefreshForestEnergy();
    hud->RefreshSilverCoin();
    hud->RefreshWood();
    EXPECT_FALSE(Shown("ForestEnergy"));
    EXPECT_FALSE(Shown("SilverCoin"));
    EXPECT_FALSE(Shown("Wood"));
}

TEST_F(Hud, QuestLineShowsTheFocusQuestWithItsProgress) {
    StartQuests({3, 30});
    // Two potatoes in the inventory feed quest 3, which counts items held. Quest 30 uses its
    // stored progress instead, here 7 against a target of 5, so its line stops at 5/5.
    save->AddItem(100101, 2);
    Progress(30, "7");
    struct Case { int focus; std::string line; };
    const Case cases[] = {
        {30, "Gather potatoes (5/5)"},   // the name, the progress capped at the target
        {3, "Hand in potatoes (2/3)"},   // the progress name, the items held
    };
    for (const Case& c : cases) {
        save->ChangeFocusQuest(c.focus);
        hud->RefreshQuest(false);
        EXPECT_TRUE(Shown("Status/Quest"));
        EXPECT_EQ(QuestLine(), c.line);
    }
    // Focus 0 means no quest. The argument of RefreshQuest then decides how the line goes: true
    // lets it fade, gone after 1.5 s, and false hides it in the same call.
    save->ChangeFocusQuest(0);
    hud->RefreshQuest(true);
    At(1.2f);
    EXPECT_TRUE(Shown("Status/Quest"));  // fades out after 1 s over 0.5 s
    At(1.6f);
    EXPECT_FALSE(Shown("Status/Quest"));
    // Quest 3 brings the line back first, so that the last check sees it hidden from a visible
    // state.
    save->ChangeFocusQuest(3);
    hud->RefreshQuest(false);
    save->ChangeFocusQuest(0);
    hud->RefreshQuest(false);
    EXPECT_FALSE(Shown("Status/Quest"));  // at once
}

TEST_F(Hud, ANewFadeDoesNotStopARunningOne) {
    // The arguments are the target alpha, the time and the delay. This fade reaches 1 after one
    // second. The second one starts at 0.5 s and ends at 0.7 s, so from then on the first writes
    // alone; had it been stopped, black would rest at 0.2.
    hud->OnFadeScreen(1, 1, 0);
    At(0.5f);
    EXPECT_NEAR(Black(), 0.5f, 0.03f);
    hud->OnFadeScreen(0.2f, 0.2f, 0);  // ends first; the older fade still runs to its end
    At(1.2f);
    EXPECT_FLOAT_EQ(Black(), 1.0f);
    EXPECT_FLOAT_EQ(White(), 0.0f);

    hud->OnFadeScreenWhite(1, 0, 0);  // no time: nothing changes
    Step(3);
    EXPECT_FLOAT_EQ(White(), 0.0f);
    const float from = Now();
    hud->OnFadeScreenWhite(1, 0.5f, 1);  // after 1 s, from whatever it is then
    At(from + 0.95f);
    EXPECT_FLOAT_EQ(White(), 0.0f);
    // A quarter of a second into a ramp of half a second: 0.25 / 0.5 gives half the way.
    At(from + 1.25f);
    EXPECT_NEAR(White(), 0.5f, 0.05f);
    At(from + 1.55f);
    EXPECT_FLOAT_EQ(White(), 1.0f);
}

TEST_F(Hud, StartSequenceFadesTheSceneIn) {
    // The one-shot time and delay and the white flag are statics that last beyond one Start. An
    // ordinary scene that fades in uses them up, while the title and a start without a fade leave
    // them for later, which is why statsReset is false in those two rows.
    struct Case {
        std::string what;
        SceneType scene;
        bool fadeOut, white;
        float time, delay;
        float blackAtStart, whiteAtStart;
        float clearAt;           // seconds after which the fade sprite is clear
        bool statsReset;         // one-shot time, delay and white flag back to their defaults
    };
    const Case cases[] = {
        {"black, default time", SceneType::Forest, true, false, 0.6f, 0, 1, 0, 0.6f, true},
        {"white, one-shot time and delay", SceneType::Forest, true, true, 1.0f, 0.5f, 0, 1, 1.5f, true},
        {"title: 1 s after 0.1 s whatever the one-shot time", SceneType::Title, true, true, 4, 2, 1, 0, 1.1f, false},
        {"no fade-in: nothing used up", SceneType::Forest, false, true, 4, 2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader(c.scene, c.fadeOut);
        GameLoader::s_bUseWhiteFade = c.white;
        UIGameHUD::ChangeSceneFadeTime(c.time, c.delay);
        // Both sprites start out clear, so whatever is opaque after Start was put there by Start
        // and not left over from the case before.
        hud->fadeSprite->SetAlpha(0);
        hud->fadeSpriteWhite->SetAlpha(0);
        const float from = Now();
        hud->Start();
        // A fade's first step runs inside the call, one frame into the ramp.
        EXPECT_NEAR(Black(), c.blackAtStart, 0.03f);
        EXPECT_NEAR(White(), c.whiteAtStart, 0.03f);
        EXPECT_EQ(Shown("Status"), c.scene != SceneType::Title);
        EXPECT_EQ(Shown("Title"), c.scene == SceneType::Title);
        EXPECT_FALSE(Shown("Panel/Cheat"));
        // The clear time is delay plus duration: 0.5 + 1.0 = 1.5 s for the white case, 0.1 + 1.0 =
        // 1.1 s for the title. The 0.05 s covers the last frame.
        At(from + c.clearAt + 0.05f);
        EXPECT_FLOAT_EQ(Black(), 0.0f);
        EXPECT_FLOAT_EQ(White(), 0.0f);
        EXPECT_EQ(UIGameHUD::s_fTempFadeScreenTime == 0.6f && !GameLoader::s_bUseWhiteFade, c.statsReset);
    }
}

// The menus follow other rules than the screen fades: a new ramp replaces the running one, and a
// time of zero hides them instead of changing nothing.
TEST_F(Hud, MenuAlphaTakesOverAndTimeZeroHides) {
    hud->MenuButtonAlpha(0, 0.5f, 0, true);
    At(0.25f);
    hud->MenuButtonAlpha(1, 0.5f, 0, true);  // the earlier ramp stops here
    At(0.8f);
    EXPECT_FLOAT_EQ(MenuAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(SideAlpha(), 1.0f);
    hud->MenuButtonAlpha(1, 0, 0, false);  // no time: hidden at once, whatever alpha says
    EXPECT_FLOAT_EQ(MenuAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(SideAlpha(), 0.0f);
}

TEST_F(Hud, SceneNameBanner) {
    // Not every scene announces its name: RoomCooking leaves the banner hidden, Stream shows it.
    hud->OnEnterScene(SceneType::RoomCooking);
    EXPECT_FALSE(Shown("SceneName"));
    hud->OnEnterScene(SceneType::Stream);
    EXPECT_TRUE(Shown("SceneName"));
    EXPECT_EQ(HudPart("SceneName/label")->GetComponent<engine::UILabel>()->text, "Stream");  // text 21
    At(4);
    EXPECT_FALSE(Shown("SceneName"));  // its own animation takes it away
}

}  // namespace

namespace {

// Adds nothing to Hud but a name of its own, so these tests keep its helpers and are reported as a
// separate group.
class HudParts : public Hud {};

TEST_F(HudParts, StatusSkinsFollowTheStory) {
    // Daisy stands in between quests 119 and 120. During quest 150 the crossroad flag brings
    // fuchsia, and the dinner flag takes precedence over it. Without a match the usual icon stays.
    struct Case { std::vector<int> cleared, playing; std::vector<SpecialEventType> flags; std::string skin; };
    const Case cases[] = {
        {{119}, {}, {}, "daisy"},
        {{119, 120}, {}, {}, "vezez_status"},
        {{}, {150}, {SpecialEventType::Quest150_CrossRoad}, "fuchsia"},
        {{}, {150}, {SpecialEventType::Quest150_CrossRoad, SpecialEventType::Festival_Dinner_End}, "daisy"},
        {{}, {150}, {}, "vezez_status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        auto* icon = HudPart("Status/icon")->GetComponent<engine::UISprite>();
        // Set back before each row, so that a skin from the row before cannot pass for a result of
        // this one.
        icon->spriteName = "vezez_status";
        save->QuestData.ClearedQuestID = c.cleared;
        save->QuestData.listQuestInfo.clear();
        for (int id : c.playing) save->QuestData.listQuestInfo.push_back({id, "", ""});
        save->QuestData.listSpecialEvent = c.flags;
        hud->RefreshQuestStatusGauge();
        EXPECT_EQ(icon->spriteName, c.skin);
    }
}

TEST_F(HudParts, MenusTopBarsAndFoodIcon) {
    hud->EnableMenuButton(false, 0.5f);
    // Locking shows the cover at once and removes the menu only when the 0.5 s are over; unlocking
    // does both in the call itself.
    EXPECT_TRUE(Shown("Panel/Menu/lockBG"));
    At(0.6f);
    EXPECT_FALSE(Shown("Panel/Menu"));
    hud->EnableMenuButton(true, 0.5f);
    EXPECT_FALSE(Shown("Panel/Menu/lockBG"));
    EXPECT_TRUE(Shown("Panel/Menu"));

    hud->HideTopBars();
    At(2.2f);
    for (const char* bar : {"Status", "ForestEnergy", "SilverCoin", "Wood"}) EXPECT_FALSE(Shown(bar)) << bar;

    engine::Object* icons = HudPart("FoodIcons");
    // Without an item nothing is added, so the one child is still the template that later icons
    // are copied from.
    hud->OnAddFoodInventory(nullptr);
    EXPECT_EQ(icons->childCount(), 1u);
    hud->OnAddFoodInventory(tables.GetItemDataFromID(100109));
    // Must stop the test on failure, because the next line takes the child at index 1, the copy
    // after the template.
    ASSERT_EQ(icons->childCount(), 2u);
    engine::Object* clone = icons->GetChild(1);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->GetComponent<engine::UISprite>()->spriteName, "mushroom");
}

TEST_F(HudParts, RandomEnergyNeedsThePickedCharacterInTheScene) {
    Loader(SceneType::Forest, false);  // lists no characters
    // The character is picked first and then looked for in the scene. When it is not there,
    // nothing is saved and nothing flies, so the save and the counter stay in step.
    hud->AddRandomCharacterForestEnergy(10);
    EXPECT_EQ(save->GetForestEnergy(), 0);
    EXPECT_EQ(hud->processingEnergy, 0);
}

}  // namespace
