// The seven flashback scripts in their content scenes: each opening talk at
// its delay, the talks played through to the scene change they end in (with
// the flag set on the way out), the sparkle, Franky's run speeds, the fade to
// white into the garden, and every code without a log line.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "screens/UIGameHUD.h"
#include "story/HomeScenesTestSupport.h"
#include "story/scripts/StoryTrigger_Event_Past_02.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Adds to the home scene fixture the means to follow a flashback to its end. The helpers read the
// current UIStory and GameLoader statics at each call, since every Play brings up another scene.
class PastEventScript : public HomeScenesTest {
protected:
    // Checks the panel and its board for null first, so it can be polled on every frame and simply
    // answers no while either is absent.
    static bool TalkShown() {
        return UIStory::instance && UIStory::instance->talkBoard && UIStory::instance->talkBoard->activeSelf();
    }
    static bool Changing() { return GameLoader::instance && GameLoader::instance->IsChangingScene(); }
    // Gives 0 when the actor or its animator is missing. No test expects that speed, so an absent
    // actor shows up as a failed comparison and not as a crash.
    static float AnimationSpeed(CharacterType type) {
        Actor_Base* actor = Actor(type);
        const engine::Animator* animator = actor ? actor->object()->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->speed : 0;
    }
    // Taps through every line until the scene change begins (or `seconds` pass).
    std::vector<int> PlayUntilChange(float seconds) {
        // Steps one frame at a time and taps whenever the box is up. An id is noted only when it
        // differs from the last one noted, so a line that stays for many frames counts once, while
        // a return to an earlier line is listed again. On a timeout the list is merely partial, so
        // callers also check that the change has begun.
        std::vector<int> shown;
        const float until = Now() + seconds;
        while (Now() < until && !Changing()) {
            Step();
            if (!TalkShown()) continue;
            const int id = UIStory::instance->currentStoryID;
            if (shown.empty() || shown.back() != id) shown.push_back(id);
            UIStory::instance->OnTouchTalkBox();
        }
        return shown;
    }
};

TEST_F(PastEventScript, OpeningTalkAtItsDelay) {
    struct Case {
        const char* scene;
        int story;      // 0: no talk
        float delay;
    };
    const Case cases[] = {
        {"Event_Past_01", 200101, 1}, {"Event_Past_02", 200201, 1}, {"Event_Past_03", 200301, 0},
        {"Event_Past_04", 200401, 0}, {"Event_Past_05", 200410, 0}, {"Event_Past_06", 0, 0},
        {"Event_Past_07", 201401, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NE(Play(c.scene), nullptr);  // the clock starts with the scene
        // The lock must be there from the start, even in the scenes whose talk comes a second
        // later. A scene without an opening talk must leave the input free.
        EXPECT_EQ(UIStory::instance->IsUILock(), c.story != 0);
        if (c.story == 0) {
            // Twice the longest delay in the table, so a talk that should not exist has had time
            // to appear.
            StepFor(2);
            EXPECT_FALSE(TalkShown());
            continue;
        }
        if (c.delay > 0) {
            // With a delay of 1 the box must still be closed at 0.9 s and open at 1.2 s. With no
            // delay this part is skipped and the box has 0.3 s from the start of the scene.
            StepTo(c.delay - 0.1f);
            EXPECT_FALSE(TalkShown());
        }
        StepFor(0.3f);
        ASSERT_TRUE(TalkShown());
        EXPECT_EQ(UIStory::instance->currentStoryID, c.story);
    }
}

TEST_F(PastEventScript, TalksEndInTheirSceneChange) {
    struct Case {
        const char* scene;
        SceneType target;
        std::vector<int> lines;
        F flag;  // None: nothing recorded
    };
    // Event_Past_04 leads into Event_Past_05, which in turn ends in the garden. A flag of None
    // only means that the row checks no flag, not that none may be set.
    const Case cases[] = {
        {"Event_Past_01", SceneType::RabbitHome, {200101, 200102, 200103, 200104, 200105, 200106},
         F::Quest94_DaisyRemember},
        {"Event_Past_04", SceneType::Event_Past_05, {200401, 200402, 200403, 200404}, F::None},
        {"Event_Past_05", SceneType::Garden, {200410, 200411, 200412, 200413}, F::None},
        {"Event_Past_07", SceneType::Garden, {201401, 201402, 201403}, F::Quest67_Past07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NE(Play(c.scene), nullptr);
        // The whole list is compared, so a line that is skipped, repeated or out of order fails,
        // as does one left out because the time ran out.
        EXPECT_EQ(PlayUntilChange(40), c.lines);
        ASSERT_TRUE(Changing());
        // The loader already names the target while the change is still in progress, so the new
        // scene need not have loaded.
        EXPECT_EQ(GameLoader::instance->currentSceneType, c.target);
        if (c.flag != F::None) EXPECT_TRUE(Flag(c.flag));
    }
}

TEST_F(PastEventScript, TheWayOutRecordsItsFlagAtOnceAndLocks) {
    StoryTrigger_Base* script = Play("Event_Past_01");
    ASSERT_NE(script, nullptr);
    const float t = Now();
    script->OnTriggerEvent("End_Event01", TriggerSource::Story);
    // Read before any step: the flag and the lock belong to the call itself, while the change of
    // scene waits about 2 s, as the two steps below bracket.
    EXPECT_TRUE(Flag(F::Quest94_DaisyRemember));
    EXPECT_TRUE(UIStory::instance->IsUILock());
    StepTo(t + 1.9f);
    EXPECT_FALSE(Changing());
    StepTo(t + 2.05f);
    EXPECT_TRUE(Changing());
}

TEST_F(PastEventScript, ReturnToTheGardenFadesToWhite) {
    // The recording HUD is fetched before the scene is played and used after it, so this test
    // relies on the same HUD staying in place throughout.
    auto* hud = dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance);
    ASSERT_NE(hud, nullptr);
    StoryTrigger_Base* script = Play("Event_Past_07");
    ASSERT_NE(script, nullptr);
    hud->fades.clear();
    const float t = Now();
    script->OnTriggerEvent("RetrunToGarden", TriggerSource::Story);
    EXPECT_TRUE(Flag(F::Quest67_Past07));
    // These statics are set straight away, well before the loader begins the change.
    EXPECT_TRUE(GameLoader::s_bUseWhiteFade);
    EXPECT_EQ(UIGameHUD::s_fTempFadeScreenTime, 2.0f);
    EXPECT_EQ(UIGameHUD::s_fTempFadeScreenDelay, 1.0f);
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_TRUE(hud->fades[0].white);
    EXPECT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_EQ(hud->fades[0].time, 3.0f);
    // A delay of 6 s and a fade of 3 s end at 9 s, when the screen is fully white. The change has
    // to begin just then: not yet at 8.9 s, but under way at 9.05 s.
    EXPECT_EQ(hud->fades[0].delay, 6.0f);
    StepTo(t + 8.9f);
    EXPECT_FALSE(Changing());
    StepTo(t + 9.05f);
    ASSERT_TRUE(Changing());
    EXPECT_EQ(GameLoader::instance->currentSceneType, SceneType::Garden);
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_TRUE(hud->fades[1].white);  // the change's own fade, to white
    EXPECT_EQ(hud->fades[1].time, 3.0f);
}

TEST_F(PastEventScript, TheSparkleShowsAndStops) {
    auto* script = dynamic_cast<StoryTrigger_Event_Past_02*>(Play("Event_Past_02"));
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->effectSeed);
    engine::ParticleSystem* seed = script->effectSeed.get();
    EXPECT_FALSE(seed->object()->activeInHierarchy());
    script->OnTriggerEvent("ShowEffect", TriggerSource::Story);
    Step();
    EXPECT_TRUE(seed->object()->activeInHierarchy());
    EXPECT_TRUE(seed->isEmitting());
    script->OnTriggerEvent("StopEffect", TriggerSource::Story);
    EXPECT_FALSE(seed->isEmitting());
    EXPECT_TRUE(seed->object()->activeInHierarchy());  // the live particles run out

    // Without an effect set, both codes do nothing.
    script = dynamic_cast<StoryTrigger_Event_Past_02*>(Play("Event_Past_02"));
    ASSERT_NE(script, nullptr);
    // Keeps the object itself, because the script's reference to it is cleared on the next line
    // and the object must still be checked for staying hidden.
    engine::Object* shown = script->effectSeed->object();
    script->effectSeed = {};
    // Opened after the scene has loaded, so only lines written by the two codes count.
    engine::LogCapture log;
    script->OnTriggerEvent("ShowEffect", TriggerSource::Story);
    script->OnTriggerEvent("StopEffect", TriggerSource::Story);
    Step();
    EXPECT_FALSE(shown->activeInHierarchy());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PastEventScript, TheTwoWalkInAndFrankyRuns) {
    // The second flashback: Daisy walks at once, Franky a second later.
    Play("Event_Past_02");
    // Both places are read before the clock moves. At 0.5 s Franky's x must equal this value
    // exactly, meaning that he has not begun to move; at 1.2 s it must differ.
    const float daisyX = Where(C::Daisy).x, frankyX = Where(C::Franky).x;
    StepFor(0.5f);
    EXPECT_NE(Where(C::Daisy).x, daisyX);
    EXPECT_EQ(Where(C::Franky).x, frankyX);
    StepFor(0.7f);
    EXPECT_NE(Where(C::Franky).x, frankyX);

    // Both speed changes of "FrankyDaisyMove" fall due at 0.5 s: Franky walks on at 1.6.
    StoryTrigger_Base* script = Play("Event_Past_04");
    ASSERT_NE(script, nullptr);
    float t = Now();
    script->OnTriggerEvent("FrankyDaisyMove", TriggerSource::Story);
    StepTo(t + 0.6f);
    EXPECT_FLOAT_EQ(AnimationSpeed(C::Franky), 1.6f);
    StepTo(t + 3.1f);
    EXPECT_FLOAT_EQ(AnimationSpeed(C::Daisy), 1.4f);

    // Loads the scene again, because Franky's animator was left at 1.6 by the code before.
    script = Play("Event_Past_04");
    ASSERT_NE(script, nullptr);
    t = Now();
    script->OnTriggerEvent("FrankyRun", TriggerSource::Story);
    StepTo(t + 0.1f);
    EXPECT_FLOAT_EQ(AnimationSpeed(C::Franky), 1.8f);
}

TEST_F(PastEventScript, EveryCodeRunsCleanly) {
    for (const char* scene : {"Event_Past_01", "Event_Past_02", "Event_Past_04", "Event_Past_05", "Event_Past_07"}) {
        ASSERT_NE(Play(scene), nullptr);
        // Read once from the first load and then walked while the scene is loaded again for each
        // code, so the table has to stay valid beyond the script it came from.
        const StoryCodeTable codes = StoryTrigger_Base::instance->Codes();
        EXPECT_FALSE(codes.empty());
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(std::string(scene) + " " + code.code);
            StoryTrigger_Base* script = Play(scene);
            ASSERT_NE(script, nullptr);
            // A new capture for each code, opened after loading, so every line it holds was
            // written once the code was about to be sent.
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            // Up to the scene change, or long enough for every walk to end.
            const float until = Now() + 6;
            while (Now() < until && !Changing()) Step();
            // Reports every line without ending the test, so one run shows all failing codes, each
            // under its scene and code name.
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        }
    }
}

}  // namespace
}  // namespace story_test
