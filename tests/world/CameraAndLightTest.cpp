#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/ui/Tween.h"
#include "world/LightBlender.h"
#include "world/SceneCamera.h"
#include "world/ThunderEffect.h"
#include "world/TrackingCamera.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Vec3;

class CameraShake : public worldtest::WorldTest {
protected:
    CameraShake() {
        engine::Object* o = Make("Main Camera");
        o->localPosition = {1, 2, -10};
        blur = o->AddComponent<engine::BlurEffect>();
        blur->SetEnabled(false);
        camera = o->AddComponent<SceneCamera>();
        UseCurves({{"CameraShake", worldtest::Keys({{0, 0}, {1, 1}})}});
        Step();
    }
    ~CameraShake() override { EXPECT_EQ(SceneCamera::instance, camera); }
    float Y() const { return camera->object()->localPosition.y; }
    const engine::AnimationCurve& Curve() { return sceneCurves["CameraShake"]; }
    SceneCamera* camera;
    engine::BlurEffect* blur;
};

TEST_F(CameraShake, OnceFollowsTheCurveFromRestAndStaysAtItsEnd) {
    camera->CameraShake(1, 0.5f, 2, "CameraShake", false, true);
    struct Sample {
        float at;     // seconds after the call
        float lift;   // curve input, clamped
    };
    const Sample samples[] = {{0.25f, 0}, {0.75f, 0.25f}, {1.0f, 0.5f}, {1.25f, 0.75f}, {2.0f, 1}, {4, 1}};
    float now = 0;
    for (const Sample& s : samples) {
        StepSeconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        EXPECT_NEAR(Y(), 2 + 0.2f * Curve().Evaluate(s.lift), 1e-3f);
        EXPECT_EQ(camera->object()->localPosition.x, 1);
    }
    // Another shake, started away from rest, aims above where the camera is, from the rest position.
    camera->CameraShake(1, 0, 1, "CameraShake", false, true);
    EXPECT_NEAR(camera->cameraShake->to.y, 2.3f, 1e-5f);
    EXPECT_EQ(camera->cameraShake->from, (Vec3{1, 2, -10}));
    EXPECT_NEAR(Y(), 2, 1e-5f);
}

TEST_F(CameraShake, PingPongRunsUntilStoppedAndStopReturnsToRest) {
    camera->CameraShake(0.5f, 0, 1, "CameraShake", true, true);
    StepSeconds(0.25f);
    EXPECT_NEAR(Y(), 2 + 0.1f * Curve().Evaluate(0.5f), 1e-3f);
    StepSeconds(0.5f);  // on the way back down
    EXPECT_NEAR(Y(), 2 + 0.1f * Curve().Evaluate(0.5f), 1e-3f);
    StepSeconds(10);
    EXPECT_TRUE(camera->cameraShake->enabled());
    camera->StopCameraShake();
    EXPECT_EQ(camera->object()->localPosition, (Vec3{1, 2, -10}));
    StepSeconds(1);
    EXPECT_EQ(camera->object()->localPosition, (Vec3{1, 2, -10}));

    // Rewound after a leg that ran backwards, a new shake still starts at rest.
    camera->CameraShake(0.5f, 0, 1, "CameraShake", true, false);
    StepSeconds(0.6f);
    camera->CameraShake(0.5f, 0, 1, "CameraShake", false, true);
    Step();
    EXPECT_LT(Y(), 2.01f);
}

TEST_F(CameraShake, AnUnknownCurveOrNoCurveListDoesNotMove) {
    camera->CameraShake(1, 0, 5, "cameraShake", false, true);
    StepSeconds(2);
    EXPECT_EQ(camera->object()->localPosition, (Vec3{1, 2, -10}));
    world::SetCurveSource(nullptr);
    camera->CameraShake(1, 0, 5, "CameraShake", false, true);
    StepSeconds(2);
    EXPECT_EQ(camera->object()->localPosition, (Vec3{1, 2, -10}));
}

TEST_F(CameraShake, BlurRampsOverTime) {
    // Ratio 0.9 at 60 frames a second: the ramp grows 0.06 a frame and stops after 0.96.
    camera->EnableBlur(true, 0.9f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->blurSize, 0);
    for (int frame = 1; frame <= 16; ++frame) {
        Step();
        EXPECT_NEAR(blur->blurSize, 2 * 0.06f * frame, 1e-4f) << "frame " << frame;
    }
    Step(5);
    EXPECT_NEAR(blur->blurSize, 1.92f, 1e-4f);  // the last frame below 1 set the size
    EXPECT_TRUE(blur->enabled());

    camera->EnableBlur(false, 0.9f);
    EXPECT_NEAR(blur->blurSize, 2, 1e-5f);
    Step(8);
    EXPECT_NEAR(blur->blurSize, 2 - 2 * 0.48f, 1e-4f);
    EXPECT_TRUE(blur->enabled());
    Step(10);
    EXPECT_NEAR(blur->blurSize, 0.08f, 1e-4f);
    EXPECT_FALSE(blur->enabled());

    // A new ramp replaces the running one: closing then opening leaves the blur on.
    camera->EnableBlur(false, 1);
    Step(2);
    camera->EnableBlur(true, 1);
    StepSeconds(1);
    EXPECT_TRUE(blur->enabled());
    EXPECT_GT(blur->blurSize, 1.8f);
}

TEST_F(CameraShake, TrackingFollowsTheTargetAfterEveryUpdate) {
    engine::Object* hero = Make("Vezez");
    auto* tracking = camera->object()->AddComponent<TrackingCamera>();
    tracking->addPosition = {0, 1, -10};
    Step();
    EXPECT_EQ(camera->object()->position(), (Vec3{1, 2, -10}));  // no target: stays
    tracking->SetTarget(hero);
    hero->localPosition = {3, 0, 0};
    Step();
    EXPECT_EQ(camera->object()->position(), (Vec3{3, 1, -10}));
}

class Lights : public worldtest::WorldTest {
protected:
    LightBlender* Blender(const std::string& extra) {
        EXPECT_TRUE(LoadScene(R"({"objects": [{"name": "Lamp", "components": [{"type": "Light", "intensity": 2},
            {"type": "LightBlender", "duration": 1, "targetLight": "Lamp",
             "curve": {"keys": [[0, 0.5, 0.5, 0.5], [1, 1, 0.5, 0.5]]})" + extra + "}]}]}"));
        engine::Object* lamp = engine.Find("Lamp");
        light = lamp->GetComponent<engine::Light>();
        return lamp->GetComponent<LightBlender>();
    }
    engine::Light* light = nullptr;
};

TEST_F(Lights, BlendLoopFollowsTheCurve) {
    LightBlender* blender = Blender(R"(, "EnableOnStart": true)");
    EXPECT_EQ(blender->startIntensity, 2);
    StepSeconds(0.5f);
    EXPECT_NEAR(light->intensity, 2 * 0.75f, 0.02f);  // a straight curve from 0.5 to 1
    StepSeconds(0.55f);
    EXPECT_NEAR(light->intensity, 2 * 0.525f, 0.04f);  // a new pass
}

TEST_F(Lights, SwitchingOnStartsFromDarknessAndOffFadesFromWhereItIs) {
    LightBlender* blender = Blender(R"(, "PlayOnce": true)");
    Step();
    EXPECT_EQ(light->intensity, 2);  // no blend without EnableOnStart
    blender->SetEnable(true);
    Step();
    EXPECT_NEAR(light->intensity, 2 * 2 / 60.0f, 1e-4f);  // from 0, not from the lit 2
    StepSeconds(0.95f);
    EXPECT_NEAR(light->intensity, 2 * 59 / 60.0f, 1e-4f);  // up to startIntensity over the second
    StepSeconds(0.5f);
    EXPECT_NEAR(light->intensity, 1.5f, 0.04f);  // then the curve, from its start
    StepSeconds(1);
    float end = light->intensity;  // one pass only
    StepSeconds(1);
    EXPECT_EQ(light->intensity, end);

    blender->SetEnable(false);
    StepSeconds(0.5f);
    EXPECT_NEAR(light->intensity, end * 0.5f, 0.05f);
    StepSeconds(2);
    EXPECT_EQ(light->intensity, 0);
}

TEST_F(Lights, ThunderFlashesSoundsOnceAndReturns) {
    engine::Audio::ClearRecorded();
    engine::Object* sky = Make("Directional light");
    auto* light = sky->AddComponent<engine::Light>();
    light->color = {0.5f, 0.5f, 0.5f, 1};
    auto* sound = Make("Thunder")->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip{"Thunder", 2, false};
    auto* thunder = sky->AddComponent<ThunderEffect>();
    thunder->directionalLight = light;
    thunder->sound = sound;
    thunder->thunderColor = {1, 1, 0, 1};
    thunder->colorCurve = worldtest::Keys({{0, 0}, {0.5f, 2}, {1, 0}});  // clamped to 1 at the peak
    Step();
    thunder->Play();
    StepSeconds(0.6f);
    EXPECT_EQ(light->color, (engine::Color{1, 1, 0, 1}));
    StepSeconds(1);
    EXPECT_EQ(light->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    ASSERT_EQ(engine::Audio::Recorded().size(), 1u);
    EXPECT_NEAR(engine::Audio::Recorded()[0].time - 1 / 60.0f, 1.0f, 1.5f / 60);

    thunder->SoundDealy = 1.2f;  // not below the flash's time: no sound
    thunder->Play();
    StepSeconds(2);
    EXPECT_EQ(engine::Audio::Recorded().size(), 1u);
}

// Every effect built without the parts it reaches for: nothing happens and nothing breaks.
TEST_F(Lights, EffectsWithoutTheirPartsDoNothing) {
    engine::Object* bare = Make("Bare");
    auto* camera = bare->AddComponent<SceneCamera>();
    camera->EnableBlur(true, 1);  // no blur effect on the object
    auto* blender = bare->AddComponent<LightBlender>();
    blender->EnableOnStart = true;
    blender->SetEnable(true);     // no light
    auto* thunder = bare->AddComponent<ThunderEffect>();
    thunder->Play();              // no light, no sound
    auto* tracking = bare->AddComponent<TrackingCamera>();
    StepSeconds(2);
    engine::Object* target = Make("Target");
    tracking->SetTarget(target);
    Step();
    engine.Destroy(target);       // a target that goes away leaves the camera where it is
    Step(2);
    EXPECT_EQ(bare->position(), Vec3{});
}

}  // namespace
