// The room scripts in their content scenes: the room staged by save, its
// codes' timed effects (the birth, the tea, the blackouts, the Yoyo tap
// zone), and the dining table opening the food list.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIFoodSelect.h"
#include "story/HomeScenesTestSupport.h"
#include "story/scripts/StoryTrigger_Room.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

class RoomScript : public HomeScenesTest {};

TEST_F(RoomScript, StagesTheRoomBySave) {
    struct Case {
        const char* what;
        SaveState state;
        bool snacks;
        std::vector<C> shown, hidden;
        std::vector<int> dialogues;
        bool birthFlagAfter;
    };
    const std::vector<C> guests{C::Edward, C::Micheal, C::Jack, C::Vivi};
    const std::vector<C> later{C::Zoredo, C::Jose, C::Coco, C::Franky};
    const Case cases[] = {
        {"new game", {}, false, {C::Voza, C::Vezez, C::Yoyo}, {C::Zoredo, C::Jose, C::Coco, C::Franky, C::Vivi}, {}, false},
        {"45 running: snacks", {{Q(45)}, {44}, {}}, true, {C::Yoyo}, {C::Zoredo}, {106320}, false},
        {"69 running: Yoyo ill", {{Q(69)}, {45}, {}}, false, {C::Chichi, C::Yoyo}, {C::Vivi}, {109401}, false},
        {"69 and 70 running: one dialogue", {{Q(69), Q(70)}, {45}, {}}, false, {C::Chichi, C::Yoyo}, {}, {109401}, false},
        {"70 running", {{Q(70)}, {69}, {}}, false, {C::Chichi, C::Yoyo}, {}, {}, false},
        {"115 cleared: the guests", {{}, {115}, {}}, false, {C::Chichi, C::Edward, C::Micheal, C::Jack, C::Vivi},
         later, {113910}, true},
        {"115 cleared, guests seen", {{}, {115}, {F::Quest115_YoyoBirth}}, false, {C::Zoredo}, guests, {}, true},
        {"festival day", {{Q(150)}, {115}, {F::Quest115_YoyoBirth, F::Quest150_CrossRoad}}, false, {},
         {C::Yoyo, C::Zoredo, C::Vivi}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("Room", c.state), nullptr);
        EXPECT_EQ(PropOn("Snacks"), c.snacks);
        for (C s : c.shown) EXPECT_TRUE(Shown(s)) << engine::EnumName(s);
        for (C h : c.hidden) EXPECT_FALSE(Shown(h)) << engine::EnumName(h);
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 14), c.dialogues);
        EXPECT_EQ(Flag(F::Quest115_YoyoBirth), c.birthFlagAfter);
    }
}

TEST_F(RoomScript, YoyoInBedWhileIll) {
    auto* script = dynamic_cast<StoryTrigger_Room*>(Play("Room", {{Q(70)}, {69}, {}}));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(At(C::Chichi, "Pos_25"));
    EXPECT_TRUE(At(C::Yoyo, "Pos_06"));
    Step();
    EXPECT_EQ(State(C::Yoyo), "IdleBed_01");
    // Back in the room with the medicine still to give (the game was left after
    // its dialogue): the tap zone on Yoyo is there from the start.
    EXPECT_TRUE(script->yoyoTrigger->activeSelf());
}

// The guests' visit: Chichi at "Pos_07", Yoyo in bed, Vivi fading in at 3.5 s and walking at 4.5 s.
TEST_F(RoomScript, GuestsComeOnceAfterTheBirth) {
    Play("Room", {{}, {115}, {}});
    EXPECT_TRUE(At(C::Chichi, "Pos_07"));
    EXPECT_TRUE(At(C::Yoyo, "Pos_06"));
    EXPECT_TRUE(Shown(C::Vivi));
    const float x0 = Where(C::Vivi).x;
    StepTo(4.4f);
    EXPECT_EQ(Where(C::Vivi).x, x0);
    StepTo(4.8f);
    EXPECT_NE(Where(C::Vivi).x, x0);
    Play("Room", {{}, {115}, {F::Quest115_YoyoBirth}});
    EXPECT_TRUE(At(C::Zoredo, "Pos_22"));
}

TEST_F(RoomScript, CodesTimedEffects) {
    StoryTrigger_Room* script = dynamic_cast<StoryTrigger_Room*>(Play("Room", {{}, {115}, {F::Quest115_YoyoBirth}}));
    ASSERT_NE(script, nullptr);
    auto send = [&](const char* code) {
        script->OnTriggerEvent(code, TriggerSource::Story);
        return Now();
    };

    // The birth: shown, a hop, crying half a second later, the sound at once.
    Actor(C::Zoredo)->object()->SetActive(false);
    const float ground = Where(C::Zoredo).y;
    engine::Audio::ClearRecorded();
    float t = send("BirthZoredo");
    EXPECT_TRUE(Shown(C::Zoredo));
    ASSERT_FALSE(engine::Audio::Recorded().empty());
    EXPECT_EQ(engine::Audio::Recorded().back().clip, "Tdong");
    StepTo(t + 0.12f);
    EXPECT_GT(Where(C::Zoredo).y, ground + 0.01f) << "in the air";
    EXPECT_NE(State(C::Zoredo), "Crying");
    StepTo(t + 0.6f);
    EXPECT_EQ(State(C::Zoredo), "Crying");

    // The tea set fades in from 2 s and out at once.
    t = send("ChichiTea");
    StepTo(t + 1.9f);
    EXPECT_FALSE(PropOn("Tea2"));
    StepTo(t + 2.1f);
    EXPECT_TRUE(PropOn("Tea2"));
    StepTo(t + 3.2f);
    t = send("HideTea");
    StepTo(t + 0.9f);
    EXPECT_TRUE(PropOn("Tea2"));
    StepTo(t + 1.1f);
    EXPECT_FALSE(PropOn("Tea2"));

    // The tap zone on Yoyo shows 2.5 s after the menus are hidden.
    t = send("DisableButtons");
    StepTo(t + 2.4f);
    EXPECT_FALSE(script->yoyoTrigger->activeSelf());
    StepTo(t + 2.6f);
    EXPECT_TRUE(script->yoyoTrigger->activeSelf());

    send("YoyoCough");
    Step();
    EXPECT_EQ(State(C::Yoyo), "IdleBed_Cough");
    send("YoyoSmile");
    Step();
    EXPECT_EQ(State(C::Yoyo), "IdleBed_02");
}

TEST_F(RoomScript, BlackoutsSeatTheHeroesAndBringGuests) {
    auto* hud = dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance);
    ASSERT_NE(hud, nullptr);
    StoryTrigger_Base* script = Play("Room");
    ASSERT_NE(script, nullptr);

    // At the table: black from 2 s over 1.2 s, seated at 3.2 s, clear over 1.5 s.
    hud->fades.clear();
    float t = Now();
    script->OnTriggerEvent("SitDownTable", TriggerSource::Story);
    StepTo(t + 3.1f);
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_EQ(hud->fades[0].time, 1.2f);
    EXPECT_FALSE(At(C::Voza, "Pos_01"));
    StepTo(t + 3.3f);
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_EQ(hud->fades[1].alpha, 0.0f);
    EXPECT_EQ(hud->fades[1].time, 1.5f);
    EXPECT_TRUE(At(C::Voza, "Pos_01"));
    EXPECT_TRUE(At(C::Vezez, "Pos_02"));
    EXPECT_TRUE(Mirrored(C::Voza));
    EXPECT_EQ(State(C::Voza), "Sit_Down");
    EXPECT_FALSE(Actor(C::Voza)->canSelected);
    EXPECT_FALSE(Actor(C::Vezez)->canSelected);

    // Guests in: Jose, Coco and Franky at their anchors when the black holds.
    t = Now();
    script->OnTriggerEvent("ApearOtherCharacter", TriggerSource::Story);
    StepTo(t + 2.3f);
    EXPECT_FALSE(Shown(C::Jose));
    StepTo(t + 2.5f);
    EXPECT_TRUE(Shown(C::Jose) && At(C::Jose, "Pos_19"));
    EXPECT_TRUE(Shown(C::Coco) && At(C::Coco, "Pos_20"));
    EXPECT_TRUE(Shown(C::Franky) && At(C::Franky, "Pos_21"));
    EXPECT_TRUE(Shown(C::Jack));
    t = Now();
    script->OnTriggerEvent("OutCharacters", TriggerSource::Story);
    StepTo(t + 2.5f);
    EXPECT_FALSE(Shown(C::Voza));
    EXPECT_FALSE(Shown(C::Vezez));
    EXPECT_FALSE(Shown(C::Jack));
    EXPECT_TRUE(Shown(C::Jose));
}

TEST_F(RoomScript, EveryCodeRunsCleanly) { SweepCodes("Room", {{}, {115}, {F::Quest115_YoyoBirth}}); }

TEST_F(RoomScript, DiningTableOpensTheFoodListAndTheKitchenStagesNothing) {
    ASSERT_NE(Play("RoomEat"), nullptr);
    ASSERT_NE(UIFoodSelect::instance, nullptr);
    ASSERT_NE(UIFoodSelect::instance->panel.get(), nullptr);
    StepFor(1);
    EXPECT_TRUE(UIFoodSelect::instance->panel->object()->activeInHierarchy());
    EXPECT_EQ(UIFoodSelect::instance->curSelectedMode, FoodSelectMode::RoomEat);
    ASSERT_NE(Play("RoomCooking"), nullptr);
    EXPECT_TRUE(StoryTrigger_Base::instance->Codes().empty());
    EXPECT_TRUE(Chains(1).empty());
}

}  // namespace
}  // namespace story_test
