// The scripts of the mansion hall, the mansion street, the second street,
// the square and Coco's shop in their content scenes: staging by save, the
// timed codes, and a sweep of every code. The market meeting's script keeps
// the director's behaviour only.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/audio/Audio.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "story/VillageScenesTestSupport.h"
#include "story/scripts/StoryTrigger_MansionHall.h"
#include "story/scripts/StoryTrigger_MarketMeeting.h"
#include "world/LightBlender.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Covers several village scenes with one pattern: load a scene from a save, check what its start
// staged, then send codes and follow their effects along the clock. Tables hold the staging cases,
// and timed effects are checked on both sides of the moment they are due. Where a code ends in a
// scene change, the tests watch Changing, or collect lines until the change begins. Markers in a
// quest's event value and event flags are what turn a first visit into a seen one.
class VillageScenesScript : public VillageScenesTest {
protected:
    // Without save data the answer is false rather than a null access.
    static bool Marker(int quest, const char* marker) {
        return GameSaveData::instance && GameSaveData::instance->HasQuestEventValue(quest, marker);
    }
    // The actor must exist in the loaded scene and carry a SpriteRenderer; neither is checked
    // here.
    static float Alpha(CharacterType type) {
        return Actor(type)->object()->GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

// --- the mansion hall

TEST_F(VillageScenesScript, MansionHallBySave) {
    // The dark hall of quest 59.
    auto* hall = dynamic_cast<StoryTrigger_MansionHall*>(Play("MansionHall", {{Q(59)}, {}, {}}));
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(At(C::Baron, "Pos_01"));
    // Opaque black: the directional light gives nothing, while the lantern object is switched off
    // separately.
    EXPECT_EQ(hall->dirLight->color, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(hall->lentern01->activeSelf());
    EXPECT_FALSE(Shown(C::Vezez_Npc));
    EXPECT_EQ(Chains(1.5f), std::vector<int>{107820});

    // After it the lights burn; the NPC heroes come with quest 123's fourth marker.
    hall = dynamic_cast<StoryTrigger_MansionHall*>(Play("MansionHall", {{{123, "", "@Quest_123_4"}}, {59}, {}}));
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->lentern01->activeSelf());
    EXPECT_TRUE(hall->lentern02->activeSelf());
    EXPECT_TRUE(hall->firePlace->activeSelf());
    EXPECT_TRUE(Shown(C::Vezez_Npc));
    EXPECT_TRUE(Shown(C::Voza_Npc));
    EXPECT_TRUE(Shown(C::Baron));

    // Quest 123 runs here as in the load before, but without its marker, so the heroes' absence
    // shows that the marker and not the quest brings them.
    Play("MansionHall", {{Q(123)}, {59}, {}});
    EXPECT_FALSE(Shown(C::Vezez_Npc));
    EXPECT_FALSE(Shown(C::Voza_Npc));

    // Baron away on the festival day.
    Play("MansionHall", {{Q(150)}, {59}, {F::Quest150_CrossRoad}});
    EXPECT_FALSE(Shown(C::Baron));
}

TEST_F(VillageScenesScript, MansionHallLightsComeOnOneAfterAnother) {
    auto* hall = dynamic_cast<StoryTrigger_MansionHall*>(Play("MansionHall", {{Q(59)}, {}, {}}));
    ASSERT_NE(hall, nullptr);
    // Emptying the record also keeps sounds played while loading from counting as the lighting's
    // own.
    engine::Audio::ClearRecorded();  // the dark hall's dialogue stays open: its codes would light the hall
    const float t = Now();
    hall->OnTriggerEvent("LightOn", TriggerSource::Story);
    // The first lantern is due at 0.7 s, between the checks at 0.65 s and 0.75 s. The second
    // lantern and the fireplace follow about 1 s apart, each seen still off at the check before
    // its turn.
    StepTo(t + 0.65f);
    EXPECT_FALSE(hall->lentern01->activeSelf());
    StepTo(t + 0.75f);
    EXPECT_TRUE(hall->lentern01->activeSelf());
    EXPECT_FALSE(hall->lentern02->activeSelf());
    StepTo(t + 1.75f);
    EXPECT_TRUE(hall->lentern02->activeSelf());
    EXPECT_FALSE(hall->firePlace->activeSelf());
    StepTo(t + 2.75f);
    EXPECT_TRUE(hall->firePlace->activeSelf());
    // The room light does not rise along with the flames: it is still black once the fireplace
    // burns, and must have reached exact white by 5.3 s.
    EXPECT_EQ(hall->dirLight->color, engine::Color(0, 0, 0, 1));
    StepTo(t + 5.3f);
    EXPECT_EQ(hall->dirLight->color, engine::Color::White());
    std::vector<std::string> clips;
    for (const auto& play : engine::Audio::Recorded()) clips.push_back(play.clip);
    // The search asks just whether the clips were played, not in which order or how often.
    EXPECT_NE(std::find(clips.begin(), clips.end(), "Dduck"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "Torch"), clips.end());
}

TEST_F(VillageScenesScript, ASecondSparkLeavesVozaWhole) {
    auto* hall = dynamic_cast<StoryTrigger_MansionHall*>(Play("MansionHall", {{}, {59}, {}}));
    ASSERT_NE(hall, nullptr);
    // Voza's alpha before any blink is the value he must return to.
    const float alpha = Alpha(C::Voza);
    const float t = Now();
    hall->OnTriggerEvent("ShowGreenSpark", TriggerSource::Story);
    EXPECT_TRUE(hall->greenSpark->activeSelf());
    StepTo(t + 0.7f);
    EXPECT_NE(Alpha(C::Voza), alpha);  // mid-blink
    // The second spark arrives while the first has his alpha changed. If it took that passing
    // value as the normal one, he would stay partly transparent afterwards.
    hall->OnTriggerEvent("ShowGreenSpark", TriggerSource::Story);
    // The wait is counted from the second code, sent at t + 0.7 s, so the later blink has run out
    // too. The comparison is exact: coming close to the old alpha is not enough.
    StepTo(t + 0.7f + 31.2f);
    EXPECT_EQ(Alpha(C::Voza), alpha);
}

TEST_F(VillageScenesScript, MansionHallFlaskAndFlag) {
    StoryTrigger_Base* hall = Play("MansionHall", {{}, {59}, {}});
    ASSERT_NE(hall, nullptr);
    auto* h = dynamic_cast<StoryTrigger_MansionHall*>(hall);
    hall->OnTriggerEvent("BaronFlaskUp", TriggerSource::Story);
    EXPECT_TRUE(h->flaskEffect->activeSelf());
    // The height is copied before the cap is released, so it stays as the reference while the cap
    // moves.
    const float capY = h->flaskCap->position().y;
    hall->OnTriggerEvent("BaronFlaskOpen", TriggerSource::Story);
    EXPECT_TRUE(h->energyEffect->activeSelf());
    StepFor(0.2f);
    EXPECT_GT(h->flaskCap->position().y, capY);  // the cap flies off
    // One code must end both effects, although two different codes switched them on.
    hall->OnTriggerEvent("StopFlask", TriggerSource::Story);
    EXPECT_FALSE(h->flaskEffect->activeSelf());
    EXPECT_FALSE(h->energyEffect->activeSelf());
    hall->OnTriggerEvent("Quest133_EventValue", TriggerSource::Story);
    EXPECT_TRUE(Flag(F::Quest133_Start));
}

// --- the mansion street and the second street

TEST_F(VillageScenesScript, MansionStreetBySave) {
    struct Case {
        const char* what;
        SaveState state;
        bool baron, door;
        std::vector<int> dialogues;
    };
    const Case cases[] = {
        {"first visit of 44", {{Q(44)}, {}, {}}, false, true, {106220}},
        {"44 with the window marker only", {{{44, "", "@MansionWindow"}}, {}, {}}, false, true, {}},
        {"the call after 59", {{}, {59}, {}}, false, true, {107860}},
        {"the door closed in 120", {{Q(120)}, {59, 60}, {}}, false, false, {}},
        {"Baron in 150", {{Q(150)}, {59, 60}, {}}, true, true, {118301}},
        {"150 seen", {{Q(150)}, {59, 60}, {F::Quest150_VillageMansion}}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("VillageMansion", c.state), nullptr);
        EXPECT_EQ(Shown(C::Baron), c.baron);
        // The door counts as present when its trigger can be found by name; in the row for quest
        // 120 the search must give null.
        EXPECT_EQ(engine.Find("TriggerMansionDoor") != nullptr, c.door);
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 20.0f), c.dialogues);
    }
}

TEST_F(VillageScenesScript, RunningFromTheWindowToTheSecondStreet) {
    StoryTrigger_Base* mansion = Play("VillageMansion", {{{44, "", "@Mansion"}}, {}, {}});
    ASSERT_NE(mansion, nullptr);
    mansion->OnTriggerEvent("VozaVezezRun", TriggerSource::Story);
    // The marker is written as soon as the code is sent, before the scene change about 1 s later,
    // so the next scene can already rely on it.
    EXPECT_TRUE(Marker(44, "@MansionWindow"));
    StepFor(0.9f);
    EXPECT_FALSE(Changing());
    StepFor(0.2f);
    EXPECT_TRUE(Changing());

    // The second street plays the arrival at every start while 44 runs with the marker.
    const QuestInfo run{44, "", "@Mansion@MansionWindow"};
    // The same save is loaded twice and must give the same arrival both times; there is no marker
    // or flag that makes it a one-time event.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_NE(Play("VillageTown2", {{run}, {}, {}}), nullptr);
        StepFor(0.05f);
        EXPECT_EQ(Actor(C::Voza)->object()->GetComponent<engine::Animator>()->speed, 2.0f);
        EXPECT_EQ(Chains(1.5f), std::vector<int>{300601});
    }
}

TEST_F(VillageScenesScript, VezezFadesThroughTheDoor) {
    StoryTrigger_Base* mansion = Play("VillageMansion", {{}, {}, {}});
    ASSERT_NE(mansion, nullptr);
    engine::Audio::ClearRecorded();
    const float t = Now();
    mansion->OnTriggerEvent("VezezRun", TriggerSource::Story);
    // He is still nearly opaque at 2.45 s and fully transparent at 3 s, so the fade is short and
    // late.
    StepTo(t + 2.45f);
    EXPECT_GT(Alpha(C::Vezez), 0.9f);
    StepTo(t + 3.0f);
    EXPECT_EQ(Alpha(C::Vezez), 0.0f);
    // The fade changes his colour and not his active state, so at alpha 0 he still counts as
    // shown.
    EXPECT_TRUE(Shown(C::Vezez));
    bool door = false;
    for (const auto& play : engine::Audio::Recorded()) door = door || play.clip == "DoorOpen";
    EXPECT_TRUE(door);
}

TEST_F(VillageScenesScript, SecondStreetAfterTheEnding) {
    ASSERT_NE(Play("VillageTown2", {{}, {150}, {}}), nullptr);
    const std::vector<int> lines = LinesUntilChange(20);  // its last line walks on to the bakery
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), 121216);
    EXPECT_TRUE(Changing());
    // The flag set on this visit is the one given to the next load, where the start must say
    // nothing.
    EXPECT_TRUE(Flag(F::Ending_After03));
    ASSERT_NE(Play("VillageTown2", {{}, {150}, {F::Ending_After03}}), nullptr);
    EXPECT_EQ(Chains(1.5f), std::vector<int>{});
}

// --- the square and the shop

TEST_F(VillageScenesScript, SquareBySave) {
    // The vivi flag also stands for Alain, who comes and goes with her in these cases.
    struct Case {
        const char* what;
        SaveState state;
        bool cocoAndRuby, vivi;
        std::vector<int> dialogues;
    };
    // The tour is silenced by a marker in quest 23's event value, the festival by an event flag.
    // In both seen rows the visitors vanish together with their dialogue.
    const Case cases[] = {
        {"the tour", {{Q(23)}, {}, {}}, true, false, {103920}},
        {"the tour seen", {{{23, "", "@VillageEnter@VillageTown"}}, {}, {}}, false, false, {}},
        {"the festival", {{Q(150)}, {}, {}}, false, true, {118101}},
        {"the festival seen", {{Q(150)}, {}, {F::Quest150_Town}}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("VillageTown", c.state), nullptr);
        EXPECT_EQ(Shown(C::Ruby), c.cocoAndRuby);
        EXPECT_EQ(Shown(C::Vivi), c.vivi);
        EXPECT_EQ(Shown(C::Alain), c.vivi);
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 20.0f), c.dialogues);
    }
    // This looks at the save left by the last row, so the second street is unlocked even by a
    // start that stages no one.
    ASSERT_TRUE(GameSaveData::instance);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::VillageTown2));
}

TEST_F(VillageScenesScript, TheWalkToGranmaWaitsForTheTourLine) {
    // Quest 32 alone: the change begins at 2.5 s.
    ASSERT_NE(Play("VillageTown", {{Q(32)}, {}, {}}), nullptr);
    EXPECT_TRUE(Marker(32, "@VillageTown"));
    // Checks at 2.4 s and 2.6 s enclose the change at 2.5 s.
    StepFor(2.4f);
    EXPECT_FALSE(Changing());
    StepFor(0.2f);
    EXPECT_TRUE(Changing());

    // With the tour's first arrival in the same start, its 4-s line plays whole first.
    ASSERT_NE(Play("VillageTown", {{Q(23), Q(32)}, {}, {}}), nullptr);
    StepFor(3);
    EXPECT_FALSE(Changing());
    const std::vector<int> lines = LinesUntilChange(60);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), 103920);
    EXPECT_EQ(lines.back(), 103922);
    EXPECT_TRUE(Changing());
}

TEST_F(VillageScenesScript, JackClimbsDown) {
    StoryTrigger_Base* town = Play("VillageTown", {{}, {}, {}});
    ASSERT_NE(town, nullptr);
    // He is switched on by hand, so the climb does not depend on this save staging him.
    Actor(C::Jack)->object()->SetActive(true);
    const engine::Vec3 start = Where(C::Jack);
    const float t = Now();
    town->OnTriggerEvent("JackClimbDown", TriggerSource::Story);
    // Just before 1 s he has not moved at all, hence the exact comparison. By 2.55 s he has
    // reached "Pos13", and the idle state is checked slightly later.
    StepTo(t + 0.95f);
    EXPECT_EQ(Where(C::Jack).x, start.x);
    StepTo(t + 2.55f);
    EXPECT_NEAR(Where(C::Jack).x, Anchor("Pos13").x, 1e-4f);
    EXPECT_NEAR(Where(C::Jack).y, Anchor("Pos13").y, 1e-4f);
    StepTo(t + 2.7f);
    EXPECT_EQ(State(C::Jack), "Idle_Stop");
}

TEST_F(VillageScenesScript, ShopBySave) {
    ASSERT_NE(Play("VillageStore", {{Q(23)}, {}, {}}), nullptr);
    EXPECT_TRUE(Shown(C::Ruby));
    EXPECT_TRUE(Marker(23, "@VillageStore"));
    EXPECT_EQ(Chains(20), std::vector<int>{103930});
    ASSERT_NE(Play("VillageStore", {{{23, "", "@VillageStore"}}, {}, {}}), nullptr);
    // The shop's marker silences the dialogue but does not send Ruby away; during quest 140 both
    // she and Coco are gone.
    EXPECT_TRUE(Shown(C::Ruby));
    EXPECT_EQ(Chains(5), std::vector<int>{});
    ASSERT_NE(Play("VillageStore", {{Q(140)}, {}, {}}), nullptr);
    EXPECT_FALSE(Shown(C::Ruby));
    EXPECT_FALSE(Shown(C::Coco));
}

TEST_F(VillageScenesScript, ShopCodes) {
    StoryTrigger_Base* shop = Play("VillageStore", {{}, {}, {}});
    ASSERT_NE(shop, nullptr);
    shop->OnTriggerEvent("EnableCleanUpTrigger", TriggerSource::Story);
    // The spots are looked up after a short wait, not in the same frame as the code.
    StepFor(0.6f);
    for (const char* spot : {"CleanUpTrigger01", "CleanUpTrigger02", "CleanUpTrigger03"})
        EXPECT_NE(engine.Find(spot), nullptr) << spot;
    shop->OnTriggerEvent("UnlockAlainMinimap", TriggerSource::Story);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::VillageBakery));
}

TEST_F(VillageScenesScript, EveryCodeRunsCleanly) {
    // Daisy's picture pages hold the screen until their last page changes the scene.
    SweepCodesWithChanges("MansionHall", {{{123, "", "@Quest_123_4"}}, {59}, {}}, {"EventPage"});
    SweepCodesWithChanges("VillageMansion", {{}, {}, {}});
    SweepCodesWithChanges("VillageTown2", {{}, {}, {}});
    SweepCodesWithChanges("VillageTown", {{}, {}, {}});
    SweepCodesWithChanges("VillageStore", {{}, {}, {}});
}

TEST_F(VillageScenesScript, MarketMeetingKeepsTheDirectorsBehaviour) {
    ASSERT_NE(Play("VillageTown", {{}, {}, {}}), nullptr);
    auto* market = Make("MarketMeeting")->AddComponent<StoryTrigger_MarketMeeting>();
    // One frame lets the newly added component start before its lists are read.
    Step();
    EXPECT_TRUE(market->Codes().empty());
    EXPECT_TRUE(market->Needs().anchors.empty());
    // Capturing begins after the start, so the log holds just what the code causes. The script
    // lists no codes of its own, and one sent to it must pass without a message, even within the
    // next 1.5 s.
    engine::LogCapture log;
    market->OnTriggerEvent("Quest_23_1", TriggerSource::Story);
    StepFor(1.5f);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace story_test
