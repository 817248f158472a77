// The carrot field: the shared catch rules, the carrot spots, the picker's
// pull and grants, the cart's drive and its wheel, and Chichi's show thrower.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "world/Actor_CarrotPickUp.h"
#include "world/Actor_CartDrive.h"
#include "world/Actor_ChichiCarrot.h"
#include "world/CartWheelRotator.h"
#include "world/FieldCatch.h"
#include "world/FieldTestSupport.h"
#include "world/ObjectGenerator.h"

namespace {

using engine::Vec3;

// Plays short scenes in a stepped engine and checks what they leave behind: positions, animation
// states, item counts and the calls the fixture's labels, HUD and overlay record. A test adds the
// services it wants, builds its actors, then steps frames until a condition holds or a span of
// game time passes. Random outcomes are tested under a fixed seed, either as exact repeats or as
// shares within a tolerance. Destroyed objects go at the end of the frame, so a step follows a
// Destroy before the next scene relies on the object being gone.
constexpr int kCarrot = 100102;
constexpr int kFlute = 301201;

// ---------------------------------------------------------------- shared rules

TEST(CatchRules, HungerBands) {
    struct Case {
        int hunger;
        world::CatchBand band;
    };
    // Pairs on both sides of each edge: 70 is still Low and 71 already Middle, 159 is still Middle
    // and 160 already High. Moving an edge by one breaks a row here.
    const Case cases[] = {{0, world::CatchBand::Low},      {70, world::CatchBand::Low},
                          {71, world::CatchBand::Middle},  {159, world::CatchBand::Middle},
                          {160, world::CatchBand::High},   {200, world::CatchBand::High}};
    for (const Case& c : cases) EXPECT_EQ(world::CatchBandOf(c.hunger), c.band) << c.hunger;
}

class CatchOdds : public fieldtest::FieldWorld {};

// Each field's big-catch odds, measured over many rolls under a fixed seed.
TEST_F(CatchOdds, BigCatchesByHungerBand) {
    BootSave();
    struct Case {
        const char* field;
        int middle, high;  // percent
    };
    const Case fields[] = {{"carrot", 7, 12}, {"potato", 7, 15}, {"bean", 10, 20}};
    const int hungers[] = {70, 71, 159, 160, 200};
    constexpr int kRolls = 20000;
    // Seeded once for all fifteen measurements, which draw from one running sequence. Adding or
    // reordering a field or a hunger therefore changes the rolls of those that come after it.
    engine::Random::InitState(11);
    for (const Case& c : fields) {
        for (int hunger : hungers) {
            SCOPED_TRACE(testing::Message() << c.field << " at hunger " << hunger);
            save->UserData.hunger = hunger;
            int hits = 0;
            // A roll adds 1 for a big catch and 0 otherwise, so hits divided by the number of
            // rolls is the measured share.
            for (int i = 0; i < kRolls; ++i) hits += world::RollBigCatch(c.middle, c.high);
            // The bands written out by hand: 70 gives 0, 71 and 159 give the middle odds, 160 and
            // 200 the high ones. For beans that is 0, 10, 10, 20 and 20 percent.
            double expected = hunger <= 70 ? 0 : hunger < 160 ? c.middle : c.high;
            // The tolerance is in percentage points. At 20 percent over 20000 rolls the standard
            // deviation is about 0.28 points, so 0.8 leaves room for chance yet still tells 7 from
            // 10.
            EXPECT_NEAR(100.0 * hits / kRolls, expected, 0.8);
        }
    }
}

// Goes through the four combinations in turn: neither service, labels alone, save alone, both. A
// refused grant must leave no trace, so the label calls and the item count are checked along the
// way as well as the return value.
TEST_F(CatchOdds, AGrantNeedsTheSaveAndTheLabels) {
    engine::Object* at = Make("Basket");
    EXPECT_FALSE(world::GrantCatch(at, {}, kCarrot, 1));  // neither
    AddLabels();
    EXPECT_FALSE(world::GrantCatch(at, {}, kCarrot, 1));  // no save
    EXPECT_TRUE(labels->calls.empty());
    // The label pool has to be really gone before the save arrives, or the next grant would find
    // both and succeed. The step lets the destruction take effect.
    engine.Destroy(labels->object());
    Step();
    BootSave();
    EXPECT_FALSE(world::GrantCatch(at, {}, kCarrot, 1));  // no labels
    EXPECT_EQ(Count(kCarrot), 0);
    AddLabels();
    EXPECT_TRUE(world::GrantCatch(at, {-10, 50, 0}, kCarrot, 2));
    EXPECT_EQ(Count(kCarrot), 2);
    // The recorded text holds the item, the count and the offset handed to GrantCatch, here 2
    // carrots at (-10, 50).
    EXPECT_EQ(labels->calls, std::vector<std::string>{"100102 x2 (-10, 50)"});
}

// ---------------------------------------------------------------- carrot spots

class CarrotSpots : public fieldtest::FieldWorld {
protected:
    // The big template is called CarrotLarge although its path ends in BigCarrot. A grown object
    // named "BigCarrot" thus shows that the spot set the name itself, since neither template
    // carries it.
    CarrotSpots() {
        EXPECT_TRUE(engine::Prefabs::OverrideForTest("Farm/Carrot", R"({"object": {"name": "Carrot", "layer": "PickObject",
            "components": [{"type": "BoxCollider2D", "size": [0.5, 0.6]}]}})"));
        EXPECT_TRUE(engine::Prefabs::OverrideForTest("Farm/BigCarrot", R"({"object": {"name": "CarrotLarge", "layer": "PickObject",
            "components": [{"type": "BoxCollider2D", "size": [0.7, 0.8]}]}})"));
    }
    // The fields are filled in before the caller's first step, which is when the spot starts. A
    // test that wants other settings, such as bFirst, must also change them before that step.
    ObjectGenerator* Spot(const std::string& name, Vec3 at, float minRegen = 1, float maxRegen = 2) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        auto* spot = o->AddComponent<ObjectGenerator>();
        spot->targetObject = "Farm/Carrot";
        spot->targetObject2 = "Farm/BigCarrot";
        spot->targetPhysics = "Physics_Middle";
        spot->minRegenTime = minRegen;
        spot->maxRegenTime = maxRegen;
        return spot;
    }
    // Seconds until the spot has a carrot.
    float SecondsToGrow(ObjectGenerator* spot, float limit = 20) {
        // Measured in game time, so the result doesn't depend on how fast the test runs. On a
        // timeout the expectation fails without ending the test, and roughly the limit is
        // returned.
        double from = engine::Time::timeAsDouble();
        EXPECT_TRUE(StepUntil([&] { return spot->createdObject != nullptr; }, limit));
        return static_cast<float>(engine::Time::timeAsDouble() - from);
    }
};

TEST_F(CarrotSpots, FirstCarrotAfterWholeSecondsThenRegrowthBounds) {
    BootSave();
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        ObjectGenerator* spot = Spot("Spot", {1, -2, 0}, 10, 10.5f);  // regrowth bounds far from the first wait
        Step();  // started
        // The step above already used up one frame of the wait, so its length is added back.
        // Without it the sum would fall a frame short of the whole second.
        float first = SecondsToGrow(spot) + engine::Time::delta();
        // The first wait is 3 to 9 seconds whatever the regrowth bounds say. With those at 10 to
        // 10.5, a spot that used them for its first carrot would fail the upper check.
        EXPECT_GE(first, 3 - 1e-3f);
        EXPECT_LE(first, 9 + 0.02f);
        EXPECT_NEAR(first, std::round(first), 0.02f) << first;  // a whole number of seconds
        EXPECT_FALSE(spot->bFirst);

        engine::Object* carrot = spot->createdObject.get();
        EXPECT_LE((carrot->position() - Vec3{1, -2, 0}).Length(), 0.5f + 1e-4f);  // inside the scatter
        EXPECT_EQ(carrot->GetComponent<ObjectPhysicsLayer>()->targetLayer, "Physics_Middle");
        EXPECT_EQ(carrot->GetComponent<ObjectCallBack>()->parentGenerator.get(), spot);

        // Destroyed by anything, the spot grows again within its regrowth bounds.
        engine.Destroy(carrot);
        Step();  // gone at the end of the frame
        float regrow = SecondsToGrow(spot);
        EXPECT_GE(regrow, 10 - 0.05f);
        EXPECT_LE(regrow, 10.5f + 0.05f);
        // Clears both the carrot and its spot, and lets them go, so that the next seed starts on
        // an empty field.
        engine.Destroy(spot->createdObject.get());
        engine.Destroy(spot->object());
        Step(2);
    }
}

TEST_F(CarrotSpots, BigCarrotsByHungerAndTheirName) {
    struct Case {
        int hunger;
        int minBig, maxBig;  // of 300 carrots
    };
    // With the carrot odds of 7 and 12 percent, 300 carrots hold about 21 big ones at hunger 120
    // and about 36 at 200. The ranges leave room for chance on both sides; at 70 there must be
    // none at all.
    const Case cases[] = {{70, 0, 0}, {120, 10, 35}, {200, 22, 52}};
    BootSave();
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        save->UserData.hunger = c.hunger;
        ObjectGenerator* spot = Spot("Spot", {0, 0, 0}, 0.1f, 0.1f);
        // Skips the long first wait. Left true, the first carrot would take at least 3 seconds and
        // miss the 1 second limit in the loop below.
        spot->bFirst = false;
        Step();
        int big = 0;
        for (int i = 0; i < 300; ++i) {
            // An assertion, not an expectation, because the next line reads the name through
            // createdObject and needs it to be there.
            ASSERT_TRUE(StepUntil([&] { return spot->createdObject != nullptr; }, 1));
            const std::string& name = spot->createdObject->name;
            if (name == "BigCarrot") ++big;
            else EXPECT_EQ(name, "Carrot");  // an ordinary copy keeps its template's name
            engine.Destroy(spot->createdObject.get());
            Step();
        }
        EXPECT_GE(big, c.minBig);
        EXPECT_LE(big, c.maxBig);
        engine.Destroy(spot->object());
        Step(2);
    }
}

TEST_F(CarrotSpots, SameSeedSameFieldAndNothingWithoutASave) {
    // Runs three spots from a given seed and writes down what grew, where and when. The spots are
    // created in the same order on each run, since they share one random sequence and another
    // order could hand the draws to other spots.
    auto record = [&](uint32_t seed) {
        engine::Random::InitState(seed);
        std::vector<ObjectGenerator*> spots = {Spot("A", {-2, 0, 0}), Spot("B", {0, 0, 0}), Spot("C", {2, 0, 0})};
        std::vector<std::string> grown;
        // Times are kept relative to the start of the run. The engine clock goes on between runs,
        // so absolute times would differ even when the field behaves the same.
        double start = engine::Time::timeAsDouble();
        for (int frame = 0; frame < 60 * 25; ++frame) {
            Step();
            for (ObjectGenerator* s : spots) {
                if (!s->createdObject) continue;
                grown.push_back(engine::Format("{0} {1} at {2:0.00}", s->object()->name, s->createdObject->name,
                                               engine::Time::timeAsDouble() - start));
                // Taken away as soon as it is noted, which frees the spot to grow again and keeps
                // the same carrot from being listed twice.
                engine.Destroy(s->createdObject.get());
            }
        }
        for (ObjectGenerator* s : spots) engine.Destroy(s->object());
        Step(2);
        return grown;
    };
    BootSave(200);
    std::vector<std::string> first = record(42);
    // Guards against two empty lists comparing equal. In 25 seconds a spot waits at most 9 for its
    // first carrot and about 2 for each later one, so three spots yield at least 24.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(record(42), first);

    engine.Destroy(save->object());
    Step(2);
    // The same seed and the same spots give nothing once the save is gone, so growth depends on
    // the save and not just on the timers.
    EXPECT_TRUE(record(42).empty());
}

TEST_F(CarrotSpots, OneCarrotPerSpot) {
    BootSave();
    ObjectGenerator* spot = Spot("Spot", {0, 0, 0});
    SecondsToGrow(spot);
    engine::Object* standing = spot->createdObject.get();
    // Far longer than the 2 second upper regrowth bound, so a spot that ignored its standing
    // carrot would have grown several more by now.
    StepSeconds(30);
    EXPECT_EQ(spot->createdObject.get(), standing);
    // A grown carrot carries an ObjectCallBack, so counting them also finds a stray carrot that
    // createdObject no longer points to.
    EXPECT_EQ(engine.FindObjectsOfType<ObjectCallBack>().size(), 1u);
}

}  // namespace

// ---------------------------------------------------------------- the picker

namespace {

class Picker : public fieldtest::FieldWorld {
protected:
    Picker() {
        // On "Default": the picker puts each thrown copy on its carrot's layer.
        PropTemplate("Farm/CarrotThrown", "CarrotThrown", "", "Default");
        PropTemplate("Farm/CarrotBigThrown", "CarrotBigThrown", "", "Default");
        PropTemplate("Farm/FluteThrown", "FluteThrown", "", "Default");
        Make("Ground")->SetLayerByName("BackGround");
    }

    // The picker as the carrot field lays it out: hands, dust, sound.
    Actor_CarrotPickUp* MakePicker(Vec3 at = {0, 0, 0}) {
        engine::Object* o = Make("Picker");
        o->localPosition = at;
        o->SetLayerByName("MainActor");
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        o->AddComponent<engine::Animator>()->SetController("FarmHand");
        Make("LeftHand", o)->localPosition = {-0.5f, 0.2f, 0};
        Make("RightHand", o)->localPosition = {0.5f, 0.2f, 0};
        auto* dust = Make("PickUpEffect", o)->AddComponent<engine::ParticleSystem>();
        // Kept silent at the start, so that finding the dust playing later proves the pull set it
        // off.
        dust->playOnAwake = false;
        Make("Sound", o)->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{"Pull", 0.3f, false};
        auto* picker = o->AddComponent<Actor_CarrotPickUp>();
        picker->characterType = CharacterType::Vezez;
        picker->moveSpeed = 2;
        picker->pickUpAddPosition = {0.5f, 0, 0};
        picker->carrotObject = "Farm/CarrotThrown";
        picker->bigCarrotObject = "Farm/CarrotBigThrown";
        picker->fluteObject = "Farm/FluteThrown";
        // Looked up among the children, so the hands must have been made by this point.
        picker->leftPosition = o->Find("LeftHand");
        picker->rightPosition = o->Find("RightHand");
        picker->pickUpEffect = dust;
        // The overlay learns of the picker here. A test that checks overlay lines must therefore
        // call AddOverlay before MakePicker.
        if (overlay) overlay->Add(picker);
        return picker;
    }
    // A standing carrot as a spot grows it.
    engine::Object* StandingCarrot(const std::string& name, Vec3 at) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        o->SetLayerByName("PickObject");
        o->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.6f};
        o->AddComponent<ObjectPhysicsLayer>()->targetLayer = "Physics_Middle";
        return o;
    }
    // Finds thrown copies by their physics body. A standing carrot from the helper above has a
    // collider but no body, so it isn't counted.
    std::vector<engine::Object*> Props(const std::string& name) {
        std::vector<engine::Object*> out;
        for (engine::Rigidbody2D* body : engine.FindObjectsOfType<engine::Rigidbody2D>())
            if (body->object()->name == name) out.push_back(body->object());
        return out;
    }
};

TEST_F(Picker, WalksToABigCarrotPullsItAndGrantsThreeOnce) {
    BootSave();
    AddLabels();
    AddHud();
    AddOverlay();
    AddTracker();
    save->StartQuest(900);  // three big carrots
    Actor_CarrotPickUp* picker = MakePicker({-2, -1, 0});
    engine::Object* carrot = StandingCarrot("BigCarrot", {1, -1.5f, 0});
    // Drops earlier sounds, so the last one recorded further down must come from this pull.
    engine::Audio::ClearRecorded();

    picker->OrderPickUpObject(carrot);
    // The move lock closes when the picker has arrived and the pull begins, which makes this
    // moment the zero for the timings below.
    ASSERT_TRUE(StepUntil([&] { return picker->isLockMove; }, 5));
    double pulled = engine::Time::timeAsDouble();
    Step();
    EXPECT_TRUE(picker->IsPlayingAnimation("PickUp_Right"));
    EXPECT_EQ(engine.Find("BigCarrot"), nullptr);
    EXPECT_EQ(picker->curTargetPhysicLayer, "Physics_Middle");

    // Taps do not walk the picker during the pull.
    picker->OnInputMoveCharacter({-3, -2, 0});
    EXPECT_FALSE(picker->IsMoving());

    ASSERT_TRUE(StepUntil([&] { return !labels->calls.empty(); }, 2));
    EXPECT_NEAR(engine::Time::timeAsDouble() - pulled, 1.1, 0.02);
    // The item id is the ordinary carrot's: a big carrot is granted as three of them. The offset
    // is 20 when facing right and -40 when facing left, as the test of ordinary pulls shows.
    EXPECT_EQ(labels->calls, std::vector<std::string>{"100102 x3 (20, 50)"});
    EXPECT_EQ(Count(kCarrot), 3);
    EXPECT_EQ(ProgressOf(900), "1");  // one big-catch report
    // Three steps here against one report above: the step counter follows the number of carrots,
    // the quest the number of big catches.
    EXPECT_EQ(Steps("carrot_100"), 3);
    EXPECT_EQ(overlay->lines, std::vector<std::string>{"Vezez: big carrot (0, 0)"});

    std::vector<engine::Object*> props = Props("CarrotBigThrown");
    ASSERT_EQ(props.size(), 1u);
    // The template lies on "Default", so this layer can only have come from the pulled carrot's
    // targetLayer by way of the picker.
    EXPECT_EQ(props[0]->layerName(), "Physics_Middle");
    EXPECT_TRUE(Props("CarrotThrown").empty());
    EXPECT_TRUE(picker->pickUpEffect->isPlaying());
    EXPECT_NEAR(picker->pickUpEffect->object()->position().y, picker->rightPosition->position().y - 0.9f, 1e-4f);
    ASSERT_FALSE(engine::Audio::Recorded().empty());
    EXPECT_EQ(engine::Audio::Recorded().back().clip, "Pull");

    // The grant came at 1.1 seconds. Another 0.4 makes 1.5, still locked, and 0.15 more makes
    // 1.65, just past the release at 1.6.
    StepSeconds(0.4f);
    EXPECT_TRUE(picker->isLockMove);
    StepSeconds(0.15f);
    EXPECT_FALSE(picker->isLockMove);  // 1.6 s after the pull began
    picker->OnInputMoveCharacter({-3, -2, 0});
    EXPECT_TRUE(picker->IsMoving());
    StepSeconds(3);
    EXPECT_EQ(Count(kCarrot), 3);  // one catch, one grant
    EXPECT_EQ(labels->calls.size(), 1u);
}

// Many ordinary pulls at once: flutes only during quest 161, energy on any pull.
TEST_F(Picker, OrdinaryPullsRollTheFluteAndEnergy) {
    BootSave();
    AddLabels();
    AddHud();
    Actor_CarrotPickUp* picker = MakePicker();
    // The routine is started directly, without a walk or a carrot to pull, so the facing and the
    // layer that those would have set are filled in by hand.
    picker->isMovingLeft = true;
    picker->curTargetPhysicLayer = "Physics_Middle";  // the props fly through each other
    constexpr int kPulls = 400;
    struct Case {
        bool quest;
        double flutePercent;
    };
    for (Case c : {Case{false, 0}, Case{true, 15}}) {
        SCOPED_TRACE(c.quest ? "quest 161" : "no quest");
        // Empties the inventory, and the lines below the recorded calls, so that the counts of the
        // second case don't include the first.
        save->ForceResetInventory();
        if (c.quest) save->StartQuest(161);
        labels->calls.clear();
        hud->grants.clear();
        services.reports.clear();
        engine::Random::InitState(5);
        // Starts all the pulls in the same frame on one picker. They run side by side, so 400 of
        // them take no longer than one.
        for (int i = 0; i < kPulls; ++i) picker->StartRoutine(picker->IE_RandomThrow(-1, false));
        StepSeconds(1.2f);
        int flutes = Count(kFlute), carrots = Count(kCarrot);
        // A flute replaces the carrot and does not come on top of it, so the two counts must add
        // up to the number of pulls.
        EXPECT_EQ(flutes + carrots, kPulls);  // one grant per pull
        EXPECT_EQ(static_cast<int>(labels->calls.size()), kPulls);
        // During the quest about 60 of the 400 pulls should bring a flute; 3.5 points either way
        // allows 46 to 74.
        EXPECT_NEAR(100.0 * flutes / kPulls, c.flutePercent, 3.5);
        EXPECT_EQ(Steps("carrot_100"), carrots);  // flutes count no step
        // Energy is rolled apart from the item, with or without the quest: about 40 grants are
        // expected, and 28 to 52 pass.
        EXPECT_NEAR(100.0 * hud->grants.size() / kPulls, 10, 3);
        EXPECT_EQ(hud->grants[0], "10 from Picker");
        // Compares just the offset, as the first pull may have brought either a carrot or a flute.
        EXPECT_EQ(labels->calls[0].substr(labels->calls[0].find('(')), "(-40, 50)");  // facing left
        EXPECT_EQ(static_cast<int>(Props("FluteThrown").size()), flutes);
        // Lets the pulls run past their 1.6 seconds, so none is still under way when the next case
        // resets the counts.
        StepSeconds(1);
    }
}

TEST_F(Picker, WithoutLabelsOrSaveTheCarrotStillFlies) {
    AddOverlay();
    Actor_CarrotPickUp* picker = MakePicker();
    // No save: the ordinary prop, even for a big carrot, and no line.
    picker->StartRoutine(picker->IE_RandomThrow(1, true));
    StepSeconds(1.2f);
    EXPECT_EQ(Props("CarrotThrown").size(), 1u);
    EXPECT_TRUE(Props("CarrotBigThrown").empty());
    EXPECT_TRUE(overlay->lines.empty());

    // A save but no label pool: the big prop and its line, nothing granted.
    BootSave();
    AddTracker();
    // With the quest running, a big-catch report would show as progress. The empty progress at the
    // end therefore means that no report was sent without a grant.
    save->StartQuest(900);
    picker->StartRoutine(picker->IE_RandomThrow(1, true));
    StepSeconds(1.2f);
    EXPECT_EQ(Props("CarrotBigThrown").size(), 1u);
    EXPECT_EQ(overlay->lines.size(), 1u);
    EXPECT_EQ(Count(kCarrot), 0);
    EXPECT_EQ(Steps("carrot_100"), 0);
    EXPECT_EQ(ProgressOf(900), "");
}

}  // namespace

// ---------------------------------------------------------------- the cart

namespace {

class Cart : public worldtest::WorldTest {
protected:
    Cart() {
        engine::Object* o = Make("Cart");
        // One unit high, so the ground lies 0.5 below the pivot, which is the height Tap uses.
        o->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
        o->AddComponent<engine::Animator>()->SetController("Cart");
        wheel = Make("CartWheel", o)->AddComponent<CartWheelRotator>();
        Make("CartCollider", o);
        cart = o->AddComponent<Actor_CartDrive>();
        cart->moveSpeed = 1;
    }
    // The selected actor is static and outlives the fixture, so it is cleared to keep this cart
    // from carrying over into the next test.
    ~Cart() override { Actor_Base::curSelectedActor.reset(); }
    // A background tap at ground height (the cart's pivot lies half its box above).
    void Tap(float x) { cart->OnInputMoveCharacter({x, -0.5f, 0}); }
    float X() const { return cart->object()->position().x; }
    Actor_CartDrive* cart;
    CartWheelRotator* wheel;
};

TEST_F(Cart, DrivesShortOfTheTapOrTurnsInPlace) {
    EXPECT_TRUE(cart->IsMovingLeft());  // stands facing left
    Step();
    EXPECT_TRUE(cart->IsPlayingAnimation("Stop_Left"));
    struct Case {
        const char* what;
        float tap;     // 0: 0.15 right of where the cart stands
        bool drives;
        float x;  // a drive: where it stops (within the arrival distance); a turn: the shift
    };
    // The rows build on each other and must stay in order. The cart goes from 0 to -3, stays for
    // the tap at -2.85, turns and shifts to -5, drives to 2, turns and shifts to 4, and drives to
    // 0. A drive ends one unit before the tap on the side it came from.
    const Case cases[] = {
        {"left, the side it faces: one unit short", -4, true, -3},
        {"closer than 0.2: ignored", 0, false, 0},
        {"right: turns, shifted 2 further left", 3, false, -2},
        {"right again: drives", 3, true, 2},
        {"left: turns, shifted 2 right", -1, false, 2},
        {"left again: drives", -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float before = X();
        Tap(c.tap == 0 ? before + 0.15f : c.tap);
        EXPECT_EQ(cart->IsMoving(), c.drives);
        if (!c.drives) {
            // Checked before any step, because the shift of a turn happens within the tap itself.
            // A tap that is ignored must leave the position as it was.
            EXPECT_NEAR(X(), before + c.x, 1e-4f);  // at once
            Step(2);
            EXPECT_TRUE(cart->IsPlayingAnimation("Idle_Stop"));
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return !cart->IsMoving(); }, 20));
        EXPECT_NEAR(X(), c.x, 0.06f);
        EXPECT_NEAR(cart->object()->position().y, 0, 1e-4f);
    }
}

// The walking actor's step at the multiplied speed plus the cart's own at the plain one.
TEST_F(Cart, DrivesAtItsSpeedTwice) {
    cart->speedMultiply = 2;
    // Lies on the side the cart already faces, so it drives without turning first, and far enough
    // away that it is still driving when the second is over.
    Tap(-20);
    Step();
    float from = X();
    StepSeconds(1);
    EXPECT_NEAR(from - X(), 3, 0.06f);  // 1 x 2 + 1 units a second
}

TEST_F(Cart, WheelTurnsWhileTheWalkStatesHaveItOn) {
    Tap(-10);  // "Walk_Left": forward, 270 degrees a second
    Step();
    ASSERT_TRUE(wheel->bUpdate);
    EXPECT_EQ(wheel->speed, 270);
    float from = wheel->curRotation.z;
    StepSeconds(1);
    EXPECT_NEAR(wheel->curRotation.z - from, 270, 5);
    // The rotator keeps its own angle and copies it to the object; the two must agree after an
    // update.
    EXPECT_EQ(wheel->object()->localEulerAngles, wheel->curRotation);
    wheel->StopRotation();
    // Read after the stop, so any change over the next half second would mean that the wheel still
    // turns.
    Vec3 held = wheel->curRotation;
    StepSeconds(0.5f);
    EXPECT_EQ(wheel->curRotation, held);
}

// ---------------------------------------------------------------- Chichi's show thrower

class ChichiCarrot : public fieldtest::FieldWorld {};

TEST_F(ChichiCarrot, TossesOnlyFromIdleAndGrantsNothing) {
    BootSave();
    AddLabels();
    PropTemplate("Farm/ChichiCarrotProp", "ChichiCarrotProp");
    engine::Object* o = Make("Chichi");
    o->AddComponent<engine::Animator>()->SetController("FarmHand");
    Make("ThrowPoint", o)->localPosition = {0.3f, 0.5f, 0};
    Make("ThrowingSound", o)->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{"Toss", 0.2f, false};
    auto* chichi = o->AddComponent<Actor_ChichiCarrot>();
    chichi->characterType = CharacterType::Chichi;
    chichi->carrotObject = "Farm/ChichiCarrotProp";
    chichi->throwTransform = o->Find("ThrowPoint");
    engine::Random::InitState(9);
    Step();

    ASSERT_TRUE(StepUntil([&] { return chichi->IsPlayingAnimation("Throw_Carrot"); }, 6));
    double thrown = engine::Time::timeAsDouble();
    EXPECT_GE(thrown, 3);
    ASSERT_TRUE(StepUntil([&] { return engine.Find("ChichiCarrotProp") != nullptr; }, 4));
    // The prop appears 3 seconds into the throw, not when the throw state starts.
    EXPECT_NEAR(engine::Time::timeAsDouble() - thrown, 3, 0.02);
    // Both the save and the labels are present, so a grant would have gone through. Finding no
    // label and an empty inventory shows that the toss asks for none.
    EXPECT_TRUE(labels->calls.empty());
    EXPECT_EQ(save->GetInventory().listItems.size(), 0u);

    // Busy in another state, she waits for "Idle_Stop".
    chichi->PlayAnimation("Farming");
    // Longer than the 6 seconds within which the first throw had to come, so she has passed up at
    // least one chance to throw.
    StepSeconds(8);
    EXPECT_TRUE(chichi->IsPlayingAnimation("Farming"));
    chichi->PlayAnimation("Idle_Stop");
    // The wait was already over while she was busy, so the throw follows within a second of
    // reaching the idle state instead of after a new wait.
    ASSERT_TRUE(StepUntil([&] { return chichi->IsPlayingAnimation("Throw_Carrot"); }, 1));

    // Despite its name, this call ends the carrot throws: ten seconds later she is not in the
    // throw state.
    chichi->StopPotatoThrow();
    StepSeconds(10);
    EXPECT_FALSE(chichi->IsPlayingAnimation("Throw_Carrot"));
}

}  // namespace
