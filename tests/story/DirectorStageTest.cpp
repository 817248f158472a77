// The stage operations: placing, sitting and flipping characters, fades,
// walks, talks and captions, the HUD's shortcuts and marks, delays, volume
// ramps and object flights, each against a stepped clock.
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "screens/AppRating.h"
#include "screens/UIYesNoButton.h"
#include "story/DirectorTestSupport.h"
#include "story/StoryTrigger.h"

namespace director_test {
namespace {

using C = CharacterType;
// The length of one frame at 60 frames a second. Tests add it to a deadline, or use it as a
// tolerance, where an effect may land a frame or two after its nominal time.
constexpr float kFrame = 1.0f / 60;

// Shared base for the stage tests. Times in a test are offsets from t0, so a list of StepFor calls
// reads as a timeline of checkpoints rather than a sum of waits.
class StageTest : public DirectorTest {
protected:
    // The frame after the boot lets the scene's scripts start before a test gives orders. t0 is
    // taken after that frame, so delays in the tests count from the moment the orders are given.
    void SetUp() override {
        BootScene();
        Step();
        t0 = Now();
    }
    // Runs the clock up to t0 + seconds, not on by that many seconds: StepFor(0.45f) followed by
    // StepFor(1.0f) ends at 1.0 s, not 1.45 s. A test with a second phase has to set t0 = Now()
    // first, or its offsets would still count from the old start.
    void StepFor(float seconds) { StepTo(t0 + seconds); }
    // Compares by component with a small tolerance, because a lifted or interpolated position need
    // not match a decimal literal bit for bit.
    static void ExpectAt(engine::Object* o, engine::Vec3 at) {
        const engine::Vec3 p = o->position();
        EXPECT_NEAR(p.x, at.x, 1e-4f);
        EXPECT_NEAR(p.y, at.y, 1e-4f);
        EXPECT_NEAR(p.z, at.z, 1e-4f);
    }
    // The alpha of the renderer's material, which ActiveActor's fade changes. It is separate from
    // the sprite's own colour read by SpriteAlpha, so a test must pick the one its operation
    // writes.
    static float MaterialAlpha(Actor_Base* a) {
        return a->object()->GetComponent<engine::SpriteRenderer>()->material.color().a;
    }
    // The alpha in the renderer's colour field, which AppearCharacter and HideCharacter change.
    static float SpriteAlpha(Actor_Base* a) { return a->object()->GetComponent<engine::SpriteRenderer>()->color.a; }
    bool Active(Actor_Base* a) const { return a->object()->activeSelf(); }

    // Scene time that StepFor counts from, in seconds. Reset it when a test starts a new timed
    // phase.
    float t0 = 0;
};

// The steps are independent of each other: the current order is stopped in all five cases, the
// move needs an anchor that exists, and the play needs an animation name. With onGround the
// anchor's y gains half the box height, so Pos_01 at y 1 gives 1 + 1.2 / 2 = 1.6, and the cake's
// anchor at y 3 gives 3.6.
TEST_F(StageTest, SetActorPositionStopsTheOrderPlacesAndPlays) {
    struct Case {
        const char* anchor;
        const char* animation;
        bool onGround;
        engine::Vec3 at;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Pos_01", "Sit", true, {2, 1.6f, 0}, {"stop", "play Sit"}},  // lifted by half the box's 1.2
        {"Pos_01", "Sit", false, {2, 1, 0}, {"stop", "play Sit"}},
        {"Props/Cake", "", true, {-1, 3.6f, 0}, {"stop"}},
        {"Pos_99", "Sit", true, {0, 0, 0}, {"stop", "play Sit"}},      // no anchor: stays, still plays
        {"", "Sit", true, {0, 0, 0}, {"stop", "play Sit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        // Back to the origin with an empty call list, so that the cases with no anchor can prove
        // the actor was not moved, and stops or plays from the previous case don't count.
        vezez->object()->SetPosition({0, 0, 0});
        vezez->calls.clear();
        director->SetActorPosition(C::Vezez, c.anchor, c.animation, c.onGround);
        ExpectAt(vezez->object(), c.at);
        EXPECT_EQ(vezez->What(), c.calls);
    }
    director->SetActorPosition(C::Coco, "Pos_01", "Sit", true);  // not in the scene: nothing
}

// Scale and facing share localScale: the sign of x is the facing and its size is the scale.
// FlipActor sets the sign rather than toggling it, so a repeated flip to the same side leaves -2
// at -2. Operations that write the whole scale therefore also decide the facing.
TEST_F(StageTest, ScaleFlipSitAndStand) {
    engine::Object* body = vezez->object();
    director->ChangeActorScale(C::Vezez, 2);
    EXPECT_EQ(body->localScale, (engine::Vec3{2, 2, 1}));
    director->FlipActor(C::Vezez, true);
    EXPECT_EQ(body->localScale.x, -2.0f);
    director->FlipActor(C::Vezez, true);
    EXPECT_EQ(body->localScale.x, -2.0f);
    director->FlipActor(C::Vezez, false);
    EXPECT_EQ(body->localScale.x, 2.0f);
    director->FlipActor(C::Vezez, true);
    director->ChangeActorScale(C::Vezez, 1.5f);  // undoes the flip
    EXPECT_EQ(body->localScale, (engine::Vec3{1.5f, 1.5f, 1}));

    // The scale is 1.5 going in and (-1, 1, 1) coming out, so sitting writes unit size with the
    // requested facing instead of keeping the earlier scale. The two shadow children swap at the
    // same time.
    director->SitDownActor(C::Vezez, "Pos_01", true, "Sit");
    ExpectAt(body, {2, 1, 0});  // seated: not lifted
    EXPECT_EQ(vezez->What(), (std::vector<std::string>{"stop", "play Sit"}));
    EXPECT_EQ(body->localScale, (engine::Vec3{-1, 1, 1}));
    EXPECT_FALSE(body->Find("Shadow")->activeSelf());
    EXPECT_TRUE(body->Find("Shadow_Sit")->activeSelf());

    // Standing up writes (1, 1, 1), which also drops the flip made by sitting, and swaps the
    // shadows back.
    director->StandUpActor(C::Vezez);
    EXPECT_EQ(body->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(body->Find("Shadow")->activeSelf());
    EXPECT_FALSE(body->Find("Shadow_Sit")->activeSelf());

    // Voza has no shadows: the rest still happens.
    director->SitDownActor(C::Voza, "Pos_01", false, "Sit");
    EXPECT_EQ(voza->object()->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(voza->What(), (std::vector<std::string>{"stop", "play Sit"}));
}

// With no anchor there is no placement, and so no immediate stop and play: the animation goes
// through the delayed path and arrives one frame later. The facing and the shadows still change
// within the call itself.
TEST_F(StageTest, SitDownWithoutAnchorPlaysOnTheNextFrameAndStillSwitches) {
    engine::Object* body = vezez->object();
    director->SitDownActor(C::Vezez, "", true, "Sit");
    EXPECT_TRUE(vezez->calls.empty());
    EXPECT_EQ(body->localScale, (engine::Vec3{-1, 1, 1}));
    EXPECT_FALSE(body->Find("Shadow")->activeSelf());
    EXPECT_TRUE(body->Find("Shadow_Sit")->activeSelf());
    ExpectAt(body, {0, 0, 0});
    Step();
    EXPECT_EQ(vezez->What(), std::vector<std::string>{"play Sit"});
}

// A new order is preceded by a stop, so the old one can't run on beside it. StopActionOrder sends
// the stop by itself.
TEST_F(StageTest, OrdersAndSelection) {
    director->SetActionOrder(C::Voza, "Order_EnterLeft");
    EXPECT_EQ(voza->What(), (std::vector<std::string>{"stop", "order Order_EnterLeft"}));
    director->StopActionOrder(C::Voza);
    EXPECT_EQ(voza->What().back(), "stop");
    director->DisableActorMove(C::Voza);
    EXPECT_FALSE(voza->canSelected);
    // The name of the shadow to hide matches no child here; the one to show must still be switched
    // on.
    director->SwitchShadow(C::Vezez, "Nothing", "Shadow_Sit");
    EXPECT_TRUE(vezez->object()->Find("Shadow_Sit")->activeSelf());
}

// Without the fade flag the change takes effect inside the call. An anchor given when showing
// places the actor with the same half-box lift as SetActorPosition, 1 + 0.6 = 1.6, and stops its
// order without playing an animation.
TEST_F(StageTest, ActiveActorWithoutFadeAtOnceAndPlacedOnTheGround) {
    director->ActiveActor(C::Voza, false, false, "");
    EXPECT_FALSE(Active(voza));
    director->ActiveActor(C::Voza, true, false, "Pos_01");
    EXPECT_TRUE(Active(voza));
    ExpectAt(voza->object(), {2, 1.6f, 0});
    EXPECT_EQ(voza->What(), std::vector<std::string>{"stop"});
}

// Hiding has to keep the object active until the fade is over, since deactivating it at once would
// make the fade invisible. At 0.75 s of 1.5 s the alpha is about 0.5; the object is still active
// at 1.45 s and gone by 1.55 s.
TEST_F(StageTest, ActiveActorFadesTheRendererOverOneAndAHalfSeconds) {
    director->ActiveActor(C::Voza, false, true, "");
    EXPECT_TRUE(Active(voza));
    EXPECT_EQ(MaterialAlpha(voza), 1.0f);
    StepFor(0.75f);
    EXPECT_NEAR(MaterialAlpha(voza), 0.5f, 0.02f);
    StepFor(1.45f);
    EXPECT_TRUE(Active(voza));
    StepFor(1.55f);
    EXPECT_FALSE(Active(voza));
    EXPECT_EQ(MaterialAlpha(voza), 0.0f);

    // The fade-in is a second phase, so its 1.55 s must count from here.
    t0 = Now();
    director->ActiveActor(C::Voza, true, true, "");
    EXPECT_TRUE(Active(voza));  // shown from alpha 0 at once
    EXPECT_EQ(MaterialAlpha(voza), 0.0f);
    StepFor(1.55f);
    EXPECT_EQ(MaterialAlpha(voza), 1.0f);  // ends exactly on 1
}

// An actor can have an element in the overlay that must appear and vanish with it. The scene is
// booted again with the overlay, because the one from SetUp has none.
TEST_F(StageTest, ActiveActorShowsAndHidesTheOverlayElements) {
    engine.LoadSceneFromText("Overlay", R"({"objects": []})");
    BootScene(true, true);
    Step();
    // Finds the overlay object listed for an actor, or null when the list has no entry for it. The
    // assertion that follows stops the test before a null element is used.
    auto element = [&](Actor_Base* a) -> engine::Object* {
        for (const ActorUIElement& e : overlay->listElement)
            if (e.actor.get() == a) return e.uiObject.get();
        return nullptr;
    };
    ASSERT_NE(element(voza), nullptr);
    director->ActiveActor(C::Voza, false, false, "");
    EXPECT_FALSE(element(voza)->activeSelf());
    // Brings back both the actor and its overlay element after the hide above.
    director->ActiveActorAll();
    EXPECT_TRUE(Active(voza));
    EXPECT_TRUE(element(voza)->activeSelf());

    // The bubble: the text of its id, after the delay.
    director->OnShowChatMessage(C::Voza, 990010, 0.5f, {0, 0});
    ActorUIElement* e = nullptr;
    for (ActorUIElement& x : overlay->listElement)
        if (x.actor.get() == voza) e = &x;
    ASSERT_NE(e, nullptr);
    // t0 was taken before the second boot, so this phase measures from its own start.
    const float start = Now();
    StepTo(start + 0.45f);
    EXPECT_NE(e->uiLabel->text, "Bubble");
    StepTo(start + 0.55f);
    EXPECT_EQ(e->uiLabel->text, "Bubble");

    // "DisableQuestMark" shuts the NPC marks for the scene.
    director->OnTriggerEvent("DisableQuestMark", TriggerSource::Story);
    EXPECT_TRUE(overlay->bShutDownNpcMark);
}

// The 0.5 s delay is followed by a 1 s fade, so at 1.0 s the alpha is half of its goal, 0.8 / 2 =
// 0.4. Starting from 0.8 instead of 1 shows that the goal is the sprite's own alpha, which has to
// be remembered before it is set to 0.
TEST_F(StageTest, AppearCharacterFadesSpritesInAfterItsDelay) {
    voza->object()->SetActive(false);
    voza->object()->GetComponent<engine::SpriteRenderer>()->color.a = 0.8f;
    director->AppearCharacter(C::Voza, 0.5f);
    // The object is switched on right away, but with alpha 0, so nothing shows during the delay.
    EXPECT_TRUE(Active(voza));
    EXPECT_EQ(SpriteAlpha(voza), 0.0f);
    StepFor(0.45f);
    EXPECT_EQ(SpriteAlpha(voza), 0.0f);
    StepFor(1.0f);
    EXPECT_NEAR(SpriteAlpha(voza), 0.4f, 0.03f);
    StepFor(1.55f);
    EXPECT_FLOAT_EQ(SpriteAlpha(voza), 0.8f);  // back to its own alpha exactly
}

// Mirrors the appearance: a 0.5 s delay, then 1 s of fading, with alpha 0.5 at the 1.0 s mark.
// Deactivation is a separate, slightly later step: at 1.55 s the sprite is fully transparent while
// its object is still active.
TEST_F(StageTest, HideCharacterFadesOutThenDeactivates) {
    director->HideCharacter(C::Voza, 0.5f);
    StepFor(0.45f);
    EXPECT_EQ(SpriteAlpha(voza), 1.0f);
    StepFor(1.0f);
    EXPECT_NEAR(SpriteAlpha(voza), 0.5f, 0.03f);
    StepFor(1.55f);
    EXPECT_EQ(SpriteAlpha(voza), 0.0f);
    EXPECT_TRUE(Active(voza));
    StepFor(1.6f + kFrame);
    EXPECT_FALSE(Active(voza));
}

// One walk goes to a fixed point and the other to a named anchor, with delays of 0.3 s and 0.5 s
// that run side by side. Checking at 0.25 s and again at each delay shows that neither walk starts
// early.
TEST_F(StageTest, WalksAfterTheirDelayAtTheirSpeed) {
    director->MoveCharacter(C::Voza, {5, 2, 0}, 1.4f, 0.3f);
    director->MoveCharacter_Name(C::Vezez, "Pos_01", 1.2f, 0.5f, 1.0f);
    StepFor(0.25f);
    EXPECT_TRUE(voza->walks.empty());
    StepFor(0.3f);
    ASSERT_EQ(voza->walks.size(), 1u);
    EXPECT_EQ(voza->walks[0].to, (engine::Vec3{5, 2, 0}));
    EXPECT_EQ(voza->walks[0].speed, 1.4f);
    StepFor(0.5f);
    ASSERT_EQ(vezez->walks.size(), 1u);
    EXPECT_EQ(vezez->walks[0].to, (engine::Vec3{2, 1, 0}));  // the walking actor lifts it itself
    EXPECT_EQ(vezez->walks[0].speed, 1.2f);
    // The walk records when it was called; that may be up to a frame from the nominal 0.5 s
    // because delays are looked at once a frame.
    EXPECT_NEAR(vezez->walks[0].at - t0, 0.5f, kFrame + 1e-4f);
    EXPECT_TRUE(vezez->calls.empty());  // an animation speed of 1 is not sent
}

// The walk and its animation speed depend on different things: the walk needs the anchor, the
// speed change needs the overlay. The same call is made without and with the overlay to show that
// a missing anchor cancels the walk but not the speed.
TEST_F(StageTest, AnimationSpeedOfAWalkNeedsTheOverlayAndComesWithoutTheAnchorToo) {
    // Without the overlay the speed change is skipped.
    director->MoveCharacter_Name(C::Vezez, "Pos_99", 1.2f, 0.2f, 1.5f);
    StepFor(0.5f);
    EXPECT_TRUE(vezez->walks.empty());
    EXPECT_TRUE(vezez->calls.empty());

    engine.LoadSceneFromText("Overlay", R"({"objects": []})");
    BootScene(true, true);
    Step();
    // Measured afresh, because the second boot came after t0.
    const float start = Now();
    director->MoveCharacter_Name(C::Vezez, "Pos_99", 1.2f, 0.2f, 1.5f);
    StepTo(start + 0.15f);
    EXPECT_TRUE(vezez->calls.empty());
    StepTo(start + 0.2f);
    EXPECT_TRUE(vezez->walks.empty());  // no anchor, no walk
    EXPECT_EQ(vezez->What(), std::vector<std::string>{"speed 1.5"});
}

// The goal is counted from the walker's own place: Vezez at x 0 takes 1 unit toward Voza and is
// sent to x 1. Toward itself the direction is zero, so Voza's goal keeps its own x of 4. Both y
// values are 0 - 1.2 / 2 = -0.6, half a box below where the actors stand.
TEST_F(StageTest, MoveToTargetStopsShortTowardTheOther) {
    director->MoveToTarget(C::Vezez, C::Voza, 1.0f, 2.0f, 0);
    director->MoveToTarget(C::Voza, C::Voza, 1.0f, 2.0f, 0);  // no direction: in place
    director->MoveToTarget(C::Vezez, C::Coco, 1.0f, 2.0f, 0);  // no target: nothing
    Step();
    ASSERT_EQ(vezez->walks.size(), 1u);
    EXPECT_NEAR(vezez->walks[0].to.x, 1.0f, 1e-5f);
    EXPECT_NEAR(vezez->walks[0].to.y, -0.6f, 1e-5f);  // lowered by half the box
    EXPECT_EQ(vezez->walks[0].speed, 2.0f);
    ASSERT_EQ(voza->walks.size(), 1u);
    EXPECT_NEAR(voza->walks[0].to.x, 4.0f, 1e-5f);
    EXPECT_NEAR(voza->walks[0].to.y, -0.6f, 1e-5f);
}

// A delay of 0 still goes through the scheduler, so callers can't count on the animation having
// begun when the call returns.
TEST_F(StageTest, AnimationsWaitTheirDelayAndZeroMeansTheNextFrame) {
    director->ActorPlayAnimation(C::Voza, "Jump", 0);
    director->ActorPlayAnimation(C::Vezez, "Wave", 1.0f);
    EXPECT_TRUE(voza->calls.empty());
    Step();
    EXPECT_EQ(voza->What(), std::vector<std::string>{"play Jump"});
    StepFor(0.95f);
    EXPECT_TRUE(vezez->calls.empty());
    StepFor(1.0f);
    EXPECT_EQ(vezez->What(), std::vector<std::string>{"play Wave"});
}

// The lock comes with the call so that the player can't act during the delay. The chain's id is
// set when the delay ends, and the board may need up to two more frames to open, hence the 2 *
// kFrame.
TEST_F(StageTest, StoryByIdLocksAtOnceAndShowsAfterTheDelay) {
    director->OnShowStroy_ID(990001, 1.0f);
    EXPECT_TRUE(panel->IsUILock());
    StepFor(0.95f);
    EXPECT_EQ(panel->currentStoryID, 0);
    EXPECT_FALSE(panel->talkBoard->activeSelf());
    StepFor(1.0f);
    EXPECT_EQ(panel->currentStoryID, 990001);
    StepFor(1.0f + 2 * kFrame);
    EXPECT_TRUE(panel->talkBoard->activeSelf());
}

// A delay of 1 s puts the line on screen at about 2 s, so a caller has to pass half of the wait it
// wants. The lock holds from the call on.
TEST_F(StageTest, CustomLineShowsAfterTwiceTheDelay) {
    director->OnShowStory_Custom(990002, C::Voza, 1.0f);
    EXPECT_TRUE(panel->IsUILock());
    StepFor(1.95f);
    EXPECT_FALSE(panel->talkBoard->activeSelf());
    StepFor(2.0f + 2 * kFrame);
    EXPECT_TRUE(panel->talkBoard->activeSelf());
    // The talk label puts a colour prefix in front of the row's text; the caption labels in the
    // tests below carry the bare text.
    EXPECT_EQ(panel->talkBoard->Find("label")->GetComponent<engine::UILabel>()->text, "[000000]Line two");
}

// If the lock were taken before finding out that the row is missing, no dialogue would ever end
// and release it. The log must name the id so that the bad reference can be traced.
TEST_F(StageTest, StoryWithoutARowLeavesTheScreenUnlocked) {
    // Created before the call so that the message is captured.
    engine::LogCapture log;
    director->OnShowStroy_ID(123456, 0.5f);
    EXPECT_FALSE(panel->IsUILock());
    StepFor(1.0f);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_FALSE(panel->talkBoard->activeSelf());
    EXPECT_TRUE(log.Contains("123456"));
}

// The placed trigger follows the same pattern as the director's own call: the screen locks inside
// ShowStroy, and the chain opens when startDelay has passed.
TEST_F(StageTest, StoryTriggerLocksAtOnceAndOpensTheChainLater) {
    auto* trigger = Make("Sign")->AddComponent<StoryTrigger>();
    trigger->storyID = 990001;
    trigger->startDelay = 2.0f;
    trigger->ShowStroy();
    EXPECT_TRUE(panel->IsUILock());
    StepFor(1.95f);
    EXPECT_EQ(panel->currentStoryID, 0);
    StepFor(2.0f);
    EXPECT_EQ(panel->currentStoryID, 990001);
}

// As with the director's call, a missing row must not leave the screen locked. Here the log names
// the trigger's object, which is what has to be corrected in the scene.
TEST_F(StageTest, StoryTriggerWithoutARowReleasesTheScreen) {
    auto* trigger = Make("Sign")->AddComponent<StoryTrigger>();
    trigger->storyID = 123456;
    engine::LogCapture log;
    trigger->ShowStroy();
    EXPECT_FALSE(panel->IsUILock());
    StepFor(0.5f);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_TRUE(log.Contains("\"Sign\""));
}

TEST_F(StageTest, StoryTriggerWithoutThePanelDoesNothing) {
    engine::Destroy(panel->object());
    // Destruction takes effect with the frame, so the panel's instance is gone before the trigger
    // is used.
    Step();
    auto* trigger = Make("Sign")->AddComponent<StoryTrigger>();
    trigger->storyID = 990001;
    trigger->ShowStroy();
    StepFor(1.0f);  // nothing to assert on but that nothing breaks
    EXPECT_EQ(UIStory::instance, nullptr);
}

// The last argument chooses the strip: 2 is the top one here, while the next test uses 0 for the
// bottom one. Hiding goes through the same call with false, and takes its 0.2 s delay plus 0.5 s
// of fading before the strip is inactive.
TEST_F(StageTest, CaptionsShowAfterTheirDelay) {
    director->OnShowCaption(true, 990001, 0.5f, 2);
    StepFor(0.45f);
    EXPECT_FALSE(panel->captionTop->activeSelf());
    StepFor(0.5f);
    EXPECT_TRUE(panel->captionTop->activeSelf());
    EXPECT_EQ(panel->captionTop->Find("label")->GetComponent<engine::UILabel>()->text, "Line one");
    t0 = Now();
    director->OnShowCaption(false, 0, 0.2f, 2);
    StepFor(0.2f + 0.5f + 2 * kFrame);  // hidden after its delay and the strip's fade
    EXPECT_FALSE(panel->captionTop->activeSelf());
}

// Showing and closing come from a single call, with the delay first and then the seconds on
// screen. At 1.15 s the strip must still be fully opaque, since its second on screen ends at 0.2 +
// 1.0 = 1.2 s.
TEST_F(StageTest, TimedCaptionClosesAfterItsSeconds) {
    director->OnShowCloseCaption(990002, 0.2f, 1.0f, 0);
    StepFor(0.15f);
    EXPECT_FALSE(panel->captionBottom->activeSelf());
    StepFor(0.2f);
    EXPECT_TRUE(panel->captionBottom->activeSelf());
    EXPECT_EQ(panel->captionBottom->Find("label")->GetComponent<engine::UILabel>()->text, "Line two");
    StepFor(1.15f);
    EXPECT_EQ(panel->captionBottom->GetComponent<engine::UIWidget>()->alpha(), 1.0f);
    // Shown at 0.2 s for 1 s, then the strip fades out over 0.5 s.
    StepFor(1.7f + 2 * kFrame);
    EXPECT_FALSE(panel->captionBottom->activeSelf());
}

// The mark has several child graphics and a call picks which one is shown. This one gets "right"
// and hides "arrow", whereas a mark on a shortcut button shows "arrow".
TEST_F(StageTest, MarkShowsAfterItsDelay) {
    engine::Object* target = Make("Target");
    director->OnShowMark(true, target, {0, 100}, 0.5f, true, 3);
    StepFor(0.45f);
    EXPECT_FALSE(panel->markObject->activeSelf());
    StepFor(0.5f);
    EXPECT_TRUE(panel->markObject->activeSelf());
    EXPECT_TRUE(panel->markObject->Find("right")->activeSelf());
    EXPECT_FALSE(panel->markObject->Find("arrow")->activeSelf());
}

// Adds the two button groups to the HUD: Home and Farm in the main menu, Inventory in the side
// menu. The object names equal the shortcut names, which is how a button is found. Garden is left
// out so that a test can ask for a button that doesn't exist.
class ShortcutTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        hud->menuRoot = Make("Menu");
        Make("Home", hud->menuRoot);
        Make("Farm", hud->menuRoot);
        hud->sideRoot = Make("SideMenu");
        Make("Inventory", hud->sideRoot);
    }
    bool MarkShown() const { return panel->markObject->activeSelf(); }
};

// The unlock and the insertion happen inside the call, while the mark waits 1 s, which leaves the
// button in place before anything points at it. The mark is told to hide at 5 s and is inactive
// after its 0.5 s fade.
TEST_F(ShortcutTest, UnlockShowsTheButtonAndPointsAtItFromOneToFiveSeconds) {
    director->UnlockShortcut(ShortcutType::Home, true, true);
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::Home));
    EXPECT_EQ(hud->menuCalls, std::vector<std::string>{"insert Home"});
    StepFor(0.95f);
    EXPECT_FALSE(MarkShown());
    StepFor(1.0f);
    EXPECT_TRUE(MarkShown());
    EXPECT_TRUE(panel->markObject->Find("arrow")->activeSelf());
    StepFor(5.0f);
    EXPECT_TRUE(MarkShown());
    StepFor(5.0f + 0.5f + 2 * kFrame);  // hidden at 5 s, then its fade-out
    EXPECT_FALSE(MarkShown());
}

// The two menus are updated differently: a side-menu button causes a refresh, while a main-menu
// button is inserted unless the bar already lists it. Farm is put in the bar beforehand, so its
// unlock adds no call. With the last flag false no mark follows.
TEST_F(ShortcutTest, SideMenuButtonsAreRefreshedAndListedOnesNotInsertedAgain) {
    director->UnlockShortcut(ShortcutType::Inventory, true, false);
    hud->bar.push_back(ShortcutType::Farm);
    director->UnlockShortcut(ShortcutType::Farm, true, false);
    EXPECT_EQ(hud->menuCalls, std::vector<std::string>{"refresh Inventory 0"});
    StepFor(2.0f);
    EXPECT_FALSE(MarkShown());
}

// The mark flag is true here but has no effect, because there is no button shown to point at.
TEST_F(ShortcutTest, WithoutShowButtonOnlyTheUnlockIsRecorded) {
    director->UnlockShortcut(ShortcutType::Home, false, true);
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::Home));
    EXPECT_TRUE(hud->menuCalls.empty());
    StepFor(2.0f);
    EXPECT_FALSE(MarkShown());
}

// Without the HUD the call gives up before writing the save, so the shortcut stays locked and a
// later unlock can still present it.
TEST_F(ShortcutTest, WithoutTheHudNothingIsUnlocked) {
    engine::Destroy(hud->object());
    Step();
    director->UnlockShortcut(ShortcutType::Home, true, true);
    EXPECT_FALSE(save->IsUnlockShorcut(ShortcutType::Home));
}

// Unlike the mark after an unlock, this one stays for the seconds given: with 2 s it is gone by 2
// + 0.5 s of fading.
TEST_F(ShortcutTest, ButtonMarkForItsSecondsAndHideShortcut) {
    director->ShowButtonMark(ShortcutType::Inventory, 2.0f);
    StepFor(1.0f);
    EXPECT_TRUE(MarkShown());
    StepFor(2.0f + 0.5f + 2 * kFrame);
    EXPECT_FALSE(MarkShown());
    director->ShowButtonMark(ShortcutType::Garden, 2.0f);  // no such button: no mark
    // Counted from t0, so about 1.5 s pass after the previous check, enough for a wrongly made
    // mark to show up.
    StepFor(4.0f);
    EXPECT_FALSE(MarkShown());
    director->HideShortcut(ShortcutType::Home);
    EXPECT_FALSE(hud->menuRoot->Find("Home")->activeSelf());
}

// The first flag turns into the target alpha: true fades to 1, false to 0. Time and delay are
// handed to the HUD unchanged, so the fades are recorded at once and nothing has to be stepped for
// them.
TEST_F(StageTest, FadesSceneChangeAndWeather) {
    director->FadeScreen(true, 0.8f, 0.2f);
    director->FadeScreenWhite(false, 0.3f, 0);
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_FALSE(hud->fades[0].white);
    EXPECT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_EQ(hud->fades[0].time, 0.8f);
    EXPECT_EQ(hud->fades[0].delay, 0.2f);
    EXPECT_TRUE(hud->fades[1].white);
    EXPECT_EQ(hud->fades[1].alpha, 0.0f);

    director->OnChangeWeather(WeatherType::HeavyRain, 0.5f);
    // Locks the screen now but starts loading after 1 s, so the weather change at 0.5 s still
    // happens in the old scene. The last value, 0.4, is the time of the fade that the change
    // itself adds to the list.
    director->ChangeScene(SceneType::Garden, 1.0f, 0.4f);
    EXPECT_TRUE(panel->IsUILock());
    StepFor(0.45f);
    EXPECT_EQ(save->GetCurrentWeather(), WeatherType::None);
    StepFor(0.5f);
    EXPECT_EQ(save->GetCurrentWeather(), WeatherType::HeavyRain);
    EXPECT_FALSE(loader->IsChangingScene());
    StepFor(1.0f);
    EXPECT_TRUE(loader->IsChangingScene());
    EXPECT_EQ(hud->fades.back().time, 0.4f);
}

// An event with delay 0 runs on the next frame and not inside the call. If it asks for the lock,
// the director doesn't give it back afterwards; that is left to whoever handles the event.
TEST_F(StageTest, DelayedEventAndActivation) {
    int calls = 0;
    director->DelayedEvent([&] { ++calls; }, 0, true);
    EXPECT_TRUE(panel->IsUILock());
    EXPECT_EQ(calls, 0);  // never in the call itself
    Step();
    EXPECT_EQ(calls, 1);
    StepFor(1.0f);
    EXPECT_TRUE(panel->IsUILock());  // not released here

    engine::Object* prop = director->object()->Find("Props/Cake");
    t0 = Now();
    director->DelayedActivate(prop, false, 0.5f);
    // An empty callback is accepted: when its 0.2 s are up nothing is run, and the activation
    // waiting beside it is not disturbed.
    director->DelayedEvent(nullptr, 0.2f, false);
    StepFor(0.45f);
    EXPECT_TRUE(prop->activeSelf());
    StepFor(0.5f);
    EXPECT_FALSE(prop->activeSelf());
}

// The yes/no popup is built by hand, and the function that opens an address is replaced by one
// that records it, so the test can read the address without leaving the program.
TEST_F(StageTest, AppRatingAsksAndYesOpensTheStorePage) {
    engine::Object* popup = Make("YesNo");
    popup->AddComponent<engine::UIPanel>();
    auto* label = Make("label", popup)->AddComponent<engine::UILabel>();
    auto* yesNo = popup->AddComponent<UIYesNoButton>();
    yesNo->panel = popup->GetComponent<engine::UIPanel>();
    std::vector<std::string> opened;
    // Kept so that it can be put back at the end. The hook is static and outlives the test, while
    // its replacement refers to the local list opened.
    auto previous = AppRating::openAddress;
    AppRating::openAddress = [&](const std::string& address) { opened.push_back(address); };

    director->OnTriggerEvent("AskReview", TriggerSource::Story);
    EXPECT_EQ(label->text, TableData::GetText(701));
    StepFor(1.0f);
    yesNo->OnSelectYes();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], AppRating::StorePageAddress());
    AppRating::openAddress = previous;
}

// The ramp writes interpolated values and has no closing write of the target. With 60 frames a
// second, one frame is (1 / 60) / 0.5 = 1 / 30 of the way, so a ramp from 1 to 0 may rest up to 1
// / 30 above silence. Callers that need exact silence have to stop the source or set the volume
// themselves.
TEST_F(StageTest, VolumeRampRestsShortOfItsTarget) {
    auto* source = Make("Music")->AddComponent<engine::AudioSource>();
    source->volume = 1.0f;
    director->ChangeAudioVolumn(source, 0.0f, 0.5f);
    EXPECT_EQ(source->volume, 1.0f);  // the first step sets the start
    StepFor(0.25f);
    EXPECT_NEAR(source->volume, 0.5f, 0.04f);
    StepFor(1.0f);
    EXPECT_GT(source->volume, 0.0f);   // no final set
    EXPECT_LE(source->volume, 1.0f / 30 + 1e-4f);
}

// After a 0.2 s delay the fade takes 0.5 s and ends by 0.7 s, for the root's renderer and the one
// below it. Both objects stay active, so other components on them keep running while invisible.
TEST_F(StageTest, ShowRendererFadesAlphaOnlyUnderTheRoot) {
    engine::Object* root = Make("Group");
    auto* own = root->AddComponent<engine::SpriteRenderer>();
    auto* child = Make("Leaf", root)->AddComponent<engine::SpriteRenderer>();
    director->ShowRenderer(root, false, 0.2f, 0.5f);
    StepFor(0.15f);
    EXPECT_EQ(own->material.color().a, 1.0f);
    StepFor(0.8f);
    EXPECT_EQ(own->material.color().a, 0.0f);
    EXPECT_EQ(child->material.color().a, 0.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(child->object()->activeSelf());
}

// The flight is a coroutine that waits first and reads the target's place afterwards. Had it read
// the place at the start, the dish would head for (9, 9) instead of (3, 1). At 0.2 + 0.25 s it is
// half way through its 0.5 s, at x 1.5.
TEST_F(StageTest, ObjectFlightReadsItsEndsAfterTheDelayAndRestsShortOfTheEnd) {
    engine::Object* dish = Make("Dish");
    engine::Object* to = Make("Plate");
    to->localPosition = {9, 9, 0};
    director->StartRoutine(director->IE_MoveObject(dish, to, 0.5f, 0.2f, nullptr, 0));
    to->localPosition = {3, 1, 0};  // read when the flight begins
    StepFor(0.15f);
    ExpectAt(dish, {0, 0, 0});
    StepFor(0.2f + 0.25f);
    EXPECT_NEAR(dish->position().x, 1.5f, 0.07f);
    StepFor(1.5f);
    const engine::Vec3 rest = dish->position();
    EXPECT_LT(rest.x, 3.0f);                    // never set on the end
    // One frame covers 3 * (1 / 60) / 0.5 = 0.1 units of x, so the dish comes to rest between 2.9
    // and 3.
    EXPECT_GT(rest.x, 3.0f - 3.0f * kFrame / 0.5f - 1e-3f);  // within one frame's step of it
    // The dish keeps to the straight line toward (3, 1), so y stays a third of x wherever it
    // stops.
    EXPECT_NEAR(rest.y / rest.x, 1.0f / 3, 1e-4f);
}

TEST_F(StageTest, ObjectFlightWithAHeightCurve) {
    engine::Object* dish = Make("Dish");
    engine::Object* to = Make("Plate");
    to->localPosition = {2, 0, 0};
    // The coroutine is given a pointer to this curve, so the curve has to live until the stepping
    // is done. The height factor 2 multiplies the curve's value.
    const engine::AnimationCurve arc = engine::AnimationCurve::Linear(0, 0, 1, 1);
    director->StartRoutine(director->IE_MoveObject(dish, to, 1.0f, 0, &arc, 2.0f));
    StepFor(0.5f);
    // Half way: x 1 and the lift curve(0.5) x 2 = 1 on top of the straight line.
    EXPECT_NEAR(dish->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(dish->position().y, 1.0f, 0.05f);
}

// The quest is started in the save and announced by its popup when the delay ends. A script may
// ask for a quest that is already in progress; the count of 1 shows that it isn't entered twice.
TEST_F(StageTest, DelayedNewQuestStartedByAScript) {
    director->StartRoutine(director->IE_DelayedNewQuest(9003, 0.5f));
    StepFor(0.45f);
    EXPECT_FALSE(save->IsPlayingQuest(9003));
    StepFor(0.5f);
    EXPECT_TRUE(save->IsPlayingQuest(9003));
    EXPECT_EQ(popups->What(), std::vector<std::string>{"new 9003 True 0"});
    // Already running: not started again, and its popup shows again, as for a dialogue line's quest.
    director->StartRoutine(director->IE_DelayedNewQuest(9003, 0));
    Step();
    EXPECT_EQ(popups->What(), (std::vector<std::string>{"new 9003 True 0", "new 9003 True 0"}));
    EXPECT_EQ(save->GetPlayingQuestCount(), 1);
}

}  // namespace
}  // namespace director_test
