// The garden's script in its content scene: who is there by the quests and
// the statue story's flags, the opening dialogues, the codes' timed effects,
// and a clean sweep of every code.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "story/GardenScenesTestSupport.h"
#include "story/scripts/StoryTrigger_Garden.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Fixture for the garden's tests. A test boots the scene from a hand-written save, given as quests
// in progress, ids of cleared quests and story flags in that order, then sends codes to the script
// and reads the scene, the save and the recorded sounds.
class GardenScript : public GardenScenesTest {
protected:
    // Boots the scene again on each call, so whatever an earlier call left on stage does not carry
    // over. The cast gives null when the scene's script is missing or of another type, which is
    // why the table tests assert on the result before using it.
    StoryTrigger_Garden* Garden(const SaveState& state = {}) {
        return dynamic_cast<StoryTrigger_Garden*>(Play("Garden", state));
    }
};

// Boots the garden once per row and checks it in two passes: who is shown and where at once,
// before any time is stepped, then animation and dialogue 1.6 s later.
TEST_F(GardenScript, StagesTheGardenBySave) {
    struct Case {
        const char* what;
        SaveState state;
        bool fuchsia;
        // An empty anchor skips the position check, so it also serves the rows where she is
        // hidden.
        const char* fuchsiaAt;       // "" for anywhere
        bool little;
        const char* littleAt;
        // The animator state expected after the 1.6 s; empty leaves it unchecked.
        const char* littleState;
        bool jean;
        int story;                   // the dialogue on show 1.6 s in; 0 none
    };
    // Neighbouring rows often differ by one step of progress, which shows what that step changes.
    // With 67 cleared, for example, little Fuchsia stands at Pos_14; adding 47 removes her but
    // still opens dialogue 109001. Likewise Quest67_End, added to the two flags before it, swaps
    // Fuchsia for little Fuchsia and silences 109101.
    const Case cases[] = {
        {"new game", {}, false, "", false, "", "", false, 0},
        {"quest 2 running", {{Running(2)}, {1}, {}}, true, "", false, "", "", false, 101201},
        {"quest 2 done", {{}, {1, 2}, {}}, false, "", false, "", "", false, 0},
        {"little Fuchsia's stroll on offer", {{}, {26}, {}}, false, "", true, "", "", false, 0},
        {"her small guest on offer", {{}, {26, 37}, {}}, false, "", true, "Pos_02", "MagicLoop", false, 0},
        {"56 running", {{Running(56)}, {26, 37, 46, 52}, {}}, false, "", true, "Pos_07", "Sad_Sit_Down", false, 0},
        {"56 done, 57 not begun", {{}, {26, 37, 46, 52, 56}, {}}, false, "", true, "Pos_07", "Sad_Sit_Down", true, 107620},
        {"57 running", {{Running(57)}, {26, 37, 46, 52, 56}, {}}, false, "", true, "Pos_07", "Sit_Down", false, 0},
        {"67 done: the statue story", {{}, {37, 46, 56, 57, 67}, {}}, false, "", true, "Pos_14", "MagicLoop2", false, 109001},
        {"67 and 47 done", {{}, {37, 46, 56, 57, 67, 47}, {}}, false, "", false, "", "", false, 109001},
        {"back from the past", {{}, {56, 57, 67}, {F::Quest67_Garden, F::Quest67_Past07}}, true, "Pos_20", false, "", "", false, 109101},
        {"the past over", {{}, {56, 57, 67}, {F::Quest67_Garden, F::Quest67_Past07, F::Quest67_End}}, false, "", true, "", "", false, 0},
        {"80 running", {{Running(80)}, {}, {}}, true, "Pos_28", false, "", "", false, 0},
        {"122 done", {{}, {122}, {}}, false, "", false, "", "", false, 114905},
        {"159 on offer", {{}, {150}, {}}, true, "Pos_37", false, "", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null script would make the remaining checks of the row meaningless, so this ends the
        // whole test, not just the row.
        ASSERT_NE(Garden(c.state), nullptr);
        EXPECT_EQ(Shown(C::Fuchsia), c.fuchsia);
        // Tests the first character, so "" skips the check. Positions are read before stepping,
        // while nobody has had time to walk off the starting anchor.
        if (*c.fuchsiaAt) EXPECT_TRUE(At(C::Fuchsia, c.fuchsiaAt));
        EXPECT_EQ(Shown(C::LittleFuchsia), c.little);
        if (*c.littleAt) EXPECT_TRUE(At(C::LittleFuchsia, c.littleAt));
        EXPECT_EQ(Shown(C::Jean), c.jean);
        // Franky and Edward are absent in every row; they enter by the code FrankyEdwardArrive,
        // tested further down.
        EXPECT_FALSE(Shown(C::Franky));
        EXPECT_FALSE(Shown(C::Edward));
        StepFor(1.6f);
        if (*c.littleState) EXPECT_EQ(State(C::LittleFuchsia), c.littleState);
        // Compares the line on show at this moment, not a history: a dialogue that had already
        // closed would read as 0.
        EXPECT_EQ(StoryOnShow(), c.story);
    }
}

// Each story is guarded by a flag in the save. The test boots with the flag absent and expects it
// set straight after the start, before any frame is stepped, so a story counts as played once it
// begins.
TEST_F(GardenScript, TheStatueStoryAndTheWakingEachPlayOnce) {
    const SaveState first{{}, {56, 57, 67}, {}};
    Garden(first);
    EXPECT_TRUE(Flag(F::Quest67_Garden));
    // The first visit swaps the statue's usual effect for the heavy rain; the later boot below,
    // with Quest67_Garden already saved, has the usual one back.
    EXPECT_FALSE(On("Statue/Effect_Statue"));
    EXPECT_TRUE(On("Statue/Effect_StatueHeavyRain"));

    // Back from the flashback: Fuchsia asleep, the heroes by her, the ambience on.
    Garden({{}, {56, 57, 67}, {F::Quest67_Garden, F::Quest67_Past07}});
    EXPECT_TRUE(Flag(F::Quest67_End));
    EXPECT_TRUE(At(C::Vezez, "Pos_21"));
    EXPECT_TRUE(At(C::Voza, "Pos_22"));
    // Her normal shadow is swapped for the sleeping one, so exactly one of the two is on.
    EXPECT_FALSE(ChildOn(C::Fuchsia, "Shadow"));
    EXPECT_TRUE(ChildOn(C::Fuchsia, "Shadow_Sleep"));
    EXPECT_TRUE(On("Ambience_Nature"));
    // Started gives -1 for a clip that never played, so any time from 0 up means the music began.
    EXPECT_GE(Started("BGM_Nature", 0), 0);
    EXPECT_TRUE(On("Statue/Effect_Statue")) << "the storm was the first visit's";
    // One frame is stepped before the animation state is read; the placement checks above need
    // none.
    Step();
    EXPECT_EQ(State(C::Fuchsia), "Sleep");

    // The quest-122 chat once only.
    Garden({{}, {122}, {}});
    EXPECT_TRUE(Flag(F::Quest122_Chat));
    EXPECT_TRUE(At(C::Voza, "Pos_30"));
    EXPECT_TRUE(At(C::Vezez, "Pos_31"));
    // The same save with the chat's flag added. The staging table shows dialogue 114905 at 1.6 s
    // without the flag, so 0 at that same moment means the flag held it back.
    Garden({{}, {122}, {F::Quest122_Chat}});
    StepFor(1.6f);
    EXPECT_EQ(StoryOnShow(), 0);
}

// Jean must be at exactly the same x after 0.9 s and further right after 1.4 s, which brackets the
// start of the walk around the one-second mark.
TEST_F(GardenScript, JeanWalksInAfterASecond) {
    Garden({{}, {52, 56}, {}});
    const float x = Where(C::Jean).x;
    StepFor(0.9f);
    EXPECT_FLOAT_EQ(Where(C::Jean).x, x);
    StepFor(0.5f);
    EXPECT_GT(Where(C::Jean).x, x) << "walking to Pos_11";
    // Voza passes on x alone, within 0.03 of Pos_10, at whatever height.
    EXPECT_TRUE(At(C::Voza, "Pos_10") || std::fabs(Where(C::Voza).x - Anchor("Pos_10").x) < 0.03f);
}

// Each row boots its own scene, sends one code and checks one moment after it. A code listed twice
// is therefore run twice from the same start, once just before an effect is due and once just
// after.
TEST_F(GardenScript, CodesAndTheirTimedEffects) {
    struct Case {
        const char* code;
        float at;                                  // seconds after the code
        // Gets the fixture because On and Path need the booted scene's engine; Shown, At, State
        // and Mirrored are called without it.
        std::function<bool(GardenScript&)> holds;  // what must hold then
    };
    // Builds a check that a walk has ended: x within 0.05 of the anchor, height ignored. The inner
    // lambda copies who and anchor because it outlives this call.
    auto walkedTo = [](C who, const char* anchor) {
        return [who, anchor](GardenScript&) { return std::fabs(Where(who).x - Anchor(anchor).x) < 0.05f; };
    };
    // Rows in pairs fix a delay from both sides. SitDownJean must have done nothing at 1.2 s and
    // be complete at 1.3 s. CastingCloudMagic is followed through its stages: left effect by 1.3
    // s, right by 1.5 s, clouds with MagicLoop2 by 4 s, Idle_Stop by 5.5 s. Moving a delay in the
    // script means moving both times around it.
    const std::vector<Case> cases = {
        {"MoveCloser", 8, [&](GardenScript& t) { return walkedTo(C::Voza, "Pos_03")(t) && walkedTo(C::Vezez, "Pos_04")(t); }},
        {"VozaVezezMove03", 8, [&](GardenScript& t) { return walkedTo(C::Vezez, "Pos_08")(t) && walkedTo(C::Voza, "Pos_09")(t); }},
        {"MoveToCryingFuchsia", 8, [&](GardenScript& t) { return walkedTo(C::Vezez, "Pos_08")(t) && walkedTo(C::Voza, "Pos_09")(t); }},
        {"VezezRun02", 8, [&](GardenScript& t) { return walkedTo(C::Vezez, "Pos_35")(t) && walkedTo(C::Voza, "Pos_36")(t); }},
        {"FrankyEdwardArrive", 0.1f, [](GardenScript&) { return Shown(C::Franky) && Shown(C::Edward); }},
        {"VezezTouch", 0.1f, [](GardenScript&) { return State(C::Vezez) == "Touch"; }},
        {"FuchsiaChangeSitDown", 0.1f, [](GardenScript&) { return State(C::LittleFuchsia) == "Sit_Down"; }},
        {"FuchsiaSitDown", 0.1f, [](GardenScript&) { return At(C::Fuchsia, "Pos_27") && State(C::Fuchsia) == "Sit_Down" && ChildOn(C::Fuchsia, "Shadow_Sit") && !Mirrored(C::Fuchsia); }},
        {"CameraShakeBig", 0.1f, [](GardenScript& t) { return t.On("Effect_Energy"); }},
        {"ButtonGarden", 0.1f, [](GardenScript&) { return GameSaveData::instance->IsUnlockShorcut(ShortcutType::Garden); }},
        {"SitDownJean", 1.2f, [](GardenScript& t) { return !t.On("StoryTrigger/Food_Croquette") && !At(C::Jean, "Pos_13"); }},
        {"SitDownJean", 1.3f, [](GardenScript& t) { return t.On("StoryTrigger/Food_Croquette") && At(C::Jean, "Pos_13"); }},
        {"MagicFade", 1.45f, [](GardenScript&) { return !At(C::Voza, "Pos_05"); }},
        {"MagicFade", 1.55f, [](GardenScript&) { return At(C::Voza, "Pos_05") && Mirrored(C::Voza) && At(C::Vezez, "Pos_06") && !Mirrored(C::Vezez); }},
        {"CastingCloudMagic", 1.2f, [](GardenScript& t) { return !t.On("Effect_MagicLeft"); }},
        {"CastingCloudMagic", 1.3f, [](GardenScript& t) { return t.On("Effect_MagicLeft") && !t.On("Effect_MagicRight"); }},
        {"CastingCloudMagic", 1.5f, [](GardenScript& t) { return t.On("Effect_MagicRight") && !t.On("MagicClouds"); }},
        {"CastingCloudMagic", 4.0f, [](GardenScript& t) { return t.On("MagicClouds") && State(C::LittleFuchsia) == "MagicLoop2"; }},
        {"CastingCloudMagic", 5.5f, [](GardenScript&) { return State(C::LittleFuchsia) == "Idle_Stop"; }},
        {"FuchsiaOut", 2.9f, [](GardenScript&) { return Shown(C::Fuchsia); }},
        {"FuchsiaOut", 4.2f, [](GardenScript&) { return !Shown(C::Fuchsia); }},
        {"EffectThunder", 1.55f, [](GardenScript& t) { return t.Path("Main Camera")->localPosition.y == 0; }},
        {"EffectThunder", 1.7f, [](GardenScript& t) { return t.Path("Main Camera")->localPosition.y != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.at));
        // Little Fuchsia and Jean about (56 running, her stroll on offer), Fuchsia on offer at Pos_37.
        StoryTrigger_Garden* script = Garden({{Running(56)}, {52, 150}, {}});
        ASSERT_NE(script, nullptr);
        // StepTo takes a time on the clock, not a duration, so the row's offset is added to the
        // moment the code is sent.
        const float t = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        StepTo(t + c.at);
        EXPECT_TRUE(c.holds(*this));
    }
}

TEST_F(GardenScript, ThePieFadesInOverHalfASecond) {
    StoryTrigger_Garden* script = Garden();
    engine::Object* pie = Path("StoryTrigger/Food_ApplePie");
    // Reads the material anew on each call, so it gives the alpha of the current frame.
    auto alpha = [pie] { return pie->GetComponent<engine::SpriteRenderer>()->material.GetColor("_Color").a; };
    const float t = Now();
    script->OnTriggerEvent("ShowApplePie", TriggerSource::Story);
    StepTo(t + 0.25f);
    EXPECT_TRUE(pie->activeSelf());
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.8f);
    StepTo(t + 0.6f);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

// The flight is held for 2 s and lasts 2 s more, so it is sampled before the start, at the middle
// and after the landing.
TEST_F(GardenScript, TheNecklaceFliesInAnArchWithItsSound) {
    StoryTrigger_Garden* script = Garden();
    engine::Object* necklace = Path("Necklace");
    // The start is copied before the code is sent, since the necklace's own position changes in
    // flight.
    const engine::Vec3 start = necklace->position(), end = Anchor("Pos_19");
    const float t = Now();
    script->OnTriggerEvent("FlyNecklace", TriggerSource::Story);
    StepTo(t + 1.9f);
    EXPECT_TRUE(necklace->activeSelf());
    EXPECT_FLOAT_EQ(necklace->position().x, start.x) << "held for 2 s";
    StepTo(t + 3.0f);
    // The height a straight flight would have at its midpoint. From y 1 to y 3 that is 2, and the
    // arch must then lift the necklace above 2.3.
    const float halfway = start.y + (end.y - start.y) * 0.5f;
    EXPECT_GT(necklace->position().y, halfway + 0.3f) << "lifted by the arch";
    StepTo(t + 4.2f);
    EXPECT_NEAR(necklace->position().x, end.x, 0.05f);
    // The sound belongs to the landing, 4 s after the code. Had it not played, Started would give
    // -1 and fail here too.
    EXPECT_NEAR(Started("Upgradable", t), t + 4.0, 1e-3);
}

// Follows one code from the lock and the fade request, both immediate, through the thunder to the
// scene change.
TEST_F(GardenScript, TheWhiteFadeCarriesTheGameIntoThePast) {
    StoryTrigger_Garden* script = Garden();
    GameSaveData::instance->UserData.currentWeather = WeatherType::HeavyRain;
    // Drops the fades recorded during the boot, so that entry 0 below is the first one this code
    // asks for.
    Hud()->fades.clear();
    const float t = Now();
    script->OnTriggerEvent("WhiteFade", TriggerSource::Story);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(GameLoader::s_bUseWhiteFade);
    ASSERT_FALSE(Hud()->fades.empty());
    EXPECT_TRUE(Hud()->fades[0].white);
    EXPECT_EQ(Hud()->fades[0].alpha, 1);
    // With the 1 s delay, the screen is fully white 5 s after the code; the garden must still be
    // loaded at 6.9 s. The thunder at 3.5 s falls within the fade.
    EXPECT_EQ(Hud()->fades[0].time, 4);
    EXPECT_EQ(Hud()->fades[0].delay, 1);
    StepTo(t + 6.9f);
    EXPECT_NEAR(Started("Thunder", t), t + 3.5, 1e-3);
    EXPECT_EQ(engine.SceneName(), "Garden");
    while (engine.SceneName() == "Garden" && Now() < t + 12) Step();
    EXPECT_EQ(engine.SceneName(), "Event_Past_07");
    EXPECT_EQ(GameSaveData::instance->UserData.currentWeather, WeatherType::None) << "cleared before the change saved";
}

TEST_F(GardenScript, FuchsiaLeavesForTheMagicGate) {
    StoryTrigger_Garden* script = Garden({{Running(80)}, {}, {}});
    script->OnTriggerEvent("FuchsiaMoveOut", TriggerSource::Story);
    EXPECT_TRUE(Locked());
    // Steps until the scene changes, with 600 frames as the limit so that a departure that never
    // comes fails the next check instead of hanging the test.
    for (int i = 0; i < 600 && engine.SceneName() == "Garden"; ++i) Step();
    EXPECT_EQ(engine.SceneName(), "MagicGate");
}

// Takes away first a scene reference and then a character, and expects each loss to cost one log
// line while the script carries on.
TEST_F(GardenScript, MissingStatueEffectsOrFuchsiaAreSkippedWithOneLine) {
    StoryTrigger_Garden* script = Garden({{}, {56, 57}, {}});
    script->effectStatue = nullptr;
    // Quest 67 is left out of the booted save and added only now, so that the start does not play
    // the statue story before the effect has been removed.
    GameSaveData::instance->QuestData.ClearedQuestID.push_back(67);
    {
        // The block ends this capture before the second one below begins, so each counts its own
        // lines. The flag must be set even though the effect is missing.
        engine::LogCapture log;
        script->CheckQuest67();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(Flag(F::Quest67_Garden));
    }
    engine::Destroy(Actor(C::Fuchsia)->object());
    // Lets a frame pass after the destruction before the code looks for her.
    Step();
    engine::LogCapture log;
    script->OnTriggerEvent("FuchsiaSitDown", TriggerSource::Story);
    StepFor(0.2f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Uses the same save as the timed-effects test. The two codes that leave the garden each get a
// fresh scene; the others are all sent together on one, so they must also bear running at the same
// time.
TEST_F(GardenScript, EveryCodeRunsCleanly) {
    SweepCodes("Garden", {{Running(56)}, {52, 150}, {}}, {"WhiteFade", "FuchsiaMoveOut"}, {}, 12);
}

}  // namespace
}  // namespace story_test
