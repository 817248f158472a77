// The story effects over a stepped clock: alphas, activations, sounds and spawn counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KM_EffectSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "world/Effect_DaisyRebirth.h"
#include "world/Effect_FestivalDeco.h"
#include "world/Effect_ForestEnergy.h"
#include "world/Effect_Generator.h"
#include "world/Event_Firefly.h"
#include "world/Event_GreenEnergy.h"
#include "world/Event_PotatoSpell.h"
#include "world/LightBlender.h"
#include "world/WorldTestSupport.h"

namespace {

using engine::Object;
using engine::Vec3;

// Builds each effect by hand with round numbers, so that expected times and alphas can be worked
// out on paper. Tests take the game time before they start an effect, step to moments measured
// from it, and compare the state and the recorded sounds.
class StoryEffects : public worldtest::WorldTest {
protected:
    StoryEffects() {
        engine::Object* sounds = Make("EffectSound");
        sounds->AddComponent<KM_EffectSound>();
        // Both sources are children of the effect sound object and carry the names of their clips.
        // The spark test counts "Disapear" and the potato test "Twinkle".
        for (const char* name : {"Disapear", "Twinkle"}) Sound(Make(name, sounds), name);
        engine::Audio::ClearRecorded();
    }
    engine::AudioSource* Sound(Object* o, const char* clip) {
        auto* s = o->AddComponent<engine::AudioSource>();
        s->clip = engine::AudioClip{clip, 0.1f, false};
        return s;
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& r : engine::Audio::Recorded()) n += r.clip == clip;
        return n;
    }
    // Gives the time of the first play. A clip that was not played gives -1, which puts the
    // difference from the start time outside the expected range, so the check fails instead of
    // passing by chance.
    double PlayedAt(const std::string& clip) const {
        for (const auto& r : engine::Audio::Recorded())
            if (r.clip == clip) return r.time;
        return -1;
    }
    // A glowing part: a particle renderer with "_TintColor" at alpha 0.
    engine::ParticleSystem* Glow(const std::string& name, Object* parent = nullptr) {
        auto* p = Make(name, parent)->AddComponent<engine::ParticleSystem>();
        // Kept from playing by itself, so a running particle system in a test can only have been
        // started by the effect.
        p->playOnAwake = false;
        // The three colour channels differ from each other, which lets a test notice an effect
        // that overwrites the colour when it should change the alpha alone.
        p->material.colors = {{"_TintColor", engine::Color{0.2f, 0.4f, 0.6f, 0}}};
        return p;
    }
    static float Tint(const engine::Renderer* r) { return r->material.GetColor("_TintColor").a; }
    // A light with a blender, its object inactive.
    engine::Light* BlendedLight(const std::string& name, Object* parent) {
        Object* o = Make(name, parent);
        // Switched off before the components are added, so the blender does not begin its work
        // until an effect activates the object.
        o->SetActive(false);
        auto* light = o->AddComponent<engine::Light>();
        o->AddComponent<LightBlender>()->targetLight = engine::Ref<engine::Light>(light);
        return light;
    }
    // Steps until `seconds` after `from` (game time).
    void StepTo(double from, float seconds) {
        // Sampling from one fixed start keeps rounding from adding up over several waits. The
        // small margin in the loop avoids an extra step when the summed time falls a hair short of
        // the end.
        const double end = from + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6) Step();
    }
};

TEST_F(StoryEffects, TheRebirthFloorBlinksBrightensAndClimbsStepByStep) {
    engine::ParticleSystem* floor = Glow("Floor");
    auto* plain = Make("Moss", floor->object())->AddComponent<engine::SpriteRenderer>();  // no "_TintColor": untouched
    auto* rebirth = Make("Rebirth")->AddComponent<Effect_DaisyRebirth>();
    rebirth->floorEffect = engine::Ref<Object>(floor->object());
    rebirth->maxFloorEffectBrightness = 0.5f;
    rebirth->increaseFloorEffectAmount = 0.2f;
    // With straight curves the alpha is simply the maximum times the elapsed share of the two
    // seconds: after 1 s it is 0.5 x 0.5 = 0.25.
    rebirth->brightEffectCurve = rebirth->florEffectCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::LogCapture log;

    double t0 = engine::Time::timeAsDouble();
    rebirth->OnBrightFloor(0);
    StepTo(t0, 1);
    EXPECT_NEAR(Tint(floor), 0.25f, 0.01f);
    StepTo(t0, 2.1f);
    EXPECT_FLOAT_EQ(Tint(floor), 0.5f);
    EXPECT_FLOAT_EQ(floor->material.GetColor("_TintColor").b, 0.6f);  // colour kept
    EXPECT_EQ(plain->material.color().a, 1.0f);

    // The blink has no curve here: it waits its delay and changes nothing.
    rebirth->OnBlinkFloorEffect(4);
    // Six seconds outlast the delay of 4, so a blink that did touch the floor would show in the
    // next check.
    StepSeconds(6);
    EXPECT_FLOAT_EQ(Tint(floor), 0.5f);

    // The climb starts from curFloorEffectAlpha, which is still 0, and not from the 0.5 on screen.
    // The floor therefore drops first and ends at 0 + 0.2.
    rebirth->OnIncreaseFloorEffectBrightness();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rebirth->curFloorEffectAlpha, 0.2f);
    EXPECT_FLOAT_EQ(Tint(floor), 0.2f);
    // A second step, replaced before it ends, leaves the floor's level; the
    // third starts again from the last finished level.
    rebirth->OnIncreaseFloorEffectBrightness();
    StepSeconds(0.15f);
    const float reached = Tint(floor);
    // More than halfway from 0.2 to 0.4, so the step was well under way when the next call cuts it
    // off.
    EXPECT_GT(reached, 0.3f);
    rebirth->OnIncreaseFloorEffectBrightness();
    // The new climb sets its starting value at once, which takes the floor back to about 0.2
    // without waiting for a step.
    EXPECT_LT(Tint(floor), 0.22f);
    StepSeconds(0.3f);
    // Three calls give 0.4 and not 0.6, because the level is stored only when a climb finishes and
    // the second one did not.
    EXPECT_FLOAT_EQ(rebirth->curFloorEffectAlpha, 0.4f);
    rebirth->OnIncreaseFloorEffectBrightness();
    StepSeconds(0.3f);
    // The call before already hit the limit, 0.4 + 0.2 = 0.6 cut to 0.5. This one starts at the
    // limit and must stay there.
    rebirth->OnIncreaseFloorEffectBrightness();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rebirth->curFloorEffectAlpha, 0.5f);  // capped
    EXPECT_FLOAT_EQ(Tint(floor), 0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoryEffects, TheGodRayShowsTheDaisyAndItsLightOnceHalfway) {
    engine::ParticleSystem* ray = Glow("GodRay");
    Object* sound1 = Make("Sound01", ray->object());
    Object* sound2 = Make("Sound02", ray->object());
    // Off at first, so that finding them active right after StartGodRay, with no step between,
    // shows that the call itself turns them on.
    sound1->SetActive(false);
    sound2->SetActive(false);
    Object* lightObject = Make("Light");
    auto* light = lightObject->AddComponent<engine::Light>();
    lightObject->SetActive(false);
    Object* daisyObject = Make("Daisy");
    auto* daisy = daisyObject->AddComponent<engine::SpriteRenderer>();
    daisyObject->SetActive(false);
    auto* rebirth = Make("Rebirth")->AddComponent<Effect_DaisyRebirth>();
    rebirth->godRay = engine::Ref<Object>(ray->object());
    rebirth->pointLight = engine::Ref<engine::Light>(light);
    rebirth->daisySprite = engine::Ref<engine::SpriteRenderer>(daisy);
    // Over ten seconds a straight curve gives an alpha of a tenth of the elapsed seconds, hence
    // 0.49 at 4.9 s. The daisy appears once the ray passes its middle at 5 s.
    rebirth->godRayCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    const double t0 = engine::Time::timeAsDouble();
    rebirth->StartGodRay();
    EXPECT_TRUE(sound1->activeSelf());
    EXPECT_TRUE(sound2->activeSelf());
    StepTo(t0, 4.9f);
    EXPECT_FALSE(daisyObject->activeSelf());
    EXPECT_NEAR(Tint(ray), 0.49f, 0.01f);
    StepTo(t0, 5.1f);
    EXPECT_TRUE(daisyObject->activeSelf());
    EXPECT_TRUE(lightObject->activeSelf());
    // Hidden by hand to see whether the ray switches it on again. An effect that did so on each
    // frame after the middle would have it active at 11 s.
    daisyObject->SetActive(false);
    StepTo(t0, 11);
    EXPECT_FALSE(daisyObject->activeSelf());  // switched on once only
    EXPECT_FLOAT_EQ(Tint(ray), 1.0f);
}

TEST_F(StoryEffects, FestivalDecorationsAreStagedPartByPart) {
    Object* stage = Make("Deco");
    Sound(stage, "Festival");
    auto* deco = stage->AddComponent<Effect_FestivalDeco>();
    deco->startDelay = 0.5f;
    deco->itemDelay = 0.2f;
    deco->elementDelay = 0.3f;
    std::vector<Object*> parts;
    // Flags has no parts on purpose: an empty decoration still uses up its elementDelay and must
    // not stop the ones after it.
    for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"Lanterns", 3}, {"Flags", 0}, {"Arch", 1}}) {
        Object* d = Make(name, stage);
        for (int i = 0; i < count; ++i) {
            Object* p = Make(name + std::to_string(i), d);
            p->AddComponent<engine::SpriteRenderer>();
            parts.push_back(p);
        }
        // Hidden last, after its parts are in place, so the effect finds a complete decoration
        // when it activates it.
        d->SetActive(false);
        deco->listTargetEffect.emplace_back(d);
    }
    const double t0 = engine::Time::timeAsDouble();
    deco->ActivateDeco();
    // Seconds after the call at which each part is first active: Lanterns at
    // 0.5 + 0.2 each, Flags cost 0.3 only, the Arch's own decoration 0.2 s after the Arch starts.
    const float expected[] = {0.7f, 0.9f, 1.1f, 1.4f + 0.3f + 0.2f};
    // A value of -1 means not seen yet, so only the first active moment is kept. Flags adds
    // nothing to the list, which leaves three lanterns and the arch, in the order of the expected
    // times. The arch comes at 1.1 + 0.3 + 0.3 + 0.2 = 1.9 s.
    std::vector<float> seen(parts.size(), -1);
    while (engine::Time::timeAsDouble() < t0 + 3) {
        Step();
        // Reads activeInHierarchy because a part can be active itself while its decoration is
        // still hidden.
        for (size_t i = 0; i < parts.size(); ++i)
            if (seen[i] < 0 && parts[i]->activeInHierarchy()) seen[i] = static_cast<float>(engine::Time::timeAsDouble() - t0);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->name);
        EXPECT_NEAR(seen[i], expected[i], 0.05f);
    }
    EXPECT_NEAR(PlayedAt("Festival") - t0, 0.5, 0.05);
    EXPECT_EQ(parts[0]->GetComponent<engine::SpriteRenderer>()->material.color().a, 1.0f);  // faded in

    engine::Audio::ClearRecorded();
    // Puts both levels back to hidden, so ForceActivateAll has to switch on the decorations as
    // well as their parts.
    for (auto& d : deco->listTargetEffect) {
        d->SetActive(false);
        for (Object* p : d->children()) p->SetActive(false);
    }
    deco->ForceActivateAll();
    // Checked before any step: the forced path skips the delays and shows everything inside the
    // call.
    for (Object* p : parts) EXPECT_TRUE(p->activeInHierarchy());
    Step();
    EXPECT_EQ(Plays("Festival"), 0);
}

// One flight of 1 s and a pause of 0.5 s make a cycle of 1.5 s. The loop begins when the holder is
// activated, with no call to StartEffect.
class Sparks : public StoryEffects {
protected:
    Sparks() {
        Object* target = Make("Target");
        target->localPosition = {4, 0, 0};
        Object* spark = Make("Spark");
        sparkParticles = spark->AddComponent<engine::ParticleSystem>();
        sparkParticles->playOnAwake = false;
        Object* holder = Make("Energy");
        holder->SetActive(false);  // fields set before it starts, as content does
        energy = holder->AddComponent<Effect_ForestEnergy>();
        energy->effectObject = engine::Ref<Object>(spark);
        energy->targetPos = engine::Ref<Object>(target);
        energy->duration = 1;
        energy->restartDealy = 0.5f;
        holder->SetActive(true);
    }
    engine::ParticleSystem* sparkParticles;
    Effect_ForestEnergy* energy;
};

TEST_F(Sparks, FlyToTheTargetAgainAndAgainAndOnlyFiveArrivalsAreHeard) {
    // Without curves the spark moves in a straight line at even speed, so near the middle of its
    // second it is near x = 2 on the way to 4.
    StepSeconds(0.55f);
    EXPECT_NEAR(energy->effectObject->position().x, 2, 0.15f);  // halfway, no curves
    EXPECT_TRUE(sparkParticles->isPlaying());
    // About 1.15 s in, the spark has arrived and is in its pause, so it rests exactly on the
    // target with its emission stopped.
    StepSeconds(0.6f);
    EXPECT_EQ(energy->effectObject->position(), (Vec3{4, 0, 0}));
    EXPECT_FALSE(sparkParticles->isEmitting());
    EXPECT_EQ(Plays("Disapear"), 1);
    StepSeconds(12);  // about eight more arrivals
    // About nine arrivals have happened by now, but the sound stops at five while the flights go
    // on.
    EXPECT_EQ(Plays("Disapear"), 5);
    EXPECT_EQ(energy->soundCount, 5);
}

TEST_F(Sparks, StartingAgainReplacesTheRunningLoop) {
    // Stops in the middle of the first flight, so a loop left running would arrive at other times
    // than the new one.
    StepSeconds(0.5f);
    const double t0 = engine::Time::timeAsDouble();
    energy->StartEffect();
    StepTo(t0, 3.2f);
    // The next arrival would come at 4 s, after the check. A surviving old loop would add its own
    // at about 0.5 and 2 s and make the count 4.
    EXPECT_EQ(Plays("Disapear"), 2);  // one loop: arrivals about 1 and 2.5 s after the restart
}

TEST_F(StoryEffects, GeneratorSpawnsOnceOrLoopCountPlusOneTimes) {
    // No gravity, so a body's speed comes from the spawn force alone and can be compared with an
    // exact number.
    engine::Prefabs::OverrideForTest("Prefabs/Effect/Leaf", R"({"object": {"name": "Leaf", "components": [
        {"type": "CircleCollider2D"}, {"type": "Rigidbody2D", "gravityScale": 0}]}})");
    struct Case {
        bool loop;
        int loopCount;
        int spawned;
    };
    // Without loop the count of 3 is ignored and one object appears. With it the first spawn comes
    // on top of the repeats, so 3 gives 4 and 0 still gives 1.
    const Case cases[] = {{false, 3, 1}, {true, 3, 4}, {true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.loopCount);
        // Each force range has equal ends, which takes the chance out of it. Every case loads a
        // new scene, so bodies of the case before are not counted.
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [{"name": "Gen", "position": [1, 1, 0], "components": [
            {"type": "Effect_Generator", "targetPrefab": "Prefabs/Effect/Leaf", "startDelay": 0.5, "delay": 0.25,
             "xForce": [10, 10], "yForce": [20, 20], "loopCount": )") + std::to_string(c.loopCount) +
                              ", \"loop\": " + (c.loop ? "true" : "false") + "}]}]}"));
        StepSeconds(0.45f);
        EXPECT_EQ(engine.FindObjectsOfType<engine::Rigidbody2D>().size(), 0u);
        // The longest case spawns last at 0.5 + 3 x 0.25 = 1.25 s. The rest of the wait would
        // reveal spawns beyond the expected number.
        StepSeconds(3);
        auto bodies = engine.FindObjectsOfType<engine::Rigidbody2D>();
        EXPECT_EQ(static_cast<int>(bodies.size()), c.spawned);
        // Stops the test here when nothing was spawned, since the next lines read the first body.
        ASSERT_FALSE(bodies.empty());
        EXPECT_NEAR(bodies[0]->velocity().x, 0.2f, 1e-4f);  // 10 N over one 0.02 s step
        EXPECT_NEAR(bodies[0]->velocity().y, 0.4f, 1e-4f);
    }
}

TEST_F(StoryEffects, ADelayedForcePushesItsOwnBodyOnce) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Rock", "components": [{"type": "CircleCollider2D"},
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "Effect_DelayedForce", "delay": 0.5, "forceX": [50, 50], "forceY": [-25, -25]}]}]})"));
    auto* body = engine.Roots()[0]->GetComponent<engine::Rigidbody2D>();
    StepSeconds(0.45f);
    EXPECT_EQ(body->velocity().x, 0);
    StepSeconds(0.2f);
    // One step of 0.02 s with 50 N gives a speed of 1, and -25 N gives -0.5. The wait covers
    // several steps after the delay, so a force that kept pushing would give more.
    EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -0.5f, 1e-4f);
}

// Each fly has an "Effect" child holding its particles, and that child has a light of its own. The
// first fly is the leader and goes into showingEffect; the other two form the list, so index 0 in
// the vectors is always the leader.
class Fireflies : public StoryEffects {
protected:
    Fireflies() {
        Object* root = Make("Fireflies");
        root->SetActive(false);  // built whole before it wakes, as content is
        Sound(Make("ApearSound", root), "Apear");
        // Has the same name as the lights of the single flies but sits directly under the root. It
        // is the shared glow, and mixing the two up would change the results below.
        glow = Make("Point light", root);
        glow->SetActive(false);
        effect = root->AddComponent<Event_Firefly>();
        for (int i = 0; i < 3; ++i) {
            Object* fly = Make("Fly" + std::to_string(i), root);
            Object* e = Make("Effect", fly);
            auto* p = e->AddComponent<engine::ParticleSystem>();
            p->playOnAwake = false;
            particles.push_back(p);
            lights.push_back(BlendedLight("Point light", e));
            if (i == 0) effect->showingEffect = engine::Ref<Object>(fly);
            else effect->listFirefly.emplace_back(fly);
        }
        root->SetActive(true);
    }
    Event_Firefly* effect;
    Object* glow;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::Light*> lights;
};

TEST_F(Fireflies, LightUpOneByOneAfterTheLeaderThenGlowForThreeSeconds) {
    const double t0 = engine::Time::timeAsDouble();
    effect->StartEffect();
    struct Sample {
        float at;
        bool playing[3];
        bool lit[3];
        bool glow;
    };
    // The samples lie on either side of each change. The leader starts at about 1 s and the list
    // follows from about 3 s, one fly after the other, each light coming on a little after its
    // particles. The shared glow is on at 4.6 s, when the last fly is lit, and off again by 7.7 s.
    const Sample samples[] = {
        {0.9f, {false, false, false}, {false, false, false}, false},
        {1.1f, {true, false, false}, {true, false, false}, false},
        {3.1f, {true, true, false}, {true, false, false}, false},
        {3.35f, {true, true, false}, {true, true, false}, false},
        {3.85f, {true, true, true}, {true, true, false}, false},
        {4.6f, {true, true, true}, {true, true, true}, true},
        {7.7f, {true, true, true}, {true, true, true}, false},
    };
    for (const Sample& s : samples) {
        StepTo(t0, s.at);
        SCOPED_TRACE(s.at);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(particles[i]->isPlaying(), s.playing[i]) << i;
            EXPECT_EQ(lights[i]->object()->activeSelf(), s.lit[i]) << i;
        }
        EXPECT_EQ(glow->activeSelf(), s.glow);
    }
    EXPECT_NEAR(PlayedAt("Apear") - t0, 1, 0.05);
}

TEST_F(Fireflies, AllAtOnceAndTheLeaderPlacedUnderATarget) {
    Object* target = Make("Target");
    target->localPosition = {3, 4, 9};
    effect->showingEffect->localPosition = {0, 0, -2};
    effect->SetEffectPosition(target);
    // The leader takes x from the target, sits 1 below its y (4 - 1 = 3) and keeps its own z of
    // -2, so its drawing depth does not change.
    EXPECT_EQ(effect->showingEffect->position(), (Vec3{3, 3, -2}));

    // Checked without a step: the particles are prewarmed, so the swarm looks as if it had been
    // flying for a while.
    effect->ActiveEffect();
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(particles[i]->prewarm);
        EXPECT_TRUE(particles[i]->isPlaying());
        EXPECT_TRUE(lights[i]->object()->activeSelf());
    }
    EXPECT_FALSE(particles[0]->isPlaying());  // the leader is not one of the list
    StepSeconds(5);
    // Still on after 5 s, unlike the glow of StartEffect, which ends after three.
    EXPECT_TRUE(glow->activeSelf());
}

TEST_F(StoryEffects, TheGreenAuraComesOnWithItsSoundsAndGoesOff) {
    Object* aura = Make("Aura");
    aura->SetActive(false);
    for (const char* name : {"ApearSound", "ApearSound2", "DisapearSound"}) Sound(Make(name, aura), name);
    auto* sparkle = Make("Sparkle", aura)->AddComponent<engine::ParticleSystem>();
    sparkle->playOnAwake = false;
    engine::Light* light = BlendedLight("Light", aura);
    // Set before the aura wakes, because this is the brightness the light must return to once it
    // has faded in.
    light->intensity = 0.7f;
    auto* effect = aura->AddComponent<Event_GreenEnergy>();
    aura->SetActive(true);

    const double t0 = engine::Time::timeAsDouble();
    // The argument delays the particles by 1 s, and the light follows about half a second later.
    // The two sounds run on their own times: ApearSound2 at once and ApearSound after 2 s.
    effect->OnShowEffect(1);
    StepTo(t0, 0.9f);
    EXPECT_FALSE(sparkle->isPlaying());
    StepTo(t0, 1.1f);
    EXPECT_TRUE(sparkle->isPlaying());
    EXPECT_FALSE(light->object()->activeSelf());
    StepTo(t0, 1.6f);
    EXPECT_TRUE(light->object()->activeSelf());
    StepTo(t0, 3);
    EXPECT_NEAR(light->intensity, 0.7f, 1e-4f);
    // The tolerance is far smaller than one frame, so a sound that starts a step late fails here,
    // unlike the looser checks on particles and lights.
    EXPECT_NEAR(PlayedAt("ApearSound2") - t0, 0, 1e-6);
    EXPECT_NEAR(PlayedAt("ApearSound") - t0, 2, 1e-6);

    const double t1 = engine::Time::timeAsDouble();
    // Hiding takes about a second: the particles stop emitting, the light fades to 0, and the
    // closing sound comes exactly 1 s after the call.
    effect->OnHideEffect();
    StepTo(t1, 1.1f);
    EXPECT_FALSE(sparkle->isEmitting());
    EXPECT_NEAR(light->intensity, 0, 1e-4f);
    EXPECT_NEAR(PlayedAt("DisapearSound") - t1, 1, 1e-6);
}

TEST_F(StoryEffects, ThePotatoSpellThrowsFivePotatoesFromAlternateHands) {
    engine::Prefabs::OverrideForTest("Prefabs/Effect/SpellPotato", R"({"object": {"name": "SpellPotato", "components": [
        {"type": "CircleCollider2D"}, {"type": "Rigidbody2D", "gravityScale": 0}]}})");
    Object* caster = Make("Spell");
    for (const char* name : {"ApearSound", "ApearSound2"}) Sound(Make(name, caster), name);
    auto* spell = caster->AddComponent<Event_PotatoSpell>();
    // Both hands get children with the same names, since the spell finds them by name under
    // whichever hand it uses.
    for (int side = 0; side < 2; ++side) {
        Object* hand = Make(side == 0 ? "Left" : "Right", caster);
        hand->localPosition = {side == 0 ? -1.0f : 1.0f, 2, 0};
        Make("Effect_GreenPoint", hand)->SetActive(false);
        Make("Effect_Spell", hand)->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        (side == 0 ? spell->leftHand : spell->rightHand) = engine::Ref<Object>(hand);
    }
    engine::Light* light = BlendedLight("Light", caster);
    light->intensity = 1;
    spell->pointLight = engine::Ref<engine::Light>(light);
    spell->potatoPrefab = engine::ObjectTemplate("Prefabs/Effect/SpellPotato");

    // The checks after this call come before any step, so the points, the light and the sound must
    // all start inside it.
    spell->StartGreenEffect();
    EXPECT_TRUE(spell->leftHand->Find("Effect_GreenPoint")->activeSelf());
    EXPECT_TRUE(spell->rightHand->Find("Effect_GreenPoint")->activeSelf());
    EXPECT_TRUE(light->object()->activeSelf());
    EXPECT_EQ(Plays("ApearSound2"), 1);

    spell->PotatoEffect();
    StepSeconds(4);
    std::vector<Object*> potatoes;
    // The potatoes are roots, not children of the caster, and are taken in the order they were
    // thrown.
    for (Object* o : engine.Roots())
        if (o->name == "SpellPotato") potatoes.push_back(o);
    ASSERT_EQ(potatoes.size(), 5u);
    for (size_t i = 0; i < potatoes.size(); ++i) {
        SCOPED_TRACE(i);
        // The left hand begins, so even positions fly towards negative x and odd ones towards
        // positive x.
        const bool left = i % 2 == 0;
        const float vx = potatoes[i]->GetComponent<engine::Rigidbody2D>()->velocity().x;
        EXPECT_EQ(vx < 0, left);  // 10..49 N outward over one step
        // The force is random, so the test checks a range: 10 x 0.02 = 0.2 at the least and 49 x
        // 0.02 = 0.98 at the most, with a small margin for rounding.
        EXPECT_GE(std::abs(vx), 0.2f - 1e-4f);
        EXPECT_LE(std::abs(vx), 0.98f + 1e-4f);
    }
    EXPECT_EQ(Plays("Twinkle"), 5);

    spell->EffectEnd();
    StepSeconds(1.1f);
    EXPECT_FALSE(spell->leftHand->Find("Effect_GreenPoint")->activeSelf());
    // The light fades to zero but its object stays active, so activeSelf does not tell whether the
    // light can be seen.
    EXPECT_TRUE(light->object()->activeSelf());
    EXPECT_NEAR(light->intensity, 0, 1e-4f);
}

}  // namespace
