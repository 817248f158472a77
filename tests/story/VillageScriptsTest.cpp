// Anne's home and the bakery in their content scenes, and a sweep of every
// own code of the farm, crossroads, east way, Anne's home and bakery scripts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "story/SceneScriptTestSupport.h"

// Save states are written with designated fields, the rest left empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// `events` is one string of event names run together, each with its own "@", as in
// "@Quest_123_2@Quest_123_3" for two finished events; the middle field stays empty.
QuestInfo Playing(int id, std::string events = "") { return {id, "", std::move(events)}; }

class VillageScripts : public SceneScriptTest {
protected:
    // Looks below the current script's object. A false answer does not tell a hidden prop from a
    // missing one or from a scene without a script, and a prop under a hidden parent counts as off
    // too.
    static bool PropOn(const std::string& name) {
        engine::Object* o = StoryTrigger_Base::instance ? StoryTrigger_Base::instance->object()->Find(name) : nullptr;
        return o && o->activeInHierarchy();
    }
    // False as well when the scene has no actor of this type.
    static bool Walking(C type) { return Actor(type) && Actor(type)->IsMoving(); }
    // When the clip started since `from`, in seconds after `from`; -1 when it did not.
    static double PlayedAt(const std::string& clip, double from) {
        // Takes the first matching record at or after `from`. The microsecond of slack keeps a
        // sound started at the very moment of `from` from being lost to rounding.
        for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded())
            if (r.clip == clip && r.time >= from - 1e-6) return r.time - from;
        return -1;
    }
};

// Three boots of one scene show that the staging follows the save: no quest, quest 149 being
// played, and quest 150 with its crossroad flag.
TEST_F(VillageScripts, AnneHomeStagingBySave) {
    ASSERT_NE(Play("AnneHome"), nullptr);
    EXPECT_FALSE(Shown(C::Jose));
    EXPECT_TRUE(Shown(C::Anne));
    EXPECT_EQ(PlayDialogues(4), std::vector<int>{});

    Play("AnneHome", {.playing = {Playing(149)}});
    Step(2);
    EXPECT_TRUE(Shown(C::Jose));
    EXPECT_NEAR(Where(C::Jose).x, Anchor("Pos_03").x, 0.01f);
    EXPECT_TRUE(Actor(C::Jose)->IsPlayingAnimation("Sit_Down"));
    EXPECT_TRUE(Actor(C::Anne)->IsPlayingAnimation("GuitarLoop"));
    EXPECT_TRUE(PropOn("DateFood"));
    EXPECT_TRUE(PropOn("AnneHome_Window"));
    EXPECT_FLOAT_EQ(Actor(C::Voza)->object()->localScale.x, 0.85f);
    // Read before the dialogues are played: she stands at Pos_06 now and must be at Pos_08 after
    // them, so the pair of checks proves the move.
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_06").x, 0.01f);
    // Playing the lines also fires their events, so the flower and the two new places below can be
    // checked after this call and not before it.
    EXPECT_EQ(PlayDialogues(10), (std::vector<int>{117450, 117451, 117452, 117453}));
    EXPECT_TRUE(PropOn("Flower"));
    EXPECT_NEAR(Where(C::Voza).x, Anchor("Pos_07").x, 0.01f) << "glided in on ApearVoza";
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_08").x, 0.01f);

    Play("AnneHome", {.playing = {Playing(150)}, .flags = {F::Quest150_CrossRoad}});
    EXPECT_FALSE(Shown(C::Anne)) << "away at the festival";
}

TEST_F(VillageScripts, AnneHomeGlideReachesTheAnchorAfterOneAndAHalfSeconds) {
    // Placed by the visit's staging, so no order of hers moves her meanwhile.
    StoryTrigger_Base* script = Play("AnneHome", {.playing = {Playing(149)}});
    // The start is read before the event is sent, because the halfway point below is worked out
    // from it.
    const engine::Vec3 start = Where(C::Vezez), end = Anchor("Pos_08");
    const float t0 = Now();
    script->OnTriggerEvent("ApearVezez", TriggerSource::Story);
    // Half of the 1.5 s glide: at an even pace x is then the mean of start and end, give or take a
    // frame's movement.
    StepTo(t0 + 0.75f);
    EXPECT_NEAR(Where(C::Vezez).x, (start.x + end.x) / 2, 0.05f);
    EXPECT_FALSE(Walking(C::Vezez)) << "a glide, not a walk";
    StepTo(t0 + 1.55f);
    // Compared exactly, unlike the halfway point: the glide has to finish on the anchor itself,
    // not one rounding error beside it.
    EXPECT_EQ(Where(C::Vezez).x, end.x);
    EXPECT_EQ(Where(C::Vezez).y, end.y);
}

// Each row boots the bakery from one save and checks who is there, the cake table and then the ids
// of the dialogues that start by themselves.
TEST_F(VillageScripts, BakeryStagingBySave) {
    // `shown` and `hidden` name just the characters a row is about, the others go unchecked.
    // `cakeTable` is checked in every row, so a row that leaves it out expects no table.
    struct Case {
        const char* name;
        SaveState state;
        std::vector<int> dialogues;
        std::vector<C> shown, hidden;
        bool cakeTable = false;
    };
    // Neighbouring rows differ by what matters: event Quest_123_2 brings Vezez_Npc and adding
    // Quest_123_3 takes her away again; with quest 129 cleared Joy and the table are there, and
    // the festival flag on top of it removes Alain alone.
    const std::vector<Case> cases = {
        {"fresh", {}, {}, {C::Alain}, {C::Anne, C::Joy, C::Vezez_Npc, C::Fuchsia, C::Daisy, C::Coco, C::Chichi, C::Jean}},
        {"Anne and Joy", {.cleared = {71}}, {110601, 110602}, {C::Anne, C::Joy}, {C::Vezez_Npc}},
        {"the other Voza called", {.playing = {Playing(123, "@Quest_123_2")}}, {}, {C::Vezez_Npc}, {}},
        {"the other Voza gone", {.playing = {Playing(123, "@Quest_123_2@Quest_123_3")}}, {}, {}, {C::Vezez_Npc}},
        {"Joy's party", {.cleared = {129}}, {}, {C::Joy, C::Alain}, {C::Anne}, true},
        {"festival day", {.playing = {Playing(150)}, .cleared = {129}, .flags = {F::Quest150_CrossRoad}}, {}, {C::Joy},
         {C::Alain}, true},
        {"after the ending, seen", {.cleared = {150}, .flags = {F::Ending_After04}}, {}, {C::Alain},
         {C::Fuchsia, C::Daisy, C::Coco, C::Chichi, C::Jean}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Play("VillageBakery", c.state), nullptr);
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        // The staging is read before the dialogues run, since the events of their lines may change
        // it.
        EXPECT_EQ(PropOn("CakeTable"), c.cakeTable);
        EXPECT_EQ(PlayDialogues(6), c.dialogues);
    }
}

// The first boot sets the flag itself; the second is given that flag in its save and must find the
// ordinary bakery without the scene.
TEST_F(VillageScripts, TheFirstVisitAfterTheEndingPlaysOnce) {
    ASSERT_NE(Play("VillageBakery", {.cleared = {150}}), nullptr);
    // Already set right after the boot, before a line has been shown, so it does not depend on the
    // dialogue being played to its end.
    EXPECT_TRUE(Flag(F::Ending_After04));
    EXPECT_TRUE(Shown(C::Fuchsia));
    EXPECT_FALSE(Shown(C::Alain));
    EXPECT_FALSE(Shown(C::Daisy));
    EXPECT_TRUE(Shown(C::Coco)) << "waits outside for her cue";
    Step();
    EXPECT_EQ(UIStory::instance->currentStoryID, 121220);

    Play("VillageBakery", {.cleared = {150}, .flags = {F::Ending_After04}});
    EXPECT_FALSE(Shown(C::Fuchsia));
    EXPECT_EQ(PlayDialogues(4), std::vector<int>{});
}

// Four codes share one timeline: the bell at 2.0 s, the door at 2.5 s, the walk at 3.2 s, and then
// the arrival at the character's own anchor.
TEST_F(VillageScripts, BakeryArrivalsAsTimelines) {
    struct Case {
        const char* code;
        C who;
        const char* anchor;
    };
    for (const Case& c : std::vector<Case>{{"ApearCoco", C::Coco, "Pos_12"}, {"ApearChichi", C::Chichi, "Pos_13"},
                                           {"ApearFuchsia", C::Fuchsia, "Pos_07"}, {"ApearJean", C::Jean, "Pos_15"}}) {
        SCOPED_TRACE(c.code);
        StoryTrigger_Base* script = Play("VillageBakery");
        // A fresh bakery hides these four, as the staging test shows, so the character is switched
        // on by hand before the event.
        Actor(c.who)->object()->SetActive(true);
        const double t0 = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        // The stops at 3.15 s and 3.25 s close in on the start of the walk at 3.2 s from both
        // sides.
        StepTo(t0 + 3.15f);
        EXPECT_NEAR(PlayedAt("Bell", t0), 2.0, 0.02);
        EXPECT_NEAR(PlayedAt("Door", t0), 2.5, 0.02);
        EXPECT_FALSE(Walking(c.who));
        StepTo(t0 + 3.25f);
        EXPECT_TRUE(Walking(c.who)) << "walks in at 3.2 s";
        StepTo(t0 + 15);
        EXPECT_NEAR(Where(c.who).x, Anchor(c.anchor).x, 0.05f);
    }
}

// Both codes are sent at the same moment and their timelines run side by side: Alain appears at
// about 2 s, and Daisy is there with the cake by 5.05 s.
TEST_F(VillageScripts, AlainAndDaisyComeBackWithTheCakeAndTheEndingMusic) {
    StoryTrigger_Base* script = Play("VillageBakery", {.cleared = {150}});
    PlayDialogues(1);
    const float t0 = Now();
    script->OnTriggerEvent("ApearAlain", TriggerSource::Story);
    script->OnTriggerEvent("ApearDaisy", TriggerSource::Story);
    StepTo(t0 + 1.9f);
    EXPECT_FALSE(Shown(C::Alain));
    StepTo(t0 + 2.05f);
    EXPECT_TRUE(Shown(C::Alain));
    StepTo(t0 + 5.05f);
    EXPECT_TRUE(Shown(C::Daisy));
    engine::Object* cake = StoryTrigger_Base::instance->object()->Find("Food_Cake");
    // Gone from its old place and found under Daisy: the two searches together prove that the cake
    // was moved and not copied.
    EXPECT_EQ(cake, nullptr) << "the cake went under Daisy";
    cake = Actor(C::Daisy)->object()->Find("Food_Cake");
    ASSERT_NE(cake, nullptr);
    EXPECT_FLOAT_EQ(cake->localPosition.z, -0.01f);
    EXPECT_EQ(GameSaveData::instance->UserData.currentWeather, WeatherType::None);
    StepTo(t0 + 20);
    EXPECT_NEAR(Where(C::Daisy).x, Anchor("Pos_11").x, 0.05f);
    EXPECT_NEAR(Where(C::Alain).x, Anchor("Pos_10").x, 0.05f);
}

TEST_F(VillageScripts, BakeryCodes) {
    // Quest 129 must be cleared here: it puts out the cake table, and a cake below a hidden table
    // would count as off.
    StoryTrigger_Base* script = Play("VillageBakery", {.cleared = {129}});
    script->OnTriggerEvent("ChocoletCakeShow", TriggerSource::Story);
    EXPECT_FALSE(PropOn("CakeTable/FestivalCake"));
    EXPECT_TRUE(PropOn("CakeTable/FestivalCake2"));
    // This save leaves Anne out of the bakery, so she is shown first to have someone to move.
    Actor(C::Anne)->object()->SetActive(true);
    script->OnTriggerEvent("MoveAnne", TriggerSource::Story);
    StepSeconds(10);
    EXPECT_NEAR(Where(C::Anne).x, Anchor("Pos_01").x, 0.05f);
}

// Every own code of these scenes' scripts, sent in its scene while the cast
// is shown: no log line, and no lock left once its dialogues are played out.
TEST_F(VillageScripts, EveryOwnCodeLeavesNoLogLineAndNoLock) {
    const std::vector<std::string> scenes = {"Farm", "FarmBean", "FarmCarrot", "FarmPotato", "CrossRoad",
                                             "CrossRoadFestival", "EastWay", "AnneHome", "VillageBakery"};
    const std::vector<std::string> leave = {"RunVezezVoza", "ReturnCafe"};  // they change the scene
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        StoryTrigger_Base* script = Play(scene);
        ASSERT_NE(script, nullptr);
        // Plays out the scene's opening lines first, so that neither their lock nor their log
        // lines are blamed on the first code.
        PlayDialogues(8);
        const StoryCodeTable codes = script->Codes();
        // The codes follow one another in the same boot, so each starts from what the earlier ones
        // left behind; a fresh boot comes just after a code that leaves the scene.
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(code.code);
            // A new capture for every code, so a logged line belongs to the code named in the
            // trace.
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            // For a code that leaves, the lock is the right result: it has to hold until the
            // change. The scene is then booted again for the codes that remain.
            if (std::find(leave.begin(), leave.end(), code.code) != leave.end()) {
                EXPECT_TRUE(UIStory::instance->IsUILock()) << "locked until the change";
                Play(scene);
                // The boot replaced the script, so the pointer is fetched anew before the next
                // code is sent.
                script = StoryTrigger_Base::instance;
                continue;
            }
            PlayDialogues(8);
            EXPECT_FALSE(UIStory::instance->IsUILock());
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        }
    }
}

}  // namespace
}  // namespace story_test
