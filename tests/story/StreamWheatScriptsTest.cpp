// The stream, fishing and wheat scripts in their content scenes: staging by
// save state, the once-only stagings, the codes' timed effects; and a sweep
// of every own code of the scripts of this group in its real scene, leaving
// no log line and no lock behind.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemCount.h"
#include "story/SceneScriptTestSupport.h"
#include "story/scripts/StoryTrigger_Stream.h"
#include "world/MusicNoteGenerator.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;


// Plays the stream, fishing and wheat scenes from prepared saves and checks who and what is on
// stage, which dialogues follow, and what the scripts' codes do over time. Play starts a scene
// with a given save state and returns its script; the tests then read actors, props and anchors,
// or send codes to the script and step the clock. The staging tables check the scene before
// PlayDialogues runs it on. The closing sweep sends the codes listed by each script, starting the
// scene afresh for each one.
class StreamWheat : public SceneScriptTest {
protected:
    // An actor who is not in the scene counts as not being in the state; one who is there must
    // have an Animator.
    static bool InState(C type, const std::string& state) {
        Actor_Base* a = Actor(type);
        return a && a->object()->GetComponent<engine::Animator>()->IsInState(state);
    }
    // The cast is unchecked, so the current HUD has to be the recording one. The list belongs to
    // that HUD; ask for it again after each Play instead of keeping the reference.
    static const std::vector<boot_test::RecordingHUD::Fade>& Fades() {
        return static_cast<boot_test::RecordingHUD*>(UIGameHUD::instance)->fades;
    }
};

TEST_F(StreamWheat, StreamStagingBySaveState) {
    struct Case {
        const char* what;
        // Three lists in this order: quests in progress, quests cleared, and special events
        // already seen.
        SaveState state;
        bool jean, micheal, jack, joy, basket, smokeFish, campFire, cheese;
        // The ids expected from PlayDialogues, in order; empty means that the visit has to stay
        // silent.
        std::vector<int> dialogues;
    };
    // Several stagings appear once, held back by their event flag. With quest 84 cleared the camp
    // fire burns and two dialogues play; with Quest84_BigFish set as well, the same save shows
    // Jean alone and stays silent. Quest 137 and Quest139_Start do the same for Joy.
    const Case cases[] = {
        {"new game", {}, true, false, false, false, false, false, false, false, {}},
        {"quest 47 cleared, 69 not begun", {{}, {47}, {}}, false, false, false, false, false, false, false, false, {}},
        {"quest 84 cleared: the camp fire", {{}, {84}, {}}, true, false, false, false, false, false, true, false,
         {110830, 110831}},
        {"the camp fire seen", {{}, {84}, {F::Quest84_BigFish}}, true, false, false, false, false, false, false, false, {}},
        {"quest 116 cleared", {{}, {116}, {}}, true, true, true, false, true, true, false, false, {}},
        {"quest 117 cleared: Jack as the loader left him", {{}, {116, 117}, {}}, true, true, true, false, true, true, false, false, {}},
        {"quest 119 cleared: both as the loader left them", {{}, {116, 117, 119}, {}}, true, true, true, false, false, true, false, false, {}},
        {"quest 129 on offer", {{}, {128}, {}}, true, false, false, false, false, false, false, true, {}},
        {"quest 139 open: Joy comes", {{}, {137}, {}}, true, false, false, true, false, false, false, false,
         {117001, 117002, 117003}},
        {"Joy has come", {{}, {137}, {F::Quest139_Start}}, true, false, false, false, false, false, false, false, {}},
        {"festival day", {{{150}}, {}, {F::Quest150_CrossRoad}}, false, false, false, false, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a scene of its own, so nothing staged for one save state carries over to
        // the next.
        ASSERT_NE(Play("Stream", c.state), nullptr);
        EXPECT_EQ(Shown(C::Jean), c.jean);
        EXPECT_EQ(Shown(C::Micheal), c.micheal);
        EXPECT_EQ(Shown(C::Jack), c.jack);
        EXPECT_EQ(Shown(C::Joy), c.joy);
        EXPECT_EQ(PropOn("basket"), c.basket);
        EXPECT_EQ(PropOn("Smoke Fish"), c.smokeFish);
        EXPECT_EQ(PropOn("Camp Fire"), c.campFire);
        EXPECT_EQ(PropOn("Cheese"), c.cheese);
        EXPECT_EQ(PlayDialogues(10), c.dialogues);
    }
}

TEST_F(StreamWheat, CampFireUnderTheDimmedLightOnce) {
    // The cast gives null both when no script was returned and when it is of another type, so one
    // assertion covers the two.
    auto* script = dynamic_cast<StoryTrigger_Stream*>(Play("Stream", {{}, {84}, {}}));
    ASSERT_NE(script, nullptr);
    // The staging itself sets the flag, which is what keeps it from appearing on the next visit.
    EXPECT_TRUE(Flag(F::Quest84_BigFish));
    EXPECT_EQ(script->dirLight->color, (engine::Color{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_NEAR(Where(C::Jean).x, Anchor("Pos_05").x, 1e-4f);
    // A negative x scale mirrors the figure, so the sign tells which way it faces.
    EXPECT_LT(Actor(C::Vezez)->object()->localScale.x, 0) << "Vezez sits facing the others";
    EXPECT_FALSE(Actor(C::Voza)->canSelected);
    EXPECT_TRUE(PropOn("FishSitck"));
}

TEST_F(StreamWheat, JoyLeavesInTheDarkAndTheHeroesWalkBackIn) {
    auto* script = Play("Stream", {{}, {137}, {}});
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(Shown(C::Vezez));
    const float t0 = Now();
    // Only the growth of the list is compared, as the staging may have recorded fades of its own.
    const size_t before = Fades().size();
    script->OnTriggerEvent("FadeJoyOut", TriggerSource::Story);
    ASSERT_EQ(Fades().size(), before + 1);
    EXPECT_EQ(Fades().back().delay, 1.0f);
    // The times close in on each change: Joy goes at about 3.0 s, and the two heroes return at
    // about 3.5 s, so for half a second none of the three is to be seen.
    StepTo(t0 + 2.95f);
    EXPECT_TRUE(Shown(C::Joy));
    StepTo(t0 + 3.05f);
    EXPECT_FALSE(Shown(C::Joy));
    EXPECT_FALSE(Shown(C::Vezez));
    StepTo(t0 + 3.55f);
    EXPECT_TRUE(Shown(C::Vezez));
    EXPECT_TRUE(Shown(C::Voza));
    script->OnTriggerEvent("AddSpcialValue_139_Pastel", TriggerSource::Story);
    EXPECT_TRUE(Flag(F::Quest139_Pastel));
}

TEST_F(StreamWheat, PicnicMealSeatsTheThreeUnderTheFade) {
    auto* script = Play("Stream", {});
    ASSERT_NE(script, nullptr);
    const float t0 = Now();
    script->OnTriggerEvent("StartEating", TriggerSource::Story);
    // The food is still absent at 1.25 s and present at 1.35 s, which places the rearranging at
    // about 1.3 s after the code.
    StepTo(t0 + 1.25f);
    EXPECT_FALSE(PropOn("EatFood"));
    StepTo(t0 + 1.35f);
    EXPECT_TRUE(PropOn("EatFood"));
    EXPECT_NEAR(Where(C::Voza).x, Anchor("Pos_07").x, 1e-4f);
    EXPECT_FALSE(Actor(C::Vezez)->canSelected);
}

TEST_F(StreamWheat, FishingLessonUntilQuest158AndTheCounterAlways) {
    struct Case {
        SaveState state;
        std::vector<int> dialogues;
    };
    // The lesson plays with quest 158 untouched and with it in progress, and stops only once it is
    // cleared; the item counter is expected in all three cases.
    const Case cases[] = {{{}, {120401, 120402}}, {{{{158}}, {}, {}}, {120401, 120402}}, {{{}, {158}, {}}, {}}};
    for (const Case& c : cases) {
        ASSERT_NE(Play("StreamFishing", c.state), nullptr);
        ASSERT_NE(UIItemCount::instance, nullptr);
        EXPECT_EQ(UIItemCount::instance->curItemID, 100105);
        // Looked at only where the lesson plays; the last row makes no claim about the shortcut.
        if (!c.dialogues.empty()) EXPECT_TRUE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::StreamFishing));
        EXPECT_EQ(PlayDialogues(8), c.dialogues);
    }
}

TEST_F(StreamWheat, WheatFieldStagingBySaveState) {
    struct Case {
        const char* what;
        SaveState state;
        // The heroes are checked through Vezez alone.
        bool joy, jean, anne, heroes, pastel, coffee;
        std::vector<int> dialogues;
    };
    // The drawing and the coffee depend on separate quests and can meet in one visit: with 139 and
    // 145 both cleared, both props are out, the heroes are hidden as for the drawing alone, and
    // the drawing's dialogues play.
    const Case cases[] = {
        {"before quest 139", {}, false, false, true, true, false, false, {}},
        {"quest 139 cleared: the drawing", {{}, {139}, {}}, true, true, true, false, true, false, {117040, 117041, 117042}},
        {"the drawing seen", {{}, {139}, {F::Quest139_Drawing}}, false, false, true, true, false, false, {}},
        {"quest 147 open: coffee", {{}, {145}, {}}, false, false, true, true, false, true, {}},
        {"drawing and coffee", {{}, {139, 145}, {}}, true, true, true, false, true, true, {117040, 117041, 117042}},
        {"quest 149 running", {{{149}}, {145, 147}, {}}, false, false, false, true, false, false, {}},
        {"festival day", {{{150}}, {}, {F::Quest150_CrossRoad}}, false, false, false, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("WheatField", c.state), nullptr);
        EXPECT_EQ(Shown(C::Joy), c.joy);
        EXPECT_EQ(Shown(C::Jean), c.jean);
        EXPECT_EQ(Shown(C::Anne), c.anne);
        EXPECT_EQ(Shown(C::Vezez), c.heroes);
        EXPECT_EQ(PropOn("OilPastel"), c.pastel);
        EXPECT_EQ(PropOn("Food_Coffee"), c.coffee);
        // Either staging puts Anne at the same anchor, so the check holds for one as well as for
        // both together.
        if (c.coffee || c.pastel) EXPECT_NEAR(Where(C::Anne).x, Anchor("Pos_03").x, 1e-4f);
        // Gives the animator a frame to enter the state asked for by the staging before it is
        // read.
        Step();
        // Both states are accepted, as the drawing may already have passed into its end.
        if (c.pastel) EXPECT_TRUE(InState(C::Jean, "Drawing") || InState(C::Jean, "Drawing_End"));
        EXPECT_EQ(PlayDialogues(10), c.dialogues);
    }
}

TEST_F(StreamWheat, WheatFieldCodes) {
    auto* script = Play("WheatField", {});
    ASSERT_NE(script, nullptr);
    // Sent earlier, the code would compete with the entry walk for the same actor.
    StepTo(2);  // after the heroes' entry
    script->OnTriggerEvent("MoveVezez", TriggerSource::Story);
    Step(2);
    EXPECT_EQ(Actor(C::Vezez)->object()->GetComponent<engine::Animator>()->speed, 2.0f) << "the later change wins";
    StepTo(Now() + 4);
    // The walk need not end exactly on the anchor; a quarter of a unit is close enough.
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_01").x, 0.25f);
    // Comes last because it leaves the panel locked.
    script->OnTriggerEvent("Quest_20_0", TriggerSource::Story);
    EXPECT_TRUE(UIStory::instance->IsUILock());
}

TEST_F(StreamWheat, ThreshingStoryBetweenQuests20And21AndTheSpawner) {
    struct Case {
        SaveState state;
        std::vector<int> dialogues;
    };
    // The two dialogues belong to the gap between the quests: silent before 20 is cleared, played
    // once it is, and silent again when 21 is in progress.
    const Case cases[] = {{{}, {}}, {{{}, {20}, {}}, {103720, 103721}}, {{{{21}}, {20}, {}}, {}}};
    for (const Case& c : cases) {
        ASSERT_NE(Play("WheatSmashing", c.state), nullptr);
        EXPECT_EQ(PlayDialogues(8), c.dialogues);
    }
}

// Every own code of the group's scripts, each in a fresh visit of its scene:
// no log line, and once its routines are over, no lock left.
TEST_F(StreamWheat, EveryOwnCodeRunsCleanAndLeavesNoLock) {
    for (const char* scene : {"ForestTrees", "ForestWest", "Stream", "StreamFishing", "WheatField", "WheatSmashing",
                              "WheatGathering"}) {
        // This visit serves only to obtain the list of codes; the tests of the codes use visits of
        // their own.
        StoryTrigger_Base* script = Play(scene, {{}, {1}, {}});
        ASSERT_NE(script, nullptr) << scene;
        // Kept as a local value, because each Play in the loop replaces the script that supplied
        // it.
        const StoryCodeTable codes = script->Codes();
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(std::string(scene) + " " + code.code);
            script = Play(scene, {{}, {1}, {}});
            // Starts after the scene is staged, so a line caught here comes from the code or from
            // what it sets going.
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            // Read right after the code, before any step, to notice a code that replaces the
            // script at once.
            const bool leaves = StoryTrigger_Base::instance != script;
            // Eleven seconds give the timed effects room to finish, so that a lock still held
            // afterwards counts as left behind.
            StepTo(Now() + 11);
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
            // A scene change keeps its lock until the next scene.
            if (!leaves && StoryTrigger_Base::instance == script) EXPECT_FALSE(UIStory::instance->IsUILock());
        }
    }
}

}  // namespace
}  // namespace story_test
