// The potato field: the receiver's grants and its 5-second memory, the props'
// ground contact, the two throwers' picks and loops, the catcher's walk and
// the bystander.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "world/Actor_PotatoCatch.h"
#include "world/Actor_PotatoPlant.h"
#include "world/Actor_PotatoThrow.h"
#include "world/Actor_PotatoThrow_Voza.h"
#include "world/DepthMover.h"
#include "world/FieldTestSupport.h"
#include "world/FlyingPotato.h"
#include "world/PotatoCatchReceiver.h"

namespace {

using engine::Vec3;

// Item ids the receiver is expected to grant. They also appear in the label texts, which the tests
// build from these constants.
constexpr int kPotato = 100101;
constexpr int kSpicy = 100107;
constexpr int kForestFruit = 300801;

// Builds the receiver and loose props. Contacts are handed to the receiver by Touch, apart from
// the one test that drops potatoes through the physics.
class PotatoField : public fieldtest::FieldWorld {
protected:
    // The catcher's basket: a box with its sound.
    PotatoCatchReceiver* Receiver(Vec3 at = {0, 0, 0}) {
        engine::Object* o = Make("Receiver");
        o->localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = {1.2f, 0.3f};
        o->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{"Catch", 0.3f, false};
        // Added last, so the box and the sound are already on the object when the receiver is
        // created.
        return o->AddComponent<PotatoCatchReceiver>();
    }
    // A body without a collider cannot touch anything by itself, so stepping the world adds no
    // contacts beyond those made by Touch.
    engine::Object* Prop(const std::string& name) {
        engine::Object* o = Make(name);
        o->AddComponent<engine::Rigidbody2D>();
        return o;
    }
    // Calls the collision handler directly with just the prop and its body filled in. Positions
    // play no part, which lets a test repeat a contact at an exact time.
    static void Touch(PotatoCatchReceiver* receiver, engine::Object* prop) {
        engine::Collision2D c;
        c.object = prop;
        c.rigidbody = prop->GetComponent<engine::Rigidbody2D>();
        receiver->OnCollisionEnter2D(c);
    }
    // Props made since the last call, counted by name.
    std::map<std::string, int> Thrown() { return TakeProps<FlyingPotato>(); }
    // The throwers' props, without bodies: these tests count them, nothing more.
    void PropTemplates() { CountedTemplates({"FlyingPotato", "PotatoBig", "Spicy", "ForestFruit"}, "FlyingPotato"); }
};

// ---------------------------------------------------------------- the receiver

TEST_F(PotatoField, ReceiverGrantsByNameOnce) {
    BootSave();
    AddLabels();
    AddTracker();
    // Started once, before the loop, because its progress is carried from row to row.
    save->StartQuest(901);  // big potatoes
    PotatoCatchReceiver* receiver = Receiver();
    struct Case {
        const char* name;
        int item, count, steps;
        const char* bigReport;  // quest 901's progress afterwards
        bool fruitFlag;
    };
    // The last two columns carry over between rows, since the loop clears only the inventory, the
    // labels and the reports. Quest 901 moves to 1 with the big potato and stays there, and the
    // fruit flag stays true from the second row on. Reordering the rows would change both columns.
    const Case cases[] = {
        {"PotatoBig(Clone)", kPotato, 3, 3, "1", false},  // matched by containment
        {"ForestFruit", kForestFruit, 1, 0, "1", true},
        {"Spicy", kSpicy, 2, 0, "1", true},
        {"FlyingPotato", kPotato, 1, 1, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->ForceResetInventory();
        labels->calls.clear();
        services.reports.clear();
        engine::Object* prop = Prop(c.name);
        Touch(receiver, prop);
        // The same prop again at once must add nothing: a big potato still counts 3, not 6, and
        // the label list still holds one entry.
        Touch(receiver, prop);  // a bounce
        EXPECT_EQ(Count(c.item), c.count);
        EXPECT_EQ(labels->calls, std::vector<std::string>{engine::Format("{0} x{1} (-10, 50)", c.item, c.count)});
        // Only potatoes advance this achievement, by the number granted: 3 for the big one, 1 for
        // the small one and 0 for fruit and pepper.
        EXPECT_EQ(Steps("potato_100"), c.steps);
        EXPECT_EQ(ProgressOf(901), c.bigReport);
        EXPECT_EQ(save->IsClearSpecialEvent(SpecialEventType::Quest136_Fruit), c.fruitFlag);
    }
}

TEST_F(PotatoField, ReceiverRemembersATouchForFiveSeconds) {
    BootSave();
    AddLabels();
    PotatoCatchReceiver* receiver = Receiver();
    engine::Object* a = Prop("FlyingPotato");
    engine::Object* b = Prop("FlyingPotato");
    Touch(receiver, a);
    StepSeconds(4);
    // The repeat at 4 s grants nothing and does not renew the memory either. Had it done so, a
    // would be only 2 s old at the next catch and would still be in the dictionary.
    Touch(receiver, a);  // still remembered
    EXPECT_EQ(Count(kPotato), 1);
    StepSeconds(2);
    Touch(receiver, b);  // a new catch forgets a, touched 6 s ago
    EXPECT_EQ(Count(kPotato), 2);
    // Only b is left. Old entries are dropped when a new catch comes in, so touching a again
    // afterwards counts as a fresh catch.
    EXPECT_EQ(receiver->dicCatchedPotato.size(), 1u);
    Touch(receiver, a);
    EXPECT_EQ(Count(kPotato), 3);

    // A prop made after another is gone is a new prop, wherever it lives.
    engine.Destroy(b);
    Step();
    // The allocator may give a fresh prop the address of one just destroyed. If the receiver took
    // such a prop for the remembered one, a grant would be missing; 3 earlier catches plus these
    // 20 must give 23.
    for (int i = 0; i < 20; ++i) {
        engine::Object* fresh = Prop("FlyingPotato");
        Touch(receiver, fresh);
        engine.Destroy(fresh);
        Step();
    }
    EXPECT_EQ(Count(kPotato), 23);
}

TEST_F(PotatoField, WithoutLabelsTheReceiverOnlySoundsAndRollsEnergy) {
    BootSave();
    AddHud();
    PotatoCatchReceiver* receiver = Receiver();
    engine::Audio::ClearRecorded();
    // A fixed seed makes the random rolls repeat from run to run, so the rate checks cannot fail
    // by chance.
    engine::Random::InitState(2);
    constexpr int kCatches = 1000;
    // A new prop for each catch, because the five-second memory would swallow repeated touches of
    // a single one.
    for (int i = 0; i < kCatches; ++i) Touch(receiver, Prop("PotatoBig"));
    EXPECT_EQ(Count(kPotato), 0);
    EXPECT_EQ(Steps("potato_100"), 0);
    Step();
    EXPECT_EQ(engine::Audio::Recorded().size(), static_cast<size_t>(kCatches));
    // About one catch in ten gives energy, so 80 to 120 grants out of 1000 pass.
    EXPECT_NEAR(100.0 * hud->grants.size() / kCatches, 10, 2);
    EXPECT_EQ(hud->grants[0], "10 from Receiver");
}

TEST_F(PotatoField, CatchChatter) {
    BootSave();
    AddLabels();
    AddOverlay();
    // Both speakers have to exist, since either hero may be the one who comments on a catch.
    Speaker(CharacterType::Vezez);
    Speaker(CharacterType::Voza);
    PotatoCatchReceiver* receiver = Receiver();
    engine::Random::InitState(4);
    constexpr int kCatches = 500;
    for (int i = 0; i < kCatches; ++i) Touch(receiver, Prop("FlyingPotato"));
    int vezez = 0, voza = 0;
    // Each line must be exactly one of the two known texts, and any other fails with its own text.
    // The two hang at different offsets, 10 above for Vezez and 30 below for Voza.
    for (const std::string& line : overlay->lines) {
        if (line == "Vezez: Vezez chatter (0, 10)") ++vezez;
        else if (line == "Voza: Voza chatter (0, -30)") ++voza;
        else ADD_FAILURE() << line;
    }
    // One catch in five brings a line: 80 to 120 of 500. The separate minimum for each hero makes
    // sure the choice does not always fall on the same one.
    EXPECT_NEAR(100.0 * (vezez + voza) / kCatches, 20, 4);
    EXPECT_GT(vezez, 20);
    EXPECT_GT(voza, 20);
}

// Potatoes dropped through the physics: one onto the basket is granted once
// however it bounces; one beside it lands on the ground and sorts without its
// extra depth.
TEST_F(PotatoField, PotatoesFallIntoTheBasketAndOntoTheGround) {
    BootSave();
    AddLabels();
    Receiver({0, 0, 0});
    engine::Object* ground = Make("PhysicsGround");
    ground->localPosition = {0, -3, 0};
    ground->AddComponent<engine::BoxCollider2D>()->size = {20, 0.5f};
    // Drops a potato from height 2 at the given x. It starts with an extra depth of -1 so that the
    // test can see whether a contact clears it.
    auto drop = [&](float x) {
        engine::Object* potato = Prop("FlyingPotato");
        potato->localPosition = {x, 2, 0};
        potato->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        potato->AddComponent<FlyingPotato>();
        potato->AddComponent<DepthMover>()->additionalDepth = -1;
        return potato;
    };
    engine::Object* caught = drop(0);
    // At x = 3 it misses the basket, which is 1.2 wide, but is still over the ground.
    engine::Object* missed = drop(3);
    StepSeconds(4);
    EXPECT_EQ(Count(kPotato), 1);
    EXPECT_GT(caught->position().y, 0);  // lies in the basket
    // Landing in the basket keeps the extra depth; only the contact with the ground sets it to 0,
    // as the last check shows.
    EXPECT_EQ(caught->GetComponent<DepthMover>()->additionalDepth, -1);
    EXPECT_LT(missed->position().y, -2);
    EXPECT_EQ(missed->GetComponent<DepthMover>()->additionalDepth, 0);
}

// ---------------------------------------------------------------- the throwers

class PotatoThrowers : public PotatoField {
protected:
    // Builds a thrower with the children it uses, a throw point and a sound. The fields are set
    // before the Step, because that is when the throwing loop starts. The loop is then stopped, so
    // props appear only when a test throws by hand or starts the loop again.
    template <class T>
    T* Thrower(const char* name, CharacterType type) {
        engine::Object* o = Make(name);
        o->AddComponent<engine::Animator>()->SetController("FarmHand");
        Make("ThrowPoint", o)->localPosition = {0, 1, 0};
        Make("ThrowingSound", o)->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{"Toss", 0.2f, false};
        T* t = o->AddComponent<T>();
        t->characterType = type;
        t->potatoObject = "Farm/FlyingPotato";
        t->bigPotatoObject = "Farm/PotatoBig";
        t->spicyObject = "Farm/Spicy";
        t->throwTransform = o->Find("ThrowPoint");
        Step();                // started: its loop runs
        t->StopPotatoThrow();  // the tests throw by hand unless they test the loop
        return t;
    }
};

TEST_F(PotatoThrowers, ChichiPicksByHungerAndTheFruitQuest) {
    PropTemplates();
    BootSave();
    AddOverlay();
    Speaker(CharacterType::Chichi);
    Speaker(CharacterType::Voza);
    auto* chichi = Thrower<Actor_PotatoThrow>("Chichi", CharacterType::Chichi);
    // Set here and not in Thrower(), since the fruit belongs to Chichi's type alone.
    chichi->forestFruitObject = "Farm/ForestFruit";
    struct Case {
        const char* what;
        int hunger;
        bool quest136, fruitCaught;
        double big, spicy, fruit;  // percent of throws
    };
    // Big and spicy split the special throws three to one. At hunger 200 the specials are 15
    // percent: 15 * 0.75 = 11.25 big and 15 * 0.25 = 3.75 spicy. At hunger 120 they are 7 percent,
    // giving 5.25 and 1.75. The fruit needs quest 136 to be running and not yet caught.
    const Case cases[] = {
        {"low band", 70, false, false, 0, 0, 0},
        {"low band, quest 136", 70, true, false, 0, 0, 10},
        {"high band", 200, false, false, 11.25, 3.75, 0},
        {"quest 136, fruit already caught", 120, true, true, 5.25, 1.75, 0},
    };
    constexpr int kThrows = 2000;
    engine::Random::InitState(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the quest a former row may have started, so each row sets up its own state.
        save->ForceResetQuestData();
        save->UserData.hunger = c.hunger;
        if (c.quest136) save->StartQuest(136);
        if (c.fruitCaught) save->UnlockSpecialEvent(SpecialEventType::Quest136_Fruit);
        overlay->lines.clear();
        for (int i = 0; i < kThrows; ++i) chichi->ThrowPotato({100, 300});
        std::map<std::string, int> thrown = Thrown();
        // Each throw makes exactly one prop, whichever kind is picked. Reading a name that was not
        // thrown gives 0, because the map creates the entry.
        EXPECT_EQ(thrown["FlyingPotato"] + thrown["PotatoBig"] + thrown["Spicy"] + thrown["ForestFruit"], kThrows);
        // A tolerance of 1.2 points is 24 props out of 2000, so the high band's expected 225 big
        // potatoes may lie between 201 and 249.
        EXPECT_NEAR(100.0 * thrown["PotatoBig"] / kThrows, c.big, 1.2);
        EXPECT_NEAR(100.0 * thrown["Spicy"] / kThrows, c.spicy, 1);
        EXPECT_NEAR(100.0 * thrown["ForestFruit"] / kThrows, c.fruit, 1.5);
        // Each special is announced: a big potato once, a pepper by Chichi and then Voza.
        size_t expectedLines = thrown["PotatoBig"] + 2 * thrown["Spicy"] + thrown["ForestFruit"];
        EXPECT_EQ(overlay->lines.size(), expectedLines);
    }
    overlay->lines.clear();
    // Hunger 200 makes peppers likely enough, at 3.75 percent, for the loop below to meet one
    // soon.
    save->UserData.hunger = 200;
    while (Thrown()["Spicy"] == 0) chichi->ThrowPotato({100, 300});
    ASSERT_GE(overlay->lines.size(), 2u);
    // Big potatoes thrown on the way may have added lines of their own, so only the last two are
    // compared. The pepper ended the loop, so they belong to it.
    EXPECT_EQ(overlay->lines[overlay->lines.size() - 2], "Chichi: spicy (0, -30)");
    EXPECT_EQ(overlay->lines.back(), "Voza: water (0, -30)");
}

TEST_F(PotatoThrowers, VozaMostlyThrowsBigPotatoes) {
    PropTemplates();
    BootSave(160);
    AddOverlay();
    Speaker(CharacterType::Voza);
    auto* voza = Thrower<Actor_PotatoThrow_Voza>("Voza", CharacterType::Voza);
    save->StartQuest(136);  // no fruit from Voza
    engine::Random::InitState(6);
    constexpr int kThrows = 3000;
    for (int i = 0; i < kThrows; ++i) voza->ThrowPotato({150, 400});
    std::map<std::string, int> thrown = Thrown();
    EXPECT_EQ(thrown["ForestFruit"], 0);
    // Of 3000 throws about 360 are big and 90 spicy, and the rest are ordinary potatoes. Big ones
    // lead only among the specials.
    EXPECT_NEAR(100.0 * thrown["PotatoBig"] / kThrows, 12, 1.2);
    EXPECT_NEAR(100.0 * thrown["Spicy"] / kThrows, 3, 0.8);
    for (const std::string& line : overlay->lines)
        EXPECT_TRUE(line == "Voza: big potato (0, 0)" || line == "Voza: spicy (0, 0)") << line;
    // One line for each special. Unlike Chichi's pepper, Voza's brings no second speaker.
    EXPECT_EQ(static_cast<int>(overlay->lines.size()), thrown["PotatoBig"] + thrown["Spicy"]);
}

TEST_F(PotatoThrowers, NothingFliesWithoutASave) {
    // The templates are there, so the missing save is the only reason why nothing is thrown.
    PropTemplates();
    auto* chichi = Thrower<Actor_PotatoThrow>("Chichi", CharacterType::Chichi);
    auto* voza = Thrower<Actor_PotatoThrow_Voza>("Voza", CharacterType::Voza);
    chichi->ThrowPotato({100, 300});
    voza->ThrowPotato({100, 300});
    EXPECT_TRUE(Thrown().empty());
}

// The loops: Chichi from "Idle_Stop" every 0.4 to 2 s, Voza only while "Farming".
TEST_F(PotatoThrowers, EachThrowsFromItsReadyState) {
    PropTemplates();
    BootSave();
    auto* chichi = Thrower<Actor_PotatoThrow>("Chichi", CharacterType::Chichi);
    auto* voza = Thrower<Actor_PotatoThrow_Voza>("Voza", CharacterType::Voza);
    // Thrower() stopped the loop, so it is started again by hand. The handle goes back into
    // co_Throw, because StopPotatoThrow is called on Chichi further down.
    chichi->co_Throw = chichi->StartRoutine(chichi->IE_RandomThrow());
    voza->co_Throw = voza->StartRoutine(voza->IE_RandomThrow());
    double from = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return chichi->IsPlayingAnimation("Throw_Potato"); }, 3));
    double wound = engine::Time::timeAsDouble();
    // The shortest wait is 0.4 s; the 0.02 allows for the frame grid.
    EXPECT_GE(wound - from, 0.4 - 0.02);
    // The pick is random, so any of the three props will do. Quest 136 is not running, so a fruit
    // cannot appear.
    ASSERT_TRUE(StepUntil([&] { return engine.Find("FlyingPotato") || engine.Find("PotatoBig") || engine.Find("Spicy"); }, 2));
    EXPECT_NEAR(engine::Time::timeAsDouble() - wound, 0.97, 0.02);

    // From here on only Voza may throw, otherwise Chichi's props would spoil the count at the end.
    chichi->StopPotatoThrow();
    StepSeconds(20);
    EXPECT_FALSE(voza->IsPlayingAnimation("FarmThrow"));  // standing in "Idle_Stop": Voza waits
    // Called only to discard what has been thrown so far, so the final count starts at zero.
    Thrown();
    voza->PlayAnimation("Farming");
    ASSERT_TRUE(StepUntil([&] { return voza->IsPlayingAnimation("FarmThrow"); }, 1));
    StepSeconds(1);
    size_t thrown = 0;
    for (const auto& [name, n] : Thrown()) thrown += n;
    EXPECT_EQ(thrown, 1u);
}

// ---------------------------------------------------------------- the catcher and the bystander

TEST_F(PotatoField, CatcherWalksWithoutALockAndTakesTheSelectionBack) {
    auto* catcher = MakeActor<Actor_PotatoCatch>("Vezez", {0, 0, 0}, {1, 2});
    catcher->moveSpeed = 2;
    catcher->speedMultiply = 5;  // not used by the catcher
    EXPECT_EQ(catcher->anim->speed, 1.5f);
    // The request is at y -1 and the walk must end at y 0.
    catcher->SetDestinationPosition({-3, -1, 0});  // the pivot stands one unit above the tap
    EXPECT_TRUE(catcher->IsMoving());
    Step();
    EXPECT_TRUE(catcher->IsPlayingAnimation("Walk_Left"));
    StepSeconds(1);
    // At speed 2 the catcher covers two units in a second and stands near -2. With the multiplier
    // applied it would already have reached -3.
    EXPECT_NEAR(catcher->object()->position().x, -2, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !catcher->IsMoving(); }, 2));
    EXPECT_NEAR(catcher->object()->position().x, -3, 0.05f);
    EXPECT_NEAR(catcher->object()->position().y, 0, 0.05f);
    Step();
    EXPECT_TRUE(catcher->IsPlayingAnimation("Idle_Stop"));

    // A short request walks too: no minimum distance.
    catcher->SetDestinationPosition({-2.9f, -1, 0});
    EXPECT_TRUE(catcher->IsMoving());

    // Idle motions every 3 s while standing.
    ASSERT_TRUE(StepUntil([&] { return !catcher->IsMoving(); }, 1));
    ASSERT_TRUE(StepUntil([&] { return !catcher->IsPlayingAnimation("Idle_Stop"); }, 3.2f));

    // Emptied first, so the last check proves that the end of an order puts the catcher back as
    // the selected actor.
    Actor_Base::curSelectedActor.reset();
    catcher->OnActionOrderEnd();
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), catcher);
}

TEST_F(PotatoField, BystanderIgnoresTapsAndFidgets) {
    auto* bystander = MakeActor<Actor_PotatoPlant>("Fuchsia", {1, 0, 0});
    bystander->OnSelected();
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);
    // Sent straight to the actor, past the selection, to show that it ignores the request itself.
    // The exact comparison of x below allows no drift at all.
    bystander->OnInputMoveCharacter({-3, 0, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(bystander->object()->position().x, 1);
    // Either idle motion will do. With the 0.5 s above, it has to start within about 1.6 s.
    ASSERT_TRUE(StepUntil([&] { return bystander->IsPlayingAnimation("Idle_01") || bystander->IsPlayingAnimation("Idle_02"); }, 1.1f));
}

}  // namespace
