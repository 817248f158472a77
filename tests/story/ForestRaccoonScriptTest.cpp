// The raccoon's forest in its content scene: staging by save state, Vezez's
// vegetable magic (times, templates, hands, pushes), the ball play (the
// ball's parent and position over frames), the pictures' lock, Franky's own
// fade, and a clean sweep of every code.
#include <set>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "story/HomeScenesTestSupport.h"
#include "story/UIEventScene.h"
#include "story/scripts/StoryTrigger_ForestRaccoon.h"
#include "world/Sprite_FadeAlpha.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Plays the raccoon's forest from a save state and follows its timed routines frame by frame.
// PlayRaccoon gives the typed script, whose fields and routines some tests use directly. Vegies
// finds the spawned vegetables by name, and the ball tests read the ball's parent to tell who
// holds it.
class ForestRaccoonScript : public HomeScenesTest {
protected:
    // Null if the scene comes up with another type of script, which is why the callers assert on
    // it.
    StoryTrigger_ForestRaccoon* PlayRaccoon(const SaveState& state) {
        return dynamic_cast<StoryTrigger_ForestRaccoon*>(Play("ForestRaccoon", state));
    }
    // The vegetables of the magic: roots named after their templates.
    std::vector<engine::Object*> Vegies() const {
        // The name must begin with the prefix, because rfind with position 0 can only match at the
        // start. Only root objects are searched, so a vegetable placed under a parent would not be
        // counted.
        std::vector<engine::Object*> found;
        for (engine::Object* o : engine.Roots())
            if (o->name.rfind("MagicVegie_", 0) == 0) found.push_back(o);
        return found;
    }
};

TEST_F(ForestRaccoonScript, StagesTheWoodsBySave) {
    // A character in neither list is not checked, so a row names only those that matter to it.
    struct Case {
        const char* what;
        SaveState state;
        std::vector<C> shown, hidden;
        std::vector<int> dialogues;
        std::vector<F> flagsAfter;
    };
    // Some rows follow on from each other: the row for quest 47 expects Quest69_Start to be set,
    // and the next one starts with it, so 109201 does not play again. Quest89_Franky does the same
    // for 111301.
    const Case cases[] = {
        {"quest 7: Franky's first talk", {{Q(7)}, {}, {}}, {}, {C::Franky, C::Edward, C::Jack, C::Baron}, {102401}, {}},
        {"quest 37 runs", {{Q(37)}, {}, {}}, {C::LittleFuchsia, C::Franky}, {}, {}, {}},
        {"Edward looks for a flower", {{Q(39)}, {}, {}}, {C::Edward}, {}, {105810}, {}},
        {"quest 47 cleared", {{}, {46, 47, 67}, {}}, {C::Fuchsia, C::Edward}, {}, {109201}, {F::Quest69_Start}},
        {"quest 89 cleared", {{}, {46, 47, 67, 89}, {F::Quest69_Start}}, {C::Fuchsia}, {C::Voza, C::Vezez}, {111301},
         {F::Quest89_Franky}},
        {"quest 89 seen", {{}, {46, 47, 67, 89}, {F::Quest69_Start, F::Quest89_Franky}}, {C::Fuchsia, C::Voza}, {}, {}, {}},
        {"before quest 120", {{}, {97, 119}, {}}, {C::Daisy, C::Franky}, {C::Voza, C::Vezez, C::Fuchsia}, {114501}, {}},
        {"quest 120 runs", {{Q(120)}, {119}, {}}, {}, {C::Franky, C::Daisy, C::Fuchsia}, {}, {}},
        {"the ball play, opening seen", {{{151, "", "@RaccoonForest"}}, {}, {}}, {C::Jack, C::Micheal, C::Baron, C::Alain, C::Franky}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(PlayRaccoon(c.state), nullptr);
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12.0f), c.dialogues);
        // Read after the chains have run, so a flag may be set at the start or during the talk.
        for (F flag : c.flagsAfter) EXPECT_TRUE(Flag(flag)) << engine::EnumName(flag);
    }
}

TEST_F(ForestRaccoonScript, TheRestTalksOnlyBeforeQuest120) {
    // The rest asked for during the talk before quest 120 plays after it.
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{}, {97, 119}, {}});
    ASSERT_NE(script, nullptr);
    // Called before the first talk has played, so the two chains in the next check also prove
    // their order: 114501 first, then 114601.
    script->OnRestComplete();
    EXPECT_EQ(Chains(20), (std::vector<int>{114501, 114601}));
    script = PlayRaccoon({{Q(120)}, {119}, {}});
    // With quest 120 under way the same call must show nothing.
    script->OnRestComplete();
    EXPECT_EQ(Chains(2), std::vector<int>{});
}

TEST_F(ForestRaccoonScript, VezezMagicMakesNineVegetablesOnTime) {
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{}, {1}, {}});
    ASSERT_NE(script, nullptr);
    // The expected kinds repeat every three, so the scene has to supply exactly three templates.
    ASSERT_EQ(script->listVezezMagicItem.size(), 3u);
    // A fixed seed makes the random part of the magic the same on each run. The pin is static and
    // would outlast this test, so it is taken off again below.
    engine::Random::PinSeed(7);
    // Where the hands are before the magic. Each new vegetable is compared with these stored
    // places.
    const engine::Vec3 left = script->vezezLeftHand->position(), right = script->vezezRightHand->position();
    // Each time is checked from 0.03 s before to 0.02 s after. The closest pair, 6.87 and 6.99,
    // still fits: the first check ends at 6.89 and the next begins at 6.96.
    const float times[] = {3.75f, 4.5f, 5.2f, 5.4f, 5.6f, 5.8f, 6.0f, 6.87f, 6.99f};
    const char* kinds[] = {"MagicVegie_Potato", "MagicVegie_Carrot", "MagicVegie_Bean"};
    std::set<engine::Object*> seen;
    const float t = Now();
    script->OnTriggerEvent("VezezMagic", TriggerSource::Story);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        StepTo(t + times[i] - 0.03f);
        EXPECT_EQ(Vegies().size(), static_cast<size_t>(i));
        StepTo(t + times[i] + 0.02f);
        std::vector<engine::Object*> now = Vegies();
        ASSERT_EQ(now.size(), static_cast<size_t>(i + 1));
        // The new vegetable is the one not yet in seen. The count has just been checked to be one
        // higher, so there is one to find.
        engine::Object* made = nullptr;
        for (engine::Object* o : now)
            if (!seen.count(o)) made = o;
        ASSERT_NE(made, nullptr);
        seen.insert(made);
        // Templates go round in threes and hands in twos. For i = 4 that gives 4 % 3 = 1, a
        // carrot, and 4 % 2 = 0, the left hand.
        EXPECT_EQ(made->name.rfind(kinds[i % 3], 0), 0u) << made->name;
        const engine::Vec3 hand = i % 2 == 0 ? left : right;
        EXPECT_NEAR(made->position().x, hand.x, 0.3f);  // pushed left from the hand it left
    }
    // Gives the ninth vegetable, only just made, a little more time before all the speeds are
    // read.
    StepFor(0.05f);
    for (engine::Object* made : seen) {
        auto* body = made->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_LT(body->velocity().x, 0);  // pushed left from either hand
    }
    EXPECT_TRUE(script->vezezMagicEffect->activeSelf());
    engine::Random::UnpinSeed();
    // A second magic goes on with the first template, from the right hand.
    EXPECT_EQ(script->itemIndex, 3);  // past the last: the next starts over at 0
    EXPECT_EQ(script->randomPosition, -1);
    script->OnTriggerEvent("VezezMagicEnd", TriggerSource::Story);
    StepFor(1.1f);
    // Ending the magic turns off the light inside the effect, while the effect object itself stays
    // on.
    EXPECT_FALSE(script->vezezMagicEffect->Find("MagicLight")->activeSelf());
    EXPECT_TRUE(script->vezezMagicEffect->activeSelf());
}

TEST_F(ForestRaccoonScript, AnUnsetTemplateIsSkipped) {
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{}, {1}, {}});
    ASSERT_NE(script, nullptr);
    // The right side is built before the old list is replaced, so reading its first entry here is
    // valid.
    script->listVezezMagicItem = {engine::ObjectTemplate{}, script->listVezezMagicItem[0]};
    // The unset entry must still use up its turn: the first call makes nothing, and the second
    // moves on to the real template.
    script->GenerateMagicItem();
    EXPECT_TRUE(Vegies().empty());
    script->GenerateMagicItem();
    EXPECT_EQ(Vegies().size(), 1u);
}

TEST_F(ForestRaccoonScript, TheOpeningPassCarriesTheBall) {
    // Quest 151 without the "@RaccoonForest" marker, so the opening pass plays.
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{Q(151)}, {}, {}});
    ASSERT_NE(script, nullptr);
    engine::Object* ball = script->leatherBall.get();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->activeSelf());
    engine::Object* franky = Actor(C::Franky)->object();
    engine::Object* alain = Actor(C::Alain)->object();
    // 1 s of wait, then Franky holds the ball; at 2 s he walks, at 2.55 s it flies.
    StepFor(1.5f);
    // The parent shows who has the ball: a character while it is held, the script's object while
    // it is free.
    EXPECT_EQ(ball->parent(), franky);
    StepFor(1.2f);  // 2.7 s: in flight under the script
    EXPECT_EQ(ball->parent(), script->object());
    StepFor(1.0f);  // 3.7 s: landed at 3.65 s, caught and pushed back by Alain for 0.12 s
    EXPECT_EQ(ball->parent(), alain);
    StepFor(0.12f);
    // At 3.82 s the push-back is over, as 3.65 + 0.12 = 3.77, and the ball is free for a moment
    // before Alain takes it again.
    EXPECT_EQ(ball->parent(), script->object());
    StepFor(0.1f);  // 3.9 s: Alain holds it for the next throw
    EXPECT_EQ(ball->parent(), alain);
}

TEST_F(ForestRaccoonScript, AFlightEndsWhenItsPaceCurveIsZero) {
    // With the marker recorded the opening does not play, so it cannot move the ball during this
    // flight.
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{{151, "", "@RaccoonForest"}}, {}, {}});
    ASSERT_NE(script, nullptr);
    // A flight that waited for the curve to carry the ball to its goal would never finish on a
    // curve that stays at 0.
    script->passCurveX = engine::AnimationCurve{};  // 0 everywhere
    const engine::Vec3 to = Where(C::Alain) + engine::Vec3{0, 0.5f, 0};
    script->StartRoutine(script->IE_MoveBall(to, 0.1f, 0, C::Alain, 0, 0));
    StepFor(3);
    // Landed, and moved on with Alain's push-back of 0.15.
    EXPECT_NEAR(script->leatherBall->position().x, to.x, 0.2f);
    // Back under the script's object, so Alain's catch has ended as well and the ball is not stuck
    // with him.
    EXPECT_EQ(script->leatherBall->parent(), script->object());
}

TEST_F(ForestRaccoonScript, PicturesLockOnlyWhenThereArePictures) {
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{}, {1}, {}});
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UIStory::instance, nullptr);
    UIEventScene* pictures = UIEventScene::instance;
    // Takes the pictures away for the first half. With none to show, no last page could be tapped
    // to free the lock.
    UIEventScene::instance = nullptr;
    script->OnTriggerEvent("ShowEventUI_132", TriggerSource::Story);
    EXPECT_FALSE(UIStory::instance->IsUILock());
    // Put back before the assertion, so that a failure there cannot leave the shared pointer null.
    UIEventScene::instance = pictures;
    ASSERT_NE(pictures, nullptr);
    script->OnTriggerEvent("ShowEventUI_132", TriggerSource::Story);
    EXPECT_TRUE(UIStory::instance->IsUILock());
}

TEST_F(ForestRaccoonScript, FrankyLeavesWithTheFadeHeCameWith) {
    StoryTrigger_ForestRaccoon* script = PlayRaccoon({{Q(7)}, {}, {}});
    ASSERT_NE(script, nullptr);
    // Lets the first talk of quest 7 play out before Franky's codes are sent.
    Chains(12);
    Actor_Base* franky = Actor(C::Franky);
    // An action order's own fade sits first among his children.
    engine::Object* order = engine::CreateObject("Order_Other", franky->object());
    auto* other = order->AddComponent<Sprite_FadeAlpha>();
    // At index 0 this fade is the first that a search through his children would meet, so a script
    // that simply took the first one would change it.
    order->SetSiblingIndex(0);
    script->OnTriggerEvent("ApearFranky", TriggerSource::Story);
    StepFor(2.2f);
    script->OnTriggerEvent("FrankyMoveMushroom", TriggerSource::Story);
    // The foreign fade must be left alone; a true value would mean that the script had used it for
    // Franky's exit.
    EXPECT_FALSE(other->bShow);
    bool madeFadeOut = false;
    // The true argument takes in inactive children as well. The fade looked for is any other one
    // that has bShow set and a start delay of 4.
    for (auto* fade : franky->object()->GetComponentsInChildren<Sprite_FadeAlpha>(true))
        if (fade != other && fade->bShow && fade->startDelay == 4) madeFadeOut = true;
    EXPECT_TRUE(madeFadeOut);
}

TEST_F(ForestRaccoonScript, EveryCodeRunsCleanly) {
    // The marker skips the opening of the ball play, and quest 37 is under way beside it.
    const SaveState state{{{151, "", "@RaccoonForest"}, Q(37)}, {}, {}};
    ASSERT_NE(Play("ForestRaccoon", state), nullptr);
    // Read once from a first boot, since the loop loads the scene anew for each code.
    const StoryCodeTable codes = StoryTrigger_Base::instance->Codes();
    for (const StoryCode& code : codes) {
        SCOPED_TRACE(code.code);
        StoryTrigger_Base* script = Play("ForestRaccoon", state);
        ASSERT_NE(script, nullptr);
        // If the scene starts locked, its talk gets 12 s to finish; otherwise 0.5 s is enough.
        // This runs before the log capture, so only lines from the code and what follows it are
        // reported.
        PlayDialogues(UIStory::instance && UIStory::instance->IsUILock() ? 12 : 0.5f);
        engine::LogCapture log;
        script->OnTriggerEvent(code.code, TriggerSource::Story);
        PlayDialogues(9);
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        // The pictures hold the lock until their last page is tapped away.
        if (code.code != "ShowEventUI_132")
            EXPECT_FALSE(UIStory::instance && UIStory::instance->IsUILock()) << "the screen stays locked";
    }
}

}  // namespace
}  // namespace story_test
