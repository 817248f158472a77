// The rabbit home script in its content scene: Daisy asleep, seated or away
// by the quests and the six one-time flags; every first dialogue of a start
// plays, also two in one start; the arrivals under a black fade, Edward at
// the door and the small codes.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "story/HomeScenesTestSupport.h"
#include "story/UICharacter.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Reads Daisy's staging as a single value, so that every save in the big table can state where she
// should be in one word. The inherited helpers load the house and follow its dialogues.
class RabbitHomeScript : public HomeScenesTest {
protected:
    enum class Daisy { Away, InBed, Seated, Standing };
    static Daisy DaisyIs() {
        // Being hidden is decided first, as her place means nothing then. Lying and sitting each
        // need the right spot, the matching shadow and one wrong shadow to be absent. Whatever
        // fits neither is Standing, which no test here expects, so a half-finished change of pose
        // shows up as a mismatch.
        if (!Shown(C::Daisy)) return Daisy::Away;
        if (At(C::Daisy, "Pos_01") && ChildOn(C::Daisy, "Shadow_Sleep") && !ChildOn(C::Daisy, "Shadow"))
            return Daisy::InBed;
        if (At(C::Daisy, "Pos_07") && ChildOn(C::Daisy, "Shadow_Sit") && !ChildOn(C::Daisy, "Shadow_Sleep"))
            return Daisy::Seated;
        return Daisy::Standing;
    }
};

TEST_F(RabbitHomeScript, StagesTheHouseBySave) {
    const std::vector<F> f89{F::Quest89_RabbitHome}, f92{F::Quest89_RabbitHome, F::Quest92_RabbitHome};
    // Takes the first list by value, so f92 stays as it is for the other rows.
    auto with = [](std::vector<F> a, std::initializer_list<F> more) {
        a.insert(a.end(), more);
        return a;
    };
    // flagsAfter names flags that must be set at the end, not the full set. An empty list
    // therefore checks nothing about flags.
    struct Case {
        const char* what;
        SaveState state;
        Daisy daisy;
        std::string daisyState;
        bool edward, fuchsiaAndFranky, micheal, marksOff;
        std::vector<int> dialogues;
        std::vector<F> flagsAfter;
    };
    // A dialogue plays when its quest is cleared and its flag is not yet set. With 89 and 92
    // cleared and no flags, 111401 and 111712 both play, one after the other, and both flags are
    // set. If the first flag is already there only 111712 plays, and with both set there is none.
    // Daisy's pose follows the later quest even when the earlier dialogue is still to come.
    const Case cases[] = {
        {"89 not cleared", {{Q(89)}, {}, {}}, Daisy::Away, "", true, false, false, false, {}, {}},
        {"89 cleared: the rebirth", {{Q(91)}, {89}, {}}, Daisy::InBed, "Sleep", true, true, true, true, {111401}, f89},
        {"89 cleared, seen", {{Q(91)}, {89}, f89}, Daisy::InBed, "Sleep", true, false, false, false, {}, f89},
        // The first dialogue is kept while the second is asked in the same start.
        {"89 and 92 cleared on one visit", {{}, {89, 91, 92}, {}}, Daisy::Seated, "Sit_Down2", true, true, true,
         true, {111401, 111712}, f92},
        {"92 cleared: Daisy is up", {{}, {89, 91, 92}, f89}, Daisy::Seated, "Sit_Down2", true, false, false, false,
         {111712}, f92},
        {"92 cleared, seen", {{}, {89, 91, 92}, f92}, Daisy::Seated, "Sit_Down", true, false, false, false, {}, f92},
        {"94 cleared: Daisy remembers", {{}, {89, 92, 94}, f92}, Daisy::Seated, "Sit_Down", true, false, false,
         false, {111920}, with(f92, {F::Quest94_DaisyRemember})},
        {"94 cleared: Fuchsia is coming", {{}, {89, 92, 94}, with(f92, {F::Quest94_DaisyRemember})},
         Daisy::Seated, "Sit_Down", true, false, false, true, {111930},
         with(f92, {F::Quest94_DaisyRemember, F::Quest94_FuchsiaCome})},
        {"94 with both flags", {{}, {89, 92, 94}, with(f92, {F::Quest94_DaisyRemember, F::Quest94_FuchsiaCome})},
         Daisy::Seated, "Sit_Down", true, false, false, false, {}, {}},
        {"94 and 97 cleared on one visit", {{}, {89, 92, 94, 97}, f92}, Daisy::Seated, "Sit_Down", false, true,
         false, false, {111920, 112230}, with(f92, {F::Quest94_DaisyRemember, F::Quest97_BerryBasket})},
        {"97 cleared: the basket's end", {{}, {89, 92, 97}, with(f92, {F::Quest97_BerryBasket})}, Daisy::Seated,
         "Sit_Down", false, true, false, false, {112240}, {F::Quest97_PastEnd}},
        {"97 with both flags: Daisy away", {{}, {89, 92, 97}, with(f92, {F::Quest97_BerryBasket, F::Quest97_PastEnd})},
         Daisy::Away, "", true, false, false, false, {}, {}},
        {"Edward's quest 144 on offer", {{}, {89, 143}, f89}, Daisy::InBed, "Sleep", false, false, false, false, {}, {}},
        {"festival day", {{Q(150)}, {89, 92}, with(f92, {F::Quest150_CrossRoad})}, Daisy::Seated, "Sit_Down", false,
         false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("RabbitHome", c.state), nullptr);
        // Her place and shadows must be right as soon as the scene is up; the animator's state is
        // read after one frame.
        EXPECT_EQ(DaisyIs(), c.daisy);
        Step();
        if (!c.daisyState.empty()) {
            EXPECT_EQ(State(C::Daisy), c.daisyState);
        }
        EXPECT_EQ(Shown(C::Edward), c.edward);
        EXPECT_EQ(Shown(C::Fuchsia), c.fuchsiaAndFranky);
        EXPECT_EQ(Shown(C::Franky), c.fuchsiaAndFranky);
        EXPECT_EQ(Shown(C::Micheal), c.micheal);
        EXPECT_EQ(Shown(C::Jack), c.micheal);
        ASSERT_NE(UICharacter::instance, nullptr);
        EXPECT_EQ(UICharacter::instance->bShutDownNpcMark, c.marksOff);
        // Each expected dialogue gets 8 s, so two get 16 s. When none is expected, 1.5 s of
        // silence is enough.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 8.0f * c.dialogues.size()), c.dialogues);
        // Read only after the dialogues have had their time, since the row describes the save as
        // the visit leaves it.
        for (F flag : c.flagsAfter) EXPECT_TRUE(Flag(flag)) << engine::EnumName(flag);
    }
}

TEST_F(RabbitHomeScript, TheHeroesGatherAtDaisysBed) {
    // The same save as the rebirth row. The places are checked without a step, so they have to
    // come from the staging and not from a walk.
    Play("RabbitHome", {{}, {89}, {}});
    EXPECT_TRUE(At(C::Edward, "Pos_02"));
    EXPECT_TRUE(At(C::Vezez, "Pos_03"));
    EXPECT_TRUE(At(C::Voza, "Pos_04"));
}

TEST_F(RabbitHomeScript, ArrivalsAndCodes) {
    auto* hud = dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance);
    // The flag of 89 is already set, so no first dialogue gets in the way of the codes. With 143
    // cleared, Edward's quest 144 is on offer and he starts hidden, which ApearEdward relies on.
    StoryTrigger_Base* script = Play("RabbitHome", {{}, {89, 143}, {F::Quest89_RabbitHome}});
    ASSERT_NE(script, nullptr);
    ASSERT_NE(hud, nullptr);

    // Fuchsia and Franky arrive while the screen is black.
    hud->fades.clear();
    float t = Now();
    script->OnTriggerEvent("ApearFuchsia", TriggerSource::Story);
    // The arrival falls at about 2.5 s. Just before it, only the 1.25 s fade-out has been
    // requested and nobody has appeared yet.
    StepTo(t + 2.4f);
    EXPECT_FALSE(Shown(C::Fuchsia));
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_NEAR(hud->fades[0].time, 1.25f, 1e-5f);
    StepTo(t + 2.6f);
    EXPECT_TRUE(Shown(C::Fuchsia));
    EXPECT_TRUE(Shown(C::Franky));
    // Vezez and Voza change places in the same dark interval; the fade back in is held for another
    // 1.2 s.
    EXPECT_TRUE(At(C::Vezez, "Pos_08"));
    EXPECT_TRUE(At(C::Voza, "Pos_09"));
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_EQ(hud->fades[1].alpha, 0.0f);
    EXPECT_NEAR(hud->fades[1].delay, 1.2f, 1e-5f);

    // Edward, hidden while his quest is on offer, comes in at the door and walks in 2 s later.
    EXPECT_FALSE(Shown(C::Edward));
    // Empties the list so that the last clip found below can only come from this code.
    engine::Audio::ClearRecorded();
    t = Now();
    script->OnTriggerEvent("ApearEdward", TriggerSource::Story);
    EXPECT_TRUE(Shown(C::Edward));
    EXPECT_TRUE(At(C::Edward, "Pos_05"));
    ASSERT_FALSE(engine::Audio::Recorded().empty());
    EXPECT_EQ(engine::Audio::Recorded().back().clip, "Door");
    // Edward's x at the door. It has to be exactly the same at 1.9 s, and smaller once he walks
    // in, as his way leads towards lower x.
    const float doorX = Where(C::Edward).x;
    StepTo(t + 1.9f);
    EXPECT_EQ(Where(C::Edward).x, doorX);
    StepTo(t + 2.3f);
    EXPECT_LT(Where(C::Edward).x, doorX);

    // Daisy wakes up, then feels better.
    script->OnTriggerEvent("DaisyWakeUp", TriggerSource::Story);
    // The pose changes within the call, so no step is needed here, but the animator shows the new
    // state only after a frame.
    EXPECT_EQ(DaisyIs(), Daisy::Seated);
    Step();
    EXPECT_EQ(State(C::Daisy), "Sit_Down2");
    script->OnTriggerEvent("DaisyFeelGood", TriggerSource::Story);
    StepFor(0.05f);
    EXPECT_EQ(State(C::Daisy), "Sit_Down");

    // Voza runs 0.3 s after the code, at animation speed 1.5.
    Actor(C::Voza)->StopActionOrder();
    // His remaining orders were stopped just above, so a walk left over from an earlier code
    // cannot move him and any change of x comes from RunVoza.
    const float vozaX = Where(C::Voza).x;
    t = Now();
    script->OnTriggerEvent("RunVoza", TriggerSource::Story);
    StepTo(t + 0.25f);
    EXPECT_EQ(Where(C::Voza).x, vozaX);
    StepTo(t + 0.6f);
    EXPECT_GT(Where(C::Voza).x, vozaX);
    EXPECT_EQ(Actor(C::Voza)->object()->GetComponent<engine::Animator>()->speed, 1.5f);
}

// Sweeps with the save of the test above, in which no first dialogue is due that could mix with
// the code being run.
TEST_F(RabbitHomeScript, EveryCodeRunsCleanly) { SweepCodes("RabbitHome", {{}, {89, 143}, {F::Quest89_RabbitHome}}); }

}  // namespace
}  // namespace story_test
