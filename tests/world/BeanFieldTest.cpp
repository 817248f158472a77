// The bean field: the plant's chained launches with the shake, the switch and
// the hunger rule; the flying bean's late collider, its one catch into the
// cart, the underside that voids it, and the ground.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "engine/ui/Tween.h"
#include "world/BeanGenerator.h"
#include "world/DepthMover.h"
#include "world/FieldTestSupport.h"
#include "world/FlyingBean.h"
#include "world/TimeDestroyer.h"

namespace {

using engine::Vec3;

// Checks the bean plant and the beans it launches by stepping whole frames and reading what
// changed. The first fixture counts launches of bodiless props and judges their timing, share and
// announcement lines; it depends on a seeded random generator and on a static switch that outlives
// each plant. The second builds beans with a body and collider and mostly calls their collision
// handler directly, so catch, underside and ground are tested without real contact. Only the last
// test leaves the contact to the physics.
constexpr int kBean = 100106;
constexpr int kTomato = 100111;

class BeanField : public fieldtest::FieldWorld {
protected:
    // The switch is static, so it is set again on both sides of a test: one that stops halfway
    // with the switch off would otherwise hold the plants of the tests after it.
    BeanField() { BeanGenerator::s_EnableBeanGenerate = true; }
    ~BeanField() override { BeanGenerator::s_EnableBeanGenerate = true; }

    // The plant's props, without bodies: these tests count launches.
    void CountedBeans() { CountedTemplates({"FlyingBean", "FlyingBeanBig", "FlyingTomato"}, "FlyingBean"); }
    // Builds a plant at depth 2 that has not run a frame yet, so a test can still seed the
    // generator or turn the switch off. Without the tween a launch follows its wait directly; with
    // it, 2 s of shaking come in between.
    BeanGenerator* Plant(bool withTween) {
        engine::Object* o = Make("BeanPlant");
        o->localPosition = {0, 1, 2};
        auto* plant = o->AddComponent<BeanGenerator>();
        plant->BeanObject = "Farm/FlyingBean";
        plant->BigBeanObject = "Farm/FlyingBeanBig";
        plant->TomatoObject = "Farm/FlyingTomato";
        auto* effect = Make("BigEffect", o)->AddComponent<engine::ParticleSystem>();
        // Kept silent at the start, so a playing effect can only be the plant's doing.
        effect->playOnAwake = false;
        plant->BigEffect = effect;
        if (withTween) {
            auto* shake = o->AddComponent<engine::TweenPosition>();
            shake->style = engine::UITweenStyle::PingPong;
            shake->from = {0, 1, 0};
            shake->to = {0, 1.05f, 0};
            shake->SetEnabled(false);
            plant->tween = shake;
        }
        return plant;
    }
    // Beans launched since the last call, by name.
    std::map<std::string, int> Launched() { return TakeProps<FlyingBean>(); }
    static int Total(const std::map<std::string, int>& m) {
        int n = 0;
        for (const auto& [name, count] : m) n += count;
        return n;
    }
    // Seconds until the next launch (stepping frame by frame).
    double SecondsToLaunch(double limit) {
        // Collect earlier beans with Launched() first, since one still in the scene ends the wait
        // at once. If the limit runs out the expectation fails, but the elapsed time is still
        // returned.
        double from = engine::Time::timeAsDouble();
        EXPECT_TRUE(StepUntil([&] { return !engine.FindObjectsOfType<FlyingBean>().empty(); }, static_cast<float>(limit)));
        return engine::Time::timeAsDouble() - from;
    }
};

// ---------------------------------------------------------------- the plant

TEST_F(BeanField, FirstBeanAfter3To15SecondsPlusTheShake) {
    CountedBeans();
    BootSave(70);
    for (bool tween : {false, true}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << (tween ? "shaking" : "still") << ", seed " << seed);
            // Seeded before the plant exists, so its first wait is the same in every run.
            engine::Random::InitState(seed);
            BeanGenerator* plant = Plant(tween);
            Step();
            // The Step() above already used one frame of the wait, which is added back here. With
            // the shake the allowed range is 5 to 17 s, so the limit of 18 s covers both cases.
            double wait = SecondsToLaunch(18) + 1 / 60.0;
            double shake = tween ? 2 : 0;
            EXPECT_GE(wait, 3 + shake - 0.02);
            EXPECT_LE(wait, 15 + shake + 0.02);
            if (tween) {
                EXPECT_FALSE(plant->tween->enabled());  // switched off once the bean flies
                // The fixture left to.x at 0 and both depths at 0. The plant fills in the swing
                // and its own depth of 2, so shaking does not pull it to another depth.
                EXPECT_EQ(plant->tween->to.x, 0.1f);    // an ordinary shake
                EXPECT_EQ(plant->tween->from.z, 2);
                EXPECT_EQ(plant->tween->to.z, 2);
                EXPECT_EQ(plant->tween->duration, 1.5f);
            }
            Launched();
            // The old plant has to be gone before the next is built, or its launches could cut the
            // next measured wait short.
            engine.Destroy(plant->object());
            Step();
        }
    }
}

TEST_F(BeanField, ASpecialBeanIsAnnouncedAndShakesHarder) {
    CountedBeans();
    BootSave(200);
    AddOverlay();
    Speaker(CharacterType::Vezez);
    Speaker(CharacterType::Voza);
    BeanGenerator* plant = Plant(true);
    engine::Random::InitState(1);
    Step();
    // Until the first special launch: its line comes as the shake starts, 2 s before the bean.
    for (int i = 0; i < 40; ++i) {
        // Whichever comes first ends the wait: a line means a special is on its way, a bean
        // without a line was an ordinary one and is cleared for the next try. With about one
        // special in five launches, 40 ordinary ones in a row have a chance of roughly 0.8^40, or
        // 1 in 7500.
        ASSERT_TRUE(StepUntil([&] { return !overlay->lines.empty() || !engine.FindObjectsOfType<FlyingBean>().empty(); }, 18));
        if (!overlay->lines.empty()) break;
        Launched();  // an ordinary one
    }
    ASSERT_EQ(overlay->lines.size(), 1u);
    // Either special may come first, so both lines are accepted.
    EXPECT_TRUE(overlay->lines[0] == "Vezez: big bean (0, 10)" || overlay->lines[0] == "Voza: tomato (0, 10)") << overlay->lines[0];
    EXPECT_TRUE(plant->tween->enabled());
    EXPECT_EQ(plant->tween->to.x, 0.2f);
    EXPECT_TRUE(plant->BigEffect->isPlaying());
    EXPECT_NEAR(SecondsToLaunch(3), 2, 0.03);
    std::map<std::string, int> launched = Launched();
    // The second letter tells the speakers apart: 'e' in Vezez goes with the big bean, 'o' in Voza
    // with the tomato. A name that was not launched reads as 0 and fails the check.
    EXPECT_EQ(launched[overlay->lines[0][1] == 'e' ? "FlyingBeanBig" : "FlyingTomato"], 1);
}

TEST_F(BeanField, SpecialsByHungerAndTheirShare) {
    CountedBeans();
    BootSave(200);
    AddOverlay();
    Speaker(CharacterType::Vezez);
    Speaker(CharacterType::Voza);
    // No tween here: 2 s of shaking would push the longest waits past the 15.1 s stepped below.
    BeanGenerator* plant = Plant(false);
    engine::Random::InitState(3);
    Step();
    // These calls run beside the chain the plant started itself. Each chain launches within 15 s,
    // and one that drew 4 s can launch again after 7 s, so the total passes 1000.
    for (int i = 0; i < 999; ++i) plant->GenerateBeen();  // a thousand chains
    StepSeconds(15.1f);
    std::map<std::string, int> launched = Launched();
    int total = Total(launched);
    ASSERT_GT(total, 1000);
    double specials = launched["FlyingBeanBig"] + launched["FlyingTomato"];
    // One launch in five is special, and one special in five is a tomato, about 4 in 100 of all
    // launches. For a thousand launches the standard deviation of the first share is near 1.3
    // points; the tomato share rests on only some 200 specials and gets a wider margin.
    EXPECT_NEAR(100.0 * specials / total, 20, 2.5);
    EXPECT_NEAR(100.0 * launched["FlyingTomato"] / specials, 20, 5);
    // One line for each special and none for an ordinary bean.
    EXPECT_EQ(overlay->lines.size(), static_cast<size_t>(specials));
}

TEST_F(BeanField, TheSwitchAndTheSaveHoldThePlant) {
    CountedBeans();
    BootSave();
    Plant(false);
    BeanGenerator::s_EnableBeanGenerate = false;
    // Longer than two of the longest waits, so a launch that ignored the switch would show.
    StepSeconds(40);
    EXPECT_TRUE(Launched().empty());
    BeanGenerator::EnableBeanGenerate(true);
    EXPECT_TRUE(BeanGenerator::IsEnableBeanGenrate());
    SecondsToLaunch(15.1);  // the waiting plant checks again after each wait
    StepSeconds(40);
    // The bean that ended the wait above was not collected and counts as the first; 40 s hold at
    // least two more waits of up to 15 s.
    EXPECT_GE(Total(Launched()), 3);  // and goes on launching

    // The switch is still on, so from here only the missing save can hold the plant. Beans
    // launched up to this point are collected before the 40 s that must stay empty.
    engine.Destroy(save->object());
    Step(2);
    Launched();
    StepSeconds(40);
    EXPECT_TRUE(Launched().empty());
}

// ---------------------------------------------------------------- the flying bean

class FlyingBeans : public fieldtest::FieldWorld {
protected:
    // A bean as the plant makes it: a body, a switched-off collider, a depth
    // mover and a timed destroyer.
    FlyingBean* Bean(const std::string& name, Vec3 at = {0, 0, 0}) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        o->AddComponent<engine::Rigidbody2D>();
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.3f, 0.3f};
        box->SetEnabled(false);
        o->AddComponent<DepthMover>();
        auto* destroyer = o->AddComponent<TimeDestroyer>();
        // Far longer than the 2 s a caught bean has left, so the falling test can tell the two
        // ends apart.
        destroyer->delay = 10;
        destroyer->time = 1;
        return o->AddComponent<FlyingBean>();
    }
    // The bed reaches 0.15 above and below the cart's position; the underside is a separate box
    // from 0.4 to 0.6 below it.
    engine::Object* Cart(Vec3 at) {
        engine::Object* cart = Make("Cart");
        cart->localPosition = at;
        engine::Object* bed = Make("CartCollider", cart);
        bed->AddComponent<engine::BoxCollider2D>()->size = {1.8f, 0.3f};
        engine::Object* bottom = Make("CartCollider bottom", bed);
        bottom->localPosition = {0, -0.5f, 0};
        bottom->AddComponent<engine::BoxCollider2D>()->size = {1.8f, 0.2f};
        return cart;
    }
    // Calls the handler directly, whatever the positions and even while the bean's collider is
    // off.
    static void Touch(FlyingBean* bean, engine::Object* other) {
        engine::Collision2D c;
        c.collider = other->GetComponent<engine::Collider2D>();
        c.object = other;
        bean->OnCollisionEnter2D(c);
    }
};

TEST_F(FlyingBeans, ColliderComesOnAfterItsFirst085Seconds) {
    FlyingBean* bean = Bean("FlyingBean");
    auto* box = bean->object()->GetComponent<engine::BoxCollider2D>();
    // 0.8 s and then 0.9 s lie on either side of the 0.85 s limit.
    StepSeconds(0.8f);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(bean->physicsEnabled);
    StepSeconds(0.1f);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(bean->physicsEnabled);
}

TEST_F(FlyingBeans, CaughtOnceIntoTheCartByName) {
    BootSave();
    AddLabels();
    AddTracker();
    save->StartQuest(902);  // big beans
    engine::Object* cart = Cart({0, -1, 0});
    engine::Object* bed = cart->Find("CartCollider");
    struct Case {
        const char* name;
        int item, count, steps;
        const char* bigReports;
    };
    // The big bean has to come first: it raises quest 902 to 1, and the later cases show that
    // other beans leave it there. A name ending in (Clone) is still recognised.
    const Case cases[] = {
        {"FlyingBeanBig(Clone)", kBean, 3, 3, "1"},
        {"FlyingTomato", kTomato, 2, 0, "1"},
        {"FlyingBean", kBean, 1, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->ForceResetInventory();
        labels->calls.clear();
        services.reports.clear();
        FlyingBean* bean = Bean(c.name, {0.2f, -0.7f, 0});
        // No frame has run, so the bean's collider is still off; the bed catches it even so,
        // unlike the underside in the next test.
        Touch(bean, bed);
        Touch(bean, bed);  // a second touch grants nothing more
        EXPECT_TRUE(bean->bCatch);
        EXPECT_EQ(Count(c.item), c.count);
        EXPECT_EQ(labels->calls, std::vector<std::string>{engine::Format("{0} x{1} (-10, 80)", c.item, c.count)});
        EXPECT_EQ(Steps("bean_100"), c.steps);
        EXPECT_EQ(ProgressOf(902), c.bigReports);
        EXPECT_EQ(bean->object()->parent(), bed);  // rides in the cart
        EXPECT_NEAR(bean->object()->position().x, 0.2f, 1e-5f);
        EXPECT_EQ(bean->object()->layerName(), "Physics_Middle");
        EXPECT_EQ(bean->object()->GetComponent<TimeDestroyer>()->elapsedTime, 2);
    }
}

TEST_F(FlyingBeans, TheUndersideVoidsTheCatchOnceTheColliderIsOn) {
    BootSave();
    AddLabels();
    engine::Object* cart = Cart({0, -1, 0});
    engine::Object* bed = cart->Find("CartCollider");
    engine::Object* bottom = bed->Find("CartCollider bottom");

    FlyingBean* early = Bean("FlyingBean");
    Touch(early, bottom);  // before its collider is on: nothing
    EXPECT_FALSE(early->bCatch);

    FlyingBean* bean = Bean("FlyingBean");
    StepSeconds(0.9f);
    ASSERT_TRUE(bean->physicsEnabled);
    Touch(bean, bottom);
    // The underside sets the same flag as a catch but grants nothing, which is why the bed gives
    // no bean afterwards.
    EXPECT_TRUE(bean->bCatch);
    Touch(bean, bed);
    EXPECT_EQ(Count(kBean), 0);
    EXPECT_EQ(bean->object()->parent(), bed);  // it still lies in the cart
    EXPECT_TRUE(labels->calls.empty());
}

TEST_F(FlyingBeans, OnTheGroundItSleepsAndSortsLower) {
    engine::Object* ground = Make("PhysicsGround_Field");
    ground->AddComponent<engine::BoxCollider2D>()->size = {10, 0.5f};
    FlyingBean* bean = Bean("FlyingBean", {0, 1, 0});
    Touch(bean, ground);
    EXPECT_TRUE(bean->bFloor);
    EXPECT_EQ(bean->object()->GetComponent<DepthMover>()->additionalDepth, -0.15f);
    // The flag and the depth change with the touch itself; sleep is checked one frame later.
    Step();
    EXPECT_TRUE(bean->object()->GetComponent<engine::Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(Count(kBean), 0);
}

// Through the physics: a bean falls into a cart, is granted once, rides along
// when the cart moves and is gone 2 s after the catch.
TEST_F(FlyingBeans, ABeanFallsIntoTheCartAndRidesAlong) {
    BootSave();
    AddLabels();
    engine::Object* cart = Cart({0, -1, 0});
    FlyingBean* bean = Bean("FlyingBean", {0, -0.5f, 0});
    // The throw keeps the bean in the air while its collider is still off. Let go at rest just
    // above the bed, it could sink through before the collider comes on.
    bean->object()->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 4});  // launched up, falls back on the bed
    // This reference turns empty when the object is destroyed, whereas the plain bean pointer must
    // not be used after that.
    engine::Ref<engine::Object> beanObject = bean->object();
    ASSERT_TRUE(StepUntil([&] { return bean->bCatch; }, 3));
    double caught = engine::Time::timeAsDouble();
    EXPECT_EQ(Count(kBean), 1);
    StepSeconds(0.5f);
    // Bed centre plus half the bed's height plus half the bean's: -0.7.
    EXPECT_NEAR(beanObject->position().y, -1 + 0.15f + 0.15f, 0.05f);  // lies on the bed
    cart->localPosition.x += 2;
    StepSeconds(0.2f);
    EXPECT_NEAR(beanObject->position().x, 2, 0.05f);
    EXPECT_EQ(Count(kBean), 1);
    ASSERT_TRUE(StepUntil([&] { return !beanObject; }, 3));
    EXPECT_NEAR(engine::Time::timeAsDouble() - caught, 2, 0.05);
}

}  // namespace
