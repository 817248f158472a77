/*
 * Loads the two hero prefabs and a small walking scene through the real engine and checks that the
 * content and the actor code fit together. The first test looks at the templates at rest: layer,
 * collider, shadows, animation names and the order objects that are started by name. The second
 * starts such an order and then follows the heroes through the entry, a selection and a walk to
 * given points. Both keep a log capture open from start to end, so a message logged while loading
 * or playing fails the test even when the positions are right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "support/EngineTest.h"
#include "world/ActionOrder_Base.h"
#include "world/Actor_Normal.h"

namespace {

using engine::Vec3;

// Every order name that the scene loader's entry table starts.
const std::vector<std::string> kEntryOrders = {
    "Order_Title",     "Order_Out",         "Order_EnterLeft", "Order_EnterRight",    "Order_CookEnd",
    "Order_Enter",     "Order_Eat",         "Order_EndFarming", "Order_EndGathering", "Order_OutHome",
    "Order_EnterUp",   "Order_EnterDown",   "Order_HomeOut",   "Order_EnterFish",     "Order_HomeEnter",
    "Order_EatEnd",    "Order_ServeEnd",    "Order_StoreOut",  "Order_GranmaHomeOut", "Order_MansionOut",
    "Order_BakeryOut", "Order_EnterBakery",
};

class Heroes : public test::EngineTest {
protected:
    Heroes() { engine::Layers::LoadTable(); }  // the game's layers, as the executable reads them
    // The selection is static and outlives the world. The walking test leaves Voza selected, so
    // without this the next test would start with a pointer to a destroyed actor.
    ~Heroes() override { Actor_Base::curSelectedActor = nullptr; }
    // Follows the search result unchecked, so the name must exist in the loaded scene.
    Actor_Normal* Hero(const char* name) { return engine.Find(name)->GetComponent<Actor_Normal>(); }
};

TEST_F(Heroes, TemplatesLoadCleanWithEverythingTheWorldNames) {
    // Opened before the first Instantiate, so that messages from loading the templates are caught
    // too.
    engine::LogCapture log;
    struct Case {
        const char* path;
        CharacterType type;
        bool slips;
    };
    const Case cases[] = {{"Prefabs/Actor/Vezez", CharacterType::Vezez, true}, {"Prefabs/Actor/Voza", CharacterType::Voza, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Object* o = engine::Instantiate(c.path);
        ASSERT_NE(o, nullptr);
        auto* actor = o->GetComponent<Actor_Normal>();
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->characterType, c.type);
        EXPECT_EQ(o->layerName(), "MainActor");
        EXPECT_NE(o->GetComponent<engine::BoxCollider2D>(), nullptr);
        for (const char* shadow : {"Shadow", "Shadow_Sit", "Shadow_Sleep", "Shadow_Hurt"}) EXPECT_NE(o->Find(shadow), nullptr) << shadow;
        EXPECT_TRUE(o->Find("Shadow")->activeSelf());
        EXPECT_FALSE(o->Find("Shadow_Sit")->activeSelf());
        std::vector<std::string> states = {"Walk_Left", "Walk_Right", "Idle_Stop", "Idle_01", "Idle_02", "Idle_03",
                                           "Idle_04", "PickUp", "PickUp_Left", "PickUp_Right", "Eat", "Eat_01",
                                           "Eat_02", "Idle_SitDown", "Idle_SitDown01", "Sit_Down"};
        // Only Vezez is required to have the slipping animations. Their absence on Voza is not
        // checked.
        if (c.slips) states.insert(states.end(), {"Slip_Left", "Slip_Right", "Slip_Left_Down", "Slip_Right_Down"});
        for (const std::string& s : states) EXPECT_TRUE(actor->HasAnimation(s)) << s;
        for (const std::string& name : kEntryOrders) {
            engine::Object* order = o->Find(name);
            // A missing order ends the whole test here, because the next line would follow a null
            // pointer.
            ASSERT_NE(order, nullptr) << name;
            auto* a = order->GetComponent<ActionOrder_Base>();
            ASSERT_NE(a, nullptr) << name;
            EXPECT_FALSE(a->enabled()) << name;  // idle until started
            EXPECT_FALSE(a->listActionOrder.empty()) << name;
        }
        engine.Destroy(o);
    }
    // A few more frames, so that anything logged late or during the destruction still reaches the
    // capture.
    Step(3);
    // The streamed part runs only when the check fails, so Lines()[0] is not read on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

// The heroes enter from the left as the scene loader would start them, then walk where the player taps.
TEST_F(Heroes, WalkInAHeadlessScene) {
    engine::LogCapture log;
    ASSERT_TRUE(LoadSceneFixture("world/scenes/HeroWalk.json"));
    Actor_Normal* vezez = Hero("Vezez");
    Actor_Normal* voza = Hero("Voza");
    for (Actor_Normal* hero : {voza, vezez}) hero->StartActionOrder("Order_EnterLeft");
    // Checked before any step, so the order of the two must hold from the very start of the entry.
    EXPECT_LT(vezez->object()->position().x, voza->object()->position().x);  // Vezez follows
    Step();
    EXPECT_TRUE(voza->IsPlayingAnimation("Walk_Right"));
    StepSeconds(4);
    // The heroes stop 0.9 apart, with Vezez still behind Voza on the left.
    EXPECT_NEAR(voza->object()->position().x, -3.4f, 1e-5f);
    EXPECT_NEAR(vezez->object()->position().x, -4.3f, 1e-5f);
    EXPECT_NEAR(vezez->object()->position().y, -1.5f, 1e-5f);
    EXPECT_TRUE(voza->IsPlayingAnimation("Idle_Stop"));
    // A finished order switches itself off again, back to the idle state the template test
    // requires.
    EXPECT_FALSE(voza->object()->Find("Order_EnterLeft")->GetComponent<ActionOrder_Base>()->enabled());
    // Sorted by height: z follows y.
    EXPECT_NEAR(voza->object()->position().z, (-1.5f - 0.8f) * 0.2f - 1.5f, 1e-4f);

    voza->OnSelected();
    // Goes through the static selection, the way a tap on the ground finds its actor. OnSelected
    // must therefore come first.
    Actor_Base::curSelectedActor->OnInputMoveCharacter({2, -2.8f, 0});  // a tap on the ground
    Step();
    EXPECT_TRUE(voza->IsPlayingAnimation("Walk_Right"));
    vezez->SetDestinationPosition({-5, -2.3f, 0});
    Step();
    EXPECT_TRUE(vezez->IsPlayingAnimation("Walk_Left"));
    StepSeconds(5);
    for (Actor_Normal* hero : {voza, vezez}) {
        EXPECT_FALSE(hero->IsMoving());
        EXPECT_TRUE(hero->IsPlayingAnimation("Idle_Stop"));
    }
    // The pivot stands 0.8 above the requested point: a tap at y -2.8 brings Voza to y -2, and
    // Vezez's -2.3 becomes -1.5.
    EXPECT_LE(std::hypot(voza->object()->position().x - 2, voza->object()->position().y + 2), 0.05f);
    EXPECT_LE(std::hypot(vezez->object()->position().x + 5, vezez->object()->position().y + 1.5f), 0.05f);
    // With the depth formula used above, y -2 gives (-2 - 0.8) * 0.2 - 1.5 = -2.06 and y -1.5
    // gives -1.96, so Voza is drawn in front.
    EXPECT_LT(voza->object()->position().z, vezez->object()->position().z);  // lower is nearer
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

}  // namespace
