// The ending garden's script in its content scene: the ending pictures at
// start, the whole ending as a timeline from the narration to the white fade
// into the forest, the codes' timed effects, and a clean sweep of every code.
#include <cmath>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "engine/render/Light.h"
#include "story/GardenScenesTestSupport.h"
#include "story/UIEventScene.h"
#include "story/scripts/StoryTrigger_GardenEnding.h"
#include "world/InputReceiver.h"

namespace story_test {
namespace {

using C = CharacterType;

class GardenEndingScript : public GardenScenesTest {
protected:
    StoryTrigger_GardenEnding* Ending() { return dynamic_cast<StoryTrigger_GardenEnding*>(Play("GardenEnding")); }
    // Input counts as off both when the receiver is missing and when it is disabled.
    static bool RouterOn() { return InputReceiver::instance && InputReceiver::instance->enabled(); }
    // Depth is ignored: two points are near when x and y each differ by less than 0.02.
    static bool Near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < 0.02f && std::fabs(a.y - b.y) < 0.02f; }
    // The comparison is exact on purpose: a colour change has to end on its target value, not
    // close to it.
    static bool SameColor(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

TEST_F(GardenEndingScript, TheEndingFromTheNarrationToTheForest) {
    StoryTrigger_GardenEnding* script = Ending();
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UIEventScene::instance, nullptr);
    EXPECT_TRUE(UIEventScene::instance->object()->Find("Ending")->activeSelf());
    EXPECT_FALSE(RouterOn());
    GameSaveData::instance->UserData.hunger = 40;
    // Taken before any time passes, as both the waiting and the walking of Daisy are measured
    // against it.
    const engine::Vec3 daisyStart = Where(C::Daisy);

    // Five pictures, tapped through.
    float t = 2.0f;
    // The taps fall at 2, 4.05, 6.1, 8.15 and 10.2 s after the load. The fifth ends the narration,
    // and no frame runs between it and the checks that follow.
    for (int tap = 0; tap < 5; ++tap, t += 2.05f) {
        StepTo(t);
        UIEventScene::instance->OnTouchEnding();
    }
    const float narrated = Now();
    EXPECT_TRUE(Locked()) << "the last dialogue asks for the screen at once";
    EXPECT_EQ(Actor(C::Fuchsia)->arrSkipIdleMotion, (std::vector<int>{2, 3, 4}));
    StepTo(narrated + 2.9f);
    EXPECT_TRUE(Near(Where(C::Daisy), daisyStart)) << "Daisy waits 3 s";
    // Daisy sets off to the right between 2.9 s and 3.4 s, so a larger x is enough to show that
    // she is moving.
    StepTo(narrated + 3.4f);
    EXPECT_GT(Where(C::Daisy).x, daisyStart.x);

    // The dialogue, every line tapped as soon as it may be; the last line's
    // code starts the white fade.
    std::vector<int> lines;
    // A negative time means that the event has not happened yet; the loop below runs until whiteAt
    // is set.
    float whiteAt = -1, restAt = -1;
    // The scene clock starts again when the forest loads, so the length of the change is measured
    // on the clock that runs on across scenes.
    double whiteClock = 0;
    const float restBefore = GameSaveData::instance->UserData.hunger;
    // The limit of 240 s ends the loop if the dialogue gets stuck. In that case whiteAt stays at
    // -1 and the assertion after the loop fails instead of the test hanging.
    while (whiteAt < 0 && Now() < narrated + 240) {
        Step();
        UIStory* panel = UIStory::instance;
        const int id = panel->currentStoryID;
        // A line stays up for many frames, so its id is noted only when it differs from the last
        // one. The id is read before the tap below, which could already move the dialogue on.
        if (id && (lines.empty() || lines.back() != id)) lines.push_back(id);
        if (restAt < 0 && GameSaveData::instance->UserData.hunger != restBefore) restAt = Now();
        if (GameLoader::s_bUseWhiteFade) {
            whiteAt = Now();
            whiteClock = engine::Time::time();
        }
        // Tapping every frame while the board is up takes each line at the first moment the panel
        // accepts it.
        if (panel->talkBoard && panel->talkBoard->activeSelf()) panel->OnTouchTalkBox();
    }
    std::vector<int> chain;
    // The dialogue is one unbroken run of fifteen ids, 119801 to 119815; a skipped or swapped line
    // breaks the comparison.
    for (int id = 119801; id <= 119815; ++id) chain.push_back(id);
    EXPECT_EQ(lines, chain);
    ASSERT_GT(whiteAt, 0);
    EXPECT_GT(restAt, 0);
    EXPECT_EQ(GameSaveData::instance->UserData.hunger, 100) << "the long rest: 40 -> 70 + 30";

    // The staging the lines left: reborn Daisy by the mushroom, the stone dark, the others in.
    EXPECT_TRUE(On("Mushroom"));
    EXPECT_TRUE(On("EnergySpot"));
    EXPECT_FALSE(On("Effect_EnergyOut")) << "gone with the rest";
    EXPECT_TRUE(On("Effect_EnergyOutBig"));
    EXPECT_TRUE(SameColor(Path("Stone/StoneLight")->GetComponent<engine::Light>()->color, script->stoneLightColor));
    EXPECT_FALSE(InputReceiver::instance->enableNpcTalk);
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), nullptr);
    EXPECT_EQ(State(C::Franky), "Sob");
    EXPECT_EQ(State(C::Voza_Npc), "Crying");
    EXPECT_NEAR(Where(C::Jose).x, Anchor("Pos_19").x, 0.05f);

    // White over 7 s from 4 s on; the forest 15 s later, through a 5-s fade.
    const auto& last = Hud()->fades.back();
    EXPECT_TRUE(last.white);
    EXPECT_EQ(last.alpha, 1);
    EXPECT_EQ(last.time, 7);
    // Waiting 4 s and fading for 7 s makes the screen white after 11 s, which leaves 4 s of plain
    // white before the change begins at 15 s.
    EXPECT_EQ(last.delay, 4);
    EXPECT_TRUE(Locked());
    StepTo(whiteAt + 14.9f);
    EXPECT_EQ(engine.SceneName(), "GardenEnding");
    while (engine.SceneName() == "GardenEnding" && Now() < whiteAt + 30) Step();
    EXPECT_EQ(engine.SceneName(), "Forest");
    // The tolerance of 0.6 s leaves room for the frames around the load.
    EXPECT_NEAR(engine::Time::time() - whiteClock, 20, 0.6) << "the change begins at 15 s and fades for 5 s";
}

TEST_F(GardenEndingScript, CodesAndTheirTimedEffects) {
    struct Case {
        const char* code;
        // Seconds after the code was sent. A code with a delay has one row just before and one
        // just after it, such as 9.9 and 10.1 for the mushroom's 10 s.
        float at;
        // The lambdas capture nothing, so the running fixture is handed in for those that ask for
        // objects of the scene.
        std::function<bool(GardenEndingScript&)> holds;
    };
    const std::vector<Case> cases = {
        {"DaisyCough", 0.1f, [](GardenEndingScript&) { return State(C::Daisy) == "Cough3"; }},
        {"DaisyCough2", 0.1f, [](GardenEndingScript&) { return State(C::Daisy) == "Cough3"; }},
        {"DaisyCloseEye", 0.9f, [](GardenEndingScript&) { return State(C::Daisy) != "Sit_Down_CloseEye"; }},
        {"DaisyCloseEye", 1.1f, [](GardenEndingScript&) { return State(C::Daisy) == "Sit_Down_CloseEye"; }},
        {"SitDownDaisy", 0.1f, [](GardenEndingScript&) { return State(C::Daisy) == "Sit_Down" && ChildOn(C::Daisy, "Shadow_Sit") && !ChildOn(C::Daisy, "Shadow"); }},
        {"ShowEnergyOutEffect2", 0.1f, [](GardenEndingScript& t) { return t.On("Effect_EnergyOut") && Near(t.Path("Effect_EnergyOut")->position(), Anchor("Pos_10")); }},
        {"ShowEnergyTrigger", 0.9f, [](GardenEndingScript& t) { return !t.On("EnergySpot"); }},
        {"ShowEnergyTrigger", 1.1f, [](GardenEndingScript& t) { return t.On("EnergySpot"); }},
        {"ShowMushroomTrigger", 9.9f, [](GardenEndingScript& t) { return !t.On("Mushroom"); }},
        {"ShowMushroomTrigger", 10.1f, [](GardenEndingScript& t) { return t.On("Mushroom"); }},
        {"Move_Fuchsia_01", 1.9f, [](GardenEndingScript&) { return std::fabs(Where(C::Fuchsia).x - 2.6f) < 0.01f; }},
        {"Move_Fuchsia_01", 6, [](GardenEndingScript&) { return std::fabs(Where(C::Fuchsia).x - Anchor("Pos_08").x) < 0.05f; }},
        {"ApearVozaVezez", 12, [](GardenEndingScript&) { return State(C::Vezez_Npc) == "Crying" && State(C::Franky) == "Sob" && !InputReceiver::instance->enableNpcTalk; }},
    };
    // Each row gets a fresh scene, so the rows are independent and a late effect of one cannot
    // satisfy another.
    for (const Case& c : cases) {
        // The time belongs in the trace because several codes have two rows and the name alone
        // would not tell which one failed.
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.at));
        StoryTrigger_GardenEnding* script = Ending();
        ASSERT_NE(script, nullptr);
        const float t = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        StepTo(t + c.at);
        EXPECT_TRUE(c.holds(*this));
    }
}

TEST_F(GardenEndingScript, TheBigEnergyShowsWhereTheSmallOneStands) {
    StoryTrigger_GardenEnding* script = Ending();
    // The small effect has to be placed first, because the big one takes its position from it.
    // Both are checked without a frame in between, so the placing happens in the call.
    script->OnTriggerEvent("ShowEnergyOutEffect2", TriggerSource::Story);
    script->OnTriggerEvent("ShowEnergyOutEffect3", TriggerSource::Story);
    EXPECT_TRUE(On("Effect_EnergyOutBig"));
    EXPECT_TRUE(Near(Path("Effect_EnergyOutBig")->position(), Anchor("Pos_10")));

    script = Ending();
    // Without the small effect there is no position to take, and the big one must then stay hidden
    // instead of showing at a wrong place.
    script->energyOutEffect = nullptr;
    script->OnTriggerEvent("ShowEnergyOutEffect3", TriggerSource::Story);
    EXPECT_FALSE(On("Effect_EnergyOutBig"));
}

TEST_F(GardenEndingScript, TheStoneLightEndsExactlyOnItsColourEachTime) {
    StoryTrigger_GardenEnding* script = Ending();
    engine::Light* light = Path("Stone/StoneLight")->GetComponent<engine::Light>();
    const float t = Now();
    script->OnTriggerEvent("StoneLightOff", TriggerSource::Story);
    // Half of the light's 5 s have passed here, so it must still be on its way.
    StepTo(t + 2.5f);
    EXPECT_FALSE(SameColor(light->color, script->stoneLightColor));
    // The second run starts from a colour between the two ends. It has to reach the same target,
    // whatever colour it starts from.
    script->OnTriggerEvent("StoneLightOff", TriggerSource::Story);  // from mid-way
    StepTo(t + 5.1f);
    // The second run began at 2.5 s and lasts 5 s, so it is over at 7.5 s. The stop at 5.1 s lies
    // just past the end of the first run.
    StepTo(t + 7.6f);
    EXPECT_TRUE(SameColor(light->color, script->stoneLightColor));
}

TEST_F(GardenEndingScript, TheLongRestInTheDark) {
    StoryTrigger_GardenEnding* script = Ending();
    GameSaveData::instance->UserData.hunger = 100;
    // The fades of the scene's start are dropped, so index 0 and index 1 below belong to this
    // code.
    Hud()->fades.clear();
    const float t = Now();
    script->OnTriggerEvent("SlowlyFadeOut", TriggerSource::Story);
    StepTo(t + 0.45f);
    EXPECT_TRUE(Hud()->fades.empty());
    // The fade is requested at 0.5 s and takes 4 s, so it is dark from 4.5 s on, long before the
    // rest at 14 s.
    StepTo(t + 0.55f);
    ASSERT_EQ(Hud()->fades.size(), 1u);
    EXPECT_EQ(Hud()->fades[0].alpha, 1);
    EXPECT_EQ(Hud()->fades[0].time, 4);
    StepTo(t + 14.1f);
    EXPECT_NEAR(Started("RestSmall", t), t + 14, 0.02);
    // From 100 the rest gives only 20, while in the full ending it lifts 40 to 100; the gain
    // depends on the value it starts from.
    EXPECT_EQ(GameSaveData::instance->UserData.hunger, 120);
    // The dark lasts until 21 s. Up to then the first fade must remain the only one, and the way
    // back takes another 3 s.
    StepTo(t + 20.9f);
    EXPECT_EQ(Hud()->fades.size(), 1u);
    StepTo(t + 21.1f);
    ASSERT_EQ(Hud()->fades.size(), 2u);
    EXPECT_EQ(Hud()->fades[1].alpha, 0);
    EXPECT_EQ(Hud()->fades[1].time, 3);
}

TEST_F(GardenEndingScript, TheHugMovesTheEnergyAndTheShadows) {
    StoryTrigger_GardenEnding* script = Ending();
    // The small energy effect is shown first so that the hug has something to move to Pos_13.
    script->OnTriggerEvent("ShowEnergyOutEffect", TriggerSource::Story);
    const float t = Now();
    script->OnTriggerEvent("DaisyFuchsiaHug", TriggerSource::Story);
    StepTo(t + 0.5f);
    EXPECT_EQ(State(C::Fuchsia), "Hide");
    EXPECT_EQ(State(C::Daisy), "EndingHug");
    StepTo(t + 2.0f);
    EXPECT_NEAR(Path("Effect_EnergyOut")->position().x, Anchor("Pos_13").x, 0.05f);
    // The hug poses are drawn away from where the two stand, so each shadow is moved by itself to
    // its own anchor. The shadow's position is checked here, not the actor's.
    EXPECT_NEAR(Actor(C::Fuchsia)->object()->Find("Shadow")->position().x, Anchor("Pos_14").x, 0.05f);
    EXPECT_NEAR(Actor(C::Daisy)->object()->Find("Shadow")->position().x, Anchor("Pos_15").x, 0.05f);
}

TEST_F(GardenEndingScript, EveryCodeRunsCleanly) {
    SweepCodes("GardenEnding", {}, {"EndingWhiteFade"}, {"OnEndNarration"}, 26);
}

}  // namespace
}  // namespace story_test
