// The opening of a new game, played in its content scene with the real HUD:
// the intro pictures, the entry, the first dialogue, the guided taps on the
// ground and the berry, and the forest button at the end.
#include <string>
#include <vector>

#include "engine/base/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UILabel.h"
#include "screens/UIGameHUD.h"
#include "story/SceneScriptTestSupport.h"
#include "story/UIEventScene.h"
#include "story/scripts/StoryTrigger_Title_Start.h"
#include "world/InputReceiver.h"

namespace story_test {
namespace {

using C = CharacterType;

class TitleStart : public boot_test::BootTest {
protected:
    TitleStart() { engine::Layers::LoadTable(); }

    StoryTrigger_Title_Start* Play(const SaveState& state = {}) {
        engine::Settings::Current()->SetString(SaveKeys::Quest, ToJson(state.Record()));
        if (!engine.LoadSceneNow("Title_Start") || !GameLoader::instance) {
            ADD_FAILURE() << "Title_Start does not boot";
            return nullptr;
        }
        Step();
        panel = UIStory::instance;
        return dynamic_cast<StoryTrigger_Title_Start*>(StoryTrigger_Base::instance);
    }
    static float Now() { return engine::Time::timeSinceLevelLoad(); }
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }
    std::vector<int> Dialogues(float seconds) { return PlayDialogues(panel, seconds, [this] { Step(); }); }
    // A finger's tap at a world point (the camera shows 100 pixels a unit around (640, 360)).
    void TapWorld(engine::Vec2 at) {
        engine::Input::InjectTap({640 + at.x * 100, 360 + at.y * 100});
        Step(2);
    }
    static float X(C type) {
        Actor_Base* a = GameLoader::instance->GetActorByType(type);
        return a ? a->object()->position().x : -99;
    }
    static bool RouterOn() { return InputReceiver::instance && InputReceiver::instance->enabled(); }
    bool MarkShown() const { return panel->markObject && panel->markObject->activeSelf(); }
    std::string Caption() const {
        engine::Object* strip = panel->captionBottom.get();
        if (!strip || !strip->activeSelf()) return "";
        return strip->Find("label")->GetComponent<engine::UILabel>()->text;
    }

    UIStory* panel = nullptr;
};

TEST_F(TitleStart, AQuestOneOfAnEarlierGameIsDropped) {
    QuestInfo first;
    first.QuestID = 1;
    Play({.playing = {first}});
    EXPECT_FALSE(GameSaveData::instance->IsPlayingQuest(1));
}

TEST_F(TitleStart, TheOpeningAsATimeline) {
    StoryTrigger_Title_Start* script = Play();
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UIEventScene::instance, nullptr);
    auto* ground = script->groundTrigger->GetComponent<engine::BoxCollider2D>();
    auto* berry = script->fruitTrigger->GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 groundAt{script->groundTrigger->position().x, script->groundTrigger->position().y};
    const engine::Vec2 berryAt{script->fruitTrigger->position().x, script->fruitTrigger->position().y};

    // The intro pictures, eight taps.
    EXPECT_TRUE(UIEventScene::instance->object()->Find("Intro")->activeSelf());
    EXPECT_FALSE(RouterOn());
    EXPECT_FALSE(berry->enabled()) << "the scene holds the berry's zone switched off";
    float t = 2.0f;
    for (int tap = 0; tap < 8; ++tap, t += 2.05f) {
        StepTo(t);
        UIEventScene::instance->OnTouchIntro();
    }
    const float closed = Now();
    // The dialogue asked for at the close locks the screen at once, and the
    // router, switched on by the close before, stays off under that lock.
    EXPECT_TRUE(panel->IsUILock());
    EXPECT_FALSE(RouterOn());
    StepTo(closed + 2.0f);
    TapWorld(groundAt);
    EXPECT_TRUE(ground->enabled()) << "no ground tap before the dialogue";
    StepTo(closed + 3.5f);
    EXPECT_NEAR(X(C::Voza), -3.4f, 0.05f);   // walked in from the left
    EXPECT_NEAR(X(C::Vezez), -4.3f, 0.05f);
    EXPECT_EQ(panel->currentStoryID, 0);
    StepTo(closed + 4.0f);
    EXPECT_EQ(panel->currentStoryID, 100001) << "4 s after the close";
    EXPECT_EQ(Dialogues(10), (std::vector<int>{100001, 100002, 100003, 100004}));

    // "Fruits": the mark and the caption over the ground.
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(Caption(), "Tap the ground and Voza walks there.");
    EXPECT_TRUE(RouterOn());
    TapWorld(berryAt);
    StepTo(Now() + 0.5f);
    EXPECT_FALSE(panel->IsUILock()) << "the berry takes no tap before it is shown";

    TapWorld(groundAt);
    EXPECT_TRUE(panel->IsUILock());
    StepTo(Now() + 1.0f);
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Dialogues(6), std::vector<int>{100006});
    EXPECT_NEAR(X(C::Voza), groundAt.x, 0.05f) << "Voza walked to the ground's zone";

    // "OnShowTouchBerry": the berry's zone comes on.
    EXPECT_TRUE(berry->enabled());
    StepTo(Now() + 1.6f);
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(Caption(), "Tap the berry on the tree.");
    TapWorld(berryAt);
    EXPECT_TRUE(panel->IsUILock());
    StepTo(Now() + 0.6f);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Dialogues(6), std::vector<int>{100008});

    // "Next": quest 1 runs, and the forest button is on the bar with the mark over it.
    EXPECT_TRUE(GameSaveData::instance->IsPlayingQuest(1));
    StepTo(Now() + 1.6f);
    EXPECT_EQ(Caption(), "Press the forest button on the menu to go into the forest.");
    EXPECT_TRUE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::ForestTrees));
    engine::Object* button = UIGameHUD::instance->GetMenuButton(ShortcutType::ForestTrees);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(MarkShown());
}

}  // namespace
}  // namespace story_test
