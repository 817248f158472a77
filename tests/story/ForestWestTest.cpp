// The west forest's script in its content scene: the twelve start rules by
// save state (a later rule wins), quest 8 refused with three quests running,
// and the codes with their timed effects: Daisy's spell ending in the white
// fade, the stew, the recipe grade and the shortcut.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/UIGameHUD.h"
#include "story/SceneScriptTestSupport.h"
#include "story/scripts/StoryTrigger_ForestWest.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

class ForestWest : public SceneScriptTest {
protected:
    // Null when the scene runs another script type, so a test that uses the result asserts it
    // first.
    StoryTrigger_ForestWest* Start(const SaveState& state = {}) {
        return dynamic_cast<StoryTrigger_ForestWest*>(Play("ForestWest", state));
    }
    // The ball is looked up below the script's own object and must exist there, as the result of
    // Find is used unchecked. Switched off is the normal way for it to be absent.
    static bool Ball() { return StoryTrigger_Base::instance->object()->Find("LeatherBall")->activeSelf(); }
    // A missing actor counts as not being in the state, so a failed expectation can also mean that
    // the actor is not there.
    static bool InState(C type, const std::string& state) {
        Actor_Base* a = Actor(type);
        return a && a->object()->GetComponent<engine::Animator>()->IsInState(state);
    }
    static const std::vector<boot_test::RecordingHUD::Fade>& Fades() {
        return static_cast<boot_test::RecordingHUD*>(UIGameHUD::instance)->fades;
    }
};

// Quests the rules look at are kept apart: each case is one story moment.
TEST_F(ForestWest, WhoIsThereBySaveState) {
    // The state holds running quests, cleared quests and seen special events, in that order. The
    // flags follow the order of the checks in the loop, and the fuchsia column is LittleFuchsia,
    // not the hero.
    struct Case {
        const char* what;
        SaveState state;
        bool micheal, jack, edward, daisy, fuchsia, ball;
        std::vector<int> dialogues;
    };
    // Markers pile up in one string. Quest 39 with the first marker alone plays 105820 to 105822;
    // once @ForestWest is appended the same cast stands there in silence. The two cases after the
    // ending differ in the same way by one special event, which also brings Micheal, Jack and the
    // ball back.
    const Case cases[] = {
        {"quest 7 running: quest 8 begins", {{{7}}, {}, {}}, true, true, true, false, false, true, {102301, 102302}},
        {"quest 8 running", {{{7}, {8}}, {}, {}}, true, true, true, false, false, true, {}},
        {"quest 39 after the raccoon's forest", {{{39, "", "@ForestRacccoon"}}, {}, {}},
         true, true, true, false, false, true, {105820, 105821, 105822}},
        {"quest 39 after this forest too", {{{39, "", "@ForestRacccoon@ForestWest"}}, {}, {}},
         true, true, true, false, false, true, {}},
        {"quest 50 on offer", {{}, {44}, {}}, true, false, true, false, false, false, {}},
        {"quest 50 with the ball game", {{{50, "", "@BallPlay"}}, {44}, {}},
         true, true, true, false, true, false, {106930, 106931, 106932}},
        {"quest 69 open", {{}, {44, 50, 47}, {}}, false, false, true, false, false, true, {}},
        {"quest 78 running", {{{78}}, {44, 50}, {}}, true, false, true, false, false, false, {}},
        {"quest 117 playable, 119 not begun", {{}, {44, 50, 116}, {}}, false, false, true, false, false, false, {}},
        {"quest 119 running: Jack hurt", {{{119}}, {44, 50, 116, 117}, {}},
         true, true, true, true, false, false, {114420, 114421, 114422, 114423, 114424, 114425}},
        {"quest 119 cleared", {{}, {44, 50, 116, 117, 119}, {}}, true, true, true, false, false, true, {}},
        {"quest 144 on offer", {{}, {44, 50, 143}, {}}, false, false, false, false, false, false, {}},
        {"festival day", {{{150}}, {44, 50}, {F::Quest150_CrossRoad}}, false, false, false, false, false, false, {}},
        {"after the ending", {{}, {44, 50, 150}, {}}, false, false, true, false, false, false, {121270, 121271, 121272}},
        {"after the ending, seen", {{}, {44, 50, 150}, {F::Ending_After05}}, true, true, true, false, false, true, {}},
    };
    // Every case loads the scene anew, because the start rules themselves change the save: the
    // first case begins quest 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Start(c.state), nullptr);
        EXPECT_EQ(Shown(C::Micheal), c.micheal);
        EXPECT_EQ(Shown(C::Jack), c.jack);
        EXPECT_EQ(Shown(C::Edward), c.edward);
        EXPECT_EQ(Shown(C::Daisy), c.daisy);
        EXPECT_EQ(Shown(C::LittleFuchsia), c.fuchsia);
        EXPECT_EQ(Ball(), c.ball);
        // Silence is checked as strictly as speech, so a rule that wrongly starts a dialogue fails
        // the cases with an empty list.
        EXPECT_EQ(PlayDialogues(10), c.dialogues);
    }
}

TEST_F(ForestWest, QuestEightBeginsOnceAndPutsTheRaccoonsForestOnTheMap) {
    Start({{{7}}, {}, {}});
    GameSaveData* save = GameSaveData::instance;
    // Quest and map are checked before any line has been played, so both must come from the start
    // itself. The shortcut of the same name is checked only after the dialogue, because its last
    // line grants it.
    EXPECT_TRUE(save->IsPlayingQuest(8));
    EXPECT_TRUE(save->IsUnlockMap(SceneType::ForestRaccoon));
    EXPECT_EQ(PlayDialogues(6), (std::vector<int>{102301, 102302}));
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::ForestRaccoon)) << "the last line's shortcut";
}

// With three quests running quest 8 cannot begin: no dialogue, no map, and the next visit tries again.
TEST_F(ForestWest, QuestEightRefusedPlaysNothing) {
    // Quest 7 alone would start quest 8, as the test above shows; quests 12 and 13 are here only
    // to fill the three places.
    const SaveState full{{{7}, {12}, {13}}, {}, {}};
    Start(full);
    GameSaveData* save = GameSaveData::instance;
    EXPECT_FALSE(save->IsPlayingQuest(8));
    EXPECT_FALSE(save->IsUnlockMap(SceneType::ForestRaccoon));
    EXPECT_TRUE(PlayDialogues(3).empty());
    // Quest 13 moves from running to cleared, which leaves two running quests and one free place.
    // Quest 8 takes it and its dialogue plays as on a first visit.
    Start({{{7}, {12}}, {13}, {}});
    EXPECT_TRUE(GameSaveData::instance->IsPlayingQuest(8));
    EXPECT_EQ(PlayDialogues(3), (std::vector<int>{102301, 102302}));
}

TEST_F(ForestWest, JackHurtAndThePartyCrying) {
    Start({{{119}}, {44, 50, 116, 117}, {}});
    // The animators need to run before their states can be read.
    Step(2);
    EXPECT_NEAR(Where(C::Micheal).x, Anchor("Pos_13").x, 1e-4f);
    EXPECT_NEAR(Where(C::Jack).x, Anchor("Pos_14").x, 1e-4f);
    EXPECT_TRUE(InState(C::Jack, "Hurt"));
    // Lying Jack has a shadow of his own, so exactly one of the two may be on. Both would draw a
    // standing shadow under him as well.
    EXPECT_TRUE(Actor(C::Jack)->object()->Find("Shadow_Hurt")->activeSelf());
    EXPECT_FALSE(Actor(C::Jack)->object()->Find("Shadow")->activeSelf());
    for (C type : {C::Micheal, C::Voza, C::Vezez}) EXPECT_TRUE(InState(type, "Crying")) << engine::EnumName(type);
    EXPECT_NEAR(Where(C::Edward).x, Anchor("Pos_15").x, 1e-4f);
}

// The spell leaves its effects on and the light tinted, and WhiteScreen clears both away under the
// white. The timeline checks that nothing changes while it could still be seen.
TEST_F(ForestWest, DaisysSpellEndsInAWhiteFade) {
    auto* script = Start({{{119}}, {44, 50, 116, 117}, {}});
    ASSERT_NE(script, nullptr);
    engine::Light* light = script->sceneLight.get();
    ASSERT_NE(light, nullptr);
    script->OnTriggerEvent("SpellCasting_02", TriggerSource::Story);
    script->OnTriggerEvent("SpellCasting_03", TriggerSource::Story);
    script->OnTriggerEvent("SpellCasting_04", TriggerSource::Story);
    EXPECT_TRUE(script->spellEffect_02->activeSelf());
    EXPECT_TRUE(script->spellEffect_03->activeSelf());
    // The light needs time to reach its colour, and by 3.1 s it must match exactly. This also
    // makes the later return to white a real change.
    StepTo(Now() + 3.1f);
    EXPECT_EQ(light->color, script->changeColor);
    const float t0 = Now();
    // Fades are counted from here, since the scene may already have recorded some before the code
    // was sent.
    const size_t before = Fades().size();
    script->OnTriggerEvent("WhiteScreen", TriggerSource::Story);
    ASSERT_EQ(Fades().size(), before + 1);
    EXPECT_TRUE(Fades().back().white);
    EXPECT_EQ(Fades().back().alpha, 1.0f);
    EXPECT_EQ(Fades().back().time, 4.0f);
    // A delay of 2 s and a fade of 4 s make the screen fully white at 6 s, and that sum sets the
    // moment of the cleanup checked below.
    EXPECT_EQ(Fades().back().delay, 2.0f);
    // At 5.9 s the white is not yet complete, so removing the effects now would show.
    StepTo(t0 + 5.9f);
    EXPECT_TRUE(script->spellEffect_03->activeSelf()) << "under the white until 6 s";
    StepTo(t0 + 6.05f);
    EXPECT_FALSE(script->spellEffect_02->activeSelf());
    EXPECT_FALSE(script->spellEffect_03->activeSelf());
    EXPECT_EQ(light->color, engine::Color::White());
    // Jack's new pose is read one frame after the cleanup, when his animator has run.
    Step();
    EXPECT_TRUE(InState(C::Jack, "Recovered"));
    // The way back is requested between 6.05 s and 6.55 s, after the cleanup. With its delay of
    // 0.2 s and 3 s of fading, the picture is clear a little before 10 s.
    StepTo(t0 + 6.55f);
    ASSERT_EQ(Fades().size(), before + 2);
    EXPECT_EQ(Fades().back().alpha, 0.0f);
    EXPECT_EQ(Fades().back().time, 3.0f);
    EXPECT_EQ(Fades().back().delay, 0.2f);
}

TEST_F(ForestWest, StewRecipeGradeShortcutAndTheWayOut) {
    auto* script = Start({{}, {1}, {}});
    ASSERT_NE(script, nullptr);
    engine::Object* stew = script->object()->Find("Food_SpiceStew");
    script->OnTriggerEvent("ShowStew", TriggerSource::Story);
    Step();
    EXPECT_TRUE(stew->activeSelf());
    // The stew fades in through its material's colour, so the alpha is read there. It is nearly
    // transparent after the first frame and must be exactly 1 after 1.1 s.
    EXPECT_LT(stew->GetComponent<engine::SpriteRenderer>()->material.color().a, 0.2f);
    StepTo(Now() + 1.1f);
    EXPECT_EQ(stew->GetComponent<engine::SpriteRenderer>()->material.color().a, 1.0f);

    script->OnTriggerEvent("UnlockSpecialRecipe", TriggerSource::Story);
    EXPECT_EQ(GameSaveData::instance->UserData.curFoodGrade, FoodGrade::Special);

    const float t0 = Now();
    script->OnTriggerEvent("VozaVezezOut", TriggerSource::Story);
    // Voza and Vezez leave the scene 1.5 s after the code, seen from both sides at 1.45 s and 1.55
    // s. Edward has his new place by then.
    StepTo(t0 + 1.45f);
    EXPECT_TRUE(Shown(C::Voza));
    StepTo(t0 + 1.55f);
    EXPECT_FALSE(Shown(C::Voza));
    EXPECT_FALSE(Shown(C::Vezez));
    EXPECT_NEAR(Where(C::Edward).x, Anchor("Pos_12").x, 1e-4f);
}

TEST_F(ForestWest, FestivalDecorationHangsBetweenQuests140And150) {
    struct Case {
        SaveState state;
        bool deco;
    };
    // The decoration follows cleared quests only: none gives no decoration, 140 hangs it, and 150
    // on top of 140 takes it down again.
    const Case cases[] = {{{}, false}, {{{}, {140}, {}}, true}, {{{}, {140, 150}, {}}, false}};
    for (const Case& c : cases) {
        auto* script = Start(c.state);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->festivalDeco->activeSelf(), c.deco);
    }
}

}  // namespace
}  // namespace story_test
