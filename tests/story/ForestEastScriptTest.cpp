// The eastern forest's script in its content scene: Jean and quest 10's
// start (staged only when the quest really starts), the tea table, Daisy's
// and Edward's quests, the festival decoration and the band of quest 151;
// the tea time under a black fade, the coffee machine and the small codes.
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "story/HomeScenesTestSupport.h"
#include "story/scripts/StoryTrigger_ForestEast.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Plays the eastern forest with chosen saves and checks what its script stages, then sends it
// codes and follows their timed effects. A save is written as three lists in order: running
// quests, cleared quests and flags. Timed codes are checked just before and just after the moment
// of change, with offsets taken from the time the code was sent. On joins two sources, so the
// tables can name the festival decoration like any other prop.
class ForestEastScript : public HomeScenesTest {
protected:
    // A prop under the script, or the festival decoration it is given.
    static bool On(const std::string& name) {
        // The cast gives null when another script, or none, is running, and "FestivalDeco" then
        // reads as off. The decoration is reached through the script's own field; every other name
        // goes to PropOn.
        auto* script = dynamic_cast<StoryTrigger_ForestEast*>(StoryTrigger_Base::instance);
        if (name == "FestivalDeco") return script && script->festivalDeco && script->festivalDeco->activeSelf();
        return PropOn(name);
    }
};

TEST_F(ForestEastScript, QuestTenStartsOnceAndOnlyWhenAccepted) {
    struct Case {
        const char* what;
        SaveState state;
        bool started, jean;
        std::vector<int> dialogues;
    };
    // Starting quest 10 needs quest 7 running, quest 10 not yet running and room for one more
    // quest. Each of the last three rows breaks one of these conditions and must leave Jean away,
    // the dialogue panel unlocked and no talk.
    const Case cases[] = {
        {"quest 7 running: quest 10 starts", {{Q(7)}, {}, {}}, true, true, {102501}},
        {"quest 10 already running", {{Q(7), Q(10)}, {}, {}}, false, false, {}},
        {"quest 7 not running", {{}, {}, {}}, false, false, {}},
        // Three quests running: the start is refused and nothing is staged.
        {"three quests running", {{Q(7), Q(20), Q(30)}, {}, {}}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("ForestEast", c.state), nullptr);
        GameSaveData* save = GameSaveData::instance;
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(Shown(C::Jean), c.jean);
        EXPECT_EQ(UIStory::instance->IsUILock(), c.started);
        // Quest 10 should be running if this visit started it or if the save already had it. The
        // size test picks out the second row, the only one that begins with two running quests, so
        // a new row with two would need another condition.
        EXPECT_EQ(save->IsPlayingQuest(10), c.started || c.state.playing.size() == 2);
        if (c.started) {
            EXPECT_TRUE(save->IsUnlockMap(SceneType::Stream));
            EXPECT_TRUE(save->IsUnlockMap(SceneType::EastWay));
            StepTo(0.4f);  // since the scene loaded
            EXPECT_EQ(UIStory::instance->currentStoryID, 0);  // the talk waits half a second
        }
        // Without an expected talk a short run is enough: 1.5 still goes past the half second a
        // talk waits, so one started by mistake would show up.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12.0f), c.dialogues);
    }
}

TEST_F(ForestEastScript, StagesTheCornerBySave) {
    struct Case {
        const char* what;
        SaveState state;
        // Only the characters and props listed in a row are checked; one left out may be in either
        // state.
        std::vector<C> shown, hidden;
        std::vector<std::string> propsOn, propsOff;
    };
    // Some rows are to be read together. With 125 cleared Edward is there without a machine; with
    // 127 cleared too the machine stands and he is gone; on the festival day the same two are
    // cleared, yet the machine is put away. Ruby is there when nothing has begun, but not once 47
    // is cleared or on the festival day.
    const Case cases[] = {
        {"nothing begun", {}, {C::Ruby}, {C::Coco, C::Jean, C::Daisy, C::Edward, C::Vivi, C::Anne, C::Jose},
         {"TeaCook"}, {"CoffeMaker", "TeaTable", "Chair01", "FestivalDeco"}},
        {"Ruby's shop quest open", {{}, {21}, {}}, {}, {C::Coco}, {"TeaTable"}, {}},
        {"Yoyo ill: Ruby away", {{}, {47}, {}}, {}, {C::Ruby}, {}, {}},
        {"tea quest on offer", {{}, {107}, {}}, {C::Daisy, C::Micheal, C::Yoyo}, {}, {}, {}},
        {"coffee machine quest on offer", {{}, {125}, {}}, {C::Edward}, {}, {}, {"CoffeMaker"}},
        {"coffee machine built", {{}, {125, 127}, {}}, {}, {C::Edward}, {"CoffeMaker"}, {}},
        {"festival preparations", {{}, {139}, {}}, {C::Vivi, C::Yoyo, C::Zoredo, C::Jean}, {}, {"FestivalDeco"}, {}},
        {"festival day", {{Q(150)}, {125, 127, 139, 140}, {F::Quest150_CrossRoad}}, {}, {C::Ruby},
         {"FestivalDeco"}, {"CoffeMaker", "TeaCook"}},
        {"the band", {{Q(151)}, {}, {}}, {C::Anne, C::Voza_Npc, C::Coco, C::Chichi, C::Joy, C::Jose, C::Jean}, {},
         {"Chair01", "Chair02", "Carpet"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("ForestEast", c.state), nullptr);
        Step();
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        for (const std::string& prop : c.propsOn) EXPECT_TRUE(On(prop)) << prop;
        for (const std::string& prop : c.propsOff) EXPECT_FALSE(On(prop)) << prop;
    }
}

TEST_F(ForestEastScript, TheBandPlays) {
    ASSERT_NE(Play("ForestEast", {{Q(151)}, {}, {}}), nullptr);
    // Gives the staging a few frames, so that places and animation states are read after the
    // script has set them.
    StepFor(0.1f);
    EXPECT_TRUE(At(C::Anne, "Pos_19"));
    EXPECT_EQ(State(C::Anne), "GuitarLoop");
    EXPECT_TRUE(At(C::Voza_Npc, "Pos_20"));
    EXPECT_TRUE(Mirrored(C::Voza_Npc));
    EXPECT_EQ(State(C::Voza_Npc), "Play_Mandolin");
    EXPECT_EQ(State(C::Coco), "Tambourin");
    EXPECT_EQ(State(C::Chichi), "Flute");
    EXPECT_EQ(State(C::Joy), "VezezRide_Stop");
    EXPECT_TRUE(At(C::Jose, "Pos_24"));
}

TEST_F(ForestEastScript, TeaTimeAndTheCoffeeMachine) {
    // Fetched before Play and read after it, so the test relies on this HUD outliving the scene
    // load. The cast gives null if the HUD in place is not the recording one.
    auto* hud = dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance);
    ASSERT_NE(hud, nullptr);
    // Quest 125 is cleared but 127 is not, which is the state where Edward is present and the
    // machine is not built yet.
    StoryTrigger_Base* script = Play("ForestEast", {{}, {107, 125}, {}});
    ASSERT_NE(script, nullptr);

    // Tea time: black from 1 s, the two seated at the table at 2.4 s.
    hud->fades.clear();
    float t = Now();
    script->OnTriggerEvent("MoveTeaTime", TriggerSource::Story);
    // A fade of 1.25 s begun at 1 s is complete at 2.25 s, so the screen is black before the two
    // are moved at 2.4 s. The checks at 2.3 and 2.5 stand on either side of that move.
    StepTo(t + 2.3f);
    EXPECT_FALSE(At(C::Vezez, "Pos_11"));
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_EQ(hud->fades[0].time, 1.25f);
    StepTo(t + 2.5f);
    EXPECT_TRUE(At(C::Vezez, "Pos_11"));
    EXPECT_TRUE(At(C::Voza, "Pos_12"));
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_EQ(hud->fades[1].alpha, 0.0f);
    // The fade back to clear waits one more second, which keeps the change of places out of sight.
    EXPECT_EQ(hud->fades[1].delay, 1.0f);

    // The coffee machine stands once the screen clears at 9 s.
    t = Now();
    // t was taken anew just above, so the offsets that follow count from this code and not from
    // the tea time.
    script->OnTriggerEvent("MakeCoffeeMachine", TriggerSource::Story);
    StepTo(t + 4.1f);
    EXPECT_EQ(State(C::Edward), "Work");
    StepTo(t + 8.9f);
    EXPECT_FALSE(PropOn("CoffeMaker"));
    StepTo(t + 9.1f);
    EXPECT_TRUE(PropOn("CoffeMaker"));
    StepTo(t + 14.7f);
    EXPECT_EQ(State(C::Edward), "Idle_Stop");
}

TEST_F(ForestEastScript, SmallCodes) {
    // Quest 151 has to be running here, because event values are kept on the entry of a running
    // quest.
    StoryTrigger_Base* script = Play("ForestEast", {{Q(151)}, {}, {}});
    ASSERT_NE(script, nullptr);
    script->OnTriggerEvent("Quest_151_EventValue", TriggerSource::Story);
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(151, "@ForestEast"));

    EXPECT_FALSE(PropOn("TreasureBox"));
    script->OnTriggerEvent("ShowTreasureBox", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_TRUE(PropOn("TreasureBox"));

    script->OnTriggerEvent("StartHeavyRain", TriggerSource::Story);
    StepFor(0.4f);
    // The weather changes late: not yet at 0.4 s, but done by 0.6 s.
    EXPECT_NE(GameSaveData::instance->GetCurrentWeather(), WeatherType::HeavyRain);
    StepFor(0.2f);
    EXPECT_EQ(GameSaveData::instance->GetCurrentWeather(), WeatherType::HeavyRain);
}

// Uses the same save as the tea and coffee test, so the codes of both quests meet the characters
// they need.
TEST_F(ForestEastScript, EveryCodeRunsCleanly) { SweepCodes("ForestEast", {{}, {107, 125}, {}}); }

}  // namespace
}  // namespace story_test
