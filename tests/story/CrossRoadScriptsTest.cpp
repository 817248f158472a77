// The crossroads, the festival crossroads and the east way in their content
// scenes: stagings by save, the secret way's timeline, the festival march and
// fade, the east way's light.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "story/scripts/StoryTrigger_CrossRoad.h"
#include "story/scripts/StoryTrigger_CrossRoadFestival.h"
#include "story/scripts/StoryTrigger_EastWay.h"
#include "story/SceneScriptTestSupport.h"

// Save states are written with designated fields, the rest left empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Builds a quest entry that carries only its id and leaves the two other fields as empty strings,
// so the save states below differ by quest number alone.
QuestInfo Playing(int id) { return {id, "", ""}; }

// Fixture shared by the three scenes. Both helpers treat a null pointer as "off" or "not walking",
// so an EXPECT_FALSE on them also passes when the object or actor is absent, while an EXPECT_TRUE
// needs it to exist.
class CrossRoadScripts : public SceneScriptTest {
protected:
    static bool On(engine::Object* o) { return o && o->activeSelf(); }
    static bool Walking(C type) { return Actor(type) && Actor(type)->IsMoving(); }
};

TEST_F(CrossRoadScripts, CrossRoadStagingBySave) {
    // Rows are filled by position: after the save and the expected dialogue ids come six booleans
    // in the order declared here, so reordering the fields silently changes what each row means.
    struct Case {
        const char* name;
        SaveState state;
        std::vector<int> dialogues;
        bool fuchsia, road, stone, jean, rain, deco;
    };
    // Neighbouring rows mostly differ by one step of progress. With 1, 2 and 56 cleared, Jean
    // stands there with three lines; adding 57 as a quest in progress removes both him and the
    // lines, while the stone effect stays on.
    const std::vector<Case> cases = {
        {"fresh", {}, {}, false, true, false, false, false, false},
        {"the stone quest", {.playing = {Playing(2)}, .cleared = {1}}, {101101, 101102, 101103, 101104},
         true, true, false, false, false, false},
        {"stone opened", {.cleared = {1, 2}}, {}, false, false, true, false, false, false},
        {"Jean before the recipe", {.cleared = {1, 2, 56}}, {107601, 107602, 107603}, false, false, true, true, false, false},
        {"recipe begun", {.playing = {Playing(57)}, .cleared = {1, 2, 56}}, {}, false, false, true, false, false, false},
        {"heavy rain", {.cleared = {1, 2, 56, 57, 67}}, {108901, 108902}, false, false, true, false, true, false},
        {"rain seen", {.cleared = {1, 2, 56, 57, 67}, .flags = {F::Quest67_CrossRoad}}, {}, false, false, true, false, false, false},
        {"decorated", {.cleared = {1, 2, 56, 57, 140}}, {}, false, false, true, false, false, true},
        {"after the festival", {.cleared = {1, 2, 56, 57, 140, 150}}, {}, false, false, true, false, false, false},
    };
    // The staging is checked straight after Play, before PlayDialogues lets the scene run on and
    // possibly change who and what is visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* script = dynamic_cast<StoryTrigger_CrossRoad*>(Play("CrossRoad", c.state));
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(Shown(C::Fuchsia), c.fuchsia);
        EXPECT_EQ(PropOn("SecretRoad"), c.road);
        EXPECT_EQ(On(script->stoneEffect.get()), c.stone);
        EXPECT_EQ(Shown(C::Jean), c.jean);
        EXPECT_EQ(On(script->heavyRainEffect.get()), c.rain);
        EXPECT_EQ(On(script->festivalDeco.get()), c.deco);
        // 101104 sends the run to the garden: stop before the change.
        EXPECT_EQ(PlayDialogues(10), c.dialogues);
        // Checked only once the dialogues have played. The "rain seen" row starts with this same
        // flag set and expects neither the rain nor its two lines.
        if (c.rain) {
            EXPECT_TRUE(Flag(F::Quest67_CrossRoad));
        }
    }
}

TEST_F(CrossRoadScripts, TheSecretWayOpensAsATimeline) {
    auto* script = dynamic_cast<StoryTrigger_CrossRoad*>(Play("CrossRoad", {.playing = {Playing(2)}, .cleared = {1}}));
    ASSERT_NE(script, nullptr);
    const engine::Color before = script->dirLight->color;
    // Taken just before the event, so each later time is an offset from the trigger and not from
    // the scene's start.
    const float t0 = Now();
    script->OnTriggerEvent("OpenSecretWay", TriggerSource::Story);
    Step();
    EXPECT_TRUE(On(script->magicEffect.get()));
    EXPECT_EQ(script->dirLight->color, before) << "the blend waits 0.5 s";
    // The light must equal the target colour exactly, so the blend has to be over by now. The
    // stone effect is still off here and on at 4.05 s, which brackets its start between the two
    // checks.
    StepTo(t0 + 2.6f);
    EXPECT_EQ(script->dirLight->color, script->magicColor);
    EXPECT_FALSE(On(script->stoneEffect.get()));
    StepTo(t0 + 4.05f);
    EXPECT_TRUE(On(script->stoneEffect.get()));
    EXPECT_TRUE(On(script->doorEffect.get()));
    StepTo(t0 + 5.1f);
    auto* road = StoryTrigger_Base::instance->object()->Find("SecretRoad")->GetComponent<engine::Renderer>();
    // Only the material's alpha reaches zero; the object is not deactivated, so a check on the
    // active state alone would not notice the fade.
    EXPECT_NEAR(road->material.color().a, 0, 0.01f);
    EXPECT_TRUE(PropOn("SecretRoad")) << "faded, still active";
    auto* spell = script->magicEffect->GetComponent<engine::ParticleSystem>();
    // Emission is read instead of the object's active state: it still runs at 5.1 s and has
    // stopped by 6.05 s.
    EXPECT_TRUE(spell->isEmitting());
    StepTo(t0 + 6.05f);
    EXPECT_FALSE(spell->isEmitting());
    // The offsets are written as a sum to keep the stop at about 8 s apart from what follows it:
    // 8.05 + 2.1 is 10.15 s after the event, and the next check falls at 15.25 s.
    StepTo(t0 + 8.05f + 2.1f);
    EXPECT_TRUE(Walking(C::Fuchsia)) << "walks 2 s after the stop";
    StepTo(t0 + 8.05f + 7.2f);
    EXPECT_FALSE(Shown(C::Fuchsia)) << "faded and gone 6 s on";
}

TEST_F(CrossRoadScripts, TheMarchEndsWithBaronAt18AndAHalfSeconds) {
    // The groups' waits and walk delays, summed: the last walk starts at 18.5 s.
    float t = 0, last = 0;
    // Waits add up from group to group, while a walk's delay counts from its own group's start and
    // does not push later groups back. Both totals being 18.5 means no walk starts later than the
    // last group does.
    for (const auto& group : StoryTrigger_CrossRoadFestival::MoveGroups()) {
        t += group.wait;
        for (const ActorWalk& walk : group.walks) {
            EXPECT_FLOAT_EQ(walk.speed, 1.2f);
            last = std::max(last, t + walk.delay);
        }
    }
    EXPECT_FLOAT_EQ(t, 18.5f);
    EXPECT_FLOAT_EQ(last, 18.5f);
    EXPECT_EQ(StoryTrigger_CrossRoadFestival::MoveGroups().back().walks.front().character, C::Baron);

    StoryTrigger_Base* script = Play("CrossRoadFestival", {.playing = {Playing(150)}});
    ASSERT_NE(script, nullptr);
    const float t0 = Now();
    script->OnTriggerEvent("StartMove", TriggerSource::Story);
    StepTo(t0 + 1.05f);
    EXPECT_TRUE(Walking(C::Franky));
    EXPECT_FALSE(Walking(C::Coco));
    StepTo(t0 + 6.05f);
    EXPECT_TRUE(Walking(C::Coco));
    StepTo(t0 + 8.05f);
    EXPECT_EQ(Actor(C::Zoredo)->object()->parent(), Actor(C::Chichi)->object()) << "Zoredo rides on Chichi";
    // This check and the next bracket the computed 18.5 s, so the running scene has to agree with
    // the table to within 0.15 s.
    StepTo(t0 + 18.4f);
    EXPECT_FALSE(Walking(C::Baron));
    StepTo(t0 + 18.55f);
    EXPECT_TRUE(Walking(C::Baron));
}

TEST_F(CrossRoadScripts, TheFestivalFadeSetsTheCrossroadsFlag) {
    auto* script = dynamic_cast<StoryTrigger_CrossRoadFestival*>(Play("CrossRoadFestival", {.playing = {Playing(150)}}));
    ASSERT_NE(script, nullptr);
    // The dialogue is not open when Play returns; it takes one frame to start.
    EXPECT_EQ(UIStory::instance->currentStoryID, 0);
    Step();
    EXPECT_EQ(UIStory::instance->currentStoryID, 118401) << "at once";
    const float t0 = Now();
    script->OnTriggerEvent("FadeDasiyAndFuchsia", TriggerSource::Story);
    // The actor's disappearance and the flag are both pinned between 3.9 s and 4.05 s, so a flag
    // set as soon as the event arrives would fail here.
    StepTo(t0 + 3.9f);
    EXPECT_TRUE(On(script->extraActor.get()));
    EXPECT_FALSE(Flag(F::Quest150_CrossRoad));
    StepTo(t0 + 4.05f);
    EXPECT_FALSE(On(script->extraActor.get()));
    EXPECT_TRUE(Flag(F::Quest150_CrossRoad));
}

TEST_F(CrossRoadScripts, EastWayStagingBySave) {
    // Only the characters listed in a row are checked; one that is in neither list may be shown or
    // hidden without failing the case.
    struct Case {
        const char* name;
        SaveState state;
        std::vector<int> dialogues;
        std::vector<C> shown, hidden;
    };
    const std::vector<Case> cases = {
        {"Coco's request", {.cleared = {7}}, {102701}, {C::Jose, C::Coco, C::Anne}, {C::Jean, C::Franky, C::Ruby}},
        {"nothing on offer", {}, {}, {C::Voza, C::Vezez}, {C::Jose, C::Coco, C::Anne}},
        {"Anne's wheat open", {.cleared = {7, 11}}, {}, {C::Anne}, {C::Jose, C::Coco}},
        {"Anne's wheat begun", {.playing = {Playing(20)}, .cleared = {7, 11}}, {}, {}, {C::Anne}},
        {"the picnic", {.playing = {Playing(52)}, .cleared = {7, 11, 20}}, {107110, 107111}, {C::Jose, C::Anne}, {C::Coco}},
        {"festival morning", {.playing = {Playing(150)}, .cleared = {7, 11, 20}}, {118001, 118002, 118003},
         {C::Jean, C::Franky}, {C::Voza, C::Vezez}},
        {"festival, seen", {.playing = {Playing(150)}, .cleared = {7, 11, 20}, .flags = {F::Quest150_EastWay}}, {},
         {C::Voza, C::Vezez}, {C::Jean, C::Franky, C::Ruby}},
        {"the band gathered", {.playing = {Playing(150)}, .cleared = {7, 11, 20, 151}, .flags = {F::Quest150_EastWay}}, {},
         {C::Anne, C::Ruby}, {C::Jean}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Play("EastWay", c.state), nullptr);
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        EXPECT_EQ(PlayDialogues(8), c.dialogues);
    }
    // These read the scene left by the loop's last row, "the band gathered", so a row added after
    // it would change what is measured here.
    EXPECT_NEAR(Where(C::Anne).x, Anchor("Pos_17").x, 0.01f);
    EXPECT_NEAR(Where(C::Ruby).x, Anchor("Pos_18").x, 0.01f);
}

TEST_F(CrossRoadScripts, EastWayPropsDecorationAndLight) {
    auto* script = dynamic_cast<StoryTrigger_EastWay*>(Play("EastWay", {.playing = {Playing(52)}, .cleared = {7, 11, 20}}));
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(PropOn("DateFood"));
    EXPECT_TRUE(PropOn("HideBush"));
    EXPECT_NEAR(Where(C::Jose).x, Anchor("Pos_07").x, 0.01f);

    // Quest 140 in progress brings Coco but no decoration; the decoration needs it cleared, as the
    // next Play shows. The pointer is fetched again after each Play so that the checks read the
    // new scene's script.
    script = dynamic_cast<StoryTrigger_EastWay*>(Play("EastWay", {.playing = {Playing(140)}, .cleared = {7, 11}}));
    EXPECT_TRUE(Shown(C::Coco));
    EXPECT_NEAR(Where(C::Coco).x, Anchor("Pos_11").x, 0.01f);
    EXPECT_FALSE(On(script->festivalDeco.get()));
    script = dynamic_cast<StoryTrigger_EastWay*>(Play("EastWay", {.cleared = {7, 11, 140}}));
    EXPECT_TRUE(On(script->festivalDeco.get()));

    script = dynamic_cast<StoryTrigger_EastWay*>(
        Play("EastWay", {.playing = {Playing(150)}, .cleared = {7, 11, 151}, .flags = {F::Quest150_EastWay}}));
    // Read before any frame has run, so it is the colour the blend starts from: unchanged at 0.15
    // s, on its way by 1.2 s, and exactly at the target by 2.3 s.
    const engine::Color start = script->dirLight->color;
    const float t0 = Now();
    StepTo(t0 + 0.15f);
    EXPECT_EQ(script->dirLight->color, start);
    StepTo(t0 + 1.2f);
    EXPECT_NE(script->dirLight->color, start);
    StepTo(t0 + 2.3f);
    EXPECT_EQ(script->dirLight->color, script->lightColor);
}

TEST_F(CrossRoadScripts, EastWayCodes) {
    StoryTrigger_Base* script = Play("EastWay", {.playing = {Playing(150)}, .cleared = {7, 11}});
    ASSERT_NE(script, nullptr);
    // Plays out the lines this save opens with before the codes are sent by hand; the ids
    // themselves are checked in the staging test.
    PlayDialogues(8);
    script->OnTriggerEvent("UnlockWheatField", TriggerSource::Story);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::WheatField));
    // The heroes stand in for Daisy and Fuchsia during the festival.
    for (C hero : {C::Voza, C::Vezez}) Actor(hero)->object()->SetActive(true);
    script->OnTriggerEvent("MoveDaisyFuchsia", TriggerSource::Story);
    StepSeconds(12);
    // The tolerance is 0.05, against 0.01 for characters placed by the staging, and only x is
    // compared.
    EXPECT_NEAR(Where(C::Voza).x, Anchor("Pos_19").x, 0.05f);
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_20").x, 0.05f);
}

}  // namespace
}  // namespace story_test
