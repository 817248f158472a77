// The magic gate's script in its content scene: who is there by the quests,
// the gate spell's steps with their timings (light tint, runes, the gate
// swap, the end of the casting, teleports, nightfall), and a clean sweep.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "story/GardenScenesTestSupport.h"
#include "story/scripts/StoryTrigger_MagicGate.h"

namespace story_test {
namespace {

using C = CharacterType;

// Fixture for the gate scene. Gate() loads it under a chosen save, a test fires codes through
// OnTriggerEvent and steps the clock, and the small readers below compare lights and effect
// objects by their path in the scene.
class MagicGateScript : public GardenScenesTest {
public:
    // Gives null both when the scene yields no script and when the script is of another class, so
    // one null check covers both. The default state is a new game.
    StoryTrigger_MagicGate* Gate(const SaveState& state = {}) {
        return dynamic_cast<StoryTrigger_MagicGate*>(Play("MagicGate", state));
    }
    // Dereferences the path and the component unchecked, so a scene has to be loaded through
    // Gate() first.
    engine::Color LightColor() const { return Path("Directional light")->GetComponent<engine::Light>()->color; }
    // Compares all four channels exactly, with no tolerance. A light ramp therefore counts as
    // finished only once it has landed on its target colour, which is how the timing rows tell
    // "still changing" from "done".
    static bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    bool Fx(const std::string& path) const { return On("MagicEffects/" + path); }
};

TEST_F(MagicGateScript, StagesTheGateBySave) {
    // A SaveState is written as three lists: quests in progress, quests cleared, one-time flags. A
    // story of 0 means that no talk may be open.
    struct Case {
        const char* what;
        SaveState state;
        bool fuchsia, fuchsiaSeated, franky, edward;
        int story;
    };
    // Neighbouring rows differ in as little as possible. With 80 cleared the gate story 110401
    // plays; adding 81 in progress to the same save silences it. With 80, 81 and 84 cleared
    // Fuchsia sits by the gate; adding 89 takes her away.
    const Case cases[] = {
        {"new game", {}, true, false, false, false, 0},
        {"80 done: the gate story", {{}, {80}, {}}, true, false, false, false, 110401},
        {"81 running: no story", {{Running(81)}, {80}, {}}, true, false, false, false, 0},
        {"87 on offer", {{}, {80, 81, 84}, {}}, true, true, false, false, 0},
        {"87 on offer, 89 done", {{}, {80, 81, 84, 89}, {}}, false, false, false, false, 0},
        {"107 running", {{Running(107)}, {80, 81}, {}}, true, false, true, false, 0},
        {"145 on offer", {{}, {80, 81, 144}, {}}, true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is loaded anew for each row, so nobody staged by the row before is left
        // standing.
        ASSERT_NE(Gate(c.state), nullptr);
        EXPECT_EQ(Shown(C::Fuchsia), c.fuchsia);
        EXPECT_EQ(Shown(C::Franky), c.franky);
        EXPECT_EQ(Shown(C::Edward), c.edward);
        if (c.fuchsiaSeated) {
            // Place, mirroring and the sitting shadow are staging, so they must be right before
            // any time has passed. The animator's state is read only after the step below.
            EXPECT_TRUE(At(C::Fuchsia, "Pos_08"));
            EXPECT_TRUE(Mirrored(C::Fuchsia));
            EXPECT_TRUE(ChildOn(C::Fuchsia, "Shadow_Sit"));
        }
        if (c.edward) EXPECT_TRUE(At(C::Edward, "Pos_11"));
        // Taken before the clock moves and for every row, though only the row with Franky on stage
        // compares it; his x has to have grown within the second.
        const float frankyX = Where(C::Franky).x;
        StepFor(1.0f);
        EXPECT_EQ(StoryOnShow(), c.story);
        if (c.fuchsiaSeated) EXPECT_EQ(State(C::Fuchsia), "Sit_Down");
        if (c.edward) EXPECT_EQ(State(C::Edward), "Sleep");
        if (c.franky) EXPECT_GT(Where(C::Franky).x, frankyX) << "walking to Pos_07";
    }
}

TEST_F(MagicGateScript, CodesAndTheirTimedEffects) {
    // "at" counts seconds from the code, not from the start of the scene. "holds" receives the
    // fixture because the lambdas in the table capture nothing and need an object for On, Path and
    // Fx.
    struct Case {
        const char* code;
        float at;
        std::function<bool(MagicGateScript&)> holds;
    };
    // Many codes have two or more rows that bracket the moment a step falls due. For VezezMagic,
    // Gate2 is still off at 9.4 s, while at 9.6 s Gate is off and Gate2 on, so the swap happens in
    // between. When a delay in the script changes, both rows of its pair must move. Rows that read
    // activeSelf() look at the object's own switch, so they hold whether or not its parent is on.
    // "ShowMagic;1" is the same code with a parameter, and must leave the aura off.
    const std::vector<Case> cases = {
        {"CastingMagic", 1.0f, [](MagicGateScript& t) { return !Same(t.LightColor(), engine::Color::White()) && State(C::Fuchsia) == "Cast_Right"; }},
        {"CastingMagic", 2.05f, [](MagicGateScript& t) { return Same(t.LightColor(), dynamic_cast<StoryTrigger_MagicGate*>(StoryTrigger_Base::instance)->changeColor); }},
        {"ShowMagic", 0.1f, [](MagicGateScript& t) { return t.On("MagicAura") && std::fabs(t.Path("MagicAura")->position().x - Where(C::Fuchsia).x) < 0.01f; }},
        {"ShowMagic;1", 0.1f, [](MagicGateScript& t) { return !t.On("MagicAura"); }},
        {"ShowGateReaction", 0.1f, [](MagicGateScript& t) { return t.On("GateReaction") && t.Path("MagicAura/Burst")->activeSelf(); }},
        {"RuneFailed", 0.1f, [](MagicGateScript& t) { return t.Fx("RuneFailed"); }},
        {"GateMagic01", 2.4f, [](MagicGateScript& t) { return !t.Fx("Casting2") && State(C::Fuchsia) == "Spell_Start"; }},
        {"GateMagic01", 2.6f, [](MagicGateScript& t) { return t.Fx("Casting2") && std::fabs(t.Path("MagicEffects/Casting2")->position().x - Where(C::Fuchsia).x) < 0.01f; }},
        {"GateMagic02", 0.1f, [](MagicGateScript& t) { return t.Fx("Casting3") && !t.Fx("Gate"); }},
        {"GateMagic02", 1.1f, [](MagicGateScript& t) { return t.Fx("Gate/Rune01") && t.Fx("Gate/Gate Light") && t.Fx("Gate/Char Light") && !t.Fx("Gate/Rune02"); }},
        {"GateMagic03", 1.1f, [](MagicGateScript& t) { return t.Fx("Casting4") && t.Fx("Gate/Rune02") == false; }},
        {"GateMagic04", 0.95f, [](MagicGateScript& t) { return t.Fx("Casting5") && !t.Path("MagicEffects/Gate/Rune04")->activeSelf(); }},
        {"GateMagic04", 1.05f, [](MagicGateScript& t) { return t.Path("MagicEffects/Gate/Rune04")->activeSelf() && !t.Path("MagicEffects/Gate/Rune05")->activeSelf(); }},
        {"GateMagic04", 1.45f, [](MagicGateScript& t) { return t.Path("MagicEffects/Gate/Rune05")->activeSelf(); }},
        {"VezezMagic", 0.2f, [](MagicGateScript& t) { return t.Fx("VezezCasting") && State(C::Vezez) == "HandsUp" && !t.Path("MagicEffects/Casting6/Dim2")->activeSelf(); }},
        {"VezezMagic", 3.1f, [](MagicGateScript& t) { return t.Path("MagicEffects/Casting6/Dim2")->activeSelf(); }},
        {"VezezMagic", 7.1f, [](MagicGateScript& t) { return t.Path("MagicEffects/Gate/Rune03")->activeSelf(); }},
        {"VezezMagic", 9.4f, [](MagicGateScript& t) { return !t.Path("MagicEffects/Gate2")->activeSelf(); }},
        {"VezezMagic", 9.6f, [](MagicGateScript& t) { return !t.Path("MagicEffects/Gate")->activeSelf() && t.Fx("Gate2"); }},
        {"VozaDisapear", 0.9f, [](MagicGateScript& t) { return !t.Fx("Effect_Teleport"); }},
        {"VozaDisapear", 1.1f, [](MagicGateScript& t) { return t.Fx("Effect_Teleport") && Started("Teleport", Now() - 0.2) > 0 && Shown(C::Voza); }},
        {"VozaDisapear", 3.2f, [](MagicGateScript&) { return !Shown(C::Voza); }},
        {"VezezDisapear", 6.0f, [](MagicGateScript&) { return Shown(C::Vezez); }},
        {"VezezDisapear", 6.2f, [](MagicGateScript&) { return !Shown(C::Vezez); }},
        {"ChangeNight", 3.4f, [](MagicGateScript& t) { return !t.On("StoryTrigger/StarRay") && t.On("Ambience_Night"); }},
        {"ChangeNight", 3.6f, [](MagicGateScript& t) { return t.On("StoryTrigger/StarRay") && Same(t.LightColor(), dynamic_cast<StoryTrigger_MagicGate*>(StoryTrigger_Base::instance)->nightColor); }},
        {"EdwardWakeUp", 0.1f, [](MagicGateScript&) { return State(C::Edward) == "Sleep_WakeUp"; }},
        {"VezezHelp", 0.1f, [](MagicGateScript&) { return State(C::Vezez) == "Touch"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.at));
        // A new scene for every row keeps effects and light ramps of one code out of the next.
        // With 144 cleared, 145 is on offer, the state in which the staging test finds Edward at
        // Pos_11; EdwardWakeUp needs him there.
        StoryTrigger_MagicGate* script = Gate({{}, {80, 81, 144}, {}});  // Edward asleep by the gate
        ASSERT_NE(script, nullptr);
        // StepTo takes a point on the scene's clock, so the base time is read after the scene has
        // been loaded and just before the code is sent.
        const float t = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        StepTo(t + c.at);
        EXPECT_TRUE(c.holds(*this));
    }
}

TEST_F(MagicGateScript, StopCastingWithoutTheAuraStillEndsTheSpell) {
    StoryTrigger_MagicGate* script = Gate();
    // With no aura to stop, StopCasting must still reach the pose change and the way back to white
    // light.
    script->magicEffect = nullptr;
    const float t = Now();
    script->OnTriggerEvent("CastingMagic", TriggerSource::Story);
    StepTo(t + 1.0f);
    // Sampled before StopCasting. At t + 2.1 the light has to differ from this value, which shows
    // that it did not freeze when the casting was broken off.
    const engine::Color midway = LightColor();
    script->OnTriggerEvent("StopCasting", TriggerSource::Story);
    // Fuchsia holds her casting pose for about a second after StopCasting, which was sent at t +
    // 1.0: still Cast_Right at t + 1.9, Idle_Stop at t + 2.1.
    StepTo(t + 1.9f);
    EXPECT_EQ(State(C::Fuchsia), "Cast_Right");
    StepTo(t + 2.1f);
    EXPECT_EQ(State(C::Fuchsia), "Idle_Stop");
    EXPECT_FALSE(Same(LightColor(), midway));
    // Two ramps overlap here. The one from CastingMagic starts at t and is over by about t + 2;
    // the one from StopCasting starts a second later, so it writes the light last.
    StepTo(t + 3.1f);
    EXPECT_TRUE(Same(LightColor(), engine::Color::White())) << "the later ramp ends last, on white";
}

TEST_F(MagicGateScript, TheAuraStopsAndItsLightGoes) {
    StoryTrigger_MagicGate* script = Gate();
    script->OnTriggerEvent("ShowMagic", TriggerSource::Story);
    Step();
    auto* aura = Path("MagicAura")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(aura->isEmitting());
    // No step follows this call: both the emission and the aura's light have to be off as soon as
    // it returns.
    script->OnTriggerEvent("StopCasting", TriggerSource::Story);
    EXPECT_FALSE(aura->isEmitting());
    EXPECT_FALSE(On("MagicAura/AuraLight"));
}

TEST_F(MagicGateScript, GateLightFadesInAgainOnASecondCall) {
    StoryTrigger_MagicGate* script = Gate();
    const float t = Now();
    script->OnTriggerEvent("GateMagic02", TriggerSource::Story);
    // Long enough for the light, which comes on about a second after the code, to pass half
    // intensity. Without that the second call would have nothing to reset.
    StepTo(t + 2.5f);
    engine::Light* light = Path("MagicEffects/Gate/Gate Light")->GetComponent<engine::Light>();
    EXPECT_GT(light->intensity, 0.5f);
    script->OnTriggerEvent("GateMagic02", TriggerSource::Story);
    // This is 1.05 s after the second call, so the new fade has only just begun. A fade that kept
    // its old progress would still be above 0.5 here.
    StepTo(t + 3.55f);
    EXPECT_TRUE(Fx("Gate/Rune01"));
    EXPECT_LT(light->intensity, 0.2f) << "the blender starts again from dark";
}

TEST_F(MagicGateScript, TheCastingEndsInTheDarkAndItsSoundsFade) {
    StoryTrigger_MagicGate* script = Gate();
    // These codes put Casting3, Casting4 and Casting2 on stage together. Casting2 appears only
    // about 2.5 s after GateMagic01, hence the three seconds of waiting before its parts are
    // looked up.
    for (const char* code : {"GateMagic02", "GateMagic03"}) script->OnTriggerEvent(code, TriggerSource::Story);
    script->OnTriggerEvent("GateMagic01", TriggerSource::Story);
    StepFor(3);
    auto* casting3 = Path("MagicEffects/Casting3")->GetComponent<engine::AudioSource>();
    auto* mystic = Path("MagicEffects/Casting2/Mystic")->GetComponent<engine::AudioSource>();
    auto* casting4 = Path("MagicEffects/Casting4")->GetComponent<engine::AudioSource>();
    // The sounds are set up by hand to give three cases: one to be faded out, one that loops and
    // must be left alone, and one that is already at volume 0 and must stay there yet still be
    // stopped.
    casting3->Play();
    mystic->loop = true;
    mystic->Play();
    casting4->volume = 0;
    casting4->Play();
    // Drops the fades recorded so far, so that the counts and indexes below refer to EndCasting
    // alone.
    Hud()->fades.clear();
    const float t = Now();
    script->OnTriggerEvent("EndCasting", TriggerSource::Story);
    StepTo(t + 1.05f);
    ASSERT_EQ(Hud()->fades.size(), 1u);
    EXPECT_EQ(Hud()->fades[0].alpha, 1);
    EXPECT_EQ(Hud()->fades[0].time, 1.25f);
    // The fade-out has begun by t + 1.05 and takes 1.25 s, so it is complete at about t + 2.3.
    // Voza's new place is checked after that, with the fade back requested but held for 2 s.
    StepTo(t + 3.5f);
    EXPECT_TRUE(At(C::Voza, "Pos_05"));
    EXPECT_NEAR(casting3->volume, 0.0f, 1e-4f);
    EXPECT_EQ(casting4->volume, 0);
    EXPECT_EQ(mystic->volume, 1) << "the mystic hum stays";
    EXPECT_FALSE(On("MagicEffects/Casting2/Point Light"));
    EXPECT_FALSE(Path("MagicEffects/Casting3")->GetComponent<engine::ParticleSystem>()->isEmitting());
    ASSERT_EQ(Hud()->fades.size(), 2u);
    EXPECT_EQ(Hud()->fades[1].alpha, 0);
    EXPECT_EQ(Hud()->fades[1].delay, 2);
    // The volume has reached zero at t + 3.5, but the sources are only required to have stopped by
    // now. The looping hum could not have ended by itself, so its still playing shows that it was
    // not touched.
    StepTo(t + 4.6f);
    EXPECT_FALSE(casting3->isPlaying());
    EXPECT_FALSE(casting4->isPlaying());
    EXPECT_TRUE(mystic->isPlaying());
}

// Uses the save of the timed rows, in which Edward is on stage for the code that wakes him.
TEST_F(MagicGateScript, EveryCodeRunsCleanly) { SweepCodes("MagicGate", {{}, {80, 81, 144}, {}}, {}, {}, 12); }

}  // namespace
}  // namespace story_test
