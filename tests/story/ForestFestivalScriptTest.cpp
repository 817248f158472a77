// The festival evening's script in its content scene: the marks off and the
// dinner flags cleared at start, the dinner's end with the third distinct
// flag (once a visit), Alain's dish, the lights coming on past the lightless
// children, the fireworks and the offered change to the ending.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/render/Light.h"
#include "story/HomeScenesTestSupport.h"
#include "story/UICharacter.h"
#include "story/scripts/StoryTrigger_ForestFestival.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Drives the festival script by sending it code strings and reading back what changed in
// positions, flags, objects and dialogue chains. Boot loads the scene with an empty flag list and
// gives the typed script. FirstChain and Send then turn a window of story time into the chains
// seen in it, so both of them move the clock on.
class ForestFestivalScript : public HomeScenesTest {
protected:
    // The scene with its arrival talk waiting (`talk`: played through, to the dinner taps).
    StoryTrigger_ForestFestival* Boot(bool talk = false) {
        // Null when Play gives no script or one of another type, so callers assert on the result
        // before they use it.
        auto* script = dynamic_cast<StoryTrigger_ForestFestival*>(Play("ForestFestival", {{Q(150)}, {}, {}}));
        // The chains seen here are dropped on purpose: the arrival talk would otherwise turn up in
        // the windows that the dinner test reads later.
        if (script && talk) Chains(40);
        return script;
    }
    // The first chain on show within `seconds`, 0 for none.
    int FirstChain(float seconds) {
        // An empty window has to be caught before front(), which is undefined on an empty vector.
        const std::vector<int> chains = Chains(seconds);
        return chains.empty() ? 0 : chains.front();
    }
    // Dialogue chains that come on show within `seconds` after the code.
    std::vector<int> Send(StoryTrigger_Base* script, const std::string& code, float seconds = 8) {
        // The code goes out before the window opens, so a chain it starts at once is counted too.
        script->OnTriggerEvent(code, TriggerSource::Story);
        return Chains(seconds);
    }
};

TEST_F(ForestFestivalScript, TheEveningStarts) {
    // All three flags are set going in. Finding the first two unset afterwards therefore proves
    // that the start cleared them, not that they were never there.
    auto* script = dynamic_cast<StoryTrigger_ForestFestival*>(
        Play("ForestFestival", {{Q(150)}, {}, {F::Festival_Dinner_01, F::Festival_Dinner_02, F::Festival_Dinner_End}}));
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UICharacter::instance, nullptr);
    EXPECT_TRUE(UICharacter::instance->bShutDownNpcMark);
    EXPECT_FALSE(Flag(F::Festival_Dinner_01));
    EXPECT_FALSE(Flag(F::Festival_Dinner_02));
    EXPECT_TRUE(Flag(F::Festival_Dinner_End));  // stays once reached
    // Read before any step, so both later comparisons are against the place where Anne was staged.
    const float anneX = Where(C::Anne).x;
    StepTo(4.9f);  // since the scene loaded
    // Exact equality is meant: not even one frame of walking may have happened by 4.9 s.
    EXPECT_EQ(Where(C::Anne).x, anneX);  // the guests come in after 5 s
    EXPECT_EQ(FirstChain(20), 119101);
    EXPECT_NE(Where(C::Anne).x, anneX);
}

TEST_F(ForestFestivalScript, TheDinnerEndsWithTheThirdFlagOnce) {
    // In each order only the last code completes the three distinct ones. The fourth order taps 01
    // twice: after 01, 01, 02 there are three taps but two distinct flags, so a plain tap count
    // would end the dinner too early.
    const std::vector<std::vector<std::string>> orders = {
        {"DinnerTrigger_01", "DinnerTrigger_02", "DinnerTrigger_03"},
        {"DinnerTrigger_01", "DinnerTrigger_03", "DinnerTrigger_02"},
        {"DinnerTrigger_03", "DinnerTrigger_02", "DinnerTrigger_01"},
        {"DinnerTrigger_01", "DinnerTrigger_01", "DinnerTrigger_02", "DinnerTrigger_03"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front() + " ... " + order.back());
        // Each order needs its own visit, because the dinner ends once a visit and the loop below
        // expects the end flag to be unset at first.
        StoryTrigger_ForestFestival* script = Boot(true);
        ASSERT_NE(script, nullptr);
        // Stops one short of the last code, which is sent separately below. For the order of four,
        // i runs over 0, 1 and 2.
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            EXPECT_TRUE(Send(script, order[i], 1.5f).empty()) << order[i];
            EXPECT_FALSE(Flag(F::Festival_Dinner_End));
        }
        // Taken after the earlier taps, so a change in x can only come after the closing one.
        const float alainX = Where(C::Alain).x;
        script->OnTriggerEvent(order.back(), TriggerSource::Story);
        EXPECT_EQ(FirstChain(40), 119501);
        EXPECT_TRUE(Flag(F::Festival_Dinner_End));
        EXPECT_NE(Where(C::Alain).x, alainX);
        // Further dinner taps replay nothing.
        EXPECT_TRUE(Send(script, "DinnerTrigger_02", 1.5f).empty());
        EXPECT_TRUE(Send(script, "DinnerTrigger_01", 1.5f).empty());
    }
}

TEST_F(ForestFestivalScript, AlainCarriesHisDishAndDaisysComes) {
    StoryTrigger_ForestFestival* script = Boot();
    ASSERT_NE(script, nullptr);
    // Both dishes are dereferenced below, so a scene without either one stops the test here.
    ASSERT_TRUE(script->alainFood && script->daisyFood);
    engine::Object* alain = Actor(C::Alain)->object();
    const float t = Now();
    script->OnTriggerEvent("MoveAlain01", TriggerSource::Story);
    EXPECT_EQ(script->alainFood->parent(), alain);
    // The position is local, so once the dish hangs under Alain the small negative z is measured
    // from him.
    EXPECT_FLOAT_EQ(script->alainFood->localPosition.z, -0.01f);
    // 9.9 s and 10.6 s enclose the moment when Daisy's dish appears, counted from the code and not
    // from the scene's load.
    StepTo(t + 9.9f);
    EXPECT_FALSE(script->daisyFood->activeSelf());
    StepTo(t + 10.6f);
    EXPECT_TRUE(script->daisyFood->activeSelf());

    // Without Alain's dish set, neither dish changes.
    script = Boot();
    ASSERT_NE(script, nullptr);
    // Daisy's dish stays set in the script, so if it remains hidden, the cause is Alain's missing
    // one.
    engine::Object* daisyDish = script->daisyFood.get();
    script->alainFood = {};
    script->OnTriggerEvent("MoveAlain01", TriggerSource::Story);
    // 11 s lies past the 10.6 s at which the first half found the dish on, so a dish shown on the
    // usual schedule would be caught.
    StepFor(11);
    EXPECT_FALSE(daisyDish->activeSelf());
}

TEST_F(ForestFestivalScript, LightsComeOnPastTheLightlessChildren) {
    StoryTrigger_ForestFestival* script = Boot();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->lightDeco && script->targetBloomEffect && script->dirLight);
    const std::vector<engine::Object*> children = script->lightDeco->children();
    // The count guards the indices 0, 2 and 4 used below.
    ASSERT_EQ(children.size(), 5u);  // lanterns first, third and fifth, garlands between

    script->OnTriggerEvent("LightGoesToDark", TriggerSource::Story);
    StepFor(1.6f);
    EXPECT_NEAR(script->dirLight->color.r, script->lightDarkColor.r, 1e-3f);
    EXPECT_NEAR(script->dirLight->color.b, script->lightDarkColor.b, 1e-3f);

    EXPECT_FALSE(script->targetBloomEffect->enabled());
    const float t = Now();
    script->OnTriggerEvent("EveryoneLightUp", TriggerSource::Story);
    // No step lies between the code and these two checks, so the bloom and the first lantern must
    // come on within the call itself.
    EXPECT_TRUE(script->targetBloomEffect->enabled());
    EXPECT_TRUE(children[0]->activeSelf());
    StepTo(t + 0.55f);
    // The windows lie around 0.6 s for the third child and 1.2 s for the fifth: one equal interval
    // per lantern, with no extra time spent on the garlands between them.
    EXPECT_FALSE(children[2]->activeSelf());
    StepTo(t + 0.65f);
    EXPECT_TRUE(children[2]->activeSelf());
    StepTo(t + 1.15f);
    EXPECT_FALSE(children[4]->activeSelf());
    StepTo(t + 1.25f);
    EXPECT_TRUE(children[4]->activeSelf());

    script->OnTriggerEvent("SmallLightUp", TriggerSource::Story);
    StepFor(3);
    for (engine::Object* light : script->smallLightDeco->children()) EXPECT_TRUE(light->activeSelf());
}

TEST_F(ForestFestivalScript, ThreeFireworks) {
    StoryTrigger_ForestFestival* script = Boot();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->vezezMagicEffect && script->fuchsiaMagicEffect && script->daisyMagicEffect);
    // Every time below counts from this one moment, so the three fireworks are checked on a single
    // timeline.
    const float t = Now();
    script->OnTriggerEvent("StartFireWork", TriggerSource::Story);
    StepTo(t + 5.9f);
    EXPECT_FALSE(script->vezezMagicEffect->activeSelf());
    StepTo(t + 6.1f);
    EXPECT_TRUE(script->vezezMagicEffect->activeSelf());
    EXPECT_EQ(State(C::Vezez_Npc), "HandsUp");
    StepTo(t + 13.1f);
    EXPECT_EQ(State(C::Fuchsia), "Spell_Start");
    // Fuchsia's pose comes before her effect: at 13.1 s she is already casting, and the effect is
    // on by 14.35 s.
    EXPECT_FALSE(script->fuchsiaMagicEffect->activeSelf());
    StepTo(t + 14.35f);
    EXPECT_TRUE(script->fuchsiaMagicEffect->activeSelf());
    StepTo(t + 26.4f);
    EXPECT_EQ(State(C::Daisy), "Spell_Type02");
    EXPECT_FALSE(script->daisyMagicEffect->activeSelf());
    StepTo(t + 26.6f);
    EXPECT_TRUE(script->daisyMagicEffect->activeSelf());
}

TEST_F(ForestFestivalScript, DinnerZonesRevealInOrder) {
    StoryTrigger_ForestFestival* script = Boot();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->listDinnerTrigger.size(), 3u);
    // An unset entry is passed over.
    engine::Object* first = script->listDinnerTrigger[0].get();
    // The gap is in the middle, so the reveal has to get past it to reach the entry at index 2.
    script->listDinnerTrigger[1] = {};
    script->OnTriggerEvent("ShowDinnerTrigger", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(script->listDinnerTrigger[2]->activeSelf());
    // The fifth zone is not part of that reveal and waits for DinnerTrigger_04.
    EXPECT_FALSE(script->dinnerTrigger05->activeSelf());
    script->OnTriggerEvent("DinnerTrigger_04", TriggerSource::Story);
    StepFor(1.2f);
    EXPECT_TRUE(script->dinnerTrigger05->activeSelf());
}

// Uses the same save state as Boot, so the codes run on the stage that the tests above check.
TEST_F(ForestFestivalScript, EveryCodeRunsCleanly) { SweepCodes("ForestFestival", {{Q(150)}, {}, {}}); }

}  // namespace
}  // namespace story_test
