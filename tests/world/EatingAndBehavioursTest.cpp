/*
 * Exercises the eating character, the animator state behaviours and the cart's parts by stepping a
 * small test world and reading back transforms, animation states and object lifetimes. The Eating
 * and Carts fixtures build their objects and step once, so a test begins with components that have
 * had a frame to start. Animation states are checked after a further step, because a request to
 * play one shows only once a frame has run. Objects that may be eaten are watched through an
 * engine::Ref, which turns false when they are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "world/Actor_CartDrive.h"
#include "world/Actor_Eating.h"
#include "world/CartWheelRotator.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Vec3;

class Eating : public worldtest::WorldTest {
protected:
    Eating() {
        eater = MakeActor<Actor_Eating>("Voza");
        Step();
    }
    Actor_Eating* eater;
};

// The order is given while the eater counts as moving, so it belongs to a walk that ends in the
// very next frame. Arrival must still run: it returns the eater to idle and consumes the dish
// although no walk animation was ever seen.
TEST_F(Eating, AWalkOfNoDistanceStillArrivesAndConsumes) {
    engine::Object* dish = Make("Dish");
    engine::Ref<engine::Object> dishRef(dish);
    eater->SetDestinationPosition({0.02f, -1, 0});  // 0.02 away once lifted by 1
    eater->OrderPickUpObject(dish);                 // no stand-off: the walk stays where it is
    EXPECT_TRUE(eater->IsMoving());
    Step();
    EXPECT_FALSE(eater->IsMoving());
    EXPECT_FALSE(eater->IsPlayingAnimation("Walk_Right"));  // no walk state was played
    Step();
    EXPECT_TRUE(eater->IsPlayingAnimation("Idle_Stop"));
    EXPECT_FALSE(dishRef);
}

// With FlipSprite set, a walk to the right gives a negative x scale and one to the left a positive
// one. The scale changes inside SetDestinationPosition and can be read at once; only the animation
// state needs a step.
TEST_F(Eating, MirrorsTheOtherWayFromTheWalkers) {
    eater->FlipSprite = true;
    eater->SetDestinationPosition({3, -1, 0});
    EXPECT_LT(eater->object()->localScale.x, 0);
    eater->SetDestinationPosition({-3, -1, 0});
    EXPECT_GT(eater->object()->localScale.x, 0);
    Step();
    EXPECT_TRUE(eater->IsPlayingAnimation("Walk_Left"));
}

TEST_F(Eating, APickUpBendsTheWalkAndAWalkRequestDropsIt) {
    engine::Object* dish = Make("Dish");
    engine::Ref<engine::Object> dishRef(dish);
    eater->pickUpAddPosition = {0.5f, 0.25f, 0};
    eater->OrderPickUpObject(dish);  // standing: the destination moves, no walk starts
    EXPECT_FALSE(eater->IsMoving());
    EXPECT_EQ(eater->destinationPosition, (Vec3{-0.5f, -0.25f, 0}));
    StepSeconds(1);
    EXPECT_TRUE(dishRef);

    eater->SetDestinationPosition({-2, -1, 0});
    eater->OrderPickUpObject(dish);  // walking left: pushed on by the stand-off, and lower
    // While walking, the stand-off is added to x: -2 + 0.5 = -1.5. While standing it was
    // subtracted, 0 - 0.5 = -0.5. In both cases y ends 0.25 below 0.
    EXPECT_EQ(eater->destinationPosition, (Vec3{-1.5f, -0.25f, 0}));
    ASSERT_TRUE(StepUntil([&] { return !eater->IsMoving(); }));
    EXPECT_FALSE(dishRef);

    engine::Object* cup = Make("Cup");
    engine::Ref<engine::Object> cupRef(cup);
    eater->OrderPickUpObject(cup);
    eater->SetDestinationPosition({0, -1, 0});  // a later walk drops the order
    ASSERT_TRUE(StepUntil([&] { return !eater->IsMoving(); }));
    // One frame beyond the arrival, so that a cup consumed late would be gone before the check.
    Step();
    EXPECT_TRUE(cupRef);
}

// The two checks bracket the change: at about 5.9 s the plain seated state still plays, at about
// 6.1 s the motion does.
TEST_F(Eating, SeatedMotionEverySixSecondsOrSo) {
    eater->SitDown();
    Step();
    ASSERT_TRUE(eater->IsPlayingAnimation("Idle_SitDown"));
    StepSeconds(5.9f);
    EXPECT_TRUE(eater->IsPlayingAnimation("Idle_SitDown"));
    StepSeconds(0.2f);
    EXPECT_TRUE(eater->IsPlayingAnimation("Idle_SitDown01"));
    EXPECT_GE(eater->idleElapsedTime, 0);
    // Only about 0.1 s can have passed since the motion began, so the bound also admits a counter
    // that restarts somewhat above 0.
    EXPECT_LE(eater->idleElapsedTime, 1.2f);
}

class Behaviours : public worldtest::WorldTest {};

// Idle_Stop in between makes the second Turn a new entry. Turn takes the scale 0.8, -0.8, 0.8;
// TurnOnce flips on its first entry only and leaves it at -0.8.
TEST_F(Behaviours, FlipMirrorsOnEveryEntryOrOnlyTheFirst) {
    auto* actor = MakeActor<Actor_Base>("Daisy");
    actor->object()->localScale.x = 0.8f;
    for (const char* state : {"Turn", "Idle_Stop", "Turn"}) {
        actor->PlayAnimation(state);
        Step();
    }
    EXPECT_FLOAT_EQ(actor->object()->localScale.x, 0.8f);  // two entries restore it
    for (const char* state : {"TurnOnce", "Idle_Stop", "TurnOnce"}) {
        actor->PlayAnimation(state);
        Step();
    }
    EXPECT_FLOAT_EQ(actor->object()->localScale.x, -0.8f);

    // The gates count per character.
    auto* other = MakeActor<Actor_Base>("Coco");
    other->PlayAnimation("TurnOnce");
    Step();
    EXPECT_LT(other->object()->localScale.x, 0);
}

TEST_F(Behaviours, ShadowSwitchesByNameAndSkipsMissingChildren) {
    auto* actor = MakeActor<Actor_Base>("Voza");
    engine::Object* shadow = actor->object()->Find("Shadow");
    // Shadow_Sit starts inactive, so finding it active later proves that the Sit state switched it
    // on.
    engine::Object* sit = Make("Shadow_Sit", actor->object());
    sit->SetActive(false);
    actor->PlayAnimation("Sit");
    Step();
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_TRUE(sit->activeSelf());
    actor->PlayAnimation("SitOnce");
    Step();
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_FALSE(sit->activeSelf());
    actor->PlayAnimation("Sit");
    Step();
    actor->PlayAnimation("SitOnce");  // spent
    Step();
    EXPECT_FALSE(shadow->activeSelf());

    // A character without the children, and a machine without a character: nothing happens.
    auto* bare = Make("Bare");
    bare->AddComponent<engine::Animator>()->SetController("Walker");
    bare->GetComponent<engine::Animator>()->Play("Sit");
    Step();
    EXPECT_TRUE(bare->GetComponent<engine::Animator>()->IsInState("Sit"));
}

class Carts : public worldtest::WorldTest {
protected:
    Carts() {
        cart = Make("Chichi");
        cart->AddComponent<engine::Animator>()->SetController("Cart");
        wheel = Make("CartWheel", cart)->AddComponent<CartWheelRotator>();
        Make("CartShadow", cart);
        Make("CartCollider", cart);
        engine::Object* dustObject = Make("Effect_CartDust", cart);
        dust = dustObject->AddComponent<engine::ParticleSystem>();
        // The dust must be silent before the first step, otherwise the isPlaying checks would pass
        // without any state having started it.
        dust->playOnAwake = false;
        dust->Stop();
        Step();
    }
    // Plays a state and runs one frame, so whatever the state does on entry has happened by the
    // time this returns.
    void Enter(const char* state) {
        cart->GetComponent<engine::Animator>()->Play(state);
        Step();
    }
    engine::Object* cart;
    CartWheelRotator* wheel;
    engine::ParticleSystem* dust;
};

TEST_F(Carts, TheCartsPartsFollowItsWalk) {
    struct Case {
        const char* state;
        float side;  // x of every part's local position: mirrored for the left walk
        float speed;
    };
    // The wheel turns against the sign of the side: the left walk puts it at x = 1.62 * -1 = -1.62
    // and spins it at 270, the right walk at 1.62 and -270.
    const Case cases[] = {{"Walk_Left", -1, 270}, {"Walk_Right", 1, -270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Enter(c.state);
        EXPECT_EQ(cart->Find("CartWheel")->localPosition, (Vec3{1.62f * c.side, -0.63f, 0.01f}));
        EXPECT_EQ(cart->Find("CartShadow")->localPosition, (Vec3{1.37f * c.side, -0.74f, 0.01f}));
        EXPECT_EQ(cart->Find("CartCollider")->localPosition, (Vec3{1.34f * c.side, -0.18f, 0.01f}));
        EXPECT_EQ(cart->Find("Effect_CartDust")->localPosition, (Vec3{1.6f * c.side, -0.85f, -0.01f}));
        EXPECT_TRUE(wheel->bUpdate);
        EXPECT_EQ(wheel->speed, c.speed);
        EXPECT_TRUE(dust->isPlaying());
        // Wheel and dust are halted between the cases; left running, they would satisfy the next
        // case's checks by themselves.
        Enter("Idle_Stop");
        wheel->StopRotation();
        dust->Stop();
    }
    // Another state only starts the wheel and the dust.
    cart->Find("CartWheel")->localPosition = {};
    Enter("Load");
    EXPECT_EQ(cart->Find("CartWheel")->localPosition, Vec3{});
    EXPECT_TRUE(wheel->bUpdate);
    EXPECT_TRUE(dust->isPlaying());
}

TEST_F(Carts, StopPicksTheSideOfTheLastWalk) {
    auto* drive = cart->AddComponent<Actor_CartDrive>();
    drive->isMovingLeft = true;
    // Load sets the wheel and dust going first, so that finding them halted afterwards is the work
    // of Stop.
    Enter("Load");
    Enter("Stop");
    EXPECT_FALSE(wheel->bUpdate);
    EXPECT_FALSE(dust->isEmitting());
    // Entering Stop only requests the sided state; it takes this second frame to become the
    // playing one.
    Step();
    EXPECT_TRUE(drive->IsPlayingAnimation("Stop_Left"));
    drive->isMovingLeft = false;
    Enter("Stop");
    Step();
    EXPECT_TRUE(drive->IsPlayingAnimation("Stop_Right"));
}

TEST_F(Behaviours, RabbitWoodPlaysOneClipLate) {
    // The recorded sounds are static and shared, so leftovers from earlier tests would break the
    // count of one.
    engine::Audio::ClearRecorded();
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Woodcutter", "components": [{"type": "Animator", "controller": "Rabbit"}],
        "children": [{"name": "WorkSound", "components": [{"type": "AudioSource"}]}]}]})"));
    engine::Object* cutter = engine.Find("Woodcutter");
    cutter->GetComponent<engine::Animator>()->Play("Chop");
    Step();
    const float entered = engine::Time::time();
    StepSeconds(1);
    ASSERT_EQ(engine::Audio::Recorded().size(), 1u);
    EXPECT_EQ(engine::Audio::Recorded()[0].clip, "Chop1");
    // 28800 / 44100 is about 0.653 s. The tolerance is far below the length of a frame, so the
    // recorded time must be the exact scheduled moment, not the frame in which it came due.
    EXPECT_NEAR(engine::Audio::Recorded()[0].time - entered, 28800 / 44100.0, 1e-6);
}

}  // namespace
