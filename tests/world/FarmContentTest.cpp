// The farm fields' content: every template the fields make exists and carries
// the names, states and children the code looks for, and the layers let the
// props touch what they must.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"
#include "world/Actor_CarrotPickUp.h"
#include "world/Actor_PotatoThrow.h"
#include "world/Actor_PotatoThrow_Voza.h"
#include "world/BeanGenerator.h"
#include "world/CartWheelRotator.h"
#include "world/FlyingBean.h"
#include "world/FlyingPotato.h"
#include "world/PotatoCatchReceiver.h"

namespace {

class FarmContent : public test::EngineTest {
protected:
    // The layer table has to be loaded before a test asks Collide anything, since the layer names
    // are looked up in it.
    FarmContent() { engine::Layers::LoadTable(); }
    // The selected actor is static and would outlast the test's own objects, so it is cleared
    // before the next test can see it.
    ~FarmContent() override { Actor_Base::curSelectedActor.reset(); }
    // Turns both layer names into indexes and asks the table whether that pair may touch. No
    // bodies are simulated, so the layer tests check the table, not actual contacts.
    static bool Collide(const char* a, const char* b) {
        return engine::Layers::Collide(engine::Layers::IndexOf(a), engine::Layers::IndexOf(b));
    }
    // A missing template is reported with its path, but null is still returned, because ASSERT
    // cannot be used in a function that returns a value. The table loops therefore assert on the
    // result before they use it.
    engine::Object* Build(const std::string& path) {
        engine::Object* o = engine::Instantiate(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
};

TEST_F(FarmContent, PropsAreNamedAsTheCatchesMatchThem) {
    // Capturing starts before the first template is built, so that lines logged while building
    // count as well as those from the frame stepped at the end.
    engine::LogCapture log;
    struct Case {
        const char* path;
        const char* name;  // what the grants look for in the copy's name
    };
    const Case cases[] = {
        {"Prefabs/World/Farm/BigCarrot", "BigCarrot"},       {"Prefabs/World/Farm/PotatoBig", "PotatoBig"},
        {"Prefabs/World/Farm/Spicy", "Spicy"},               {"Prefabs/World/Farm/ForestFruit", "ForestFruit"},
        {"Prefabs/World/Farm/FlyingBeanBig", "FlyingBeanBig"}, {"Prefabs/World/Farm/FlyingTomato", "FlyingTomato"},
    };
    for (const Case& c : cases) {
        engine::Object* o = Build(c.path);
        ASSERT_NE(o, nullptr);
        // A substring is enough: a copy named "BigCarrot(Clone)" would pass, while a renamed
        // template would not.
        EXPECT_NE(o->name.find(c.name), std::string::npos) << c.path;
    }
    // The potato props and the beans react to their contacts; beans start without a collider.
    for (const char* path : {"Prefabs/World/Farm/FlyingPotato", "Prefabs/World/Farm/PotatoBig", "Prefabs/World/Farm/Spicy",
                             "Prefabs/World/Farm/ForestFruit"})
        EXPECT_NE(Build(path)->GetComponent<FlyingPotato>(), nullptr) << path;
    for (const char* path : {"Prefabs/World/Farm/FlyingBean", "Prefabs/World/Farm/FlyingBeanBig", "Prefabs/World/Farm/FlyingTomato"}) {
        engine::Object* bean = Build(path);
        EXPECT_NE(bean->GetComponent<FlyingBean>(), nullptr) << path;
        // The collider component must be present but disabled. If it were missing altogether, this
        // line would dereference null rather than report a failure.
        EXPECT_FALSE(bean->GetComponent<engine::Collider2D>()->enabled()) << path;
    }
    // One frame gives the new components the chance to start and log their complaints; after it,
    // each captured line becomes a failure of its own.
    Step();
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(FarmContent, FieldActorsHaveTheirStatesAndParts) {
    engine::LogCapture log;
    struct Case {
        const char* path;
        std::vector<std::string> states;
        // An entry may be a path with a slash, which reaches a child of a child, as
        // "CartCollider/CartCollider bottom" does.
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"Prefabs/World/Farm/Vezez_CarrotPickUp", {"PickUp_Left", "PickUp_Right", "Walk_Left", "Walk_Right"}, {"LeftHand", "RightHand", "PickUpEffect", "Sound"}},
        {"Prefabs/World/Farm/Voza_CarrotPickUp", {"PickUp_Left", "PickUp_Right"}, {"LeftHand", "RightHand", "PickUpEffect", "Sound"}},
        {"Prefabs/World/Farm/Chichi_CarrotThrow", {"Throw_Carrot", "Idle_Stop", "Idle_01", "Idle_02"}, {"ThrowPoint", "ThrowingSound"}},
        {"Prefabs/World/Farm/Chichi_PotatoThrow", {"Throw_Potato", "Idle_Stop", "Idle_01", "Idle_02"}, {"ThrowPoint", "ThrowingSound"}},
        {"Prefabs/World/Farm/Voza_PotatoThrow", {"Farming", "FarmThrow"}, {"ThrowPoint", "ThrowingSound"}},
        {"Prefabs/World/Farm/Vezez_PotatoCatch", {"Walk_Left", "Walk_Right", "Idle_Stop", "Idle_04"}, {"Receiver"}},
        {"Prefabs/World/Farm/Fuchsia_PotatoPlant", {"Idle_Stop", "Idle_01", "Idle_02"}, {}},
        {"Prefabs/World/Farm/ChichiCart", {"Stop_Left", "Stop_Right", "Idle_Stop", "Walk_Left", "Walk_Right"},
         {"CartWheel", "CartShadow", "CartCollider", "CartCollider/CartCollider bottom", "Effect_CartDust"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Object* o = Build(c.path);
        ASSERT_NE(o, nullptr);
        // Looking for the base class lets one loop serve every kind of field actor. HasAnimation
        // then only asks whether a state exists, so nothing has to be played or stepped.
        auto* actor = o->GetComponent<Actor_Base>();
        ASSERT_NE(actor, nullptr);
        for (const std::string& s : c.states) EXPECT_TRUE(actor->HasAnimation(s)) << s;
        for (const std::string& child : c.children) EXPECT_NE(o->Find(child), nullptr) << child;
    }
    auto* picker = Build("Prefabs/World/Farm/Vezez_CarrotPickUp")->GetComponent<Actor_CarrotPickUp>();
    // These references must be filled in by building the template alone, as no frame has been
    // stepped for this copy yet.
    EXPECT_NE(picker->leftPosition.get(), nullptr);
    EXPECT_NE(picker->pickUpEffect.get(), nullptr);
    // The picker holds the paths of the props it makes as plain strings. A mistyped path would
    // otherwise show only when that prop is made, so each one is checked against the known
    // templates here.
    for (const std::string* prop : {&picker->carrotObject, &picker->bigCarrotObject, &picker->fluteObject})
        EXPECT_TRUE(engine::Prefabs::Exists(*prop)) << *prop;
    auto* chichi = Build("Prefabs/World/Farm/Chichi_PotatoThrow")->GetComponent<Actor_PotatoThrow>();
    EXPECT_EQ(chichi->throwTransform->name, "ThrowPoint");
    // Both the child's name and the component on it must match: a CartWheel without its rotator,
    // or a Receiver without its catch component, fails here.
    EXPECT_NE(engine::FindComponent<CartWheelRotator>(Build("Prefabs/World/Farm/ChichiCart"), "CartWheel"), nullptr);
    EXPECT_NE(engine::FindComponent<PotatoCatchReceiver>(Build("Prefabs/World/Farm/Vezez_PotatoCatch"), "Receiver"), nullptr);
    Step();
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

// The layers of what must touch: props and the ground, the basket, the cart's
// bed; standing carrots let thrown ones fly past; props fly through each other.
TEST_F(FarmContent, LayersLetThePropsTouchWhatTheyMust) {
    // Builds a fresh copy for each question and reads the layer of its root, or of the named child
    // when one is given. Taking layers from the templates keeps the checks below in step with a
    // template that moves to another layer.
    auto layer = [&](const std::string& path, const char* child = nullptr) {
        engine::Object* o = Build(path);
        return (child ? o->Find(child) : o)->layerName();
    };
    // Unlike the others, this name is written by hand and not read from a scene, so it has to be
    // changed here if the ground moves to another layer.
    const std::string ground = "Default";  // the scenes' "PhysicsGround"
    const std::string potato = layer("Prefabs/World/Farm/FlyingPotato");
    const std::string basket = layer("Prefabs/World/Farm/Vezez_PotatoCatch", "Receiver");
    const std::string bean = layer("Prefabs/World/Farm/FlyingBean");
    const std::string bed = layer("Prefabs/World/Farm/ChichiCart", "CartCollider");
    const std::string bottom = layer("Prefabs/World/Farm/ChichiCart", "CartCollider/CartCollider bottom");
    const std::string carrotProp = layer("Prefabs/World/Farm/CarrotThrown");
    const std::string standing = layer("Prefabs/World/Farm/Carrot");
    EXPECT_EQ(standing, "PickObject");  // the tap router's pick-up layer
    EXPECT_TRUE(Collide(potato.c_str(), ground.c_str()));
    EXPECT_TRUE(Collide(potato.c_str(), basket.c_str()));
    // All copies of the potato share one layer, so asking about the layer against itself covers
    // two potatoes meeting in the air.
    EXPECT_FALSE(Collide(potato.c_str(), potato.c_str()));
    EXPECT_TRUE(Collide(bean.c_str(), bed.c_str()));
    // The bed and its bottom are separate objects, each with a layer of its own, so a bean needs
    // both pairs to be allowed.
    EXPECT_TRUE(Collide(bean.c_str(), bottom.c_str()));
    EXPECT_TRUE(Collide(bean.c_str(), ground.c_str()));
    EXPECT_TRUE(Collide("Physics_Middle", bed.c_str()));  // a caught bean lies on the bed
    EXPECT_TRUE(Collide(carrotProp.c_str(), ground.c_str()));
    EXPECT_FALSE(Collide("Physics_Middle", standing.c_str()));
    EXPECT_FALSE(Collide("MainActor", potato.c_str()));  // the characters never stop a prop
}

}  // namespace
