#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"
#include "world/Sprite_FadeAlpha.h"
#include "world/TimeDestroyer.h"

namespace {

using engine::SpriteRenderer;

// A character with two sprites (alpha 1 and 0.5), a hidden sprite and the fade on a child.
class SpriteFade : public test::EngineTest {
protected:
    SpriteFade() {
        engine::Object* actor = Make("Actor");
        body = actor->AddComponent<SpriteRenderer>();
        engine::Object* hat = Make("Hat", actor);
        hatSprite = hat->AddComponent<SpriteRenderer>();
        hatSprite->color.a = 0.5f;
        engine::Object* hidden = Make("Hidden", actor);
        hiddenSprite = hidden->AddComponent<SpriteRenderer>();
        hidden->SetActive(false);
        fade = Make("Order_Enter", actor)->AddComponent<Sprite_FadeAlpha>();
        Step();
    }
    SpriteRenderer* body;
    SpriteRenderer* hatSprite;
    SpriteRenderer* hiddenSprite;
    Sprite_FadeAlpha* fade;
};

TEST_F(SpriteFade, AlphasOverTime) {
    struct Sample {
        float at;      // seconds after StartFade
        float body;    // expected alphas
        float hat;
    };
    struct Case {
        bool bShow;
        float startDelay, duration;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        // fade in: hidden at once, still hidden during the delay, half way, then exactly the recorded alphas
        {false, 0.5f, 1.0f, {{0, 0, 0}, {0.45f, 0, 0}, {1.0f, 0.5f, 0.25f}, {1.6f, 1, 0.5f}, {3, 1, 0.5f}}},
        // fade out
        {true, 0.5f, 1.0f, {{0, 1, 0.5f}, {0.45f, 1, 0.5f}, {1.0f, 0.5f, 0.25f}, {1.6f, 0, 0}}},
        // no duration: a fade in leaves the sprites invisible, a fade out changes nothing
        {false, 0, 0, {{0, 0, 0}, {1, 0, 0}}},
        {true, 0, 0, {{0, 1, 0.5f}, {1, 1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bShow " << c.bShow << ", duration " << c.duration);
        body->color.a = 1;
        hatSprite->color.a = 0.5f;
        fade->listSprite.clear();
        fade->listOriginAlpha.clear();
        fade->bShow = c.bShow;
        fade->startDelay = c.startDelay;
        fade->duration = c.duration;
        fade->StartFade();
        float now = 0;
        for (const Sample& s : c.samples) {
            StepSeconds(s.at - now);
            now = s.at;
            SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
            EXPECT_NEAR(body->color.a, s.body, 0.02f);
            EXPECT_NEAR(hatSprite->color.a, s.hat, 0.02f);
        }
        StepSeconds(2);
    }
    EXPECT_EQ(hiddenSprite->color.a, 1);  // inactive sprites are not collected
}

TEST_F(SpriteFade, EndValuesAreExact) {
    fade->bShow = false;
    fade->duration = 0.7f;
    fade->StartFade();
    StepSeconds(1);
    EXPECT_EQ(body->color.a, 1);
    EXPECT_EQ(hatSprite->color.a, 0.5f);
    fade->bShow = true;
    fade->StartFade();
    StepSeconds(1);
    EXPECT_EQ(body->color.a, 0);
}

TEST_F(SpriteFade, StopFadeRestoresRecordedAlphasAndEndsEveryRun) {
    fade->bShow = false;
    fade->duration = 1;
    fade->StartFade();
    StepSeconds(0.3f);
    fade->StartFade();  // a second run beside the first
    StepSeconds(0.3f);
    ASSERT_LT(body->color.a, 0.9f);
    fade->StopFade();
    EXPECT_EQ(body->color.a, 1);
    EXPECT_EQ(hatSprite->color.a, 0.5f);
    body->color.a = 0.2f;  // nothing runs any more to change it
    StepSeconds(1.5f);
    EXPECT_EQ(body->color.a, 0.2f);
}

TEST_F(SpriteFade, LaterFadesReuseTheFirstRecord) {
    fade->bShow = true;
    fade->duration = 0.2f;
    fade->StartFade();
    StepSeconds(0.5f);
    ASSERT_EQ(body->color.a, 0);
    fade->bShow = false;  // fading in again goes back to the alphas of the first record, not to 0
    fade->StartFade();
    StepSeconds(0.5f);
    EXPECT_EQ(body->color.a, 1);
    EXPECT_EQ(hatSprite->color.a, 0.5f);
}

// A prop with a sprite and a child sprite.
class Destroyer : public test::EngineTest {
protected:
    Destroyer() {
        prop = Make("Fish");
        sprite = prop->AddComponent<SpriteRenderer>();
        childSprite = Make("Fin", prop)->AddComponent<SpriteRenderer>();
        destroyer = prop->AddComponent<TimeDestroyer>();
        propRef = prop;
    }
    bool Alive() const { return propRef.get() != nullptr; }
    engine::Object* prop;
    engine::Ref<engine::Object> propRef;
    SpriteRenderer* sprite;
    SpriteRenderer* childSprite;
    TimeDestroyer* destroyer;
    // Seconds from now until the prop is gone (checked frame by frame, up to 20 s).
    float SecondsUntilGone() {
        float start = engine::Time::time();
        for (int i = 0; i < 1200 && Alive(); ++i) Step();
        return Alive() ? 1e9f : engine::Time::time() - start;
    }
};

TEST_F(Destroyer, PhasesAndLifetime) {
    struct Case {
        float time, delay, randomMin, randomMax;
        float gone;  // seconds after the scene start
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1.0f},
        {0, 1, 0, 0, 1.0f},      // no final phase: gone at the end of the delay
        {0.5f, 1, 0.5f, 0.5f, 2.0f},  // the random addition lengthens the delay
        {0, 0, 0, 0, 0},          // nothing to wait for: gone at the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", delay " << c.delay);
        engine::Engine e;
        engine::Object* o = e.CreateObject("Prop");
        engine::Ref<engine::Object> ref(o);
        auto* d = o->AddComponent<TimeDestroyer>();
        d->time = c.time;
        d->delay = c.delay;
        d->randomMin = c.randomMin;
        d->randomMax = c.randomMax;
        int frames = 0;
        while (ref && frames < 600) {
            e.Step();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.gone, 2.5f / 60);
    }
}

TEST_F(Destroyer, SpritesFadeInTheLastSecond) {
    destroyer->time = 2;
    Step();
    StepSeconds(0.5f);
    EXPECT_EQ(sprite->material.color().a, 1);  // more than a second left
    StepSeconds(1.0f);
    EXPECT_NEAR(sprite->material.color().a, 0.5f, 0.03f);
    EXPECT_NEAR(childSprite->material.color().a, 0.5f, 0.03f);
    EXPECT_EQ(sprite->color.a, 1);  // the material's colour fades, not the tint
}

TEST_F(Destroyer, LeftTimeSetDuringTheDelayHolds) {
    // A caught fish gets 0.5 s left while its destroyer still waits: it must go then,
    // not at the end of the delay with the full final phase.
    destroyer->delay = 2;
    destroyer->time = 3;
    Step();
    StepSeconds(0.5f);
    destroyer->ChangeLeftTime(0.5f);
    EXPECT_NEAR(SecondsUntilGone(), 0.5f, 2.5f / 60);
}

TEST_F(Destroyer, LeftTimeSetBeforeTheStartHolds) {
    destroyer->delay = 1;
    destroyer->ChangeLeftTime(0);  // a fresh destroyer told to go at once
    EXPECT_LE(SecondsUntilGone(), 2.5f / 60);
}

TEST_F(Destroyer, LeftTimeSetInTheFinalPhase) {
    destroyer->time = 5;
    Step();
    StepSeconds(1);
    destroyer->ChangeLeftTime(0.3f);
    EXPECT_NEAR(SecondsUntilGone(), 0.3f, 2.5f / 60);
}

TEST_F(Destroyer, DestroyNowSkipsTheDelay) {
    destroyer->delay = 10;
    destroyer->time = 0.5f;
    Step();
    destroyer->DestoryNow();
    EXPECT_NEAR(SecondsUntilGone(), 0.5f, 2.5f / 60);
}

TEST_F(Destroyer, WaitsForStartDestroyWhenNotStartedWithTheScene) {
    destroyer->destroyOnStart = false;
    destroyer->time = 0.5f;
    StepSeconds(3);
    ASSERT_TRUE(Alive());
    destroyer->StartDestroy();
    EXPECT_NEAR(SecondsUntilGone(), 0.5f, 2.5f / 60);
}

// A left time is spent by its count: every later count runs its own delay and time.
TEST_F(Destroyer, LeftTimeHoldsForOneCountOnly) {
    destroyer->destroyOnStart = false;
    destroyer->delay = 1;
    destroyer->time = 2;
    destroyer->StartDestroy();
    Step();
    destroyer->ChangeLeftTime(5);  // during the delay: ends it, 5 s left
    StepSeconds(0.5f);
    destroyer->StartDestroy();  // a new count: 1 s delay, then 2 s
    EXPECT_NEAR(SecondsUntilGone(), 3.0f, 2.5f / 60);
}

TEST_F(Destroyer, DestroyNowAfterALeftTimeRunsTheWholeFinalPhase) {
    destroyer->delay = 10;
    destroyer->time = 1.5f;
    Step();
    destroyer->ChangeLeftTime(8);
    StepSeconds(0.5f);
    destroyer->DestoryNow();
    EXPECT_NEAR(SecondsUntilGone(), 1.5f, 2.5f / 60);
}

TEST_F(Destroyer, RestartReplacesTheRunningCount) {
    destroyer->time = 1;
    Step();
    StepSeconds(0.5f);
    destroyer->StartDestroy();  // counts 1 s again from here, once
    EXPECT_NEAR(SecondsUntilGone(), 1.0f, 2.5f / 60);
}

}  // namespace
