// The village entrance script in its content scene: the walk-on of the tour
// (held until the start's dialogues close), the ball game and its flights,
// Joy, Coco, the other Voza, the festival and the line after the ending.
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/physics/Rigidbody2D.h"
#include "story/VillageScenesTestSupport.h"
#include "story/scripts/StoryTrigger_VillageEnter.h"
#include "world/DepthMover.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Loads the "VillageEnter" scene from a small hand-made save, lets its script run, and reads the
// result back from actors, anchors, props, flags and dialogue ids. The save lists running quests,
// then cleared quests, then event flags, and its content alone decides what the start stages. Time
// moves just when a test steps it, so a delay is pinned by one check shortly before it and one
// shortly after. Tests that drive the ball or send codes keep the script pointer that Enter
// returns.
class VillageEnterScript : public VillageScenesTest {
protected:
    // The cast gives null when the scene's script is of another type, so callers that use the
    // result assert it first.
    StoryTrigger_VillageEnter* Enter(const SaveState& state) {
        return dynamic_cast<StoryTrigger_VillageEnter*>(Play("VillageEnter", state));
    }
    static engine::Object* Ball(StoryTrigger_VillageEnter* s) { return s->leatherBall.get(); }
};

TEST_F(VillageEnterScript, StagesTheEntranceBySave) {
    // One flag stands for a group that comes and goes together: ballGame covers the ball, Jack and
    // LittleFuchsia. An empty dialogues list means the start must stay silent.
    struct Case {
        const char* what;
        SaveState state;
        bool rubyAndCoco, ballGame, joy, vozaNpc, baronAndAlain;
        std::vector<int> dialogues;
    };
    const Case cases[] = {
        {"the tour arrives", {{Q(23)}, {}, {}}, true, false, false, false, false, {}},
        {"the tour seen", {{{23, "", "@VillageEnter"}}, {}, {}}, false, false, false, false, false, {}},
        {"the ball game", {{Q(50)}, {44}, {}}, false, true, false, false, false, {106910}},
        {"the ball game seen", {{{50, "", "@BallPlay"}}, {44}, {}}, false, false, false, false, false, {}},
        {"after the picnic", {{}, {83}, {}}, false, false, false, false, false, {110730}},
        {"the picnic seen", {{}, {83}, {F::Quest83_Picnic}}, false, false, false, false, false, {}},
        {"after the ending", {{}, {143, 150}, {F::Quest83_Picnic}}, false, false, false, false, false, {121210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryTrigger_VillageEnter* script = Enter(c.state);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(Shown(C::Ruby), c.rubyAndCoco);
        // Coco has two places. After the picnic she is shown at "Pos_19", which is not the tour's
        // staging, so that row expects false here although she is visible.
        EXPECT_EQ(Shown(C::Coco) && !At(C::Coco, "Pos_19"), c.rubyAndCoco);
        EXPECT_EQ(Ball(script)->activeSelf(), c.ballGame);
        EXPECT_EQ(Shown(C::Jack), c.ballGame);
        EXPECT_EQ(Shown(C::LittleFuchsia), c.ballGame);
        EXPECT_EQ(Shown(C::Voza_Npc), c.vozaNpc);
        EXPECT_EQ(Shown(C::Baron), c.baronAndAlain);
        EXPECT_EQ(Shown(C::Alain), c.baronAndAlain);
        // A silent row needs just long enough for an unwanted line to open; a speaking row gets 20
        // s to play through.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 20.0f), c.dialogues);
    }
}

TEST_F(VillageEnterScript, CocoComesBackFromThePicnic) {
    Enter({{}, {83}, {}});
    EXPECT_TRUE(Shown(C::Coco));
    EXPECT_TRUE(At(C::Coco, "Pos_19"));
    // The save came in without this flag, so the start has set it. On the next visit it puts the
    // scene in the "picnic seen" state, with no dialogue.
    EXPECT_TRUE(Flag(F::Quest83_Picnic));
}

TEST_F(VillageEnterScript, TheWalkOnChangesToTheSquareAfter4s) {
    Enter({{Q(23)}, {}, {}});
    // The marker is there before any time is stepped, not when the scene changes 4 s later.
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(23, "@VillageEnter"));
    StepFor(3.9f);
    EXPECT_FALSE(Changing());
    StepFor(0.2f);
    EXPECT_TRUE(Changing());
}

TEST_F(VillageEnterScript, TheWalkOnWaitsForTheStartsDialogue) {
    // The tour and the ball game in one start: the change must not cut the ball game's lines.
    Enter({{Q(23), Q(50)}, {44}, {}});
    // 5 s is past the 4 s after which the tour alone changes the scene, so a timer that ignored
    // the open dialogue would show here.
    StepFor(5);
    EXPECT_FALSE(Changing());
    const std::vector<int> lines = LinesUntilChange(60);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), 106910);
    EXPECT_EQ(lines.back(), 106914);  // the last line closed before the change began
    EXPECT_TRUE(Changing());
}

TEST_F(VillageEnterScript, TheFestival) {
    // 143 on offer: Baron, Alain and Joy at "Pos_22"; the decorations wait for their code.
    StoryTrigger_VillageEnter* script = Enter({{}, {140, 142}, {}});
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(Shown(C::Baron));
    EXPECT_TRUE(Shown(C::Alain));
    EXPECT_TRUE(At(C::Joy, "Pos_22"));
    // The parent is on while its garland is off: activeSelf reads an object's own switch, so the
    // two states are told apart.
    EXPECT_TRUE(script->festivalDeco->activeSelf());
    EXPECT_FALSE(script->festivalDeco->Find("Deco_Garland")->activeSelf());
    // 143 cleared, 150 not: every decoration stands at once.
    script = Enter({{}, {140, 142, 143}, {}});
    EXPECT_FALSE(Shown(C::Baron));
    EXPECT_TRUE(script->festivalDeco->Find("Deco_Garland")->activeSelf());
    EXPECT_TRUE(script->festivalDeco->Find("Deco_Flag")->activeSelf());
}

TEST_F(VillageEnterScript, TheBallGameKicksOnTime) {
    StoryTrigger_VillageEnter* script = Enter({{Q(50)}, {44}, {}});
    ASSERT_NE(script, nullptr);
    engine::Object* ball = Ball(script);
    const engine::Vec3 rest = ball->position();
    // StepTo takes a moment on Now's clock, StepFor a duration. The checks at 1.6 s and 1.8 s
    // enclose the kick at 1.7 s.
    StepTo(1.6f);
    EXPECT_EQ(ball->position().x, rest.x);  // the first ball leaves at 1.7 s
    EXPECT_FALSE(ball->GetComponent<engine::Rigidbody2D>()->simulated);
    EXPECT_FALSE(ball->GetComponent<DepthMover>()->enabled());
    StepTo(1.8f);
    EXPECT_NE(ball->position().x, rest.x);
    // Leaving at 1.7 s and flying 2.5 s, the ball lands at about 4.2 s, and it must still lie
    // there at 5 s.
    StepTo(5.0f);  // the first flight (2.5 s at the scene's pace) has landed on "Pos_04"
    EXPECT_NEAR(ball->position().x, Anchor("Pos_04").x, 1e-3f);
    EXPECT_NEAR(ball->position().y, Anchor("Pos_04").y, 1e-3f);
    StepTo(12);
    EXPECT_NEAR(ball->position().x, Anchor("Pos_06").x, 1e-3f);
}

TEST_F(VillageEnterScript, TheBallsPathOverFrames) {
    struct Case {
        const char* what;
        engine::AnimationCurve pace;
        float landsBy;  // seconds
    };
    // The flight is asked to last 2.5 s at pace 1, so pace 2 halves it to 1.25 s. The two curves
    // that touch 0 get generous limits, since what matters there is that the flight ends at all.
    const Case cases[] = {
        {"real time", engine::AnimationCurve::Constant(1), 2.5f},
        {"twice as fast", engine::AnimationCurve::Constant(2), 1.25f},
        // An ease-in from 0 must still end: the pace is floored.
        {"from a standstill", engine::AnimationCurve::Linear(0, 0, 1, 2), 30},
        {"held at 0", engine::AnimationCurve::Constant(0), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryTrigger_VillageEnter* script = Enter({{Q(50)}, {44}, {}});
        ASSERT_NE(script, nullptr);
        // The scene's own ball game would kick the same ball at 1.7 s and mix with the flight
        // under test. The curves are set before that flight starts.
        script->StopAllRoutines();
        script->passCurveX = c.pace;
        script->passCurveY = engine::AnimationCurve::Linear(0, 0, 1, 0);
        engine::Object* ball = Ball(script);
        // Physics must not move the ball between steps, or the position checks would measure more
        // than the flight.
        ball->GetComponent<engine::Rigidbody2D>()->simulated = false;
        const engine::Vec3 start = ball->position();
        engine::Object* to = script->object()->Find("Pos_10");
        engine::RoutineHandle flight = script->StartRoutine(script->IE_MoveBall(to, 2.5f, 2));
        EXPECT_EQ(ball->position().x, start.x);  // nothing moves on the flight's first step
        const float t0 = Now();
        float lastX = start.x;
        bool forward = true;
        // The time limit keeps a flight that never ends from hanging the test; it leaves the loop
        // still running and fails the IsRunning check.
        while (flight.IsRunning() && Now() < t0 + c.landsBy + 0.1f) {
            Step();
            // The distances left before and after a step must not differ in sign. With the target
            // at 5, going from 3 to 4 gives 1 * 2 = 2, but going from 3 to 6 gives -1 * 2 = -2, an
            // overshoot. Landing exactly gives 0 and passes.
            forward = forward && (to->position().x - ball->position().x) * (to->position().x - lastX) >= 0;
            lastX = ball->position().x;
        }
        EXPECT_FALSE(flight.IsRunning());
        EXPECT_TRUE(forward);
        EXPECT_NEAR(ball->position().x, to->position().x, 1e-4f);
        EXPECT_NEAR(ball->position().y, to->position().y, 1e-4f);
    }
}

TEST_F(VillageEnterScript, VezezJoinsTheBallGame) {
    StoryTrigger_VillageEnter* script = Enter({{Q(50)}, {44}, {}});
    ASSERT_NE(script, nullptr);
    // The opening dialogue is played out and the running passes are stopped first, so that later
    // movement of the ball comes from "VezezBall" alone.
    PlayDialogues(30);
    script->StopAllRoutines();
    const float t = Now();
    script->OnTriggerEvent("VezezBall", TriggerSource::Story);
    StepFor(0.05f);
    EXPECT_EQ(Actor(C::Vezez)->object()->GetComponent<engine::Animator>()->speed, 2.0f);
    const engine::Vec3 before = Ball(script)->position();
    StepTo(t + 3.75f);
    EXPECT_EQ(Ball(script)->position().x, before.x);
    StepTo(t + 3.9f);
    EXPECT_NE(Ball(script)->position().x, before.x);  // the first pass leaves 3.8 s after the code
}

TEST_F(VillageEnterScript, AWholeCodeOnly) {
    StoryTrigger_VillageEnter* script = Enter({{}, {44}, {}});
    ASSERT_NE(script, nullptr);
    // A known code with a tail must not match. It gets the same 1.2 s as the real code below, so
    // the food's absence is not just a matter of looking too early.
    script->OnTriggerEvent("ShowFood01;1", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_FALSE(PropOn("Food_ColdNudle"));
    script->OnTriggerEvent("ShowFood01", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_TRUE(PropOn("Food_ColdNudle"));
    EXPECT_TRUE(PropOn("Food_TomatoEgg"));
    script->OnTriggerEvent("HideFood01", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_FALSE(PropOn("Food_ColdNudle"));
}

TEST_F(VillageEnterScript, EveryCodeRunsCleanly) { SweepCodesWithChanges("VillageEnter", {{}, {44, 140, 142}, {}}); }

}  // namespace
}  // namespace story_test
