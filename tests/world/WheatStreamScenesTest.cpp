// The wheat, windmill and stream scenes as content builds them: each game
// is wired and starts with its scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Input.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/store/Content.h"
#include "engine/store/Settings.h"
#include "engine/ui/Tween.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"
#include "world/Actor_Fishing_New.h"
#include "world/Actor_WheatSmashing.h"
#include "world/Actor_WheatSwing.h"
#include "world/WindMillTrigger.h"

namespace {

// Loads scenes by name from the real content root, advances the engine by frames or seconds, and
// checks the components and motion that each scene's own wiring produces. The constructor sets the
// content root and layer table before a test body loads anything. Tests that hold a LogCapture
// open it before the load and turn every captured line into a failure, so a scene that runs but
// logs something does not pass. Taps go through the main camera, so TapOn needs a loaded scene.
class WheatStreamScenes : public test::EngineTest {
protected:
    WheatStreamScenes() {
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Layers::LoadTable();
    }
    // The selected actor is static and outlasts a single test, so it is cleared here to keep one
    // scene's hero out of the next test.
    ~WheatStreamScenes() override { Actor_Base::curSelectedActor = nullptr; }

    // Looks at root objects only, so a match parented under something else is not counted. An
    // empty `b` means there is no second name, and objects already being destroyed are skipped.
    int Named(const std::string& a, const std::string& b = "") {
        int n = 0;
        for (engine::Object* o : engine.Roots())
            if ((o->name == a || (!b.empty() && o->name == b)) && !o->IsDestroying()) ++n;
        return n;
    }
    // Taps the object's place on screen.
    void TapOn(engine::Object* o) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(o->position());
        engine::Input::InjectTap({s.x, s.y});
        // Runs two frames after the tap, so callers can check its effect straight away.
        Step(2);
    }
};

// Both heroes stand ready with the flail, and the script starts the notes.
TEST_F(WheatStreamScenes, WheatGatheringStartsItsNotes) {
    engine::LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("WheatGathering"));
    for (const char* hero : {"Vezez", "Voza"}) {
        auto* swing = engine.Find(hero)->GetComponent<Actor_WheatSwing>();
        ASSERT_NE(swing, nullptr) << hero;
        Step();
        EXPECT_TRUE(swing->IsPlayingAnimation("Swing Ready")) << hero;
        EXPECT_NE(swing->throwPosition.get(), nullptr);
    }
    // Half a second past the latest start of 4 s, so the first note is due whatever delay was
    // picked.
    StepSeconds(4.5f);
    EXPECT_GE(Named("Note", "BigNote"), 1) << "the first note comes 2 to 4 s in";
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(WheatStreamScenes, WheatSmashingHasVezezPatchesAndNotes) {
    engine::LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("WheatSmashing"));
    Step();
    auto* vezez = engine.Find("Vezez")->GetComponent<Actor_WheatSmashing>();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(vezez, nullptr);
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), vezez);
    EXPECT_TRUE(vezez->hitPos && vezez->effectLight && vezez->noteEffect);
    EXPECT_TRUE(vezez->anim->HasState("Swing"));
    bool note = false;  // rising out of the field, or already a power-up
    // 8.5 * 60 gives 510 frames, or 8.5 s at 60 frames a second. Checking after every frame
    // catches a note that would be gone by the end of one long wait.
    for (int frame = 0; frame < 8.5 * 60 && !note; ++frame) {
        Step();
        note = Named("Note", "BigNote") > 0 || vezez->speedMultiply > 1;
    }
    EXPECT_TRUE(note) << "the first note comes 4 to 8 s in";
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

// A tap on the sails bursts them; a tap on a cloud squashes it.
TEST_F(WheatStreamScenes, WindmillSailsAndCloudsAnswerTaps) {
    ASSERT_TRUE(engine.LoadSceneNow("Windmill"));
    StepSeconds(1);
    engine::Object* sails = engine.Find("Sails");
    auto* mill = sails->GetComponent<WindMillTrigger>();
    EXPECT_FLOAT_EQ(mill->speed, -12);
    TapOn(sails);
    // The tap takes 50 off the speed, from -12 to -62, and the value must still be there after
    // TapOn's two frames.
    EXPECT_FLOAT_EQ(mill->speed, -62);
    engine::Object* cloud = engine.Find("Cloud01");
    TapOn(cloud);
    EXPECT_FALSE(cloud->GetComponent<engine::TweenScale>()->enabled()) << "squashing";
    StepSeconds(1);
    // The scale tween is off during the squash, so finding it enabled again shows that the squash
    // has ended.
    EXPECT_TRUE(cloud->GetComponent<engine::TweenScale>()->enabled());
}

// The water drifts, fish swim in and a tap on a fisher casts.
TEST_F(WheatStreamScenes, StreamFishingWaterFishAndRods) {
    engine::LogCapture log;
    // The fishing lesson is over, so nothing locks the screen.
    engine::Settings::Current()->SetString("QuestData", R"({"ClearedQuestID": [158]})");
    ASSERT_TRUE(engine.LoadSceneNow("StreamFishing"));
    engine::Object* water = engine.Find("Water");
    ASSERT_NE(water, nullptr);
    StepSeconds(2.2f);
    EXPECT_GT(water->GetComponent<engine::MeshRenderer>()->material.mainTextureOffset.x, 0.02f);
    int fish = 0;
    // Each comparison adds 0 or 1. The total must be exactly 1 at 2.2 s, so a second fish arriving
    // that early would fail too.
    for (engine::Object* o : engine.Roots()) fish += o->layerName() == "FishObject";
    EXPECT_EQ(fish, 1) << "the first fish within 2 s";
    for (const char* hero : {"Vezez", "Voza"}) {
        engine::Object* o = engine.Find(hero);
        auto* fisher = o->GetComponent<Actor_Fishing_New>();
        ASSERT_NE(fisher, nullptr) << hero;
        EXPECT_EQ(fisher->listFish.size(), 2u);
        EXPECT_NE(o->Find("Hit_Pos"), nullptr);
        EXPECT_NE(fisher->catchPosition->Find("Sprite_WaterCalm"), nullptr);
        EXPECT_GE(o->Find("Rod")->GetComponent<engine::LineRenderer>()->positionCount(), 2);
        TapOn(o);
        // The test does not control which of the two animations the cast leads to, so either one
        // passes.
        EXPECT_TRUE(fisher->IsPlayingAnimation("Fishing_Empty") || fisher->IsPlayingAnimation("Fishing_Hook")) << hero;
    }
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;

    ASSERT_TRUE(engine.LoadSceneNow("Stream"));
    // Looked up again because the earlier pointer belongs to the scene that was just replaced.
    water = engine.Find("Water");
    ASSERT_NE(water, nullptr) << "the stream shows its water";
    StepSeconds(1);
    EXPECT_GT(water->GetComponent<engine::MeshRenderer>()->material.mainTextureOffset.x, 0);
}

}  // namespace
