/*
 * Exercises the 2D physics through components on scene objects, one physics step per frame. Tests
 * build boxes and bodies with the fixture's helpers, step the engine, and then read velocities,
 * transforms, point and circle queries, or the contact calls that probes write to one shared list.
 * Many of them change a transform or shape and query again with no step in between, because
 * queries must see such changes at once. The content root and the layer table outlive a test, so
 * the fixture restores both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/store/Content.h"
#include "engine/scene/Layers.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Object;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
namespace Physics2D = engine::Physics2D;

// One list for all probes, so a comparison also fixes the order of calls between objects. The
// fixture empties it, and tests clear it again between phases.
std::vector<std::string> g_contacts;

// Records contact calls as "<own object>:<kind>:<other object>[:<other body object>]".
class ContactProbe : public engine::Component, public engine::ContactListener {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Record("enter", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Record("exit", c); }
    void OnTriggerEnter2D(Collider2D* other) override { RecordTrigger("trigger-enter", other); }
    void OnTriggerExit2D(Collider2D* other) override { RecordTrigger("trigger-exit", other); }

private:
    // The ending is the fixed word "body", added when the other side has a rigidbody. A falling
    // Bean therefore gives "PhysicsGround:enter:Bean:body" on the ground's side but plain
    // "Bean:enter:PhysicsGround" on its own.
    void Record(const char* kind, const engine::Collision2D& c) {
        std::string line = object()->name + ":" + kind + ":" + (c.object ? c.object->name : "?");
        if (c.rigidbody) line += ":body";
        // In a collision record, collider belongs to the other object and otherCollider to the
        // object receiving the call.
        EXPECT_EQ(c.collider ? c.collider->object() : nullptr, c.object);
        EXPECT_EQ(c.otherCollider ? c.otherCollider->object() : nullptr, object());
        g_contacts.push_back(line);
    }
    void RecordTrigger(const char* kind, Collider2D* other) {
        g_contacts.push_back(object()->name + ":" + kind + ":" + (other ? other->object()->name : "?"));
    }
};
ENGINE_COMPONENT(ContactProbe);

class Physics : public test::EngineTest {
protected:
    Physics() {
        g_contacts.clear();
        engine.SetFixedDelta(0.02f);  // one physics step per frame
    }
    ~Physics() override {
        // The root must go back first, because LoadTable reads the table from whichever root is
        // set at that moment.
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Layers::LoadTable();  // a test may have loaded the fixture table
    }

    // The position is local, so under a parent it is relative to that parent. The box is centred
    // on the object: the default size reaches 0.5 to each side.
    BoxCollider2D* Box(const std::string& name, Vec3 at, Vec2 size = {1, 1}, Object* parent = nullptr) {
        Object* o = Make(name, parent);
        o->localPosition = at;
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    // Pass a gravityScale of 0 where a test measures pushes alone; otherwise 9.81 * 0.02 = 0.1962
    // of downward speed is added in each step.
    Rigidbody2D* Body(Collider2D* c, float gravityScale = 1) {
        auto* r = c->object()->AddComponent<Rigidbody2D>();
        r->gravityScale = gravityScale;
        return r;
    }
    // Keeps the order of the hits, so comparing the names checks the sorting as well.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (Collider2D* c : hits) out.push_back(c->object()->name);
        return out;
    }
};

// A force changes speed by force * 0.02 / mass, so 200 on mass 2 gives 2. An impulse leaves out
// the time: 3 on mass 1.5 also gives 2. The second step after the push shows that it is used up
// and not applied again.
TEST_F(Physics, ForceActsOverOneFixedStepAndImpulseAtOnce) {
    struct Case {
        const char* what;
        Vec2 push;
        engine::ForceMode2D mode;
        float mass, gravityScale;
        float vy;  // vertical velocity after one step, and after the next (no push repeats)
        float vyNext;
    };
    // The speed gravity adds in one step. The gravity case has fallen for one step before the
    // push, so it reads 4 - 2g = 3.6076 and then 4 - 3g = 3.4114.
    const float g = 9.81f * 0.02f;
    const Case cases[] = {
        {"force 200, mass 1, no gravity", {0, 200}, engine::ForceMode2D::Force, 1, 0, 4.0f, 4.0f},
        {"force 200, mass 2, no gravity", {0, 200}, engine::ForceMode2D::Force, 2, 0, 2.0f, 2.0f},
        {"force 200, mass 1, gravity", {0, 200}, engine::ForceMode2D::Force, 1, 1, 4.0f - 2 * g, 4.0f - 3 * g},
        {"impulse 3, mass 1.5, no gravity", {0, 3}, engine::ForceMode2D::Impulse, 1.5f, 0, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody2D* body = Body(Box(c.what, {0, 0}), c.gravityScale);
        body->mass = c.mass;
        Step();  // the body exists in the world (and, with gravity, has fallen for a step)
        body->AddForce(c.push, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().y, c.vy, 1e-4f);
        EXPECT_NEAR(body->velocity().x, 0, 1e-6f);
        Step();
        EXPECT_NEAR(body->velocity().y, c.vyNext, 1e-4f);
        // The cases share the origin, so the last box has to be gone before the next one appears
        // there; two overlapping bodies would push each other and spoil the speeds.
        engine::Destroy(body->object());
        Step();
    }
}

TEST_F(Physics, ForceOnAFreshCopyCountsFromItsFirstStep) {
    // A prop made and pushed in the same call, before the world has seen it.
    Rigidbody2D* body = Body(Box("Carrot", {0, 0}), 0);
    // The push comes before any step and must be kept until the first one: 100 * 0.02 = 2 sideways
    // and 250 * 0.02 = 5 upwards.
    body->AddForce({100, 250});
    body->AddTorque(1);
    Step();
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f);
    EXPECT_GT(body->angularVelocity(), 0);
    // The body writes its motion back to the transform.
    Step();
    // Two steps of 0.02 s at speed 5 make 0.2 units.
    EXPECT_NEAR(body->object()->position().y, 5.0f * 0.04f, 1e-3f);
}

TEST_F(Physics, AKinematicBodyMadeDynamicTakesAPushAtOnce) {
    // A gatherable: its collider switched off, the body made dynamic and pushed in one call.
    BoxCollider2D* box = Box("Wood", {0, 0});
    Rigidbody2D* body = Body(box);
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    // Gravity is on for this body, yet three kinematic steps leave it in place and build up no
    // falling speed. That is why the later result contains just one step of gravity: 4 - 0.1962 =
    // 3.8038.
    Step(3);
    EXPECT_EQ(body->object()->position(), (Vec3{0, 0, 0}));
    box->SetEnabled(false);
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->AddForce({0, 200});
    Step();
    EXPECT_NEAR(body->velocity().y, 4.0f - 9.81f * 0.02f, 1e-4f);
}

TEST_F(Physics, PointHitsAreOrderedFrontMostThenByCreation) {
    Box("Back", {0, 0, 5}, {4, 4});
    Box("Front", {0.2f, 0, -1}, {4, 4});
    Box("MiddleA", {0, 0.1f, 0}, {4, 4});
    Box("MiddleB", {0, 0, 0}, {4, 4});
    // Has the lowest z, so it would lead the list if a box away from the point were counted.
    Box("Away", {10, 0, -9});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"Front", "MiddleA", "MiddleB", "Back"}));

    // z decides, not the order the objects were made or moved in.
    engine.Find("Back")->localPosition.z = -2;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"Back", "Front", "MiddleA", "MiddleB"}));

    // Masks keep only the layers asked for.
    engine.Find("MiddleB")->layer = 4;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f}, 1u << 4)), (std::vector<std::string>{"MiddleB"}));
    // A mask of 0 selects no layer, so it finds nothing rather than everything.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0.5f}, 0).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({3, 3}).empty());
}

// Around the origin, NoteNear starts at 0.9, NoteEdge at 1.0 and NoteFar at 1.9, while Wheat
// covers the centre. Radius 1.2 therefore reaches the first two notes and 0.8 reaches neither.
// With both layers in the mask, NoteEdge comes last because its z is 1, and NoteNear precedes
// Wheat because it was made earlier.
TEST_F(Physics, CircleQueriesByMask) {
    const int note = 8, hit = 9;
    auto* a = Box("NoteNear", {1.0f, 0}, {0.2f, 0.2f});
    a->object()->layer = note;
    auto* b = Box("NoteEdge", {0, 1.25f, 1}, {0.5f, 0.5f});  // its edge at 1.0 from the centre
    b->object()->layer = note;
    auto* far = Box("NoteFar", {2.0f, 0}, {0.2f, 0.2f});
    far->object()->layer = note;
    auto* other = Make("Wheat")->AddComponent<CircleCollider2D>();
    other->radius = 0.3f;
    other->object()->layer = hit;

    struct Case {
        Vec2 centre;
        float radius;
        uint32_t mask;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{0, 0}, 1.2f, 1u << note, {"NoteNear", "NoteEdge"}},
        {{0, 0}, 0.8f, 1u << note, {}},
        {{0, 0}, 0.8f, 1u << hit, {"Wheat"}},
        {{0, 0}, 1.2f, (1u << note) | (1u << hit), {"NoteNear", "Wheat", "NoteEdge"}},
        {{2, 0}, 0.05f, Physics2D::kAllLayers, {"NoteFar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " mask " << c.mask);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.centre, c.radius, c.mask)), c.expected);
        // The single query must agree with the front of the full list, and give null when that
        // list is empty.
        Collider2D* first = Physics2D::OverlapCircle(c.centre, c.radius, c.mask);
        EXPECT_EQ(first ? first->object()->name : "", c.expected.empty() ? "" : c.expected.front());
    }
}

TEST_F(Physics, CollidersMovedByTransformAreFoundAtOnce) {
    Object* holder = Make("Holder");
    BoxCollider2D* box = Box("Zone", {0, 0}, {1, 1}, holder);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);

    box->object()->localPosition = {5, 0, 0};  // no frame stepped in between
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 0}).size(), 1u);

    holder->localPosition = {0, 3, 0};  // the parent moves it too
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 3}).size(), 1u);
    // The parent's scale stretches the child's local x as well as its width: 5 * 4 = 20 for the
    // centre and 4 units of width, so the box spans 18 to 22.
    holder->localScale = {4, 1, 1};  // and scales it: 4 wide, 20 units out
    EXPECT_EQ(Physics2D::OverlapPointAll({21.9f, 3}).size(), 1u);
    EXPECT_TRUE(box->OverlapPoint({21.9f, 3}));

    // Size and offset are scaled too. A size of 0.1 becomes 0.4 wide and spans 19.8 to 20.2,
    // missing the point; the offset of 0.475 then moves the centre by 1.9 to 21.9.
    box->size = {0.1f, 0.1f};  // the unscaled size
    EXPECT_TRUE(Physics2D::OverlapPointAll({21.9f, 3}).empty());
    box->offset = {0.475f, 0};
    EXPECT_EQ(Physics2D::OverlapPointAll({21.9f, 3}).size(), 1u);

    // A body moved by code jumps to its new place for queries and for the next step.
    Rigidbody2D* body = Body(Box("Ball", {0, 0}), 0);
    Step();
    body->object()->SetPosition({-7, 2, 0});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({-7, 2})), (std::vector<std::string>{"Ball"}));
    Step();
    // With no gravity and no speed, a step must leave the body where code put it instead of
    // returning it to the old place.
    EXPECT_NEAR(body->object()->position().x, -7, 1e-4f);

    // Switched off or inactive: not hit.
    box->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({21.9f, 3}).empty());
    box->SetEnabled(true);
    holder->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({21.9f, 3}).empty());
}

TEST_F(Physics, EveryKindOfChangeBetweenTwoQueriesOfAFrameIsSeen) {
    Box("Ground", {0, -3}, {10, 1});
    Rigidbody2D* ball = Body(Box("Ball", {0, 0}), 0);
    Object* far = Make("Far");
    far->localPosition = {20, 0, 0};
    Step();
    using Hits = std::vector<std::string>;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), Hits{"Ball"});

    ball->simulated = false;  // out of the world at once
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    ball->simulated = true;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), Hits{"Ball"});

    // Its local position is still (0, 0), so under Far it lands at (20, 0) in the world.
    ball->object()->SetParent(far, false);  // keeps its local place under the far object
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({20, 0})), Hits{"Ball"});

    auto* poly = Make("Wedge")->AddComponent<engine::PolygonCollider2D>();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 5}).empty());
    poly->points = {{-1, 4}, {1, 4}, {0, 6}};  // the same vertex count, moved
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 5}).size(), 1u);
    // The fourth point adds the upper left corner. At y 5.9 the triangle was only 0.1 wide around
    // x 0, so the point at -0.9 can be hit only through the new shape.
    poly->points.push_back({-1, 6});
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.9f, 5.9f}).size(), 1u);

    ball->object()->layer = 5;  // masks see the new layer
    EXPECT_EQ(Physics2D::OverlapPointAll({20, 0}, engine::LayerMask(1u << 5)).size(), 1u);
    // Becoming a trigger does not hide a collider from point queries.
    ball->object()->GetComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({20, 0})), Hits{"Ball"});
}

// Cases build on one another, so their order matters. By the fifth, Crate's collider is centred on
// (3, 3) with a width of 3 * 2 = 6, spanning x 0 to 6. Turning it by 90 degrees swings the offset
// to the left, giving a centre of (2, 2) and a span of y -1 to 5, which takes in (2, -0.7).
TEST_F(Physics, WritesToOneNumberOfATransformOrShapeAreSeenByTheNextQuery) {
    BoxCollider2D* box = Box("Crate", {0, 0});
    Object* crate = box->object();
    Object* holder = Make("Holder");
    auto* ball = Make("Ball", holder)->AddComponent<CircleCollider2D>();
    ball->object()->localPosition = {-5, 0, 0};
    Rigidbody2D* bean = Body(Box("Bean", {8, 0}), 0);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 newlyHit;  // outside the collider before the change, inside after it
        const char* name;
    };
    const Case cases[] = {
        {"position x", [&] { crate->localPosition.x = 3; }, {3, 0}, "Crate"},
        {"position added to", [&] { crate->localPosition += Vec3{0, 2, 0}; }, {3, 2}, "Crate"},
        {"offset y", [&] { box->offset.y = 1; }, {3, 3.4f}, "Crate"},
        {"size x added to", [&] { box->size.x += 2; }, {4.2f, 3}, "Crate"},
        {"scale x mirrored and doubled", [&] { crate->localScale.x *= -2; }, {0.3f, 3}, "Crate"},
        {"z angle", [&] { crate->localEulerAngles.z = 90; }, {2, -0.7f}, "Crate"},
        {"radius added to", [&] { ball->radius += 1; }, {-6.2f, 0}, "Ball"},
        {"parent's position y", [&] { holder->localPosition.y -= 3; }, {-5, -3}, "Ball"},
        {"a body's position y", [&] { bean->object()->localPosition.y = 6; }, {8, 6}, "Bean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This query also brings the physics world up to date just before the change, so the next
        // one succeeds only if that single write is noticed.
        EXPECT_TRUE(Physics2D::OverlapPointAll(c.newlyHit).empty());
        c.change();
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.newlyHit)), std::vector<std::string>{c.name});
    }
}

// A step writes the fallen bodies back to their transforms; that write-back
// must not hide a move code makes afterwards, within the same frame.
TEST_F(Physics, MovesAfterAStepThatMovedBodiesAreSeenByTheNextQuery) {
    Rigidbody2D* ball = Body(Box("Ball", {0, 0}));
    Object* child = Make("Child", ball->object());
    child->localPosition = {0, 2, 0};
    child->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Object* parentOfBean = Make("Holder");
    parentOfBean->localPosition = {10, 0, 0};
    Rigidbody2D* bean = Body(Box("Bean", {0, 0}, {1, 1}, parentOfBean));
    BoxCollider2D* crate = Box("Crate", {5, 0});
    Step();
    Step();
    // Read back rather than computed; the child is then expected 2 above it, since it hangs from
    // the ball's transform.
    float fell = ball->object()->position().y;
    ASSERT_LT(fell, 0.0f);
    ASSERT_LT(bean->object()->position().y, 0.0f);
    using Hits = std::vector<std::string>;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, fell + 2})), Hits{"Child"});

    crate->object()->localPosition.x = 8;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({8, 0})), Hits{"Crate"});
    ball->object()->localPosition = {-6, 3, 0};
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({-6, 3})), Hits{"Ball"});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({-6, 5})), Hits{"Child"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, fell}).empty());
    // SetPosition takes world coordinates: under a parent at x 10 the local x becomes 2, while the
    // query looks at 12.
    bean->object()->SetPosition({12, 4, 0});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({12, 4})), Hits{"Bean"});

    Step();  // and the next step starts from there
    // Only x is compared, because gravity goes on changing y.
    EXPECT_NEAR(ball->object()->position().x, -6, 1e-3f);
    EXPECT_NEAR(bean->object()->position().x, 12, 1e-3f);
}

// The ground's top is at -0.5 and half the bean is 0.25, so it rests at -0.25. One enter call per
// side over two seconds shows that lying still does not repeat it, and the ground's call comes
// first.
TEST_F(Physics, CollisionCallsComeOncePerContactOnBothObjects) {
    BoxCollider2D* ground = Box("PhysicsGround", {0, -1}, {20, 1});
    ground->object()->AddComponent<ContactProbe>();
    BoxCollider2D* bean = Box("Bean", {0, 1}, {0.5f, 0.5f});
    Body(bean);
    bean->object()->AddComponent<ContactProbe>();

    StepSeconds(2);  // falls, lands and rests
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"PhysicsGround:enter:Bean:body", "Bean:enter:PhysicsGround"}));
    EXPECT_NEAR(bean->object()->position().y, -0.25f, 0.05f);

    g_contacts.clear();
    bean->object()->SetPosition({0, 5, 0});
    // Moving the bean away by its transform ends the contact at the next step, with an exit call
    // on both sides.
    Step();
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"PhysicsGround:exit:Bean:body", "Bean:exit:PhysicsGround"}));

    // Switching a collider off ends its contacts.
    StepSeconds(2);
    g_contacts.clear();
    ground->SetEnabled(false);
    Step();
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"PhysicsGround:exit:Bean:body", "Bean:exit:PhysicsGround"}));
    g_contacts.clear();
    StepSeconds(1);
    EXPECT_TRUE(g_contacts.empty());
    EXPECT_LT(bean->object()->position().y, -2.0f);  // woken, it falls through where the ground was
}

// The U touches the ground along its flat base at local y 0, so the object itself rests at the
// ground's top, -0.5. The probes must still see a single enter call per object.
TEST_F(Physics, AConcaveShapeTouchingWithSeveralPartsMakesOneContact) {
    Box("PhysicsGround", {0, -1}, {20, 1})->object()->AddComponent<ContactProbe>();
    Object* cup = Make("Cup");
    cup->localPosition = {0, 1, 0};
    auto* shape = cup->AddComponent<engine::PolygonCollider2D>();
    shape->points = {{-1, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.3f}, {-0.6f, 0.3f}, {-0.6f, 1}, {-1, 1}};  // a U
    cup->AddComponent<Rigidbody2D>();
    cup->AddComponent<ContactProbe>();
    StepSeconds(2);
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"PhysicsGround:enter:Cup:body", "Cup:enter:PhysicsGround"}));
    EXPECT_NEAR(cup->position().y, -0.5f, 0.05f);
}

// One trigger collider is enough for both objects to be told. The zone's top is at 1, so a solid
// zone would hold the potato near 1.1; ending below -1.5 shows that it was not held up.
TEST_F(Physics, TriggersReportOverlapsAndPushNothing) {
    BoxCollider2D* zone = Box("Receiver", {0, 0}, {2, 2});
    zone->isTrigger = true;
    zone->object()->AddComponent<ContactProbe>();
    BoxCollider2D* potato = Box("Potato", {0, 3}, {0.2f, 0.2f});
    Body(potato);
    potato->object()->AddComponent<ContactProbe>();
    StepSeconds(1.5f);  // falls through the zone and out below it
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"Receiver:trigger-enter:Potato", "Potato:trigger-enter:Receiver",
                                                    "Receiver:trigger-exit:Potato", "Potato:trigger-exit:Receiver"}));
    EXPECT_LT(potato->object()->position().y, -1.5f);
}

TEST_F(Physics, LayerTableDecidesWhichLayersTouch) {
    engine::LogCapture log;
    engine::Content::SetRoot(test::FixturePath("content"));
    engine::Layers::LoadTable();
    // The fixture root is needed only while the table loads. The pair with the unknown name is
    // logged, and the other pairs still take effect.
    engine::Content::SetRoot(HW_CONTENT_DIR);
    EXPECT_TRUE(log.Contains("unknown layer pair [\"Nowhere\",\"Ground\"]"));
    const int ground = engine::Layers::IndexOf("Ground");
    const int ghost = engine::Layers::IndexOf("Ghost");
    const int tap = engine::Layers::IndexOf("Tap");
    ASSERT_GE(ground, 0);
    ASSERT_GE(ghost, 0);
    // The rule holds in both directions and covers only the pair: Ground and Ghost each still
    // collide with their own layer. Tap collides with none of the layers tried, itself included.
    EXPECT_FALSE(engine::Layers::Collide(ghost, ground));
    EXPECT_FALSE(engine::Layers::Collide(ground, ghost));
    EXPECT_TRUE(engine::Layers::Collide(ground, ground));
    EXPECT_TRUE(engine::Layers::Collide(ghost, ghost));
    for (int other : {0, ground, ghost, tap, 31}) EXPECT_FALSE(engine::Layers::Collide(tap, other)) << other;

    Box("Floor", {0, -1}, {20, 1})->object()->layer = ground;
    BoxCollider2D* solid = Box("Solid", {-2, 0}, {0.5f, 0.5f});
    Body(solid);
    solid->object()->layer = ground;
    BoxCollider2D* ghostBox = Box("Ghost", {2, 0}, {0.5f, 0.5f});
    Body(ghostBox);
    ghostBox->object()->layer = ghost;
    StepSeconds(1);
    // The floor's top is at -0.5 and the solid box rests at -0.25, while a free fall of one second
    // covers about 4.9 units.
    EXPECT_GT(solid->object()->position().y, -0.5f);
    EXPECT_LT(ghostBox->object()->position().y, -2.0f);  // fell through

    // A layer change takes effect at the next step: the solid one now drops too.
    solid->object()->layer = ghost;
    StepSeconds(1);
    EXPECT_LT(solid->object()->position().y, -2.0f);
}

TEST_F(Physics, TheGameLayerTableLoadsCleanly) {
    engine::LogCapture log;
    engine::Layers::LoadTable();
    EXPECT_TRUE(log.Lines().empty());
    for (const char* name : {"MainActor", "AnimalActor", "NPCActor", "PickObject", "TouchObject", "BackGround",
                             "TouchTrigger", "Physics_Middle", "WheatNote", "HitObject", "FishObject", "FishHook"})
        EXPECT_GE(engine::Layers::IndexOf(name), 0) << name;
    EXPECT_EQ(engine::Layers::IndexOf("UI"), 5);
}

// Three bodies that gravity must not move, for different reasons: one is out of the simulation,
// one was put to sleep before its first step, and one is kinematic and follows only its set
// velocity, 1 unit in 1 second.
TEST_F(Physics, UnsimulatedSleepingAndKinematicBodies) {
    Rigidbody2D* held = Body(Box("Note", {0, 0}));
    held->simulated = false;
    Rigidbody2D* sleeper = Body(Box("Bean", {3, 0}));
    sleeper->Sleep();
    Rigidbody2D* cart = Body(Box("Cart", {6, 0}));
    cart->bodyType = engine::RigidbodyType2D::Kinematic;
    cart->SetVelocity({1, 0});
    cart->AddForce({0, 1000});  // kinematic bodies take no forces
    StepSeconds(1);

    EXPECT_NEAR(cart->object()->position().x, 7, 1e-3f);
    EXPECT_NEAR(cart->object()->position().y, 0, 1e-6f);
    EXPECT_EQ(held->object()->position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());  // out of the world
    // An unsimulated body leaves its transform alone, so a position written by code survives the
    // step.
    held->object()->localPosition = {0, 2, 0};  // scripted flight moves it by its transform
    Step();
    EXPECT_EQ(held->object()->position(), (Vec3{0, 2, 0}));

    EXPECT_EQ(sleeper->object()->position(), (Vec3{3, 0, 0}));
    EXPECT_TRUE(sleeper->IsSleeping());
    sleeper->AddForce({0, 10});  // a push wakes it
    // Checked before any step: the push itself wakes the body.
    EXPECT_FALSE(sleeper->IsSleeping());

    held->simulated = true;
    StepSeconds(0.5f);
    // Back in the simulation it falls from the scripted height of 2, about 1.2 units in half a
    // second.
    EXPECT_LT(held->object()->position().y, 1.0f);
}

TEST_F(Physics, ContentBuildsBodiesAndColliders) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Bean", "position": [0, 2, 0], "components": [
            {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0, "bodyType": "Dynamic"},
            {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0.1]}]},
        {"name": "Zone", "components": [{"type": "PolygonCollider2D", "isTrigger": true,
            "points": [[0, 0], [2, 0], [2, 2], [1, 0.5], [0, 2]]}]},
        {"name": "Cart", "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]}
    ]})"));
    auto* body = engine.Find("Bean")->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 2);
    // The offset puts the circle's centre at y 2.1, so 2.3 is 0.2 away and within the radius of
    // 0.25. Without the offset it would be 0.3 away and missed.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 2.3f})), (std::vector<std::string>{"Bean"}));
    // A concave polygon: its notch is not inside.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({1.8f, 1.5f})), (std::vector<std::string>{"Zone"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.0f, 1.5f}).empty());
    EXPECT_EQ(engine.Find("Cart")->GetComponent<BoxCollider2D>()->size, (Vec2{2, 0.5f}));
    body->AddForce({0, 100});
    Step();
    // 100 * 0.02 / 2 = 1; a mass of 1 would have given 2.
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-4f);  // mass from content
}

}  // namespace
