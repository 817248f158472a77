// The world map on the game's template: buttons from the map record, the
// quest, hand-in and offer marks, the forest percent, the four countdowns
// against a stepped clock, travel and its debounce, and the current scene's
// button closing the map.
//
// With HW_SHOT_DIR set, ButtonsFollowTheMapRecordAndCarryTheirMarks also
// writes HW_SHOT_DIR/minimap.png: the map with its marks.
#include <string>

#include "core/GameLoader.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/ListScreenTest.h"
#include "screens/UIMinimap.h"

namespace {

using S = SceneType;

class Minimap : public screentest::ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        map = UIMinimap::instance;
        ASSERT_NE(map, nullptr);
    }
    // A fresh map in `scene` over the current save, as at a scene start.
    void Enter(S scene) {
        loader = Loader(scene, false);
        engine::Object* parent = map->object()->parent();
        engine::Destroy(map->object());
        Step();
        map = engine::Prefabs::Instantiate("Prefabs/UI/Minimap", parent)->GetComponent<UIMinimap>();
        Step();
    }
    void Open() {
        At(Now() + 1);
        map->OnShowUI();
    }
    engine::Object* Button(S scene) const { return map->GetButtonObject(scene); }
    bool Marked(S scene) const { return Button(scene)->Find("Npc")->activeSelf(); }
    std::string MarkIcon(S scene) const {
        return Button(scene)->Find("Npc/icon")->GetComponent<engine::UISprite>()->spriteName;
    }
    std::string Label(engine::Object* o) const { return o->Find("label")->GetComponent<engine::UILabel>()->text; }
    int64_t SecondsAgo(double s) const { return clock.ticks - static_cast<int64_t>(s * engine::kTicksPerSecond); }
    UIMinimap* map = nullptr;
    GameLoader* loader = nullptr;
};

TEST_F(Minimap, ButtonsFollowTheMapRecordAndCarryTheirMarks) {
    for (S s : {S::Forest, S::Stream, S::Garden, S::Home}) save->UnlockMap(s);
    StartQuests({40, 41, 43});
    save->AddItem(110001, 1);  // quest 43 can be handed in
    Enter(S::Home);
    EXPECT_EQ(map->dicSlotInfo.size(), 19u);
    EXPECT_TRUE(Button(S::Forest)->activeSelf());
    EXPECT_FALSE(Button(S::VillageTown)->activeSelf());
    save->UnlockMap(S::VillageTown);
    Open();
    EXPECT_TRUE(Button(S::VillageTown)->activeSelf());
    EXPECT_TRUE(map->IsShow());
    EXPECT_FALSE(router->enabled());

    // Forest: the quest in progress wins over the offer there.
    EXPECT_TRUE(Marked(S::Forest));
    EXPECT_EQ(MarkIcon(S::Forest), "mark_forest");
    // Stream: quest 41's mark waits for quest 42; the hand-in of quest 43 shows.
    EXPECT_EQ(MarkIcon(S::Stream), "handin_mark");
    // Garden: quest 44 is not in progress, so the offer of quest 46 shows.
    EXPECT_EQ(MarkIcon(S::Garden), "mark_offer2");
    EXPECT_FALSE(Marked(S::Home));
    At(Now() + 1);
    Shot("minimap.png");

    // The current scene's button closes the map instead of travelling.
    At(Now() + 1);
    Button(S::Home)->Find("bg")->GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(loader->currentSceneType, S::Home);
    EXPECT_TRUE(router->enabled());
    engine::Object* now = map->nowIcon.get();
    EXPECT_TRUE(now->activeSelf());
    EXPECT_EQ(now->localPosition, Button(S::Home)->localPosition + engine::Vec3(55, 55, 0));
}

TEST_F(Minimap, ForestPercentAndPortraits) {
    save->ForestUpgradeData.Level = 4;
    save->QuestData.ClearedQuestID.push_back(119);
    Enter(S::CafeRoom);
    Open();
    const int expected = static_cast<int>(std::floor(save->GetForestExpRatio() * 100));
    EXPECT_EQ(Label(map->forestEnergy.get()), std::to_string(expected) + "%");
    engine::Object* tween = map->nowIcon->Find("tween");
    EXPECT_FALSE(tween->Find("voza")->activeSelf());
    EXPECT_TRUE(tween->Find("daisy")->activeSelf());
    EXPECT_TRUE(tween->Find("franky")->activeSelf());

    map->OnCloseUI();
    save->ForestUpgradeData.Level = 5;
    At(Now() + 1);
    Open();
    EXPECT_FALSE(map->forestEnergy->activeSelf());
}

TEST_F(Minimap, CountdownsFollowTheClock) {
    save->UnlockMap(S::ForestCafe);
    save->UnlockMap(S::ForestMushroom);
    save->QuestData.ClearedQuestID.push_back(9);   // mushrooms reached
    save->QuestData.ClearedQuestID.push_back(26);  // honey reached; trees not
    save->UserData.lastRestTime = SecondsAgo(0.5);
    save->UserData.lastMushroomTime = 0;            // never gathered
    save->UserData.lastHoneyTime = SecondsAgo(600);
    Enter(S::Home);
    Open();
    EXPECT_FALSE(map->roomRest->activeSelf());  // hidden at opening, shown by the first refresh
    StepSeconds(0.2f);
    EXPECT_TRUE(map->roomRest->activeSelf());
    EXPECT_EQ(Label(map->roomRest.get()), "09 : 59");
    EXPECT_TRUE(map->forestMushroom->activeSelf());
    EXPECT_FALSE(map->forestMushroom->Find("label")->activeSelf());
    EXPECT_FALSE(map->forestTrees->activeSelf());
    EXPECT_TRUE(map->forestHoney->Find("label")->activeSelf());  // exactly 600 s: still counting
    EXPECT_EQ(Label(map->forestHoney.get()), "00 : 00");

    clock.AdvanceSeconds(1);
    StepSeconds(0.2f);
    EXPECT_FALSE(map->forestHoney->Find("label")->activeSelf());
    EXPECT_TRUE(map->forestHoney->activeSelf());
    EXPECT_EQ(Label(map->roomRest.get()), "09 : 58");

    clock.AdvanceSeconds(-151.5);  // set back before the rest: 750 s to go
    StepSeconds(0.2f);
    EXPECT_EQ(Label(map->roomRest.get()), "12 : 30");

    clock.AdvanceSeconds(1000);
    StepSeconds(0.2f);
    EXPECT_FALSE(map->roomRest->activeSelf());
}

TEST_F(Minimap, AReopeningLeavesOneCountdownAndTheClosingStopsIt) {
    save->UnlockMap(S::ForestCafe);
    save->UserData.lastRestTime = SecondsAgo(1);
    Enter(S::Home);
    Open();
    Open();  // accepted again while open
    At(Now() + 1);
    map->OnCloseUI();
    ASSERT_FALSE(map->coTimeButton.IsRunning());
    engine::UILabel* label = map->roomRest->Find("label")->GetComponent<engine::UILabel>();
    label->text = "stopped";
    StepSeconds(0.5f);
    EXPECT_EQ(label->text, "stopped");
}

TEST_F(Minimap, DebouncesOfOpeningAndTravel) {
    save->UnlockMap(S::Forest);
    Enter(S::Home);
    map->OnShowUI();  // within the first 0.75 s
    EXPECT_FALSE(map->IsShow());
    At(Now() + 0.8f);
    map->OnShowUI();
    EXPECT_TRUE(map->IsShow());
    At(Now() + 0.5f);
    map->OnCloseUI();  // 0.5 s after the opening
    EXPECT_FALSE(router->enabled());

    map->OnVisitForest();
    EXPECT_EQ(loader->currentSceneType, S::Forest);
    loader->currentSceneType = S::Home;
    At(Now() + 0.9f);
    map->OnVisitGarden();  // within a second of the last travel
    EXPECT_EQ(loader->currentSceneType, S::Home);
    At(Now() + 0.2f);
    map->OnVisitGarden();
    EXPECT_EQ(loader->currentSceneType, S::Garden);

    // The generic handler travels to the scene named by the pressed button's parent.
    loader->currentSceneType = S::Home;
    At(Now() + 1.1f);
    Button(S::ForestMushroom)->Find("bg")->GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(loader->currentSceneType, S::ForestMushroom);
}

}  // namespace
