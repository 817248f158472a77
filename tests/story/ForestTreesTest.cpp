// The tree forest's script in its content scene: the staging by save state,
// its codes and their timed effects, and the first quest's map lesson as a
// timeline with the real HUD and the real map screen.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIGameHUD.h"
#include "screens/UIMinimap.h"
#include "story/SceneScriptTestSupport.h"
#include "story/UICharacter.h"
#include "story/scripts/StoryTrigger_ForestTrees.h"

namespace story_test {
namespace {

using C = CharacterType;

// Time counts from the latest scene load, so it starts again with each Start. A deadline such as
// t0 + 2.7 is valid only within the scene where t0 was taken.
float Now() { return engine::Time::timeSinceLevelLoad(); }
// Only x is compared, so a difference in height or depth goes unnoticed. A missing actor gives 99,
// which fails the EXPECT_LT checks instead of crashing them.
float DistanceTo(C type, engine::Vec3 at) {
    Actor_Base* a = GameLoader::instance->GetActorByType(type);
    if (!a) return 99;
    const engine::Vec3 p = a->object()->position();
    return std::abs(p.x - at.x);
}

class ForestTrees : public SceneScriptTest {
protected:
    // Each call plays the scene afresh from the given save. The result is null when another script
    // type runs there, which is why the tests assert it before use.
    StoryTrigger_ForestTrees* Start(const SaveState& state = {}) {
        return dynamic_cast<StoryTrigger_ForestTrees*>(Play("ForestTrees", state));
    }
    // The cast is unchecked and holds only while the HUD in the scene is the recording one.
    // MapLesson runs with the real HUD and must not use this.
    static const std::vector<boot_test::RecordingHUD::Fade>& Fades() {
        return static_cast<boot_test::RecordingHUD*>(UIGameHUD::instance)->fades;
    }
};

TEST_F(ForestTrees, StagingBySaveState) {
    // The state lists the running quests, then the cleared ones. A running quest may carry a
    // marker string as its third value, and that marker alone separates the two quest 1 cases and
    // the two quest 151 cases. Edward and Ruby share one flag because they appear and leave
    // together.
    struct Case {
        const char* what;
        SaveState state;
        bool wood, joy, edwardRuby;
        std::vector<int> dialogues;
    };
    const Case cases[] = {
        {"quest 1 without its marker: the map lesson", {{{1}}, {}, {}}, false, false, false, {100101, 100102, 100103}},
        {"quest 1 with its marker", {{{1, "", "@TreeForest"}}, {1}, {}}, false, false, false, {}},
        {"quest 13 running: the wood stays", {{{13}}, {1}, {}}, true, false, false, {}},
        {"quest 13 cleared", {{}, {1, 13}, {}}, true, false, false, {}},
        {"quest 135 on offer: Joy", {{}, {1, 13, 134}, {}}, true, true, false, {}},
        {"quest 135 running: Joy stays", {{{135}}, {1, 13, 134}, {}}, true, true, false, {}},
        {"quest 135 cleared", {{}, {1, 13, 134, 135}, {}}, true, false, false, {}},
        {"quest 151 without the marker: asleep", {{{151}}, {1, 13}, {}}, true, false, true, {}},
        {"quest 151 with the marker", {{{151, "", "@TreeForest"}}, {1, 13}, {}}, true, false, false, {}},
    };
    // The scene is loaded again for every case, so nothing staged for one save state can leak into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryTrigger_ForestTrees* script = Start(c.state);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->woodObjects->activeSelf(), c.wood);
        EXPECT_EQ(Shown(C::Joy), c.joy);
        EXPECT_EQ(Shown(C::Edward), c.edwardRuby);
        EXPECT_EQ(Shown(C::Ruby), c.edwardRuby);
        // Visibility is settled by the start itself, while mirroring and the animator's state are
        // read only after a frame has run.
        Step();
        if (c.edwardRuby) {
            EXPECT_TRUE(Mirrored(C::Edward));
            EXPECT_TRUE(Mirrored(C::Ruby));
            EXPECT_TRUE(Actor(C::Edward)->object()->GetComponent<engine::Animator>()->IsInState("Sleep"));
        }
        // An empty list is a real expectation: nothing may start by itself. The 8 s leave room for
        // the map lesson, whose first line comes only 4 s after the load.
        EXPECT_EQ(PlayDialogues(8), c.dialogues);
    }
}

// Both codes work the same way: the picture goes dark, the actors are moved unseen, and the
// picture returns. The test therefore looks just before and just after the moment of the move.
TEST_F(ForestTrees, PartyGoesToSleepAndGetsUpWithHungerFull) {
    StoryTrigger_ForestTrees* script = Start({{{151}}, {1, 13}, {}});
    ASSERT_NE(script, nullptr);
    const float t0 = Now();
    script->OnTriggerEvent("SleepDaisyFuchsia", TriggerSource::Story);
    // The fade has not been asked for at 0.45 s and takes 2 s, so the dark cannot be complete
    // before 2.45 s. At 2.5 s the standing shadow must still be there, and by 2.7 s the sleepers
    // lie in place.
    StepTo(t0 + 0.45f);
    EXPECT_TRUE(Fades().empty());
    StepTo(t0 + 2.5f);
    EXPECT_TRUE(ChildOn(C::Vezez, "Shadow")) << "still under the fade";
    StepTo(t0 + 2.7f);
    // The actors are placed, not walked, hence the tight 0.01. Walks in this file are allowed
    // 0.25.
    EXPECT_LT(DistanceTo(C::Vezez, Anchor("Pos_12")), 0.01f);
    EXPECT_LT(DistanceTo(C::Voza, Anchor("Pos_13")), 0.01f);
    EXPECT_TRUE(ChildOn(C::Vezez, "Shadow_Sleep"));
    EXPECT_FALSE(ChildOn(C::Voza, "Shadow"));
    EXPECT_TRUE(Mirrored(C::Vezez));
    EXPECT_FALSE(Mirrored(C::Voza));
    // Exactly two fades are expected by now: to black over 2 s, then back over 1.5 s. The second
    // is already recorded at 2.7 s because the HUD notes the request, not its end.
    ASSERT_EQ(Fades().size(), 2u);
    EXPECT_EQ(Fades()[0].alpha, 1.0f);
    EXPECT_EQ(Fades()[0].time, 2.0f);
    EXPECT_EQ(Fades()[1].alpha, 0.0f);
    EXPECT_EQ(Fades()[1].time, 1.5f);

    // A low value makes the refill visible; the code must bring 40 up to 200.
    GameSaveData::instance->UserData.hunger = 40;
    const float t1 = Now();
    script->OnTriggerEvent("StandUpActors", TriggerSource::Story);
    // No frame passes between the code and these two checks, so the hunger and the marker must be
    // written at once and not when the fade ends.
    EXPECT_EQ(GameSaveData::instance->UserData.hunger, 200);
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(151, "@TreeForest"));
    StepTo(t1 + 2.7f);
    // Vezez stands at Pos_10 and Voza at Pos_11, the reverse of where FuchsiaDaisyMove sends them
    // in the walk table.
    EXPECT_LT(DistanceTo(C::Vezez, Anchor("Pos_10")), 0.01f);
    EXPECT_LT(DistanceTo(C::Voza, Anchor("Pos_11")), 0.01f);
    EXPECT_TRUE(ChildOn(C::Vezez, "Shadow"));
    EXPECT_FALSE(ChildOn(C::Voza, "Shadow_Sleep"));
    EXPECT_FALSE(Mirrored(C::Vezez));
    EXPECT_FALSE(Mirrored(C::Edward));
    // The next visit: the band has gone.
    SaveState after;
    // The quest list is taken from the live save, so the second visit runs on the marker that
    // StandUpActors wrote itself. It has to be read before Start plays the scene with a new state.
    after.playing = GameSaveData::instance->QuestData.listQuestInfo;
    after.cleared = {1, 13};
    Start(after);
    EXPECT_FALSE(Shown(C::Edward));
    EXPECT_FALSE(Shown(C::Ruby));
}

// Quest 135 on offer is the state that puts Joy in the scene. The codes are then sent in story
// order, each building on what the one before left behind.
TEST_F(ForestTrees, JoysRideAndTheFruit) {
    StoryTrigger_ForestTrees* script = Start({{}, {1, 13, 134}, {}});
    ASSERT_NE(script, nullptr);
    auto* fruit = script->forestFruit->Find("ForestFruit")->GetComponent<engine::SpriteRenderer>();
    auto* sparkle = script->forestFruit->Find("ForestFruit/Effect_Fruit")->GetComponent<engine::ParticleSystem>();
    Step();
    // Asserted first, because the later check that the sparkle has stopped would prove nothing had
    // it never started.
    ASSERT_TRUE(sparkle->isPlaying());
    script->OnTriggerEvent("JoyMove2", TriggerSource::Story);
    StepTo(Now() + 6);
    EXPECT_LT(DistanceTo(C::Joy, Anchor("Pos_07")), 0.25f);
    EXPECT_TRUE(Actor(C::Joy)->object()->GetComponent<engine::Animator>()->IsInState("VezezRide_Stop"));
    script->OnTriggerEvent("VezezGrabFruit", TriggerSource::Story);
    // Emission is checked, not playing: particles already in the air may live on after the fruit
    // is taken.
    EXPECT_FALSE(sparkle->isEmitting());
    StepTo(Now() + 1.2f);
    // The fruit fades by its alpha and must reach exactly 0 within 1.2 s; the object itself is not
    // asked to go.
    EXPECT_EQ(fruit->color.a, 0.0f);
    const float t0 = Now();
    script->OnTriggerEvent("VezezRide", TriggerSource::Story);
    // The two looks at 1.9 s and 2.1 s bracket the moment when Vezez disappears, about 2 s after
    // the code. By then Joy must also be at Pos_08.
    StepTo(t0 + 1.9f);
    EXPECT_TRUE(Shown(C::Vezez));
    StepTo(t0 + 2.1f);
    EXPECT_FALSE(Shown(C::Vezez));
    EXPECT_LT(DistanceTo(C::Joy, Anchor("Pos_08")), 0.01f);
}

// MoveToJewel and FuchsiaDaisyMove each send both heroes, so they have two rows, one per walker.
// Quest 134 is cleared in the save because JoyMove needs Joy on the scene.
TEST_F(ForestTrees, WalksGoToTheirAnchors) {
    struct Case {
        const char* code;
        C who;
        const char* anchor;
    };
    const Case cases[] = {
        {"VezezMove", C::Vezez, "Pos_03"},   {"VezezMove2", C::Vezez, "Pos_06"},
        {"VozaMove", C::Voza, "Pos_04"},     {"VozaMove2", C::Voza, "Pos_09"},
        {"MoveToJewel", C::Voza, "Pos_01"},  {"MoveToJewel", C::Vezez, "Pos_02"},
        {"FuchsiaDaisyMove", C::Voza, "Pos_10"}, {"FuchsiaDaisyMove", C::Vezez, "Pos_11"},
        {"JoyMove", C::Joy, "Pos_05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StoryTrigger_ForestTrees* script = Start({{}, {1, 13, 134}, {}});
        ASSERT_NE(script, nullptr);
        // An absolute time works here because the clock began again with this case's load. A code
        // sent earlier would compete with the entry walk.
        StepTo(2);  // after the heroes' entry
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        StepTo(Now() + 6);
        EXPECT_LT(DistanceTo(c.who, Anchor(c.anchor)), 0.25f);
    }
}

TEST_F(ForestTrees, ShowButtonWithoutTheMapDoesNothing) {
    StoryTrigger_ForestTrees* script = Start({{{1}}, {}, {}});
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UIMinimap::instance, nullptr);
    engine::Destroy(UIMinimap::instance->object());
    // The map's instance is gone only after a frame has run, so the code may not be sent before
    // this step.
    Step();
    ASSERT_EQ(UIMinimap::instance, nullptr);
    script->OnTriggerEvent("ShowButton", TriggerSource::Story);
    // The flag must stay false, since a true value would claim a home button that no map can show.
    EXPECT_FALSE(script->bShowHome);
}

// The map lesson with the real HUD and the real map screen.
class MapLesson : public boot_test::BootTest {
protected:
    MapLesson() { engine::Layers::LoadTable(); }

    // The quest save goes into the settings as JSON before the scene is loaded, so the load finds
    // quest 1 running without its marker. That is the one state in the staging table that plays
    // the lesson. A failed load or another script type gives null.
    StoryTrigger_ForestTrees* Start() {
        QuestSaveData quests;
        quests.listQuestInfo = {{1, "", ""}};
        engine::Settings::Current()->SetString(SaveKeys::Quest, ToJson(quests));
        if (!engine.LoadSceneNow("ForestTrees") || !GameLoader::instance) return nullptr;
        Step();
        // The panel is kept for the helpers below and belongs to this scene only; a test that
        // loads another scene would have to fetch it again.
        panel = UIStory::instance;
        return dynamic_cast<StoryTrigger_ForestTrees*>(StoryTrigger_Base::instance);
    }
    // The small margin absorbs rounding in the summed frame times. With a target of 4, a clock at
    // 3.99995 counts as arrived and no extra frame is run.
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }
    std::vector<int> Dialogues(float seconds) { return PlayDialogues(panel, seconds, [this] { Step(); }); }
    bool MarkShown() const { return panel->markObject && panel->markObject->activeSelf(); }
    // A missing strip and a hidden one both read as empty, so comparing with an empty string means
    // that no caption is on show.
    std::string Caption() const {
        engine::Object* strip = panel->captionBottom.get();
        if (!strip || !strip->activeSelf()) return "";
        return strip->Find("label")->GetComponent<engine::UILabel>()->text;
    }
    // The label may keep its text while hidden, so only a label active in the whole hierarchy
    // counts as a bubble.
    static std::string Bubble(C type) {
        for (const ActorUIElement& e : UICharacter::instance->listElement)
            if (e.actor && e.actor->characterType == type && e.uiLabel && e.uiLabel->object()->activeInHierarchy())
                return e.uiLabel->text;
        return "";
    }
    static bool MapShown() { return UIMinimap::instance->IsShow(); }
    // False also when the map has no such button, so this says only that the player cannot see
    // one.
    static bool CloseButtonShown() {
        engine::Object* close = UIMinimap::instance->panel->object()->Find("CloseButton");
        return close && close->activeSelf();
    }
    UIStory* panel = nullptr;
};

TEST_F(MapLesson, FromTheFirstDialogueToTheHomeButton) {
    StoryTrigger_ForestTrees* script = Start();
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UIMinimap::instance, nullptr);
    ASSERT_NE(UIGameHUD::instance, nullptr);
    GameSaveData* save = GameSaveData::instance;
    engine::Object* homeOnMap = UIMinimap::instance->GetButtonObject(SceneType::Home);
    ASSERT_NE(homeOnMap, nullptr);
    EXPECT_FALSE(homeOnMap->activeSelf());

    // The screen locks at once; Vezez remarks at 1.7 s; the dialogue at 4 s.
    EXPECT_TRUE(panel->IsUILock());
    // Each delay is checked from both sides: nothing at 1.6 s and the remark at 1.8 s, then no
    // dialogue at 3.9 s and 100101 at 4.05 s. A story id of 0 means that no dialogue is running.
    StepTo(1.6f);
    EXPECT_EQ(Bubble(C::Vezez), "");
    StepTo(1.8f);
    EXPECT_EQ(Bubble(C::Vezez), "I've never been here before.");
    StepTo(3.9f);
    EXPECT_EQ(panel->currentStoryID, 0);
    StepTo(4.05f);
    EXPECT_EQ(panel->currentStoryID, 100101);
    EXPECT_EQ(Dialogues(8), (std::vector<int>{100101, 100102, 100103}));

    // "ShowMap": the caption, the map button on the side menu with the mark over it.
    StepTo(Now() + 1.1f);
    EXPECT_EQ(Caption(), "Press the map button.");
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::Minimap));
    engine::Object* mapButton = UIGameHUD::instance->GetSideButton(ShortcutType::Minimap);
    ASSERT_NE(mapButton, nullptr);
    EXPECT_TRUE(mapButton->activeInHierarchy());
    EXPECT_TRUE(MarkShown());

    // "ShowButton" before the map has opened does nothing to the map's buttons.
    script->OnShowButton();
    // The handler is called directly while the map is closed. It must leave the flag false too, or
    // the lesson would count its home step as done.
    EXPECT_FALSE(homeOnMap->activeSelf());
    EXPECT_FALSE(script->bShowHome);

    // The first opening by the side menu's map button: caption and mark go,
    // 100104 follows after 1.5 s, the map cannot be closed.
    mapButton->GetComponent<engine::UIButton>()->Click();  // bound in the HUD
    const float opened = Now();
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(script->bMinimapTutorial);
    EXPECT_FALSE(CloseButtonShown());
    // The marker is written when the map opens, not when the lesson ends. From here on a new visit
    // is the staging table's case with the marker, which plays no dialogue.
    EXPECT_TRUE(save->HasQuestEventValue(1, "@TreeForest"));
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::Home));
    EXPECT_FALSE(UIGameHUD::instance->HasMenuButton(ShortcutType::Home)) << "recorded without a menu button";
    StepTo(opened + 1.0f);
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(MarkShown());
    // The dialogue is due 1.5 s after the click, so the id is still 0 at 1.45 s and set at 1.55 s.
    StepTo(opened + 1.45f);
    EXPECT_EQ(panel->currentStoryID, 0);
    StepTo(opened + 1.55f);
    EXPECT_EQ(panel->currentStoryID, 100104);
    EXPECT_EQ(Dialogues(4), std::vector<int>{100104});

    // "ShowButton": the Home button, the mark on it and the caption after 0.5 s.
    EXPECT_TRUE(homeOnMap->activeSelf());
    EXPECT_TRUE(script->bShowHome);
    StepTo(Now() + 0.6f);
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(Caption(), "Press the home button to go back home.");

    // A closing hides the mark; a second opening changes nothing of the lesson.
    StepTo(Now() + 0.8f);
    // The map is closed by its handler, since the close button was not on offer during the
    // lesson's opening.
    UIMinimap::instance->OnCloseUI();
    StepTo(Now() + 0.6f);
    EXPECT_FALSE(MarkShown());
    StepTo(Now() + 1.1f);
    mapButton->GetComponent<engine::UIButton>()->Click();
    EXPECT_TRUE(MapShown());
    // Two seconds outlast the 1.5 s delay of the first opening, so a lesson started a second time
    // would show its dialogue here.
    StepTo(Now() + 2.0f);
    EXPECT_EQ(panel->currentStoryID, 0);
    EXPECT_FALSE(MarkShown());
}

}  // namespace
}  // namespace story_test
