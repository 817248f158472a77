/*
 * Drives particle systems through fixed time steps to check when they play, emit and die out, then
 * checks line points and the fields that scene text gives to lights, camera effects and materials.
 * The particle tests build their objects in code or from inline scene text, advance time with Step
 * and read the state back. Their expected values therefore hang on the step length set in the
 * fixture. The last test never steps, because it looks only at stored values.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::ParticleSystem;

class Effects : public test::EngineTest {
protected:
    // 0.125 is a power of two, so sums of steps are exact in float: 4 steps are 0.5 s and 8 steps
    // are 1 s.
    Effects() { engine.SetFixedDelta(0.125f); }
};

TEST_F(Effects, ParticlesPlayWithChildrenAndRunOutAfterStopping) {
    engine::Object* root = Make("Casting");
    auto* aura = root->AddComponent<ParticleSystem>();
    // Without this the check just before Play would find the system already playing.
    aura->Stop(false);  // it started at its creation
    engine::Object* childObject = Make("Energy", root);
    auto* child = childObject->AddComponent<ParticleSystem>();
    EXPECT_TRUE(child->isPlaying());  // plays from its creation by default
    child->Stop(false);
    aura->startLifetime = 1;

    EXPECT_FALSE(aura->isPlaying());
    aura->Play();  // with children
    EXPECT_TRUE(aura->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    Step(4);
    // Called without an argument, Stop reaches the child too, and both stop playing at once even
    // though particles are still in the air.
    aura->Stop();
    EXPECT_FALSE(aura->isPlaying());
    EXPECT_FALSE(aura->isEmitting());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_TRUE(aura->IsAlive());  // its last particles live on for their lifetime
    // 8 steps of 0.125 s make 1 s, the whole startLifetime, so even a particle emitted just before
    // Stop has expired.
    Step(8);
    EXPECT_FALSE(aura->IsAlive());

    // Inactive children are left out of Play.
    childObject->SetActive(false);
    aura->Play();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(Effects, AOneShotSystemEndsAfterItsDurationAndLifetimeAndACopyStartsOver) {
    // Emission lasts 1 s and a particle 0.5 s, so the whole run takes 1.5 s, or 12 steps.
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Touch", "components": [{"type": "ParticleSystem",
        "duration": 1, "loop": false, "startLifetime": 0.5, "prewarm": true,
        "material": {"colors": {"_TintColor": [1, 1, 1, 0.5]}}}]}]})"));
    auto* fx = engine.Find("Touch")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(fx->prewarm);
    EXPECT_FLOAT_EQ(fx->duration, 1);
    EXPECT_TRUE(fx->material.HasProperty("_TintColor"));
    ASSERT_TRUE(fx->isPlaying());
    Step(4);  // 0.5 s
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_FLOAT_EQ(fx->time(), 0.5f);

    engine::Object* copy = engine::Prefabs::Clone(fx->object());
    auto* copied = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_FLOAT_EQ(copied->time(), 0);  // from the start, not where the original was

    Step(4);  // 1 s: emission over, particles still alive
    // A system that ends by itself keeps playing until its last particle is gone, unlike one ended
    // by Stop.
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(fx->isEmitting());
    Step(4);  // 1.5 s: the last particle is gone
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->IsAlive());
    // The copy began 0.5 s later, so it is only at 1 s and still has live particles.
    EXPECT_TRUE(copied->isPlaying());
}

TEST_F(Effects, LinesLightsAndCameraEffects) {
    auto* line = Make("Rod")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(20);
    for (int i = 0; i < 20; ++i) line->SetPosition(i, {i * 0.1f, 0, 0});
    EXPECT_EQ(line->positionCount(), 20);
    EXPECT_EQ(line->GetPosition(19), (engine::Vec3{1.9f, 0, 0}));
    // Shrinking cuts the stored points as well as the count, so index 5 below is out of range.
    line->SetPositionCount(2);
    EXPECT_EQ(line->positions().size(), 2u);
    engine::LogCapture log;
    // A write past the end and a read before the start each log one line, and the read gives a
    // zero vector.
    line->SetPosition(5, {});
    EXPECT_EQ(line->GetPosition(-1), (engine::Vec3{}));
    EXPECT_EQ(log.Lines().size(), 2u);

    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Directional light", "components": [{"type": "Light", "color": [1, 0.9, 0.8, 1], "intensity": 0.6}]},
        {"name": "Camera", "components": [{"type": "Camera"}, {"type": "BlurEffect", "enabled": false},
                                          {"type": "BloomEffect", "enabled": false, "intensity": 1.5}]},
        {"name": "Water", "components": [{"type": "MeshRenderer", "material": {"colors": {"_Color": [1, 1, 1, 0.3]},
                                          "mainTextureOffset": [0.25, 0]}}]}
    ]})"));
    auto* light = engine.Find("Directional light")->GetComponent<engine::Light>();
    EXPECT_EQ(light->color, (engine::Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(light->intensity, 0.6f);
    engine::Object* cam = engine.Find("Camera");
    auto* blur = cam->GetComponent<engine::BlurEffect>();
    EXPECT_FALSE(blur->enabled());
    // The scene text sets no blurSize, so this is the default.
    EXPECT_FLOAT_EQ(blur->blurSize, 0);
    auto* bloom = cam->GetComponent<engine::BloomEffect>();
    EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
    bloom->SetEnabled(true);
    EXPECT_TRUE(bloom->enabled());
    auto* water = engine.Find("Water")->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(water->material.color().a, 0.3f);
    EXPECT_FLOAT_EQ(water->material.mainTextureOffset.x, 0.25f);
    // Every drawn component is a Renderer, so fades can find them all.
    EXPECT_EQ(engine.FindObjectsOfType<engine::Renderer>().size(), 1u);
}

}  // namespace
