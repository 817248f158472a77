// Grandma's home script in its content scene: Vivi at her table, Coco,
// Yoyo and Zoredo by their quests, the festival; the two rests under their
// black fades, the mansion's unlock and the walks.
#include <algorithm>
#include <string>
#include <vector>

#include "story/HomeScenesTestSupport.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Plays Grandma's home from different saves and checks who is in the house, who sits, and which
// props are out. The codes are then sent by hand, with checks placed around the moments they act.
// Fades are read from a recording HUD, which keeps the alpha and time of each one, so the order of
// darkening, seating and brightening can be followed.
class GranmaHomeScript : public HomeScenesTest {
protected:
    // Gives null if the HUD in the scene is not the recording one; the rest test uses the result
    // without a check.
    boot_test::RecordingHUD* Hud() const { return dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance); }
};

TEST_F(GranmaHomeScript, StagesTheHouseBySave) {
    struct Case {
        const char* what;
        SaveState state;
        bool vivi, coco, cocoSeated, yoyoAndZoredo, teaCup, baskets;
    };
    // Clearing 92 brings Coco to her seat and clearing 93 as well takes her away. In the Yoyo row
    // the baskets replace the tea cup; on the festival day neither is out.
    const Case cases[] = {
        {"new game", {}, true, false, false, false, true, false},
        {"32 running: Coco comes in", {{Q(32)}, {24}, {}}, true, true, false, false, true, false},
        {"Coco's quest 93 on offer", {{}, {92}, {}}, true, true, true, false, true, false},
        {"93 cleared", {{}, {92, 93}, {}}, true, false, false, false, true, false},
        {"Yoyo's quest 128 on offer", {{}, {92, 93, 127}, {}}, true, false, false, true, false, true},
        {"festival day", {{Q(150)}, {92, 93}, {F::Quest150_CrossRoad}}, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("VillageGranmaHome", c.state), nullptr);
        EXPECT_EQ(Shown(C::Vivi), c.vivi);
        // This holds in the festival row too, where Vivi is hidden: her sitting shadow is set
        // whether or not she is shown.
        EXPECT_TRUE(ChildOn(C::Vivi, "Shadow_Sit"));
        EXPECT_EQ(Shown(C::Coco), c.coco);
        // Both conditions must agree with the flag. With 32 running Coco is shown but not seated,
        // so the pair together must be false.
        EXPECT_EQ(c.cocoSeated, At(C::Coco, "Pos04") && ChildOn(C::Coco, "Shadow_Sit"));
        EXPECT_EQ(Shown(C::Yoyo), c.yoyoAndZoredo);
        EXPECT_EQ(Shown(C::Zoredo), c.yoyoAndZoredo);
        EXPECT_EQ(PropOn("TeaCup"), c.teaCup);
        EXPECT_EQ(PropOn("basket"), c.baskets);
        EXPECT_EQ(PropOn("basket2"), c.baskets);
        EXPECT_FALSE(PropOn("EventTeaCup"));
        // The animation states are read after one frame, and just for actors the row expects to
        // see.
        Step();
        if (c.vivi) {
            EXPECT_EQ(State(C::Vivi), "SitDown");
        }
        if (c.cocoSeated) {
            EXPECT_EQ(State(C::Coco), "Sit_Down");
        }
    }
}

// Quest 32 with quest 93 on offer: Coco sits at "Pos04" at once and starts her walk one frame later.
TEST_F(GranmaHomeScript, CocoSeatedThenWalking) {
    Play("VillageGranmaHome", {{Q(32)}, {92}, {}});
    // The walk of the start began a frame after the seat.
    StepFor(0.5f);
    EXPECT_TRUE(Shown(C::Coco));
    EXPECT_FALSE(At(C::Coco, "Pos04"));
    EXPECT_GT(Where(C::Coco).x, Anchor("Pos04").x + 0.2f) << "on the way to Pos01";
}

TEST_F(GranmaHomeScript, TeaRestAndSofaRest) {
    struct Case {
        const char* code;
        float darkAt, seatedAt;
        const char *voza, *vezez;
        bool teaCups;
    };
    const Case cases[] = {
        {"GranmaHomeRest", 2.0f, 3.5f, "Pos03", "Pos04", true},
        {"SitDownSofa", 0, 1.5f, "Pos02", "Pos03", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // With 92 cleared and 93 open, Coco is in the house, which the tea rest needs in order to
        // move her to "Pos02".
        StoryTrigger_Base* script = Play("VillageGranmaHome", {{}, {92}, {}});
        ASSERT_NE(script, nullptr);
        // Fades from the scene's start are dropped, so the sizes below count from the code
        // onwards.
        Hud()->fades.clear();
        const float t = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        // The seat is taken behind the black. For "GranmaHomeRest" the checks fall at 3.4 s, with
        // one fade to alpha 1 and Voza not yet in place, and at 3.6 s, with the fade back to 0 and
        // both heroes seated. The size is asserted before an entry is indexed.
        StepTo(t + c.seatedAt - 0.1f);
        ASSERT_EQ(Hud()->fades.size(), 1u);
        EXPECT_EQ(Hud()->fades[0].alpha, 1.0f);
        EXPECT_EQ(Hud()->fades[0].time, 1.0f);
        EXPECT_FALSE(At(C::Voza, c.voza));
        StepTo(t + c.seatedAt + 0.1f);
        ASSERT_EQ(Hud()->fades.size(), 2u);
        EXPECT_EQ(Hud()->fades[1].alpha, 0.0f);
        EXPECT_TRUE(At(C::Voza, c.voza));
        EXPECT_TRUE(At(C::Vezez, c.vezez));
        EXPECT_FALSE(Mirrored(C::Voza));
        EXPECT_TRUE(Mirrored(C::Vezez));
        EXPECT_TRUE(ChildOn(C::Voza, "Shadow_Sit"));
        EXPECT_FALSE(ChildOn(C::Vezez, "Shadow"));
        EXPECT_FALSE(Actor(C::Voza)->canSelected);
        EXPECT_FALSE(Actor(C::Vezez)->canSelected);
        EXPECT_EQ(PropOn("EventTeaCup"), c.teaCups);
        if (c.teaCups) {
            EXPECT_TRUE(At(C::Coco, "Pos02"));
        }
    }
}

TEST_F(GranmaHomeScript, MansionUnlockedOnceAndWalks) {
    StoryTrigger_Base* script = Play("VillageGranmaHome");
    ASSERT_NE(script, nullptr);
    // The code is sent twice because a repeat must not add a second menu entry or a second map
    // record.
    script->OnTriggerEvent("UnlockMansion", TriggerSource::Story);
    script->OnTriggerEvent("UnlockMansion", TriggerSource::Story);
    const auto& menu = GameSaveData::instance->UserData.listUnlockedMenu;
    EXPECT_EQ(std::count(menu.begin(), menu.end(), ShortcutType::VillageMansion), 1);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::VillageMansion));
    int mapped = 0;
    for (const MapInfo& m : GameSaveData::instance->MapData.listMapInfo) mapped += m.type == SceneType::VillageMansion;
    EXPECT_EQ(mapped, 1);

    // The walk out: Vezez turns back to face right half a second in.
    Actor(C::Vezez)->object()->localScale = {-1, 1, 1};
    const float t = Now();
    script->OnTriggerEvent("MoveVezezVoza", TriggerSource::Story);
    StepTo(t + 0.4f);
    EXPECT_TRUE(Mirrored(C::Vezez));
    StepTo(t + 0.6f);
    EXPECT_FALSE(Mirrored(C::Vezez));

    // Zoredo is not shown in a new game, so the first send must pass without harm; the second,
    // once he is active, must start the animation.
    script->OnTriggerEvent("ZoredoCrying", TriggerSource::Story);
    StepFor(0.1f);
    Actor(C::Zoredo)->object()->SetActive(true);
    script->OnTriggerEvent("ZoredoCrying", TriggerSource::Story);
    StepFor(0.1f);
    EXPECT_EQ(State(C::Zoredo), "Crying2");
}

// This save is the one that stages Yoyo and Zoredo, so their codes find them in the house.
TEST_F(GranmaHomeScript, EveryCodeRunsCleanly) { SweepCodes("VillageGranmaHome", {{}, {92, 93, 127}, {}}); }

}  // namespace
}  // namespace story_test
