// Ambient scene effects: the breathing water, the cloud's squash and the
// garden statue's runes and light.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Tween.h"
#include "world/CloudTween.h"
#include "world/GardenStatue.h"
#include "world/StreamFieldSupport.h"
#include "world/WaterWave.h"

namespace {

using engine::Vec3;
using worldtest::Keys;

class AmbientEffects : public streamtest::StreamWorld {
protected:
    // The target is a moment on the engine clock, not a span from the call, so a time already
    // reached steps nothing. The small margin keeps rounding from adding an extra frame.
    void StepTo(double t) {
        while (engine::Time::timeAsDouble() + 1e-6 < t) Step();
    }
};

// ---------------------------------------------------------------- water

// The swing runs 0 to 5 s and back: alpha by the first curve, the texture
// drifting by the second, the surface lifted by the third.
TEST_F(AmbientEffects, WaterSwingsBackAndForthOverFiveSeconds) {
    engine::Object* o = Make("Water");
    // The lift is added to this starting height of -2, while x and z must stay as they are.
    o->localPosition = {1, -2, 4};
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    // Red and blue are checked later to show that the wave writes only the alpha and keeps the
    // rest of the material's colour.
    mesh->material.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* wave = o->AddComponent<WaterWave>();
    wave->alphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    wave->xCurve = engine::AnimationCurve::Constant(0.1f);
    wave->yCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    Step();
    // The wave found the material on its own object and works on that very instance, so changes
    // can be read through the mesh.
    ASSERT_EQ(wave->targetMat, &mesh->material);
    struct Sample {
        double at;
        float u;  // where the swing is
    };
    // After 5 s the swing runs backwards: at 7.5 s it is (10 - 7.5) / 5 = 0.5 and at 9.9 s it is
    // 0.02. The sample at 12.5 s lies in the second round and proves that it repeats.
    const Sample samples[] = {{2.5, 0.5f}, {5, 1}, {7.5, 0.5f}, {9.9, 0.02f}, {12.5, 0.5f}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        StepTo(s.at);
        engine::Color c = mesh->material.color();
        EXPECT_NEAR(c.a, s.u, 0.01f);
        EXPECT_FLOAT_EQ(c.r, 0.2f);
        EXPECT_FLOAT_EQ(c.b, 0.6f);
        Vec3 p = o->position();
        EXPECT_NEAR(p.y, -2 + 0.5f * s.u, 0.01f);
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, 4);
        // The drift adds up over time and does not swing back: 0.1 per second gives 1.25 at 12.5
        // s.
        EXPECT_NEAR(mesh->material.mainTextureOffset.x, 0.1f * s.at, 0.01f);
    }
}

TEST_F(AmbientEffects, AFlatDriftKeepsTheTextureStill) {
    engine::Object* o = Make("Water");
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    auto* wave = o->AddComponent<WaterWave>();
    // Only the alpha curve is set. The untouched xCurve contributes no drift, so the offset must
    // remain exactly zero.
    wave->alphaCurve = engine::AnimationCurve::Constant(0.8f);
    StepSeconds(3);
    EXPECT_EQ(mesh->material.mainTextureOffset, engine::Vec2{});
    EXPECT_FLOAT_EQ(mesh->material.color().a, 0.8f);

    // Without a mesh the surface still bobs.
    engine::Object* bare = Make("Puddle");
    bare->AddComponent<WaterWave>()->yCurve = engine::AnimationCurve::Constant(0.3f);
    StepSeconds(0.5f);
    EXPECT_NEAR(bare->position().y, 0.3f, 1e-4f);
}

// ---------------------------------------------------------------- cloud

// The squash pauses the cloud's scale tween, scales x and y by the curve
// over 0.7 s (z kept) and hands the scale back to the tween.
TEST_F(AmbientEffects, ACloudSquashesOverItsTween) {
    engine::Object* o = Make("Cloud");
    o->localScale = {2, 1, 3};
    auto* breathe = o->AddComponent<engine::TweenScale>();
    // Both ends equal the cloud's own scale, so the tween holds it at 2, 1, 3 and any other value
    // must come from the squash.
    breathe->from = {2, 1, 3};
    breathe->to = {2, 1, 3};
    breathe->style = engine::UITweenStyle::PingPong;
    auto* cloud = o->AddComponent<CloudTween>();
    // The curve ends at 1.5 instead of 1, which makes the last squash (x 2 * 1.5 = 3)
    // distinguishable from the tween's scale.
    cloud->curve = Keys({{0, 1}, {0.5f, 0.5f}, {1, 1.5f}});
    Step();
    double start = engine::Time::timeAsDouble();
    cloud->StartScale();
    EXPECT_FALSE(breathe->enabled());
    StepSeconds(0.35f);
    // Half of the 0.7 s reads the curve at 0.5, so x is near 2 * 0.5 = 1. The wide tolerance
    // allows for the frame the reading falls on.
    EXPECT_NEAR(o->localScale.x, 2 * cloud->curve.Evaluate(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(o->localScale.z, 3);
    EXPECT_FALSE(breathe->enabled());
    // The frame that hands back shows the last squash; the tween moves it from the next.
    ASSERT_TRUE(StepUntil([&] { return breathe->enabled(); }, 0.5f));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.7 + 1.0 / 60, 0.02) << "the frame after 0.7 s";
    EXPECT_NEAR(o->localScale.x, 3, 0.03f) << "the last scale is the curve's end";
    EXPECT_NEAR(o->localScale.y, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(o->localScale.z, 3);
    Step(2);
    EXPECT_FLOAT_EQ(o->localScale.x, 2) << "the tween has the cloud again";
}

// ---------------------------------------------------------------- garden statue

class Statue : public AmbientEffects {
protected:
    // Builds the statue with its light, its burst of particles and sounds, and five runes. The
    // component is added while the object is inactive, so its references are in place before
    // activation, and the Step then lets it start.
    GardenStatue* MakeStatue() {
        engine::Object* o = Make("GardenStatue");
        engine::Object* glow = Make("PointLight", o);
        glow->AddComponent<engine::Light>()->intensity = 0.5f;
        engine::Object* burst = Make("UpgradeEffect", o);
        auto* sparks = Make("Sparks", burst)->AddComponent<engine::ParticleSystem>();
        // The particles must not start by themselves, or finding them playing later would not
        // prove that the burst started them.
        sparks->playOnAwake = false;
        sparks->loop = false;
        for (const char* name : {"Audio", "Audio2", "Audio3"}) {
            auto* a = Make(name, burst)->AddComponent<engine::AudioSource>();
            a->clip = engine::Audio::LoadClip("Chop1");
        }
        std::vector<engine::Ref<engine::Object>> runes;
        for (int i = 1; i <= 5; ++i) {
            engine::Object* rune = Make("Rune" + std::to_string(i), o);
            // Only the first rune begins with its mark on, and all the runes begin hidden. A test
            // can therefore tell a rune that was lit from a mark that was moved.
            Make("Upgrade", rune)->SetActive(i == 1);
            rune->SetActive(false);
            runes.emplace_back(rune);
        }
        o->SetActive(false);  // fields first, then the scene start
        auto* statue = o->AddComponent<GardenStatue>();
        statue->pointLight = glow->GetComponent<engine::Light>();
        statue->upgradeEffect = burst;
        statue->listRune = runes;
        o->SetActive(true);
        Step();
        return statue;
    }
    // Levels count from 1 and the list from 0, so level must be 1 to 5.
    engine::Object* Rune(GardenStatue* s, int level) { return s->listRune[level - 1].get(); }
};

TEST_F(Statue, TheRunesLightUpAndTheUpgradeMarksTheLevel) {
    BootSave();
    save->ForestUpgradeData.Level = 3;
    GardenStatue* statue = MakeStatue();
    EXPECT_EQ(GardenStatue::instance, statue);
    // All five runes light up although the level is 3: the level decides which mark shows, not how
    // many runes are lit.
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(Rune(statue, level)->activeSelf()) << level;
    EXPECT_TRUE(Rune(statue, 1)->Find("Upgrade")->activeSelf()) << "marks change only after a burst";

    // Clears earlier sounds so that the three records counted below belong to this burst.
    engine::Audio::ClearRecorded();
    double start = engine::Time::timeAsDouble();
    statue->ShowUpgradeEffect();
    Step();
    EXPECT_TRUE(statue->upgradeEffect->Find("Sparks")->GetComponent<engine::ParticleSystem>()->isPlaying());
    StepSeconds(3.3f);
    // At about 3.3 s the mark is still on rune 1, and by about 3.6 s it has moved to rune 3. The
    // two checks bracket the delay without fixing its exact frame.
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Rune(statue, level)->Find("Upgrade")->activeSelf(), level == 1);
    StepSeconds(0.3f);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Rune(statue, level)->Find("Upgrade")->activeSelf(), level == 3) << level;

    std::vector<double> starts;
    for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded()) starts.push_back(r.time - start);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 0, 1e-6);
    EXPECT_NEAR(starts[1], 0, 1e-6);
    // 20000 / 44100 is about 0.4535 s, measured from the call, while the first two sounds start at
    // once.
    EXPECT_NEAR(starts[2], 20000.0 / 44100, 1e-4) << "the third 20,000 samples later";
    // Destroying the statue must also clear the static instance, which would otherwise point at a
    // dead object.
    engine.Destroy(statue->object());
    Step();
    EXPECT_EQ(GardenStatue::instance, nullptr);
}

TEST_F(Statue, WithoutTheSaveNothingChanges) {
    // BootSave is not called here, so the runes stay hidden and the light keeps the 0.5 that
    // MakeStatue gave it, even after an explicit refresh.
    GardenStatue* statue = MakeStatue();
    EXPECT_FALSE(Rune(statue, 1)->activeSelf());
    statue->RefreshStatueLight();
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(statue->pointLight->intensity, 0.5f);
}

// The light moves over a second to the experience ratio x 0.8, never below 0.1
// and with no upper bound; a second call starts from where the first got to.
TEST_F(Statue, TheLightFollowsTheForestExperience) {
    BootSave();
    struct Case {
        int exp;  // of the 100 that level 1 needs
        float intensity;
    };
    // 5 of 100 would give 0.05 * 0.8 = 0.04 and is raised to 0.1, while 150 gives 1.5 * 0.8 = 1.2.
    // One statue serves all the cases, so each change starts from the previous intensity.
    const Case cases[] = {{0, 0.1f}, {100, 0.8f}, {50, 0.4f}, {5, 0.1f}, {150, 1.2f}};
    GardenStatue* statue = MakeStatue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        save->ForestUpgradeData.Level = 1;
        save->ForestUpgradeData.EXP = c.exp;
        statue->RefreshStatueLight();
        StepSeconds(1.05f);
        EXPECT_NEAR(statue->pointLight->intensity, c.intensity, 1e-4f);
    }

    save->ForestUpgradeData.EXP = 0;  // towards 0.1 from 1.2
    statue->RefreshStatueLight();
    StepSeconds(0.5f);
    float halfway = statue->pointLight->intensity;
    // Half of the way from 1.2 down to 0.1 is 0.65.
    EXPECT_NEAR(halfway, 1.2f - 1.1f * 0.5f, 0.03f);
    save->ForestUpgradeData.EXP = 100;  // now towards 0.8, from where it is
    statue->RefreshStatueLight();
    Step();
    // One frame covers a sixtieth of the remaining distance, so the light must barely move. A jump
    // back to 1.2 or 0.1 would fail here.
    EXPECT_NEAR(statue->pointLight->intensity, halfway + (0.8f - halfway) / 60, 0.01f);
    StepSeconds(1);
    EXPECT_NEAR(statue->pointLight->intensity, 0.8f, 1e-4f);
}

}  // namespace
