/*
 * Drives actors, their action orders, hops and depth sorting by building small scenes and stepping
 * the engine frame by frame. One fixture hangs disabled orders below an actor, and the other
 * starts with an actor already standing at height 1 with two jump curves registered. Component
 * fields are set before the Step that first uses them, and results are read after it or straight
 * after the call under test. The selected actor is static and so shared by every actor, which is
 * why the first fixture clears it when a test ends.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "world/ActionOrder_Base.h"
#include "world/Actor_Base.h"
#include "world/DepthMover.h"
#include "world/Sprite_FadeAlpha.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Vec3;

// Counts what the action orders tell it.
class Performer : public Actor_Base {
public:
    int starts = 0;
    int ends = 0;
    void OnActionOrderStart() override { ++starts; }
    // Forwards to the base so the actor's own end handling still runs. The start hook above does
    // not forward, so for this class the counter replaces whatever the base does at a start.
    void OnActionOrderEnd() override {
        ++ends;
        Actor_Base::OnActionOrderEnd();
    }
};

class ActorBase : public worldtest::WorldTest {
protected:
    // Runs before the base fixture's destructor, so the static selection is dropped first and no
    // test begins with an actor chosen by an earlier one.
    ~ActorBase() override { Actor_Base::curSelectedActor = nullptr; }
    // The order is looked up by the name of its object, so each one gets an object of its own. It
    // is disabled by default, so a later enabled() check proves that StartActionOrder switched it
    // on.
    ActionOrder_Base* AddOrder(engine::Object* parent, const std::string& name, bool enabled = false) {
        auto* order = Make(name, parent)->AddComponent<ActionOrder_Base>();
        order->SetEnabled(enabled);
        return order;
    }
};

TEST_F(ActorBase, NpcActorsAreEveryoneButTheTwoHeroes) {
    struct Case {
        CharacterType type;
        bool npc;
    };
    // The Npc variants of the two heroes count as NPCs, and so does None: the check excludes two
    // values and accepts the rest listed here.
    const Case cases[] = {
        {CharacterType::Vezez, false}, {CharacterType::Voza, false},     {CharacterType::Vezez_Npc, true},
        {CharacterType::Voza_Npc, true}, {CharacterType::Jose, true},    {CharacterType::Zoredo, true},
        {CharacterType::None, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Actor_Base::IsNpcActor(c.type), c.npc) << engine::EnumName(c.type);
}

TEST_F(ActorBase, WithoutAStateMachineAnimationDoesNothing) {
    // A bare component has no state machine, so the animation calls must be harmless and both
    // queries must answer false.
    auto* actor = Make("Statue")->AddComponent<Actor_Base>();
    actor->PlayAnimation("Idle_Stop");
    actor->ChangeAnimationSpeed(2);
    Step();
    EXPECT_FALSE(actor->IsPlayingAnimation("Idle_Stop"));
    EXPECT_FALSE(actor->HasAnimation("Idle_Stop"));

    // MakeActor supplies the animations that the bare component lacks. Their names are
    // case-sensitive, as the two Walk_Left spellings show.
    auto* walker = MakeActor<Actor_Base>("Voza");
    EXPECT_TRUE(walker->HasAnimation("Walk_Left"));
    EXPECT_FALSE(walker->HasAnimation("walk_left"));
    walker->PlayAnimation("Wave");
    walker->ChangeAnimationSpeed(2);
    EXPECT_FALSE(walker->IsPlayingAnimation("Wave"));  // takes effect at the frame's animation update
    Step();
    EXPECT_TRUE(walker->IsPlayingAnimation("Wave"));
    EXPECT_EQ(walker->anim->speed, 2);
}

TEST_F(ActorBase, SelectionIsSharedAndReadsAsNoneOnceDestroyed) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Voza", "components": [{"type": "Actor_Base", "characterType": "Voza", "selectOnStart": true, "moveSpeed": 2}]},
        {"name": "Jose", "components": [{"type": "Actor_Base", "characterType": "Jose"}]}]})"));
    auto* voza = engine.Find("Voza")->GetComponent<Actor_Base>();
    auto* jose = engine.Find("Jose")->GetComponent<Actor_Base>();
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), voza);  // from creation on
    // The loaded moveSpeed of 2 is also recorded as the original speed.
    EXPECT_EQ(voza->originMoveSpeed, 2);
    jose->OnSelected();
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), jose);
    // Jose is the selected one here, yet deselecting Voza clears the shared selection: the call
    // does not check whose selection it drops.
    voza->OnDeselected();  // on any actor
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);

    jose->OnSelected();
    // Loading another scene removes Jose while he is selected. The shared reference must then read
    // as null instead of dangling, and Anne has no selectOnStart, so she does not take his place.
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Anne", "components": [{"type": "Actor_Base", "characterType": "Anne"}]}]})"));
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);  // nothing selected until a tap
}

TEST_F(ActorBase, StartActionOrderRunsTheFirstOrderOfThatName) {
    auto* actor = MakeActor<Performer>("Voza");
    ActionOrder_Base* first = AddOrder(actor->object(), "Order_Enter");
    first->startPosition = {1, 0, 0};
    // The only entry waits a second, which holds the order at its start, so the position read
    // below is startPosition itself.
    first->listActionOrder.resize(1);
    first->listActionOrder[0].startDelay = 1;
    // The second order has the same name but sits one level deeper and starts at x 2 instead of 1,
    // so the actor's position tells which of them ran.
    engine::Object* group = Make("More", actor->object());
    ActionOrder_Base* second = AddOrder(group, "Order_Enter");
    second->startPosition = {2, 0, 0};
    ActionOrder_Base* hidden = AddOrder(actor->object(), "Order_Hidden");
    hidden->object()->SetActive(false);
    Step();

    // An unknown name and an inactive order are both ignored without a start call, so the counter
    // still reads 0 afterwards.
    actor->StartActionOrder("Order_Nowhere");
    actor->StartActionOrder("Order_Hidden");  // inactive orders are not found
    EXPECT_EQ(actor->starts, 0);
    EXPECT_FALSE(hidden->enabled());

    actor->StartActionOrder("Order_Enter");
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(actor->object()->position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(actor->starts, 1);
}

TEST_F(ActorBase, StopActionOrderEndsRunningOrdersOrTheOrderStateAtOnce) {
    auto* actor = MakeActor<Performer>("Voza");
    auto* box = actor->object()->GetComponent<engine::BoxCollider2D>();
    Step();

    // No order at all: the order state ends at once.
    actor->SetEnabled(false);
    // Actor and collider are both switched off by hand, so finding them enabled afterwards proves
    // that the stop turned them on again.
    box->SetEnabled(false);
    actor->StopActionOrder();
    EXPECT_EQ(actor->ends, 1);
    EXPECT_TRUE(actor->enabled());
    EXPECT_TRUE(box->enabled());

    ActionOrder_Base* order = AddOrder(actor->object(), "Order_Enter");
    // Five units over ten seconds: a stop after one second catches the actor well short of its
    // destination, so any further movement would show.
    ActionOrderInfo entry;
    entry.destinationPos = {5, 0};
    entry.time = 10;
    order->listActionOrder = {entry};
    // The fade sits on the order's object while the sprite it changes is on the actor. With a
    // duration of 5 seconds, the alpha is strictly between 0 and 1 after one second, which the two
    // asserts confirm before the stop is tested.
    auto* fade = order->object()->AddComponent<Sprite_FadeAlpha>();
    auto* sprite = actor->object()->AddComponent<engine::SpriteRenderer>();
    fade->duration = 5;
    actor->StartActionOrder("Order_Enter");
    StepSeconds(1);
    ASSERT_GT(sprite->color.a, 0);
    ASSERT_LT(sprite->color.a, 1);
    Vec3 stoppedAt = actor->object()->position();
    actor->StopActionOrder();
    EXPECT_EQ(actor->ends, 2);               // once, from the stopped order
    EXPECT_EQ(sprite->color.a, 1);           // its fade stopped at the recorded alpha
    EXPECT_TRUE(order->enabled());           // a stopped order stays enabled...
    StepSeconds(1);
    EXPECT_EQ(actor->object()->position(), stoppedAt);
    actor->StopActionOrder();
    EXPECT_EQ(actor->ends, 3);               // ...so a later stop calls it again
}

class Hopping : public worldtest::WorldTest {
protected:
    // The actor stands at height 1 and the closing Step lets its components start before any hop.
    // CharJump peaks at 1 halfway and ends at 0.25, not 0, so a finished hop leaves the actor a
    // quarter unit above where it began.
    Hopping() {
        actor = MakeActor<Actor_Base>("Voza", {2, 1, 0});
        depth = actor->object()->AddComponent<DepthMover>();
        UseCurves({{"CharJump", worldtest::Keys({{0, 0}, {0.5f, 1}, {1, 0.25f}})},
                   {"CharJump2", worldtest::Keys({{0, 0}, {1, 2}})}});
        Step();
    }
    float Y() const { return actor->object()->position().y; }
    Actor_Base* actor;
    DepthMover* depth;
};

TEST_F(Hopping, HopReadsTheCurveOverHalfASecond) {
    const engine::AnimationCurve& curve = sceneCurves["CharJump"];
    actor->JumpCharacter("CharJump");
    float t = 1 / 60.0f;  // the first step ran inside the call
    // The margin keeps rounding in the summed t from admitting the frame at 0.5 s, which is
    // checked separately after the loop.
    while (t < 0.5f - 1e-4f) {
        SCOPED_TRACE(testing::Message() << "t " << t);
        // Half a second covers the curve's whole 0 to 1 range, hence 2 * t. At t 0.25 the curve is
        // read at 0.5, where it is 1, so the height is 1 + 1 = 2.
        EXPECT_NEAR(Y(), 1 + curve.Evaluate(2 * t), 1e-4f);
        EXPECT_FALSE(depth->enabled());
        EXPECT_EQ(actor->object()->position().x, 2);
        Step();
        t += 1 / 60.0f;
    }
    EXPECT_NEAR(Y(), 1.25f, 1e-4f);  // the curve's value at 1
    EXPECT_FALSE(depth->enabled());
    Step();                          // the frame after: the depth comes back and the hop ends
    EXPECT_TRUE(depth->enabled());
    EXPECT_FALSE(actor->prevJumpCo.IsRunning());
    EXPECT_NEAR(Y(), 1.25f, 1e-4f);
}

TEST_F(Hopping, ASecondHopStartsFromTheReachedHeight) {
    actor->JumpCharacter("CharJump");
    // About halfway through the first hop, so the actor is close to the peak and clearly above its
    // starting height.
    StepSeconds(0.25f);
    float reached = Y();
    ASSERT_GT(reached, 1.5f);
    actor->JumpCharacter("CharJump2");
    StepSeconds(0.6f);
    // The base of the new hop is the height at the moment of the call, not the ground. CharJump2
    // ends at 2, so the actor finishes two units above it, and 0.6 s leaves a few frames beyond
    // the hop for the depth to return.
    EXPECT_NEAR(Y(), reached + 2, 1e-4f);
    EXPECT_TRUE(depth->enabled());
}

TEST_F(Hopping, AMissingCurveStopsTheHopAndAMissingListChangesNothing) {
    actor->JumpCharacter("CharJump");
    StepSeconds(0.25f);
    float reached = Y();
    actor->JumpCharacter("charjump");  // names are exact
    StepSeconds(0.5f);
    EXPECT_EQ(Y(), reached);           // stopped where it was
    EXPECT_TRUE(depth->enabled());     // and the depth sorts again

    // With no curve source at all, even a name that worked before must leave the height alone.
    world::SetCurveSource(nullptr);
    actor->JumpCharacter("CharJump");
    StepSeconds(0.5f);
    EXPECT_EQ(Y(), reached);
}

TEST_F(ActorBase, DepthFollowsTheHeight) {
    struct Case {
        float y, floor, additional, z;
    };
    // Each z is -1.5 + 0.2 * (y - floor) + additional. For y -3 and floor 1 that is -1.5 - 0.8 =
    // -2.3, so being below the floor lowers z further.
    const Case cases[] = {
        {0, 0, 0, -1.5f},
        {1, 1, 0, -1.5f},       // at the floor: the offset alone
        {2, 1, 0, -1.3f},       // one unit higher, 0.2 more
        {-3, 1, 0, -2.3f},
        {2, 1, 0.5f, -0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " floor " << c.floor << " add " << c.additional);
        engine::Object* o = Make("Prop");
        // The starting z of 9 must be overwritten, while x and y must come through unchanged.
        o->localPosition = {4, c.y, 9};
        auto* d = o->AddComponent<DepthMover>();
        d->floorPosition = c.floor;
        d->additionalDepth = c.additional;
        Step();
        EXPECT_NEAR(o->position().z, c.z, 1e-5f);
        EXPECT_EQ(o->position().x, 4);
        EXPECT_EQ(o->position().y, c.y);
        engine.Destroy(o);
    }
}

TEST_F(ActorBase, DepthFloorComesFromTheBoxColliderAndOnceStops) {
    engine::Object* o = Make("Bush");
    o->localScale = {1, 0.5f, 1};
    // The floor becomes 4 * 0.5 / 2 = 1. With the object at y 0 the depth is then -1.5 + 0.2 * (0
    // - 1) = -1.7.
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 4};
    auto* d = o->AddComponent<DepthMover>();
    d->floorPosition = 7;  // replaced: half the height by the y scale
    d->bOnce = true;
    Step();
    EXPECT_EQ(d->floorPosition, 1);
    EXPECT_NEAR(o->position().z, -1.7f, 1e-5f);
    EXPECT_FALSE(d->enabled());
    // A mover still running would answer this with -1.5 + 0.2 * 4 = -0.7. The depth stays at -1.7
    // because bOnce disabled the component after its first update.
    o->localPosition.y = 5;
    Step();
    EXPECT_NEAR(o->position().z, -1.7f, 1e-5f);
}

}  // namespace
