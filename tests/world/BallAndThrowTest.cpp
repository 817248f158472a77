// The ball kicker relaunches what hits it; the kitchen thrower tosses props by kind.
#include <gtest/gtest.h>

#include "core/KM_EffectSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "world/Actor_CookThrow.h"
#include "world/BallPhysics.h"
#include "world/WorldTestSupport.h"

namespace {

class BallAndThrow : public worldtest::WorldTest {
protected:
    // The effect sounds find their source in a child named after the sound, so a Ball child with a
    // clip is enough. The recording is cleared last so that counts begin at zero.
    BallAndThrow() {
        engine::Object* sounds = Make("EffectSound");
        sounds->AddComponent<KM_EffectSound>();
        Make("Ball", sounds)->AddComponent<engine::AudioSource>()->clip = engine::AudioClip{"Ball", 0.2f, false};
        engine::Audio::ClearRecorded();
    }
    int BallSounds() const {
        int n = 0;
        for (const auto& r : engine::Audio::Recorded()) n += r.clip == "Ball";
        return n;
    }
};

TEST_F(BallAndThrow, ABallIsStoppedDeadAndRelaunchedWithExactlyThePush) {
    engine::Object* kicker = Make("Kicker");
    kicker->AddComponent<engine::BoxCollider2D>()->size = {4, 0.5f};
    kicker->AddComponent<BallPhysics>()->startPower = {100, 400};  // 2 and 8 units/s for a 1 kg ball

    // A gentle straight drop and a fast slanted one must leave with the same velocity, which shows
    // that nothing of the incoming motion survives.
    const engine::Vec2 incoming[] = {{0, -3}, {25, -40}};
    for (engine::Vec2 v : incoming) {
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y);
        engine::Audio::ClearRecorded();
        engine::Object* ball = Make("Ball");
        ball->localPosition = {0, 1, 0};
        ball->AddComponent<engine::CircleCollider2D>()->radius = 0.25f;
        auto* body = ball->AddComponent<engine::Rigidbody2D>();
        // Without gravity the ball keeps its given velocity until contact, and afterwards shows
        // the push alone.
        body->gravityScale = 0;
        body->SetVelocity(v);
        // The sound marks the contact. The push may show in the velocity only on a later step, so
        // the next line waits for the ball to move upwards.
        ASSERT_TRUE(StepUntil([&] { return BallSounds() > 0; }, 2));
        StepUntil([&] { return body->velocity().y > 0; }, 0.2f);
        EXPECT_NEAR(body->velocity().x, 2, 1e-3f);
        EXPECT_NEAR(body->velocity().y, 8, 1e-3f);
        EXPECT_EQ(BallSounds(), 1);
        // Removed at once so that this ball cannot touch the kicker again or meet the next one.
        engine.DestroyNow(ball);
        Step();
    }
}

TEST_F(BallAndThrow, TheThrowerTossesTheKindsPropAndNothingBeyondItsList) {
    engine::Prefabs::OverrideForTest("Prefabs/World/ThrownPotato",
                                     R"({"object": {"name": "ThrownPotato", "components": [{"type": "CircleCollider2D"},
                                         {"type": "Rigidbody2D", "gravityScale": 0}]}})");
    engine::Object* hand = Make("Hand");
    hand->localPosition = {1, 2, 3};
    auto* cook = Make("Cook")->AddComponent<Actor_CookThrow>();
    cook->listThrowObject = {engine::ObjectTemplate("Prefabs/World/ThrownPotato")};
    cook->throwTransform = engine::Ref<engine::Object>(hand);

    // None has no prop, and Carrot would need a second entry. Both must create nothing, not fall
    // back to the first prop.
    cook->ThrowIngrediant(IngredientType::None);
    cook->ThrowIngrediant(IngredientType::Carrot);  // second kind: beyond a list of one
    EXPECT_EQ(engine.Find("ThrownPotato"), nullptr);

    cook->ThrowIngrediant(IngredientType::Potato);
    engine::Object* prop = engine.Find("ThrownPotato");
    ASSERT_NE(prop, nullptr);
    // The prop takes x and y from the hand, but its z is set to -0.5 instead of the hand's 3.
    EXPECT_EQ(prop->position(), (engine::Vec3{1, 2, -0.5f}));
    auto* body = prop->GetComponent<engine::Rigidbody2D>();
    // The prop is not moving yet when the throw returns, so the test waits for the physics step
    // that applies the force. For a 1 kg body, 350 * 0.02 = 7 and 369 * 0.02 = 7.38 bound the
    // upward speed.
    ASSERT_TRUE(StepUntil([&] { return body->velocity().y != 0; }, 0.2f));
    // A force of -179..-160 by 350..369 over one 0.02 s step.
    EXPECT_GE(body->velocity().x, -3.58f - 1e-3f);
    EXPECT_LE(body->velocity().x, -3.2f + 1e-3f);
    EXPECT_GE(body->velocity().y, 7.0f - 1e-3f);
    EXPECT_LE(body->velocity().y, 7.38f + 1e-3f);

    // A tap neither selects nor walks it.
    const engine::Vec3 at = cook->object()->position();
    // Both calls would affect an ordinary actor. Here the shared selection must stay empty and the
    // position unchanged, even after half a second in which a walk could have begun.
    cook->OnSelected();
    cook->OnInputMoveCharacter({4, 4, 0});
    StepSeconds(0.5f);
    EXPECT_FALSE(Actor_Base::curSelectedActor);
    EXPECT_EQ(cook->object()->position(), at);
}

}  // namespace
