/*
 * Drives a single actor frame by frame through requests to walk, pick up, idle and slip, and
 * compares its public state with worked-out numbers. The Walking fixture owns one counting walker,
 * which the tests steer through SetDestinationPosition or OrderPickUpObject and then step until
 * IsMoving turns false. The Slipping fixture installs two curves and checks the fall against them
 * frame by frame. Requests change fields such as destinationPosition at once, while animation
 * states are read after at least one more Step, so the order of request, Step and check matters.
 * Tables of cases share one actor and reset it at the top of each round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Random.h"
#include "world/Actor_Normal.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Vec3;

// Counts the pick-ups and walk ends that reach it.
class CountingWalker : public Actor_Normal {
public:
    int pickUps = 0;
    int stops = 0;
    // Counts and then forwards, so the base class still does its own work when an item is picked
    // up.
    void OnPickUpItem() override {
        ++pickUps;
        Actor_Normal::OnPickUpItem();
    }
    // Replaces the base handler without calling it; only the count is left.
    void OnStoped() override { ++stops; }
};

class Walking : public worldtest::WorldTest {
protected:
    // Box height 2 on a half-scaled object: the walk lifts targets by 1, the unscaled half height.
    Walking() {
        walker = MakeActor<CountingWalker>("Voza");
        walker->characterType = CharacterType::Voza;
        walker->object()->localScale = {0.5f, 0.5f, 1};
        Step();
    }
    // Returns false if the walk is still going when the time runs out, so callers assert on it
    // before they look at the arrival state.
    bool WalkToEnd(float seconds = 10) {
        return StepUntil([&] { return !walker->IsMoving(); }, seconds);
    }
    Vec3 Position() const { return walker->object()->position(); }
    CountingWalker* walker;
};

TEST_F(Walking, ArrivesWithinTheThresholdAtTheLiftedTarget) {
    walker->SetDestinationPosition({3, -1, 0});
    EXPECT_TRUE(walker->IsMoving());
    EXPECT_EQ(walker->destinationPosition, (Vec3{3, 0, 0}));  // lifted by 1, not by the scaled 0.5
    Step();
    EXPECT_TRUE(walker->IsPlayingAnimation("Walk_Right"));
    ASSERT_TRUE(WalkToEnd());
    // Arrival is judged by distance, so stopping up to 0.05 away from (3, 0) passes.
    EXPECT_LE(std::hypot(Position().x - 3, Position().y), 0.05f);
    // The destination must equal the spot where the walker really stands, even if that is slightly
    // off the requested point.
    EXPECT_EQ(walker->destinationPosition, Position());
    EXPECT_EQ(walker->stops, 1);
    Step();
    EXPECT_TRUE(walker->IsPlayingAnimation("Idle_Stop"));
}

// The limit is 0.2 from where the walker stands, and exactly 0.2 already walks. It is measured
// after the lift: a point at y -1.19 becomes -0.19 and is ignored, while -0.5 becomes 0.5 and
// walks.
TEST_F(Walking, ShortRequestsAreIgnored) {
    struct Case {
        Vec3 point;  // before the lift of 1
        bool walks;
    };
    const Case cases[] = {
        {{0.19f, -1, 0}, false},
        {{0, -1.19f, 0}, false},
        {{0.2f, -1, 0}, true},
        {{-0.2f, -1, 0}, true},
        {{0, -0.5f, 0}, true},  // the lift alone makes it 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // Each case starts standing at the origin with a zero destination; a walk left over from
        // the case before would make IsMoving true whatever the new request did.
        walker->ForceStopMoving();
        walker->object()->localPosition = {};
        walker->destinationPosition = {};
        walker->SetDestinationPosition(c.point);
        EXPECT_EQ(walker->IsMoving(), c.walks);
        // An ignored request must leave the destination untouched, not just fail to start a walk.
        EXPECT_EQ(walker->destinationPosition == Vec3{}, !c.walks);
    }
}

// With FlipSprite on, the scale's sign follows the direction and its size stays 0.5. With it off,
// the scale is left alone and only the animation shows the side.
TEST_F(Walking, MirrorsByTheSignOfTheXScale) {
    struct Case {
        bool flip;
        float startScale;
        Vec3 point;
        float scale;          // x scale after the request
        const char* state;
        bool left;
    };
    const Case cases[] = {
        {true, 0.5f, {-3, -1, 0}, -0.5f, "Walk_Left", true},
        {true, -0.5f, {3, -1, 0}, 0.5f, "Walk_Right", false},
        {true, -0.5f, {0, 3, 0}, 0.5f, "Walk_Right", false},   // straight up counts as right
        {true, 0.5f, {0, -4, 0}, 0.5f, "Walk_Right", false},   // and straight down
        {false, 0.5f, {-3, -1, 0}, 0.5f, "Walk_Left", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " to " << c.point.x << ", " << c.point.y);
        walker->ForceStopMoving();
        walker->object()->localPosition = {};
        // Starting from the opposite sign in the first three cases proves that the request sets
        // the sign; the fourth starts at the right one and must keep it.
        walker->object()->localScale.x = c.startScale;
        walker->FlipSprite = c.flip;
        walker->SetDestinationPosition(c.point);
        Step();
        EXPECT_FLOAT_EQ(walker->object()->localScale.x, c.scale);
        EXPECT_TRUE(walker->IsPlayingAnimation(c.state));
        EXPECT_EQ(walker->IsMovingLeft(), c.left);
    }
}

TEST_F(Walking, MoveDelayAndLockIgnoreRequests) {
    walker->SetMoveDelay(0.5f);
    // 0.4 s is still inside the delay of 0.5 s; the further 0.15 s brings the total to 0.55 s,
    // just past it.
    StepSeconds(0.4f);
    walker->SetDestinationPosition({3, -1, 0});
    EXPECT_FALSE(walker->IsMoving());
    StepSeconds(0.15f);
    walker->SetDestinationPosition({3, -1, 0});
    EXPECT_TRUE(walker->IsMoving());

    walker->ForceStopMoving();
    walker->isLockMove = true;
    walker->SetDestinationPosition({-3, -1, 0});
    EXPECT_FALSE(walker->IsMoving());
    // The last accepted walk went right, so a refused request to the left must not turn the walker
    // either.
    EXPECT_FALSE(walker->IsMovingLeft());
}

TEST_F(Walking, ScriptedSpeedLastsOneWalk) {
    walker->moveSpeed = 3;
    walker->speedMultiply = 2;
    walker->ChangeAnimationSpeed(1.5f);
    walker->SetDestinationPosition({9, -1, 0});
    StepSeconds(0.5f);
    // 3 times 2 is 6 units a second, so half a second covers 3 units. The tolerance of 0.11 is a
    // little more than one frame's 0.1.
    EXPECT_NEAR(Position().x, 3.0f, 0.11f);  // 6 units a second
    ASSERT_TRUE(WalkToEnd());
    EXPECT_EQ(walker->moveSpeed, 1);          // originMoveSpeed again
    EXPECT_EQ(walker->anim->speed, 1);
    EXPECT_EQ(walker->speedMultiply, 2);      // the mini-game's factor stays

    // Unlike the direct write to moveSpeed above, this value must survive the end of the walk.
    walker->ForceChangeMoveSpeed(2);          // a lasting change
    walker->SetDestinationPosition({0, -1, 0});
    ASSERT_TRUE(WalkToEnd());
    EXPECT_EQ(walker->moveSpeed, 2);
}

TEST_F(Walking, ArrivalCallbackRunsOnce) {
    int calls = 0;
    walker->SetDestinationCallback([&] {
        ++calls;
        // If this second callback outlived the call, the walk back would raise the count from 1 to
        // 101.
        walker->SetDestinationCallback([&] { calls += 100; });  // set during the call: cleared too
    });
    walker->SetDestinationPosition({1, -1, 0});
    ASSERT_TRUE(WalkToEnd());
    walker->SetDestinationPosition({-1, -1, 0});
    ASSERT_TRUE(WalkToEnd());
    EXPECT_EQ(calls, 1);
}

TEST_F(Walking, PickUpApproachStopsOnTheActorsSide) {
    engine::Object* basket = Make("Basket");
    basket->localPosition = {4, 1, 0};
    basket->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    walker->pickUpAddPosition = {0.5f, 0.2f, 0};
    walker->OrderPickUpObject(basket);
    // 0.5 short on the near side, 0.3 of the basket's height and 0.2 lower, then the walker's own lift of 1.
    EXPECT_NEAR(walker->destinationPosition.x, 3.5f, 1e-5f);
    // The basket stands at y 1 with height 1: 1 - 0.3 - 0.2 + 1 = 1.5.
    EXPECT_NEAR(walker->destinationPosition.y, 1.5f, 1e-5f);
    ASSERT_TRUE(WalkToEnd());
    EXPECT_EQ(walker->pickUps, 1);
    EXPECT_FALSE(walker->curPickUpObject);

    // From the far side the stand-off flips.
    walker->object()->localPosition = {8, 0, 0};
    walker->OrderPickUpObject(basket);
    // Coming from x 8 the walker stops to the right of the basket, at 4 + 0.5.
    EXPECT_NEAR(walker->destinationPosition.x, 4.5f, 1e-5f);

    // Too close to walk: the order waits, and the next walk request drops it.
    walker->ForceStopMoving();
    // This is exactly the spot worked out for the near side, so the distance left is zero and
    // below the walking limit.
    walker->object()->localPosition = {3.5f, 1.5f, 0};
    walker->OrderPickUpObject(basket);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_TRUE(walker->curPickUpObject);
    walker->SetDestinationPosition({0, -1, 0});
    ASSERT_TRUE(WalkToEnd());
    // The walk ended normally but without its order, so the count stays at the one real pick-up.
    EXPECT_EQ(walker->pickUps, 1);
}

TEST_F(Walking, IdleMotionsEveryFiveSecondsFromIdleStopOnly) {
    Step();
    StepSeconds(4.9f);
    EXPECT_TRUE(walker->IsPlayingAnimation("Idle_Stop"));
    // Brings the standing time to about 5.05 s, just over the interval.
    StepSeconds(0.15f);
    Step();
    const std::string state = walker->anim->currentStateName();
    // Which motion plays is random, so only the form is checked: Idle_01 to Idle_04.
    EXPECT_TRUE(state.size() == 7 && state.rfind("Idle_0", 0) == 0 && state[6] >= '1' && state[6] <= '4') << state;

    // Every motion skipped: none plays, and the timer still restarts.
    walker->SetSkipIdleMotion({1, 2, 3, 4});
    StepSeconds(1.1f);  // back in Idle_Stop
    ASSERT_TRUE(walker->IsPlayingAnimation("Idle_Stop"));
    // One frame of 1/60 s takes the timer past 5. The second frame shows it counting from near
    // zero again, about 0.03 at most.
    walker->idleElapsedTime = 4.99f;
    Step(2);
    EXPECT_TRUE(walker->IsPlayingAnimation("Idle_Stop"));
    EXPECT_LT(walker->idleElapsedTime, 0.05f);

    // Another standing state holds the idle motions, whatever Idle_Stop_Name says.
    walker->SetSkipIdleMotion({});
    walker->ChangeStopAnimationName("Custom_Stop");
    walker->SetDestinationPosition({2, -1, 0});
    ASSERT_TRUE(WalkToEnd());
    // Long enough for two idle intervals, so one missed motion cannot pass by luck.
    StepSeconds(11);
    EXPECT_TRUE(walker->IsPlayingAnimation("Custom_Stop"));
}

TEST_F(Walking, SkippedMotionsAreNeverPlayed) {
    walker->SetSkipIdleMotion({2, 4});
    // Indexed by the digit in the state name, 1 to 4; entry 0 stays unused.
    int seen[5] = {};
    for (int i = 0; i < 40; ++i) {
        // Idle motions start from Idle_Stop only, so each round returns there before the timer is
        // filled by hand.
        walker->PlayAnimation("Idle_Stop");
        Step();
        walker->idleElapsedTime = 5;
        Step(2);
        const std::string& s = walker->anim->currentStateName();
        if (s.rfind("Idle_0", 0) == 0) ++seen[s[6] - '0'];
    }
    EXPECT_EQ(seen[2] + seen[4], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0);
}

class Slipping : public worldtest::WorldTest {
protected:
    Slipping() {
        vezez = MakeActor<Actor_Normal>("Vezez", {1, 1, 0});
        vezez->characterType = CharacterType::Vezez;
        // Slip rises to 1 half way and comes back to 0, while SlipBounce ends at 0.1, so the body
        // comes to rest 0.1 above the slide's end.
        UseCurves({{"Slip", worldtest::Keys({{0, 0}, {0.5f, 1}, {1, 0}})},
                   {"SlipBounce", worldtest::Keys({{0, 0}, {0.5f, 0.2f}, {1, 0.1f}})}});
        Step();
    }
    Actor_Normal* vezez;
};

TEST_F(Slipping, SlideAndBounceFollowTheirCurves) {
    const Vec3 start{1, 1, 0};
    // A slip to the left ends 2 units left of the start and 0.5 lower.
    const Vec3 end{-1, 0.5f, 0};
    vezez->SetDestinationPosition({5, 0, 0});
    vezez->SlipCharacter(true);
    EXPECT_FALSE(vezez->IsMoving());  // the walk just stops
    EXPECT_FALSE(vezez->object()->Find("Shadow")->activeSelf());
    float elapsed = 1 / 60.0f;  // the first step ran inside the call, with the last frame's delta
    for (int frame = 0; elapsed < 0.8f; ++frame) {
        // The slide lasts 0.8 s. Half way, at u = 0.5, x is 0, y is 0.75 plus the curve's 1, and
        // the body has turned 45 degrees.
        float u = elapsed / 0.8f;
        SCOPED_TRACE(testing::Message() << "slide at " << elapsed);
        Vec3 p = vezez->object()->position();
        EXPECT_NEAR(p.x, start.x + (end.x - start.x) * u, 1e-4f);
        EXPECT_NEAR(p.y, start.y + (end.y - start.y) * u + sceneCurves["Slip"].Evaluate(u), 1e-4f);
        EXPECT_NEAR(vezez->object()->localEulerAngles.z, 90 * u, 1e-3f);
        Step();
        elapsed += 1 / 60.0f;
    }
    StepSeconds(0.25f);
    EXPECT_NEAR(vezez->object()->position().y, end.y + 0.2f, 0.01f);  // top of the bounce half way
    StepSeconds(0.5f);
    EXPECT_NEAR(vezez->object()->position().x, end.x, 1e-4f);
    EXPECT_NEAR(vezez->object()->position().y, end.y + 0.1f, 1e-4f);  // the bounce's last value
    EXPECT_NEAR(vezez->object()->localEulerAngles.z, 90, 1e-4f);
    EXPECT_TRUE(vezez->IsPlayingAnimation("Slip_Left_Down"));  // the machine moved on by itself
}

TEST_F(Slipping, TapsDuringTheFallAreSwallowedAndLyingHeStandsUp) {
    vezez->SlipCharacter(false);
    Step();
    vezez->OnInputMoveCharacter({5, 5, 0});
    EXPECT_FALSE(vezez->IsMoving());
    // Outlasts the slide and the bounce, so he is lying down when the next tap comes.
    StepSeconds(1.5f);
    ASSERT_TRUE(vezez->IsPlayingAnimation("Slip_Right_Down"));
    EXPECT_NEAR(vezez->object()->localEulerAngles.z, -90, 1e-4f);
    Vec3 lying = vezez->object()->position();
    // This tap is spent on standing up: he rises 0.5, the rotation is cleared and the shadow
    // returns, but no walk starts.
    vezez->OnInputMoveCharacter({-5, 5, 0});
    EXPECT_FALSE(vezez->IsMoving());
    EXPECT_NEAR(vezez->object()->position().y, lying.y + 0.5f, 1e-5f);
    EXPECT_EQ(vezez->object()->localEulerAngles, Vec3{});
    EXPECT_TRUE(vezez->object()->Find("Shadow")->activeSelf());
    Step();
    EXPECT_TRUE(vezez->IsPlayingAnimation("Idle_Stop"));
    vezez->OnInputMoveCharacter({-5, 5, 0});  // standing again: the tap walks
    EXPECT_TRUE(vezez->IsMoving());
}

TEST_F(Slipping, OnlyVezezIsHeldAndNothingHappensWithoutCurves) {
    auto* voza = MakeActor<Actor_Normal>("Voza");
    voza->characterType = CharacterType::Voza;
    // Voza is put into the same lying state, so the character type alone decides the result.
    voza->PlayAnimation("Slip_Left_Down");
    Step();
    EXPECT_FALSE(voza->ProcessSlipActor());

    // Without a curve source the slip must not begin at all: no movement, no animation and no
    // hidden shadow, even after 60 frames.
    world::SetCurveSource(nullptr);
    vezez->SlipCharacter(true);
    Step(60);
    EXPECT_EQ(vezez->object()->position(), (Vec3{1, 1, 0}));
    EXPECT_TRUE(vezez->IsPlayingAnimation("Idle_Stop"));
    EXPECT_TRUE(vezez->object()->Find("Shadow")->activeSelf());
}

}  // namespace
