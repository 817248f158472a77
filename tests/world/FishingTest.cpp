// Fishing at the stream: the fish spawner, the swim and the float, the rod
// fisher's casts and grants, the wading fisher, the dragged hook and its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "engine/ui/Tween.h"
#include "world/Actor_Fishing.h"
#include "world/Actor_Fishing_New.h"
#include "world/FishFloat.h"
#include "world/FishGame.h"
#include "world/FishGenerator.h"
#include "world/FishHook.h"
#include "world/FishLineRenderer.h"
#include "world/FishMove.h"
#include "world/StreamFieldSupport.h"
#include "world/TimeDestroyer.h"

namespace {

using engine::Vec3;
using streamtest::kRainbowFish;
using streamtest::kSeafood;

// Pick-up labels, the wood label included.
struct CatchLabels : fieldtest::LabelProbe {
    // Wood and item labels land in the same `calls` list, so a test compares both against one
    // expected text. The z of the offset is dropped: two pieces at (-10, 30) read "wood x2 (-10,
    // 30)".
    void OnWoodGet(engine::Object*, int amount, engine::Vec3 offset) override {
        calls.push_back(engine::Format("wood x{0} ({1}, {2})", amount, offset.x, offset.y));
    }
};
// Counts the refreshes instead of drawing, so a test can tell one refresh for a catch of two
// pieces from one refresh a piece.
struct WoodHud : fieldtest::HudProbe {
    int refreshed = 0;
    void RefreshWood() override { ++refreshed; }
};

// Shared world for the fishing tests: templates for what swims and for what is thrown out, and
// lookups by layer or name prefix. The generator's pause flag is static, so it is cleared on the
// way in and on the way out; a test that leaves it set would otherwise stop the spawns of the next
// one.
class Fishing : public streamtest::StreamWorld {
protected:
    Fishing() {
        FishGenerator::bPause = false;
        // Each pair is a template path and the name its copies carry. The names matter as much as
        // the paths: the spawn counts and the grants go by them.
        const char* swimmers[][2] = {{"Fish/Fish", "Fish"}, {"Fish/Big", "BigFishObject"},
                                     {"Fish/Rainbow", "RainbowFishObject"}, {"Fish/Wood", "WoodObject"}};
        // The 0.2 is how far a collider reaches from its centre, which the distance tests build
        // on: a fish at x = 2.3 has its near edge at 2.1. The loop for the props drops the five
        // characters of "Prop/", so "Prop/Fish" gives copies named "CaughtFish".
        for (auto& s : swimmers) LayerProp(s[0], s[1], "FishObject", 0.2f);
        // Props thrown out of the water: bodies without gravity, so the push stays readable.
        for (const char* p : {"Prop/Fish", "Prop/Rainbow", "Prop/Wood"})
            LayerProp(p, std::string("Caught") + (p + 5), "BackGround", 0.2f, R"(, {"type": "Rigidbody2D", "gravityScale": 0})");
    }
    ~Fishing() override { FishGenerator::bPause = false; }

    // Keeps the probe in `labels`, where the tests read it. A test that leaves this call out runs
    // without pick-up labels, which is a case of its own below.
    CatchLabels* AddCatchLabels() {
        auto* l = Make("UI Item Get")->AddComponent<CatchLabels>();
        labels = l;
        return l;
    }
    // A swimming fish (a template copy, named as the template is) at `at`, with a timed destroyer.
    engine::Object* Fish(const std::string& path, Vec3 at, bool withDestroyer = true) {
        // The 30 s delay outlasts the tests that use these fish, so one that disappears earlier
        // was taken by a catch. Pass false for `withDestroyer` to get a fish that a catch cannot
        // remove.
        engine::Object* fish = engine::Instantiate(path);
        fish->SetPosition(at);
        if (withDestroyer) fish->AddComponent<TimeDestroyer>()->delay = 30;
        return fish;
    }
    // The fish swimming now.
    std::vector<engine::Object*> Swimming() {
        // Goes by layer and not by name, so fish, big fish, rainbow fish and wood are found alike.
        // Objects already being destroyed are left out, or a fish could be counted twice.
        std::vector<engine::Object*> out;
        for (engine::Object* o : engine.Roots())
            if (o->layerName() == "FishObject" && !o->IsDestroying()) out.push_back(o);
        return out;
    }
    // Live top-level objects whose name starts with `prefix`.
    std::vector<engine::Object*> Named(const std::string& prefix) {
        // `rfind` with position 0 can match at the very start only, which makes it a prefix test.
        // "Caught" finds the three kinds of prop together, "CaughtFish" just the one.
        std::vector<engine::Object*> out;
        for (engine::Object* o : engine.Roots())
            if (o->name.rfind(prefix, 0) == 0 && !o->IsDestroying()) out.push_back(o);
        return out;
    }
};

// ---------------------------------------------------------------- spawner

class FishSpawner : public Fishing {
protected:
    // The test below measures the spawn offsets from this position, so the (3, -1) here and the
    // one there have to change together.
    FishGenerator* Spawner() {
        engine::Object* o = Make("FishGenerator");
        o->localPosition = {3, -1, 0};
        auto* g = o->AddComponent<FishGenerator>();
        g->fishObejct = "Fish/Fish";
        g->bigFishObject = "Fish/Big";
        g->rainbowFishObject = "Fish/Rainbow";
        g->woodObject = "Fish/Wood";
        return g;
    }
};

// The first fish of a visit after 1 to 2 s, then one every 4 to 9 whole
// seconds, each placed up to 1 to the right and half a unit up or down.
TEST_F(FishSpawner, FirstFishSoonThenEveryFourToNineSeconds) {
    BootSave(100);
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // A new generator for each seed, because the short first wait belongs to a generator's
        // first fish.
        FishGenerator* g = Spawner();
        std::vector<double> times;
        double start = engine::Time::timeAsDouble();
        while (engine::Time::timeAsDouble() - start < 60) {
            Step();
            // Each fish is destroyed as soon as its time and place are noted, so whatever is found
            // in a later frame is a new spawn.
            for (engine::Object* fish : Swimming()) {
                times.push_back(engine::Time::timeAsDouble() - start);
                Vec3 d = fish->position() - Vec3{3, -1, 0};
                EXPECT_GE(d.x, -1e-4f);
                EXPECT_LE(d.x, 1 + 1e-4f);
                EXPECT_LE(std::fabs(d.y), 0.5f + 1e-4f);
                engine.Destroy(fish);
            }
        }
        // Even the slowest run gives enough: a first fish at 2 s and then one every 9 s puts the
        // seventh at 56 s, inside the 60.
        ASSERT_GE(times.size(), 6u);
        EXPECT_GE(times[0], 1 - 1e-3);
        EXPECT_LE(times[0], 2 + 0.04);
        EXPECT_FALSE(g->bFirstStart);
        for (size_t i = 1; i < times.size(); ++i) {
            double gap = times[i] - times[i - 1];
            EXPECT_GE(gap, 4 - 0.02);
            EXPECT_LE(gap, 9 + 0.02);
            EXPECT_NEAR(gap, std::round(gap), 0.04) << "whole seconds";
        }
        // The old generator must be gone before the next seed starts, or two of them would spawn
        // into the same list of times.
        engine.Destroy(g->object());
        Step();
    }
}

// What swims by the rolls: rainbow fish only during quest 129 (15 %, whatever
// the hunger); a special catch, a fifth of them wood, in 10 % of the rest in
// the middle band and 30 % in the high one; never at hunger 70 or less.
TEST_F(FishSpawner, WhatSwimsByQuestAndHunger) {
    struct Case {
        int hunger;
        bool quest;
        double rainbow, big, wood;  // percent of all spawns
    };
    // The last row shows how the rolls combine: 15 % are rainbow fish, and 30 % of the other 85 %
    // makes 25.5 % special catches. A fifth of those is 5.1 % wood, which leaves 20.4 % big fish.
    const Case cases[] = {
        {70, false, 0, 0, 0},
        {70, true, 15, 0, 0},
        {100, false, 0, 8, 2},
        {200, false, 0, 24, 6},
        {200, true, 15, 20.4, 5.1},
    };
    // With 4 to 9 s between fish, 2000 of them take some 8000 to 18000 frames at this step; at 60
    // frames a second it would be sixty times as many.
    engine.SetFixedDelta(1);  // whole seconds a frame: the waits are what is counted here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hunger " << c.hunger << (c.quest ? " during quest 129" : ""));
        BootSave(c.hunger);
        if (c.quest) save->StartQuest(129);
        // Checked before the count, so that a quest that failed to start is not mistaken for wrong
        // spawn rates.
        ASSERT_EQ(save->IsPlayingQuest(129), c.quest);
        engine::Random::InitState(5);
        FishGenerator* g = Spawner();
        std::map<std::string, int> seen;
        int total = 0;
        while (total < 2000) {
            Step();
            for (engine::Object* o : engine.Roots()) {
                if (o->IsDestroying() || o->layerName() != "FishObject") continue;
                ++seen[o->name];
                ++total;
                engine.Destroy(o);
            }
        }
        // Looking up a name that never swam gives 0, so the rows that expect none need no special
        // case. The margins are for the scatter of 2000 rolls, and the fixed seed makes the result
        // the same from run to run.
        EXPECT_NEAR(100.0 * seen["RainbowFishObject"] / total, c.rainbow, 2.0);
        EXPECT_NEAR(100.0 * seen["BigFishObject"] / total, c.big, 2.0);
        EXPECT_NEAR(100.0 * seen["WoodObject"] / total, c.wood, 1.5);
        save->CancelQuest(129, true);  // the next case's save starts without it
        engine.Destroy(g->object());
        engine.Destroy(save->object());
        Step();
    }
}

// Twenty seconds is longer than the longest wait of 9 s, so an empty stream means that spawning is
// held back and not merely late. Ten seconds after the pause ends is enough for a fish by the same
// measure.
TEST_F(FishSpawner, NoFishWithoutTheSaveOrWhilePaused) {
    Spawner();
    StepSeconds(20);
    EXPECT_TRUE(Swimming().empty());
    BootSave();
    FishGenerator::SetPause(true);
    StepSeconds(20);
    EXPECT_TRUE(Swimming().empty());
    FishGenerator::SetPause(false);
    StepSeconds(10);
    EXPECT_FALSE(Swimming().empty());
}

// ---------------------------------------------------------------- swim and float

TEST_F(Fishing, AFishSwimsTenSecondsAlongItsCurves) {
    engine::Random::InitState(9);
    engine::Object* fish = Make("Fish");
    fish->localPosition = {4, 0, 0};
    auto* move = fish->AddComponent<FishMove>();
    move->speedMultiply = 2;
    // With one curve in each list the path is known whichever entry is taken, and the speed is the
    // one random part left.
    move->listmoveCurve = {engine::AnimationCurve::Constant(1)};
    move->listYCurve = {engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f)};
    Step();
    EXPECT_GE(move->speed, 3);
    EXPECT_LE(move->speed, 6);
    // A constant 1 on the x curve means full speed to the left for ten seconds: at speed 4 the
    // fish would go from 4 to -36. The y curve stays at 0.5, which adds up to a rise of 5. The
    // margin in x is 0.05 s of travel.
    StepSeconds(10.2f);
    EXPECT_NEAR(fish->position().x, 4 - 10 * move->speed, 0.05f * move->speed);
    EXPECT_NEAR(fish->position().y, 5, 0.05f);
    Vec3 rest = fish->position();
    StepSeconds(2);
    EXPECT_EQ(fish->position(), rest) << "after ten seconds it stays";

    // An x curve alone is not enough: without a y curve the fish does not move along either axis.
    engine::Object* still = Make("Still");
    still->AddComponent<FishMove>()->listmoveCurve = {engine::AnimationCurve::Constant(1)};  // no y curve
    StepSeconds(2);
    EXPECT_EQ(still->position(), Vec3{});
}

// The tween's duration is the time of one bob, so a smaller number is a faster float: 1 at rest
// and 0.08 with a fish near. The fish is moved in, to the limit and away again, to show that the
// change goes both ways.
TEST_F(Fishing, TheFloatBobsFastWhileAFishIsNear) {
    engine::Object* o = Make("Float");
    auto* bob = o->AddComponent<engine::TweenPosition>();
    bob->style = engine::UITweenStyle::PingPong;
    auto* floater = o->AddComponent<FishFloat>();
    floater->targetTween = bob;
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bob->duration, 1);
    engine::Ref<engine::Object> fish = Fish("Fish/Fish", {0.55f, 0, 0});
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(bob->duration, 0.08f);
    fish->SetPosition({0.7f, 0, 0});  // its centre 0.7 away, its edge 0.5: the test is of colliders
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(bob->duration, 0.08f);
    fish->SetPosition({2, 0, 0});
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(bob->duration, 1);
}

// ---------------------------------------------------------------- rod fishing

class RodFishing : public Fishing {
protected:
    // Builds an angler with the child objects the cast works with. Call AddOverlay first if the
    // test reads spoken lines, since the fisher is added to the overlay only if there is one by
    // now. On return the fisher is ready for its first cast.
    Actor_Fishing_New* Fisher(CharacterType type = CharacterType::Vezez) {
        engine::Object* o = Make(engine::EnumName(type));
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        o->AddComponent<engine::Animator>()->SetController("Angler");
        Make("Hit_Pos", o)->localPosition = {2, -1, 0};
        engine::Object* catchPoint = Make("CatchPoint", o);
        catchPoint->localPosition = {2, -0.8f, 0};
        engine::Object* calm = Make("Sprite_WaterCalm", catchPoint);
        calm->AddComponent<engine::SpriteRenderer>()->sprite = "WaterCalm";
        auto* fisher = o->AddComponent<Actor_Fishing_New>();
        fisher->characterType = type;
        fisher->catchPosition = catchPoint;
        // A single entry fixes which prop a catch throws, so the tests can ask for it by name.
        fisher->listFish = {"Prop/Fish"};
        fisher->rainBowFish = "Prop/Rainbow";
        fisher->woodObject = "Prop/Wood";
        if (overlay) overlay->Add(fisher);
        StepSeconds(1.1f);  // the first cast is a second into the scene
        return fisher;
    }
    // Reads the alpha of the material's colour: 1 is calm water in full view, 0 is faded out.
    float CalmAlpha(Actor_Fishing_New* f) {
        return f->object()->Find("CatchPoint/Sprite_WaterCalm")->GetComponent<engine::SpriteRenderer>()->material.color().a;
    }
    // The world position of the hook's child object; a fish placed here before a cast is the one
    // that gets caught.
    engine::Vec3 HookPoint(Actor_Fishing_New* f) { return f->object()->Find("Hit_Pos")->position(); }
};

// One cast a second; an empty cast ripples the water and grants nothing.
TEST_F(RodFishing, OneCastASecondAndAnEmptyCastRipples) {
    BootSave();
    AddCatchLabels();
    Actor_Fishing_New* fisher = Fisher();
    fisher->OnSelected();
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), fisher);
    Step();
    EXPECT_TRUE(fisher->IsPlayingAnimation("Fishing_Empty"));
    StepSeconds(0.3f);
    EXPECT_NEAR(CalmAlpha(fisher), 0, 0.01f) << "faded out over 0.25 s";

    // A fish arrives, but a tap within the second is refused.
    Fish("Fish/Fish", HookPoint(fisher));
    // This tap comes about 0.32 s after the first cast. The 0.6 s that follow are longer than the
    // 0.48 s a prop needs to fly out, so a cast accepted by mistake would show up in the checks.
    fisher->OnSelected();
    StepSeconds(0.6f);
    EXPECT_TRUE(Named("CaughtFish").empty());
    EXPECT_EQ(Count(kSeafood), 0);
    StepSeconds(0.7f);  // 1.6 s: faded back in over 0.5 s
    EXPECT_NEAR(CalmAlpha(fisher), 1, 0.01f);
    fisher->OnSelected();
    StepSeconds(0.6f);
    EXPECT_EQ(Count(kSeafood), 1);
    EXPECT_TRUE(labels->calls.size() == 1);
    fisher->OnInputMoveCharacter({-3, 0, 0});
    StepSeconds(1);
    EXPECT_NEAR(fisher->object()->position().x, 0, 1e-4f) << "the fisher never walks";
}

// Grants by the fish's exact name.
TEST_F(RodFishing, CatchesAreGrantedByTheFishsName) {
    // `steps` is the expected count for "fish_100" and `reports` tells whether quest 903 moves.
    // `line` and `label` are the full texts the probes record, offsets included.
    struct Case {
        const char* swimmer;
        int seafood, rainbow, wood;
        int steps, reports;
        const char* line;
        const char* label;
        const char* prop;
        float scale;
    };
    // A big fish gives three seafood and three steps but moves quest 903 once: the quest counts
    // catches, not pieces. Rainbow fish and wood touch neither.
    const Case cases[] = {
        {"Fish/Fish", 1, 0, 0, 1, 0, "Vezez: a fish (0, 30)", "100105 x1 (-10, 30)", "CaughtFish", 1},
        {"Fish/Big", 3, 0, 0, 3, 1, "Vezez: what a catch (0, 30)", "100105 x3 (-10, 30)", "CaughtFish", 1.5f},
        {"Fish/Rainbow", 0, 1, 0, 0, 0, "Vezez: what a catch (0, 30)", "300701 x1 (-10, 30)", "CaughtRainbow", 1.2f},
        {"Fish/Wood", 0, 0, 2, 0, 0, "Vezez: a branch (0, 30)", "wood x2 (-10, 30)", "CaughtWood", 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swimmer);
        BootSave();
        save->ForceResetInventory();  // the settings keep what the last case caught
        save->UserData.wood = 0;
        AddCatchLabels();
        // The overlay has to exist before Fisher() is called, or the fisher's line is not
        // recorded.
        AddOverlay();
        auto* hud = Make("HUD")->AddComponent<WoodHud>();
        UIGameHUD::instance = hud;
        QuestTrigger* tracker = AddTracker();
        save->StartQuest(903);  // big seafood catches
        services.reports.clear();
        Actor_Fishing_New* fisher = Fisher();
        // The reference turns false once the fish is destroyed, which a plain pointer could not
        // show.
        engine::Ref<engine::Object> fish = Fish(c.swimmer, HookPoint(fisher));
        fisher->OnSelected();
        Step();
        EXPECT_TRUE(fisher->IsPlayingAnimation("Fishing_Hook"));
        EXPECT_EQ(overlay->lines, std::vector<std::string>{c.line});
        // The checks sit on both sides of the prop's 0.48 s delay: one frame and 0.25 s make about
        // 0.27 s, when the fish is gone and no prop is out yet. Another 0.3 s makes about 0.57 s,
        // with the prop and the grant there.
        StepSeconds(0.25f);
        EXPECT_FALSE(fish) << "a hooked fish goes within 0.2 s";
        EXPECT_TRUE(Named("Caught").empty()) << "the prop flies out 0.48 s after the cast";
        StepSeconds(0.3f);
        EXPECT_EQ(Count(kSeafood), c.seafood);
        EXPECT_EQ(Count(kRainbowFish), c.rainbow);
        EXPECT_EQ(save->GetWoodCount(), c.wood);
        EXPECT_EQ(hud->refreshed, c.wood > 0 ? 1 : 0);
        EXPECT_EQ(Steps("fish_100"), c.steps);
        EXPECT_EQ(ProgressOf(903), c.reports ? "1" : "");
        EXPECT_EQ(labels->calls, std::vector<std::string>{c.label});
        std::vector<engine::Object*> props = Named("Caught");
        ASSERT_EQ(props.size(), 1u);
        EXPECT_EQ(props[0]->name, c.prop);
        EXPECT_FLOAT_EQ(props[0]->localScale.x, c.scale);
        // The frames let physics turn the push into speed. A push of -50 showing as -1 is a factor
        // of 0.02, and by the same factor the upward speeds of 6 to 7.98 stand for pushes of 300
        // to 399.
        Step(2);
        engine::Vec2 v = props[0]->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, -1, 1e-3f) << "-50 times the fisher's x scale, over one physics step";
        EXPECT_GE(v.y, 6 - 1e-3f);
        EXPECT_LE(v.y, 7.98f + 1e-3f);

        // The quest is cancelled while the save still exists; after that the objects of this case
        // go, so that the next one builds its own.
        save->CancelQuest(903, true);
        for (engine::Component* part : std::initializer_list<engine::Component*>{fisher, save, labels, overlay, hud, tracker})
            engine.Destroy(part->object());
        for (engine::Object* p : props) engine.Destroy(p);
        // Both pointers would outlive what they point to. Fisher() tests `overlay` before using
        // it, so a stale value there would be followed.
        UIGameHUD::instance = nullptr;
        overlay = nullptr;
        Step();
    }
}

// Missing parts skip their own step: without the labels the prop still flies
// but nothing is granted; a fish without a destroyer is caught all the same;
// an empty prop list shows only the line.
TEST_F(RodFishing, MissingPartsSkipOnlyTheirOwnStep) {
    BootSave();
    AddOverlay();
    Actor_Fishing_New* fisher = Fisher();
    // Capturing starts after the setup, so the last check is about the two casts alone: a missing
    // part is passed over without a log line.
    engine::LogCapture log;
    Fish("Fish/Big", HookPoint(fisher), false);
    fisher->OnSelected();
    StepSeconds(0.6f);
    EXPECT_EQ(Named("CaughtFish").size(), 1u);
    EXPECT_EQ(Count(kSeafood), 0);
    EXPECT_EQ(Steps("fish_100"), 0);
    EXPECT_EQ(Named("BigFishObject").size(), 1u) << "no destroyer: the fish stays";

    AddCatchLabels();
    fisher->listFish.clear();
    // Together with the 0.6 s above this is past the one-second wait between casts. The big fish
    // had no destroyer and still lies at the hook, so the second cast catches it again and adds
    // the second overlay line.
    StepSeconds(1);
    fisher->OnSelected();
    StepSeconds(0.6f);
    EXPECT_EQ(Named("CaughtFish").size(), 1u) << "no new prop";
    EXPECT_EQ(Count(kSeafood), 0);
    EXPECT_EQ(overlay->lines.size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- wading

class Wading : public Fishing {
protected:
    // The wader comes from a template, unlike the rod fisher, because its ring is made from the
    // fields at creation and values set afterwards would be too late. The paths start at the
    // wader's own name, as in "Voza/Legs".
    Wading() {
        EXPECT_TRUE(engine::Prefabs::OverrideForTest("Fish/Ring", R"({"object": {"name": "Ring",
            "components": [{"type": "Animator", "controller": "WaterRing"}]}})"));
        // The ring is made at creation, from the fields content gives.
        EXPECT_TRUE(engine::Prefabs::OverrideForTest("Fish/Wader", R"({"object": {"name": "Voza",
            "components": [{"type": "BoxCollider2D", "size": [0.8, 1.6]}, {"type": "Animator", "controller": "Angler"},
                           {"type": "Actor_Fishing", "characterType": "Voza", "moveSpeed": 2, "warterWave": "Fish/Ring",
                            "waterPosition": "Voza/Legs", "catchPosition": "Voza/CatchPoint", "listFish": ["Prop/Fish"]}],
            "children": [{"name": "FishCollider", "position": [0.3, -0.7, 0]}, {"name": "Legs"},
                         {"name": "CatchPoint", "position": [0, 0.5, 0]}]}})"));
    }
    Actor_Fishing* Wader() {
        auto* wader = engine::Instantiate("Fish/Wader")->GetComponent<Actor_Fishing>();
        if (overlay) overlay->Add(wader);
        return wader;
    }
    // Needs a live ring object, which is why the first wading test asserts it before calling this.
    std::string RingState(Actor_Fishing* w) { return w->warterWaveObject->GetComponent<engine::Animator>()->currentStateName(); }
};


TEST_F(Wading, TheWaderSnatchesTheFishItTouches) {
    BootSave();
    AddCatchLabels();
    AddOverlay();
    Actor_Fishing* wader = Wader();
    ASSERT_TRUE(wader->warterWaveObject);
    EXPECT_EQ(wader->warterWaveObject->parent(), wader->waterPosition.get());
    Step();
    EXPECT_EQ(RingState(wader), "Idle");

    engine::Ref<engine::Object> fish = Fish("Fish/Big", {2.3f, -0.7f, 0});
    // Half of the box's height of 1.6 is 0.8, which brings the -0.8 of the target up to 0.
    // "FishCollider" hangs 0.7 below the wader and so passes at the height of the fish.
    wader->SetDestinationPosition({3, -0.8f, 0});  // lifted by half the box: walks along y = 0
    Step();
    EXPECT_EQ(RingState(wader), "Move");
    // At speed 2 the full way to x = 3 would take 1.5 s and also end within the limit. It is the
    // position check that tells a stop at the fish from a finished walk: the edge at 2.1 less 0.3
    // is 1.8, and 0.15 sooner is 1.65.
    ASSERT_TRUE(StepUntil([&] { return !wader->isMoving; }, 2));
    // Its "FishCollider" (0.3 ahead) touched the fish's edge (at 2.1) within 0.15.
    EXPECT_NEAR(wader->object()->position().x, 1.7f, 0.1f) << "stopped at the fish";
    Step();
    EXPECT_TRUE(wader->IsPlayingAnimation("Fish_Catch"));
    EXPECT_EQ(RingState(wader), "Catch");
    EXPECT_EQ(overlay->lines, std::vector<std::string>{"Voza: what a catch (0, 50)"});
    // A new walk is asked for during the lock, and it has to be refused outright.
    wader->SetDestinationPosition({-3, -0.8f, 0});
    Step();
    EXPECT_FALSE(wader->isMoving) << "walking is locked for 0.5 s after a catch";
    StepSeconds(0.5f);
    EXPECT_FALSE(fish);
    std::vector<engine::Object*> props = Named("CaughtFish");
    ASSERT_EQ(props.size(), 1u);
    EXPECT_FLOAT_EQ(props[0]->localScale.x, 1.5f);
    EXPECT_EQ(Count(kSeafood), 0) << "wading grants nothing";
    EXPECT_TRUE(labels->calls.empty());
}

TEST_F(Wading, TheWalkSwaysAndTheRingFollowsIt) {
    BootSave();
    Actor_Fishing* wader = Wader();
    // A constant curve makes the sway a steady lift instead of a swing, so a single look at the
    // height is enough.
    wader->moveYCurve = engine::AnimationCurve::Constant(1);
    wader->moveYForce = 0.5f;
    wader->SetDestinationPosition({4, -0.8f, 0});
    StepSeconds(1);
    EXPECT_GT(wader->object()->position().y, 0.3f) << "the sway lifts it while walking";
    EXPECT_GT(wader->elaspedTime, 0.9f);
    // Four units at speed 2 take about 2 s, of which one has passed. Once the wader stops, its
    // walking time goes back to 0, so the next walk starts its sway from the beginning of the
    // curve.
    ASSERT_TRUE(StepUntil([&] { return !wader->isMoving; }, 5));
    Step();
    EXPECT_EQ(RingState(wader), "Idle");
    EXPECT_FLOAT_EQ(wader->elaspedTime, 0);
}

// ---------------------------------------------------------------- the dragged hook and its line

class HookDragging : public Fishing {
protected:
    // Size 5 is half the camera's height, so 10 units fill 720 pixels and each takes 72. The rod
    // tip, the hook, the line between them and the game that drags the hook are wired together
    // here, before the first frame.
    HookDragging() {
        engine::Object* cam = Make("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;  // 72 pixels a unit, (640, 360) the origin
        tip = Make("RodTip");
        tip->localPosition = {-4, 3, 0};
        tip->AddComponent<engine::LineRenderer>();
        hook = Make("Hook");
        hook->SetLayerByName("FishHook");
        hook->localPosition = {0, 0, 0};
        hook->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        line = tip->AddComponent<FishLineRenderer>();
        line->targetNode = hook;
        game = Make("FishGame")->AddComponent<FishGame>();
        game->FishHook = hook;
        game->lineRenderer = line;
    }
    // World to screen for this camera, with y growing upwards: Screen(3, -2) is (856, 216).
    static engine::Vec2 Screen(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }
    engine::Object* tip;
    engine::Object* hook;
    FishLineRenderer* line;
    FishGame* game;
};

// Both ends are on the line for any count; fewer than two points still make a line.
TEST_F(HookDragging, TheLineRunsFromTheTipToTheHook) {
    for (int count : {20, 5, 2, 1, 0, -3}) {
        SCOPED_TRACE(count);
        line->lineCount = count;
        Step();
        const std::vector<Vec3>& points = tip->GetComponent<engine::LineRenderer>()->positions();
        // The maximum is taken while the count is still signed; converting -3 to `size_t` first
        // would give a huge number. Counts of 1, 0 and -3 thus expect two points.
        size_t n = static_cast<size_t>(std::max(2, count));
        ASSERT_EQ(points.size(), n);
        EXPECT_EQ(points.front(), (Vec3{-4, 3, 0}));
        EXPECT_EQ(points.back(), (Vec3{0, 0, 0}));
        for (size_t i = 1; i < n; ++i) {
            // Equal steps mean a straight line without sag: 20 points make 19 steps of 4/19 in x
            // and -3/19 in y.
            Vec3 step = points[i] - points[i - 1];
            EXPECT_NEAR(step.x, 4.0f / (n - 1), 1e-4f);
            EXPECT_NEAR(step.y, -3.0f / (n - 1), 1e-4f);
        }
    }
}

// A press on the hook drags it; a release away from it does not let go; a
// release over it does, and the line reels it in at 20 a second to within 1.
TEST_F(HookDragging, DragReleaseAndReelIn) {
    Step();
    engine::Input::InjectPointer(engine::Input::PointerEvent::Press, Screen(0, 0));
    Step();
    EXPECT_TRUE(game->bHookDrag);
    engine::Input::InjectPointer(engine::Input::PointerEvent::Move, Screen(3, -2));
    Step();
    EXPECT_NEAR(hook->position().x, 3, 0.02f);
    EXPECT_NEAR(hook->position().y, -2, 0.02f);
    // The hook is still at (3, -2) when the button goes up at (5, 2), so the release misses it and
    // the drag goes on.
    engine::Input::InjectPointer(engine::Input::PointerEvent::Release, Screen(5, 2));  // away from the hook
    Step();
    EXPECT_TRUE(game->bHookDrag);
    EXPECT_NEAR(hook->position().x, 5, 0.02f) << "it keeps following";
    // The hook has caught up with the pointer by now, so this press and release both fall on it,
    // and that ends the drag.
    engine::Input::InjectPointer(engine::Input::PointerEvent::Press, Screen(5, 2));
    Step();
    engine::Input::InjectPointer(engine::Input::PointerEvent::Release, Screen(5, 2));
    Step();
    EXPECT_FALSE(game->bHookDrag);
    EXPECT_TRUE(line->bUpdateClose);
    // 9.49 from the tip: about 0.43 s of reeling at 20 a second.
    Vec3 from = hook->position();
    // Six frames are 0.1 s, which is 2 units at 20 a second, still well short of the point where
    // the reel stops.
    Step(6);
    EXPECT_NEAR((hook->position() - from).Length(), 2, 0.05f);
    StepSeconds(1);
    EXPECT_FALSE(line->bUpdateClose);
    float left = (hook->position() - tip->position()).Length();
    EXPECT_LE(left, 1 + 1e-4f);
    // One frame of reeling covers 20/60, about 0.33. The last step starts from beyond 1, so the
    // hook cannot end nearer than about 0.67.
    EXPECT_GT(left, 1 - 20.0f / 60 - 1e-4f);
}

// Wherever the hook meets a fish a prop comes out at the next frame, at most every 0.1 s; no grant.
TEST_F(HookDragging, TheHookPullsPropsOutOfFish) {
    BootSave();
    AddCatchLabels();
    auto* fishHook = hook->AddComponent<FishHook>();
    fishHook->listFish = {"Prop/Fish"};
    StepSeconds(0.2f);
    // The centres are 0.1 apart, with a hook of radius 0.3, so the two overlap at once. The first
    // frame finds the contact and the second brings the prop.
    Fish("Fish/Fish", {0.1f, 0, 0});
    Step();
    EXPECT_TRUE(Named("CaughtFish").empty());
    Step();
    ASSERT_EQ(Named("CaughtFish").size(), 1u);
    // One prop is out already, and 0.5 s at 0.1 s apiece adds up to five more. The bounds of 4 and
    // 7 leave room for waits that end on whole frames.
    StepSeconds(0.5f);
    size_t props = Named("CaughtFish").size();
    EXPECT_GE(props, 4u);
    EXPECT_LE(props, 7u);
    // The newest prop may have been made in the last frame, so it gets time for its push to become
    // speed.
    Step(2);
    for (engine::Object* p : Named("CaughtFish")) {
        EXPECT_GT(p->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "thrown to the right";
    }
    EXPECT_EQ(Count(kSeafood), 0);
    EXPECT_TRUE(labels->calls.empty());
}

}  // namespace
