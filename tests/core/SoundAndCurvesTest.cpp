// The sound-effect player (sounds by name, delays in samples) and the named
// curves of the curve list, both as the shipped templates author them.
#include <gtest/gtest.h>

#include "core/CurveList.h"
#include "core/KM_EffectSound.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "support/EngineTest.h"

namespace {

class EffectSound : public test::EngineTest {
protected:
    EffectSound() { player = engine::Instantiate("Prefabs/System/KM_EffectSound"); }
    static const std::vector<engine::Audio::PlayRecord>& Plays() { return engine::Audio::Recorded(); }
    engine::Object* player = nullptr;
};

// Every sound the game plays by name has a child with a source and a clip of some length.
TEST_F(EffectSound, TheTemplateHoldsEverySoundTheGameNames) {
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(KM_EffectSound::instance, player->GetComponent<KM_EffectSound>());
    const char* names[] = {"Bag", "Ball", "Basket", "Bell", "Bushes", "Chair", "Click01", "Dding", "Dduck",
                           "Disapear", "Dishes", "Door", "DoorOpen", "FootSteps1", "FootSteps2", "FootSteps3",
                           "FootSteps4", "FootSteps5", "FootSteps6", "FootSteps7", "Grass", "HitGround",
                           "KettleWater", "Knock", "Paper", "Paper2", "Pot", "PowerUp", "PowerUpBig", "Rest",
                           "RestSmall", "Tdong", "Teleport", "Thunder", "Ticktock", "Torch", "Twinkle",
                           "Upgradable", "WaterWave"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::Object* child = player->Find(name);
        ASSERT_NE(child, nullptr);
        auto* source = child->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip.name, name);
        EXPECT_GT(source->clip.length, 0.0f);
    }
}

TEST_F(EffectSound, DelaysCountSamplesAt44100PerSecond) {
    struct Case {
        const char* name;
        uint64_t samples;
        double seconds;
    };
    const Case cases[] = {{"Door", 0, 0.0}, {"Tdong", 5000, 5000.0 / 44100.0}, {"HitGround", 28000, 28000.0 / 44100.0},
                          {"Bell", 66150, 1.5}, {"Knock", 88200, 2.0}};
    const double start = engine.time;
    for (const Case& c : cases) KM_EffectSound::PlaySound(c.name, c.samples);
    ASSERT_EQ(Plays().size(), 1u);  // only the undelayed one is heard in the call
    EXPECT_EQ(Plays()[0].source, "KM_EffectSound/Door");
    StepSeconds(1.95f);
    EXPECT_EQ(Plays().size(), 4u);  // "Knock" is still waiting
    StepSeconds(0.1f);
    ASSERT_EQ(Plays().size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto it = std::find_if(Plays().begin(), Plays().end(), [&](auto& p) { return p.clip == c.name; });
        ASSERT_NE(it, Plays().end());
        EXPECT_NEAR(it->time, start + c.seconds, 1e-6);
    }
}

TEST_F(EffectSound, PathsReachDeeperAndMissingSoundsDoNothing) {
    engine::Object* group = Make("Birds", player);
    auto* bird = Make("Robin", group)->AddComponent<engine::AudioSource>();
    bird->clip = engine::Audio::LoadClip("Twinkle");
    Make("Mute", player);
    engine::LogCapture log;
    KM_EffectSound::PlaySound("Birds/Robin");
    KM_EffectSound::PlaySound("Owl");
    KM_EffectSound::PlaySound("Mute");
    KM_EffectSound::PlaySound("");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].source, "KM_EffectSound/Birds/Robin");
    EXPECT_TRUE(log.Lines().empty());

    engine::Destroy(player);
    Step();
    EXPECT_EQ(KM_EffectSound::instance, nullptr);
    KM_EffectSound::PlaySound("Door");  // no player: nothing
    EXPECT_EQ(Plays().size(), 1u);
}

class Curves : public test::EngineTest {};

// The curves as the template authors them, read from 0 to 1 as the game's ramps do.
TEST_F(Curves, TheTemplateNamesEveryCurveTheGameAsksFor) {
    ASSERT_NE(engine::Instantiate("Prefabs/System/CurveList"), nullptr);
    const CurveList* list = CurveList::instance;
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* name;
        float t, value;
    };
    const Case cases[] = {
        {"BGM", 0, 0},          {"BGM", 0.5f, 0.5f},       {"BGM", 1, 1},           // a volume ramp ends on its target
        {"CharJump", 0, 0},     {"CharJump", 0.5f, 0.5f},  {"CharJump", 1, 0},      // a hop lands where it started
        {"CharJump2", 0.25f, 0.25f}, {"CharJump2", 0.5f, 0}, {"CharJump2", 1, 0},
        {"Slip", 0, 0},         {"Slip", 1, 0},            {"SlipBounce", 0, 0},    {"SlipBounce", 1, 0},
        {"CameraShake", 0, 0},  {"CameraShake", 0.15f, 1}, {"CameraShake", 1, 0},   // a once-shake rests at the end
        {"CameraShake2", 0, 0}, {"CameraShake2", 0.5f, 1},
        {"Arch", 0, 0},         {"Arch", 0.5f, 1},         {"Arch", 1, 0},
        {"AlphaBlink", 0, 1},   {"AlphaBlink", 0.25f, 0},  {"AlphaBlink", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.t);
        const engine::AnimationCurve* curve = list->GetCurve(c.name);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve->Evaluate(c.t), c.value, 1e-5f);
    }
    EXPECT_EQ(list->GetCurve("bgm"), nullptr);  // names match exactly
    EXPECT_EQ(list->GetCurve(""), nullptr);
}

// A bad entry is reported and skipped; the first of two entries of one name wins.
TEST_F(Curves, BadEntriesAreReportedAndTheFirstOfANameWins) {
    engine::LogCapture log;
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "CurveList", "components": [{"type": "CurveList", "listCurve": [
        {"CurveName": "Rise", "curve": {"keys": [[0, 0], [1, 2]]}},
        {"name": "Fall"},
        {"CurveName": "Rise", "curve": {"keys": [[0, 5]]}}]}]}]})"));
    EXPECT_FALSE(log.Lines().empty());
    ASSERT_NE(CurveList::instance, nullptr);
    const engine::AnimationCurve* rise = CurveList::instance->GetCurve("Rise");
    ASSERT_NE(rise, nullptr);
    EXPECT_NEAR(rise->Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_EQ(CurveList::instance->GetCurve("Fall"), nullptr);
}

}  // namespace
