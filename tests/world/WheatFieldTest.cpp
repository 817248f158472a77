// The wheat field: the note spawner, the swing, the smasher's reach and
// power-ups, the regrowing patches and the windmill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "world/Actor_WheatSmashing.h"
#include "world/Actor_WheatSwing.h"
#include "world/LightBlender.h"
#include "world/MusicNoteGenerator.h"
#include "world/StreamFieldSupport.h"
#include "world/TimeDestroyer.h"
#include "world/WheatHitGenerator.h"
#include "world/WindMillTrigger.h"

namespace {

using engine::Vec3;
using streamtest::kWheat;
using streamtest::SwingDirector;

// A floating note template: no gravity, so its one push is its whole flight.
constexpr const char* kNoteExtra = R"(, {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "TimeDestroyer", "delay": 100, "time": 1})";

// ---------------------------------------------------------------- note spawner

class NoteSpawner : public streamtest::StreamWorld {
protected:
    // Registers the templates under the paths Spawner() hands to the generator. They have the same
    // parts, so the tests tell the kinds apart by the push they get.
    NoteSpawner() {
        LayerProp("Wheat/Note1", "Note1", "WheatNote", 0.2f, kNoteExtra);
        LayerProp("Wheat/Note2", "Note2", "WheatNote", 0.2f, kNoteExtra);
        LayerProp("Wheat/Note3", "Note3", "WheatNote", 0.2f, kNoteExtra);
    }
    // Places the generator away from the origin, so a note made at the origin by mistake would be
    // noticed. Nothing is produced until the caller runs StartGenerate.
    MusicNoteGenerator* Spawner(float delayMin, float delayMax) {
        engine::Object* o = Make("NoteSpawner");
        o->localPosition = {-2, -1, 0};
        auto* g = o->AddComponent<MusicNoteGenerator>();
        g->note01 = "Wheat/Note1";
        g->note02 = "Wheat/Note2";
        g->note03 = "Wheat/Note3";
        g->delayMin = delayMin;
        g->delayMax = delayMax;
        return g;
    }
    // The notes made so far, in the order they appeared, with the time they did.
    struct Spawn {
        // Reads null once the note is destroyed, which the velocity check relies on to notice a
        // note that vanished early.
        engine::Ref<engine::Object> note;
        double at;
        Vec3 where;  // one frame after it was made
    };
    // Looks through the root objects after each frame and records those not seen before. A note's
    // time is therefore that of the frame in which it first showed up.
    std::vector<Spawn> RunFor(float seconds) {
        std::vector<Spawn> spawns;
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            Step();
            for (engine::Object* o : engine.Roots()) {
                if (o->name != "Note" && o->name != "BigNote") continue;
                bool known = false;
                for (const Spawn& s : spawns) known = known || s.note.get() == o;
                if (!known) spawns.push_back({o, engine::Time::timeAsDouble(), o->position()});
            }
        }
        return spawns;
    }
};

TEST_F(NoteSpawner, NotesComeBetweenTheDelaysFromTheSpawnerAndArePushedByKind) {
    BootSave(100);
    // A fixed seed makes the random delays and kinds repeat from run to run.
    engine::Random::InitState(7);
    MusicNoteGenerator* g = Spawner(1, 3);
    g->StartGenerate();
    std::vector<Spawn> spawns = RunFor(40);
    ASSERT_GE(spawns.size(), 10u);
    // The first gap is measured from time zero, so the generator has to start at the very
    // beginning of the clock.
    double previous = 0;
    for (const Spawn& s : spawns) {
        double gap = s.at - previous;
        EXPECT_GE(gap, 1 - 1e-3) << "at " << s.at;
        // A note that falls due between two frames appears on the later one, hence the extra 1/60
        // s.
        EXPECT_LE(gap, 3 + 1.0 / 60 + 1e-3) << "at " << s.at;
        previous = s.at;
    }
    // Each kind's push over one physics step: (120, 180), (150, 200) or (200, 200) newtons on a 1 kg body.
    int kinds[3] = {0, 0, 0};
    for (const Spawn& s : spawns) {
        engine::Object* note = s.note.get();
        ASSERT_NE(note, nullptr);
        engine::Vec2 v = note->GetComponent<engine::Rigidbody2D>()->velocity();
        // Force times 0.02 s on 1 kg: 120 and 180 newtons give 2.4 and 3.6 units a second.
        const engine::Vec2 pushes[3] = {{2.4f, 3.6f}, {3.0f, 4.0f}, {4.0f, 4.0f}};
        int kind = -1;
        // The nearest two pushes differ by about 0.7, so a tolerance of 0.05 can match one kind at
        // most.
        for (int k = 0; k < 3; ++k)
            if ((v - pushes[k]).Length() < 0.05f) kind = k;
        EXPECT_NE(kind, -1) << "velocity (" << v.x << ", " << v.y << ")";
        if (kind >= 0) ++kinds[kind];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
    for (const Spawn& s : spawns) EXPECT_LT((s.where - Vec3{-2, -1, 0}).Length(), 0.1f) << "made at the spawner";
}

TEST_F(NoteSpawner, FixedDelaysGiveFixedTimes) {
    BootSave(100);
    MusicNoteGenerator* g = Spawner(2, 2);
    g->StartGenerate();
    std::vector<Spawn> spawns = RunFor(6.5f);
    // Notes are due at 2, 4 and 6 s; the fourth, at 8 s, lies beyond the 6.5 s watched.
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_NEAR(spawns[0].at, 2, 0.04);
    for (size_t i = 1; i < spawns.size(); ++i) EXPECT_NEAR(spawns[i].at - spawns[i - 1].at, 2, 1.0 / 60 + 1e-3);
}

// Big notes by the hunger bands: never at 70 or less, 7 % in the middle band, 15 % from 160.
TEST_F(NoteSpawner, BigNotesByHunger) {
    struct Case {
        int hunger;
        double percent;
    };
    const Case cases[] = {{70, 0}, {100, 7}, {200, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        BootSave(c.hunger);
        engine::Random::InitState(3);
        MusicNoteGenerator* g = Spawner(0, 0);  // a note every frame
        g->StartGenerate();
        int notes = 0, big = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            Step();
            for (engine::Object* o : engine.Roots()) {
                // A destroyed object can still be listed among the roots, so it is skipped to keep
                // a note from being counted twice.
                if (o->IsDestroying() || (o->name != "Note" && o->name != "BigNote")) continue;
                ++notes;
                if (o->name == "BigNote") {
                    ++big;
                    EXPECT_NEAR(o->localScale.x, 1.8f, 1e-5f);
                    EXPECT_NEAR(o->localScale.z, 1.8f, 1e-5f);
                }
                // Removing each note once it is counted keeps the scene small and leaves only new
                // ones for the next frame.
                engine.Destroy(o);
            }
        }
        // Close to one note a frame is expected; the slack of 100 covers the start, and the
        // percentage below needs a large sample.
        ASSERT_GT(notes, 1400);
        // The tolerance is two percentage points, so the middle band passes with 5 to 9 big notes
        // in a hundred.
        EXPECT_NEAR(100.0 * big / notes, c.percent, 2.0);
        // The cases share one scene, so the generator and the save go before the next hunger value
        // is booted. The Step lets the removal take effect.
        engine.Destroy(g->object());
        engine.Destroy(save->object());
        Step();
    }
}

// With a delay of 0.5 s about ten notes would come in these 5 s; without a booted save there must
// be none.
TEST_F(NoteSpawner, NoSaveNoNotes) {
    MusicNoteGenerator* g = Spawner(0.5f, 0.5f);
    g->StartGenerate();
    EXPECT_TRUE(RunFor(5).empty());
}

// ---------------------------------------------------------------- the swing

class WheatSwing : public streamtest::StreamWorld {
protected:
    // The effect templates are bare named objects, so CountNamed can tell which effects a swing
    // produced.
    WheatSwing() {
        for (const char* name : {"Hit", "BigHit", "Miss", "NoteHit"})
            EXPECT_TRUE(engine::Prefabs::OverrideForTest(std::string("Wheat/") + name,
                                                         std::string(R"({"object": {"name": ")") + name + "\"}}"));
    }
    // Builds a swinger whose swing point is 1 to the right and 0.5 up. With ready set to false it
    // stays in its default standing state, from which a tap must not swing.
    Actor_WheatSwing* Swinger(CharacterType type, bool ready = true) {
        engine::Object* o = Make(engine::EnumName(type));
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
        o->AddComponent<engine::Animator>()->SetController("Angler");
        engine::Object* point = Make("SwingPoint", o);
        point->localPosition = {1, 0.5f, 0};
        auto* swing = o->AddComponent<Actor_WheatSwing>();
        swing->characterType = type;
        swing->throwPosition = point;
        swing->effectSuccess = "Wheat/Hit";
        swing->effectSuccessBig = "Wheat/BigHit";
        swing->effectFailed = "Wheat/Miss";
        swing->effectNote = "Wheat/NoteHit";
        // The swinger is registered only if the overlay already exists, so AddOverlay has to come
        // before this call.
        if (overlay) overlay->Add(swing);
        if (ready) swing->PlayAnimation("Swing Ready");
        Step();
        return swing;
    }
    // A floating note at `at` (world units), named as the spawner names them.
    engine::Object* Note(const std::string& name, Vec3 at) {
        engine::Object* o = Make(name);
        o->SetLayerByName("WheatNote");
        o->localPosition = at;
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        o->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        auto* d = o->AddComponent<TimeDestroyer>();
        // Much longer than a test runs, so a note that disappears does so because it was hit.
        d->delay = 30;
        d->time = 1;
        return o;
    }
};

TEST_F(WheatSwing, OnlyASwingerStandingReadySwings) {
    BootSave();
    AddLabels();
    SwingDirector* director = AddDirector();
    Actor_WheatSwing* swing = Swinger(CharacterType::Vezez, false);
    swing->OnSelected();
    StepSeconds(2);
    EXPECT_TRUE(swing->IsPlayingAnimation("Idle_Stop"));
    EXPECT_TRUE(director->swings.empty());
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);  // a tap does not select the swinger

    swing->PlayAnimation("Swing Ready");
    Step();
    // The same tap as before now works, since the swinger stands in the ready state.
    swing->OnSelected();
    Step();
    EXPECT_TRUE(swing->IsPlayingAnimation("Swing"));
    swing->OnSelected();  // swinging: not ready, so no second hit test
    // The outcome comes about one second after the tap: nothing at 0.9 s, one entry by 1.05 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(director->swings.empty());
    StepSeconds(0.15f);
    EXPECT_EQ(director->swings, std::vector<std::string>{"miss Miss"});
    StepSeconds(3);
    // The second tap, made in mid-swing, must not have produced a result of its own, even three
    // seconds later.
    EXPECT_EQ(director->swings.size(), 1u);
    EXPECT_EQ(CountNamed("Miss"), 1);
    EXPECT_EQ(Count(kWheat), 0);
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);
}

// Two notes in reach, one big: one wheat, one big success effect, one line,
// and both notes leave within half a second, no longer flying.
TEST_F(WheatSwing, ASwingThroughTwoNotesGrantsOneWheat) {
    BootSave();
    AddLabels();
    AddOverlay();
    SwingDirector* director = AddDirector();
    Actor_WheatSwing* swing = Swinger(CharacterType::Vezez);
    // The swing point is at (1, 0.5). This note is about 0.86 from it and the big one about 0.89,
    // both in reach; the third is 3 away and must be left alone.
    engine::Ref<engine::Object> small = Note("Note", {1.5f, 1.2f, 0});
    engine::Ref<engine::Object> big = Note("BigNote", {0.2f, 0.9f, 0});
    engine::Ref<engine::Object> far = Note("Note", {4, 0.7f, 0});
    swing->OnSelected();
    StepSeconds(1.02f);
    EXPECT_EQ(director->swings, std::vector<std::string>{"hit BigHit"});
    // One big note among those hit is enough to turn the whole swing's effect into the big one,
    // which replaces the plain effect.
    EXPECT_EQ(CountNamed("BigHit"), 1);
    EXPECT_EQ(CountNamed("Hit"), 0);
    // Unlike the success effect, this one appears once for each note hit.
    EXPECT_EQ(CountNamed("NoteHit"), 2);
    EXPECT_EQ(Count(kWheat), 1);
    // Two notes were hit, yet there is a single label call, matching the single wheat.
    EXPECT_EQ(labels->calls, std::vector<std::string>{"100104 x1 (-10, 80)"});
    EXPECT_EQ(overlay->lines, std::vector<std::string>{"Vezez: Vezez did it (0, 0)"});
    // A struck note stops taking part in physics at once, while the one out of reach keeps flying.
    EXPECT_FALSE(small->GetComponent<engine::Rigidbody2D>()->simulated);
    EXPECT_TRUE(far->GetComponent<engine::Rigidbody2D>()->simulated);
    StepSeconds(0.55f);
    EXPECT_FALSE(small);
    EXPECT_FALSE(big);
    EXPECT_TRUE(far);
    EXPECT_EQ(Steps("grain_100"), 0);  // a swing counts no achievement step
}

TEST_F(WheatSwing, TheBigNoteLineIsTheSwingers) {
    struct Case {
        CharacterType type;
        const char* line;
    };
    const Case cases[] = {{CharacterType::Vezez, "Vezez: Vezez did it (0, 0)"},
                          {CharacterType::Voza, "Voza: Voza cuts the wind (0, 0)"},
                          {CharacterType::Chichi, "Chichi: great swing (0, 0)"}};
    BootSave();
    AddLabels();
    AddOverlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // The overlay is shared by all cases, so its lines are emptied before each swing.
        overlay->lines.clear();
        Actor_WheatSwing* swing = Swinger(c.type);
        // Placed relative to the swinger, 0.2 above the swing point, so it is always in reach.
        Note("BigNote", swing->object()->position() + Vec3{1, 0.7f, 0});
        swing->OnSelected();
        StepSeconds(1.1f);
        EXPECT_EQ(overlay->lines, std::vector<std::string>{c.line});
        // The old swinger is removed and its struck note gets a second to leave before the next
        // character takes the same place.
        engine.Destroy(swing->object());
        StepSeconds(1);
    }
}

// An ordinary hit: the plain success effect, no line.
TEST_F(WheatSwing, MissingPartsSkipOnlyTheirOwnStep) {
    // Neither a save nor labels exist at this point; they are added one by one below to see which
    // step each of them holds back.
    AddOverlay();
    SwingDirector* director = AddDirector();
    Actor_WheatSwing* swing = Swinger(CharacterType::Voza);
    Note("Note", {1, 0.7f, 0});
    swing->OnSelected();
    StepSeconds(1.1f);
    EXPECT_TRUE(director->swings.empty()) << "no save: the swing shows nothing after its animation";
    EXPECT_EQ(CountNamed("Hit") + CountNamed("Miss"), 0);

    BootSave();
    swing->PlayAnimation("Swing Ready");
    Step();
    // No new note is made for this swing. It hits the one from the first round, which the swing
    // without a save must have left in place.
    swing->OnSelected();
    StepSeconds(1.1f);
    EXPECT_EQ(director->swings, std::vector<std::string>{"hit Hit"}) << "no labels: effects without a grant";
    EXPECT_EQ(Count(kWheat), 0);
    // The overlay was there throughout, so its silence shows that an ordinary note triggers no
    // line.
    EXPECT_TRUE(overlay->lines.empty());

    // Without effect templates and a director the grant still comes.
    engine.Destroy(director->object());
    AddLabels();
    // Empty paths stand for effects that were never set; the swing must pass over them without
    // logging anything.
    swing->effectSuccess.clear();
    swing->effectNote.clear();
    // Lets the note struck in the previous round disappear, so only the new one can be hit.
    StepSeconds(1);
    Note("Note", {1, 0.7f, 0});
    swing->PlayAnimation("Swing Ready");
    Step();
    // Started just before the tap, so only messages from this swing are collected.
    engine::LogCapture log;
    swing->OnSelected();
    StepSeconds(1.1f);
    EXPECT_EQ(Count(kWheat), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- smashing

class WheatSmashing : public streamtest::StreamWorld {
protected:
    // The straw has no gravity, so its velocity shows the push alone.
    WheatSmashing() {
        LayerProp("Wheat/Straw", "Straw", "BackGround", 0.1f, R"(, {"type": "Rigidbody2D", "gravityScale": 0})");
    }
    // Steps until Vezez walks at `factor`; the time it happened.
    double PowerUpTo(Actor_WheatSmashing* vezez, float factor) {
        EXPECT_TRUE(StepUntil([&] { return vezez->speedMultiply == factor; }, 1));
        return engine::Time::timeAsDouble();
    }
    void StepTo(double t) {
        while (engine::Time::timeAsDouble() + 1e-6 < t) Step();
    }
    // Vezez is built with the reach point 0.5 to the right and 0.5 down, plus a light and
    // particles for the power-up. As with the swinger, an overlay must be added first if his lines
    // are to be recorded.
    Actor_WheatSmashing* Smasher() {
        engine::Object* o = Make("Vezez");
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        o->AddComponent<engine::Animator>()->SetController("Angler");
        engine::Object* reach = Make("HitPos", o);
        reach->localPosition = {0.5f, -0.5f, 0};
        engine::Object* glow = Make("PowerLight", o);
        glow->AddComponent<engine::Light>()->intensity = 0.8f;
        auto* blender = glow->AddComponent<LightBlender>();
        blender->targetLight = glow->GetComponent<engine::Light>();
        // Run by hand while the object is still active and the light still at 0.8, because that is
        // the brightness a power-up must fade back to.
        blender->Awake();  // remembers the intensity it was given
        glow->SetActive(false);
        engine::Object* sparks = Make("NoteEffect", o);
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        auto* vezez = o->AddComponent<Actor_WheatSmashing>();
        vezez->characterType = CharacterType::Vezez;
        vezez->hitPos = reach;
        vezez->effectLight = blender;
        vezez->noteEffect = ps;
        vezez->hitEffectPrefab = "Wheat/Straw";
        if (overlay) overlay->Add(vezez);
        return vezez;
    }
    engine::Object* Wheat(Vec3 at) {
        engine::Object* o = Make("Wheat");
        o->SetLayerByName("HitObject");
        o->localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = {0.3f, 0.6f};
        auto* d = o->AddComponent<TimeDestroyer>();
        // The wheat must not start to vanish by itself; its final phase of 0.3 s begins only when
        // it is smashed.
        d->destroyOnStart = false;
        d->time = 0.3f;
        return o;
    }
    // Has no body and no TimeDestroyer, so it stays exactly where it was put until it is caught.
    engine::Object* Note(const std::string& name, Vec3 at) {
        engine::Object* o = Make(name);
        o->SetLayerByName("WheatNote");
        o->localPosition = at;
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        return o;
    }
};

// Every 0.1 s from the start; a wheat is smashed and granted once however
// often it is in reach; one achievement step a wheat.
TEST_F(WheatSmashing, WheatInReachIsSmashedAndGrantedOnce) {
    BootSave();
    AddLabels();
    Actor_WheatSmashing* vezez = Smasher();
    // The reach point is at (0.5, -0.5): this wheat is about 0.4 from it, the other one 2.5.
    engine::Ref<engine::Object> near = Wheat({0.9f, -0.6f, 0});
    engine::Ref<engine::Object> far = Wheat({3, -0.5f, 0});
    StepSeconds(0.07f);
    EXPECT_EQ(Count(kWheat), 0) << "the first pass is 0.1 s after the start";
    // 0.12 s in total, so exactly one pass has run.
    StepSeconds(0.05f);
    EXPECT_EQ(Count(kWheat), 1);
    EXPECT_EQ(labels->calls, std::vector<std::string>{"100104 x1 (-10, 20)"});
    EXPECT_EQ(Steps("grain_100"), 1);
    EXPECT_EQ(CountNamed("Straw"), 1);
    // The collider goes off while the object is still fading, which keeps later passes from
    // finding the same wheat again.
    EXPECT_FALSE(near->GetComponent<engine::BoxCollider2D>()->enabled());
    // Around ten more passes run here without a second grant.
    StepSeconds(1);
    EXPECT_EQ(Count(kWheat), 1);
    EXPECT_FALSE(near) << "its final phase ran";
    EXPECT_TRUE(far);

    // Walking over to the other one smashes it too.
    vezez->object()->SetPosition({2.5f, 0, 0});
    // The reach point has moved to (3, -0.5), right onto the second wheat, and 0.15 s holds at
    // least one pass.
    StepSeconds(0.15f);
    EXPECT_EQ(Count(kWheat), 2);
    EXPECT_EQ(Steps("grain_100"), 2);
}

// The straw flies the way Vezez faces: x from 50 to 99, torque x, y from 100 to 199.
TEST_F(WheatSmashing, StrawFliesTheWayVezezFaces) {
    BootSave();
    Actor_WheatSmashing* vezez = Smasher();
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        // The facing is set directly, so no walk is needed and the reach point stays where it is.
        vezez->isMovingLeft = left;
        Wheat({0.5f, -0.5f, 0});
        ASSERT_TRUE(StepUntil([&] { return CountNamed("Straw") == 1; }, 0.2f));
        Step(2);  // pushed at the next physics step
        engine::Object* straw = nullptr;
        // Skips a straw that is already being destroyed, so the second round cannot measure the
        // first round's.
        for (engine::Object* o : engine.Roots())
            if (o->name == "Straw" && !o->IsDestroying()) straw = o;
        ASSERT_NE(straw, nullptr);
        engine::Vec2 v = straw->GetComponent<engine::Rigidbody2D>()->velocity();
        // Over one physics step of 0.02 s a force of 50 gives 1.0 and 99 gives 1.98; likewise 100
        // and 199 give 2.0 and 3.98 upwards.
        EXPECT_GE(std::fabs(v.x), 1.0f - 1e-3f);
        EXPECT_LE(std::fabs(v.x), 1.98f + 1e-3f);
        EXPECT_EQ(v.x < 0, left);
        EXPECT_GE(v.y, 2.0f - 1e-3f);
        EXPECT_LE(v.y, 3.98f + 1e-3f);
        // The next round waits for exactly one straw, so this one must go. The half second also
        // lets the smashed wheat finish its 0.3 s fade.
        engine.Destroy(straw);
        StepSeconds(0.5f);
    }
    EXPECT_EQ(Count(kWheat), 0) << "without the labels nothing is granted";
}

// Two notes in one pass give two power-ups: the second one's values and
// duration win; at its end Vezez swings and everything is back to normal.
TEST_F(WheatSmashing, PowerUpsSpeedVezezUpAndTheLatestWins) {
    BootSave();
    AddOverlay();
    Actor_WheatSmashing* vezez = Smasher();
    engine::Object* glow = vezez->object()->Find("PowerLight");
    // Both notes lie 0.1 from the reach point and are caught in the same pass, the big one first
    // as the order of the lines shows.
    engine::Ref<engine::Object> big = Note("BigNote", {0.4f, -0.5f, 0});
    engine::Ref<engine::Object> small = Note("Note", {0.6f, -0.5f, 0});
    // 1.4 is the small note's factor, a big one alone gives 1.75. Seeing 1.4 means the later of
    // the two has overwritten the first.
    double start = PowerUpTo(vezez, 1.4f);
    Step();
    EXPECT_FALSE(big);
    EXPECT_FALSE(small);
    EXPECT_EQ(overlay->lines, (std::vector<std::string>{"Vezez: bursting (0, 30)", "Vezez: stronger (0, 30)"}));
    EXPECT_FLOAT_EQ(vezez->speedMultiply, 1.4f);
    EXPECT_FLOAT_EQ(vezez->anim->GetFloat("SpeedMultiply"), 1.4f);
    EXPECT_FLOAT_EQ(vezez->anim->speed, 1.2f);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(vezez->object()->Find("NoteEffect")->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Gives the light time to fade in completely before its brightness is read.
    StepSeconds(1.2f);
    EXPECT_NEAR(glow->GetComponent<engine::Light>()->intensity, 0.8f, 1e-3f) << "faded on";

    // Faster on his feet: 1.4 units a second at a walk speed of 1.
    vezez->SetDestinationPosition({-5, 0, 0});
    Vec3 from = vezez->object()->position();
    StepSeconds(1);
    // Only the distance covered counts here, so the lift of the target does not disturb the
    // result.
    EXPECT_NEAR((vezez->object()->position() - from).Length(), 1.4f, 0.05f);

    // The small note's power-up lasts 4 s; checking 0.05 s to either side pins down its end.
    StepTo(start + 3.95);
    EXPECT_FLOAT_EQ(vezez->speedMultiply, 1.4f);
    StepTo(start + 4.05);
    EXPECT_FLOAT_EQ(vezez->speedMultiply, 1);
    EXPECT_FLOAT_EQ(vezez->anim->GetFloat("SpeedMultiply"), 1);
    EXPECT_FLOAT_EQ(vezez->anim->speed, 1);
    // The end of the power-up itself starts the swing; nobody tapped him.
    EXPECT_TRUE(vezez->IsPlayingAnimation("Swing"));
    StepSeconds(1.1f);
    EXPECT_NEAR(glow->GetComponent<engine::Light>()->intensity, 0, 1e-3f) << "faded off";
}

// A power-up caught while one runs starts over with a full duration.
TEST_F(WheatSmashing, APowerUpDuringAnotherStartsOver) {
    BootSave();
    Actor_WheatSmashing* vezez = Smasher();
    Note("Note", {0.5f, -0.5f, 0});
    PowerUpTo(vezez, 1.4f);
    // Uses up 3 of the first power-up's 4 seconds, so its end would fall about one second into the
    // second one.
    StepSeconds(3);
    Note("BigNote", {0.5f, -0.5f, 0});
    double start = PowerUpTo(vezez, 1.75f);
    EXPECT_FLOAT_EQ(vezez->anim->speed, 1.3f);
    // A big note's power-up lasts 5.5 s, counted from the moment it was caught and not added to
    // what was left of the first.
    StepTo(start + 5.45);
    EXPECT_FLOAT_EQ(vezez->speedMultiply, 1.75f) << "the first one's end no longer counts";
    StepTo(start + 5.55);
    EXPECT_FLOAT_EQ(vezez->speedMultiply, 1);
}

// ---------------------------------------------------------------- regrowth

class WheatRegrowth : public streamtest::StreamWorld {
protected:
    // The patch lies at depth 2 to show that new stalks take over its z. The player passed in may
    // be moved later to open or close the distance.
    WheatHitGenerator* Patch(engine::Object* player) {
        LayerProp("Wheat/Stalk", "Stalk", "HitObject", 0.2f);
        engine::Object* o = Make("Patch");
        o->localPosition = {0, -1, 2};
        auto* g = o->AddComponent<WheatHitGenerator>();
        g->hitPrefab = "Wheat/Stalk";
        g->randomRange = 0.8f;
        g->playerActor = player;
        return g;
    }
};

TEST_F(WheatRegrowth, WheatRegrowsOnlyWhileVezezIsAway) {
    engine::Object* vezez = Make("Vezez");
    vezez->localPosition = {2, -1, 2};  // 2 away: too close
    WheatHitGenerator* patch = Patch(vezez);
    // Several growing cycles would fit into 20 s, so an empty patch shows that nearness stops
    // them.
    StepSeconds(20);
    EXPECT_EQ(patch->object()->childCount(), 0u);

    // From y 1.6 to the patch at y -1 is 2.6, which is far enough, while the 2 before was not.
    vezez->localPosition = {0, 1.6f, 2};  // 2.6 away
    std::vector<double> times;
    double end = engine::Time::timeAsDouble() + 24;
    while (engine::Time::timeAsDouble() < end) {
        // Compares the number of children around a single step, so each entry in times is a frame
        // in which the patch grew.
        size_t before = patch->object()->childCount();
        Step();
        if (patch->object()->childCount() > before) times.push_back(engine::Time::timeAsDouble());
    }
    // Every cycle of 4 or 5 s adds 2 or 3 stalks 0.5 s apart, with no limit.
    ASSERT_GE(times.size(), 8u);
    std::vector<int> cycles{1};
    for (size_t i = 1; i < times.size(); ++i) {
        double gap = times[i] - times[i - 1];
        // Gaps are either about 0.5 s within a cycle or at least 4.5 s between cycles, so 0.6
        // separates them cleanly.
        if (gap < 0.6) {
            EXPECT_NEAR(gap, 0.5, 0.02);
            ++cycles.back();
        } else {
            // The wait of 4 or 5 s comes on top of the 0.5 s after the last stalk, giving 4.5 to
            // 5.5 s between cycles.
            EXPECT_GE(gap, 4.5 - 0.02);
            EXPECT_LE(gap, 5.5 + 0.02);
            cycles.push_back(1);
        }
    }
    cycles.pop_back();  // the last one may be cut short
    for (int n : cycles) EXPECT_TRUE(n == 2 || n == 3) << n;
    for (engine::Object* stalk : patch->object()->children()) {
        EXPECT_EQ(stalk->name, "Stalk");
        Vec3 p = stalk->position();
        // The scatter is a disc of radius 0.8 around the patch in x and y; the depth is checked
        // separately.
        EXPECT_LE((p.xy() - engine::Vec2{0, -1}).Length(), 0.8f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 2);
    }

    // No player set: nothing regrows.
    size_t now = patch->object()->childCount();
    patch->playerActor = nullptr;
    // At least two cycles would fit into 12 s if the missing player were taken for one far away.
    StepSeconds(12);
    EXPECT_EQ(patch->object()->childCount(), now);
}

// ---------------------------------------------------------------- windmill

class WindMill : public test::EngineTest {
protected:
    // Degrees turned over `seconds`, read frame by frame through the 0..360 wrap.
    float Turned(engine::Object* sails, float seconds) {
        float turned = 0, last = sails->localEulerAngles.z;
        // Ends slightly early so that rounding does not add a frame, which at -62 degrees a second
        // would be about one degree.
        double end = engine::Time::timeAsDouble() + seconds - 1e-4;
        while (engine::Time::timeAsDouble() < end) {
            Step();
            float z = sails->localEulerAngles.z;
            EXPECT_GT(z, -1) << "read back in 0..360 each frame";
            EXPECT_LT(z, 361);
            // Takes the shorter way round: from 0.5 to 359.5 the plain difference is 359, the
            // remainder -1. This holds as long as a frame turns the sails by less than 180
            // degrees.
            turned += std::remainder(z - last, 360.0f);
            last = z;
        }
        return turned;
    }
};

TEST_F(WindMill, TurnsSteadilyAndBurstsForFiveAndAHalfSeconds) {
    engine::Object* sails = Make("Sails");
    auto* mill = sails->AddComponent<WindMillTrigger>();
    Step();
    EXPECT_NEAR(Turned(sails, 1), -12, 0.3f);

    mill->OnTriggerSpeed();
    // A burst adds -50 to the steady -12.
    EXPECT_FLOAT_EQ(mill->speed, -62);
    EXPECT_NEAR(Turned(sails, 1), -62, 0.7f);
    // With the second measured above this makes 3.05 s, still at full speed.
    StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(mill->speed, -62);
    StepSeconds(0.5f);  // 3.5 s: the first step back
    EXPECT_FLOAT_EQ(mill->speed, -52);
    // The speed comes back by 10 every half second, at 3.5, 4, 4.5, 5 and 5.5 s: five steps from
    // -62 to -12.
    StepSeconds(2.0f);  // 5.5 s
    EXPECT_FLOAT_EQ(mill->speed, -12);
    EXPECT_NEAR(Turned(sails, 1), -12, 0.3f);

    // Two bursts overlap, each undoing its own change.
    mill->OnTriggerSpeed();
    StepSeconds(1);
    mill->OnTriggerSpeed();
    // The second burst adds to the first instead of restarting it: -12 - 50 - 50.
    EXPECT_FLOAT_EQ(mill->speed, -112);
    StepSeconds(7);
    // Had a burst restored the speed it found at its start, the second one would have ended at
    // -62; giving back only its own 50 leads to -12 in any order.
    EXPECT_FLOAT_EQ(mill->speed, -12);
}

}  // namespace
