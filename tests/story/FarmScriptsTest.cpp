// The farm scenes' stories in their content scenes: the farmyard's quest-4
// visits, Fuchsia and Chichi at work, the bean plant's switch, the counters
// and the farmyard's codes.
#include <cmath>
#include <string>
#include <vector>

#include "screens/UIItemCount.h"
#include "story/SceneScriptTestSupport.h"
#include "world/BeanGenerator.h"

// Save states are written with designated fields, the rest left empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Plays the farm scenes with written save states and checks the staging each save leads to: who is
// shown and where, which props stand, which dialogues run and which item the counter shows. Quest
// entries made by Playing carry an id and optional event values, and together with cleared quests
// and flags they select the staging. Codes are then sent straight to the script that Play returns,
// and their effect is read from the save, the bean generator's switch or the characters'
// positions.
QuestInfo Playing(int id, std::string events = "") { return {id, "", std::move(events)}; }

class FarmScripts : public SceneScriptTest {
protected:
    // Sums the x and y differences and leaves z out, so it is not a straight-line length: offsets
    // of 0.3 and 1.0 give 1.3.
    static float Dist(engine::Vec3 a, engine::Vec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
    // Reads 0 when there is no counter in the scene, which matches none of the item ids expected
    // below.
    static int Counter() { return UIItemCount::instance ? UIItemCount::instance->curItemID : 0; }
};

TEST_F(FarmScripts, FarmyardStagingBySave) {
    struct Case {
        const char* name;
        SaveState state;
        std::vector<int> dialogues;
        bool chichi, fuchsia, gift;
    };
    // Rows differ by as little as one entry, to show what each one decides. The "@Farm" value on
    // quest 4 takes away both Chichi and the dialogue; the bean flag ends the gift and the four
    // return dialogues; cleared quest 125 brings Fuchsia, and running quest 142 takes her away
    // again. The designated fields must stay in the order playing, cleared, flags.
    const std::vector<Case> cases = {
        {"a fresh save", {}, {}, false, false, false},
        {"first visit in quest 4", {.playing = {Playing(4)}}, {101501}, true, false, false},
        {"second visit in quest 4", {.playing = {Playing(4, "@Farm")}}, {}, false, false, false},
        {"back from the bean field", {.cleared = {4}}, {101801, 101803, 101804, 101802}, true, false, true},
        {"later, flag set", {.cleared = {4}, .flags = {F::Tutorial_FarmBeanEnd}}, {}, true, false, false},
        {"Fuchsia farming", {.cleared = {4, 125}, .flags = {F::Tutorial_FarmBeanEnd}}, {}, true, true, false},
        {"Fuchsia gone", {.playing = {Playing(142)}, .cleared = {4, 125}, .flags = {F::Tutorial_FarmBeanEnd}},
         {}, true, false, false},
        {"the festival day", {.playing = {Playing(150)}, .cleared = {4, 125}, .flags = {F::Tutorial_FarmBeanEnd, F::Quest150_CrossRoad}},
         {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Play("Farm", c.state), nullptr);
        EXPECT_EQ(Shown(C::Chichi), c.chichi);
        EXPECT_EQ(Shown(C::Fuchsia), c.fuchsia);
        EXPECT_EQ(PropOn("PotatoAndCarrot"), c.gift);
        // Comes last because playing the dialogues moves the scene on, while the checks above read
        // the staging as Play left it. An empty list means that no dialogue may run.
        EXPECT_EQ(PlayDialogues(8), c.dialogues);
    }
}

TEST_F(FarmScripts, TheFirstVisitIsMarkedAndTheReturnFlagged) {
    Play("Farm", {.playing = {Playing(4)}});
    // Quest 4 is the only entry this save was given, so it is the front one. The mark is searched
    // for rather than compared, since EventValue may hold other text as well.
    EXPECT_TRUE(GameSaveData::instance->QuestData.listQuestInfo.front().EventValue.find("@Farm") != std::string::npos);
    Play("Farm", {.cleared = {4}});
    // This save has quest 4 cleared but no flag, so the visit itself must have set it. That is
    // what separates the staging rows "back from the bean field" and "later, flag set".
    EXPECT_TRUE(Flag(F::Tutorial_FarmBeanEnd));
    EXPECT_LT(Dist(Where(C::Voza), Anchor("Pos_02")), 1.2f);  // lifted by half her height
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_03").x, 0.01f);
}

TEST_F(FarmScripts, UnderFuchsiaFarmingChichiWorksAtPos06EvenWhenFuchsiaIsGone) {
    for (const char* scene : {"Farm", "FarmPotato"}) {
        SCOPED_TRACE(scene);
        // Quest 125 is cleared, which would show Fuchsia, but running quest 142 overrides it.
        // Chichi's place and animation must not depend on her being there.
        Play(scene, {.playing = {Playing(142)}, .cleared = {4, 125}, .flags = {F::Tutorial_FarmBeanEnd}});
        Step(2);
        EXPECT_FALSE(Shown(C::Fuchsia));
        EXPECT_NEAR(Where(C::Chichi).x, Anchor("Pos_06").x, 0.01f);
        EXPECT_TRUE(Actor(C::Chichi)->IsPlayingAnimation("Farming"));
    }
}

TEST_F(FarmScripts, FieldsShowTheirCounterAndFuchsia) {
    struct Case {
        const char* scene;
        int item;
    };
    // Each field is played three times: with a fresh save there is no Fuchsia, with 4 and 125
    // cleared she appears, and with 142 running as well she is hidden again.
    for (const Case& c : std::vector<Case>{{"FarmBean", 100106}, {"FarmCarrot", 100102}, {"FarmPotato", 100101}}) {
        SCOPED_TRACE(c.scene);
        Play(c.scene);
        EXPECT_EQ(Counter(), c.item);
        EXPECT_FALSE(Shown(C::Fuchsia));
        Play(c.scene, {.cleared = {4, 125}});
        Step(2);
        EXPECT_TRUE(Shown(C::Fuchsia));
        Play(c.scene, {.playing = {Playing(142)}, .cleared = {4, 125}});
        EXPECT_FALSE(Shown(C::Fuchsia));
    }
}

TEST_F(FarmScripts, BeanFieldSwitchTeaAndPicking) {
    // The switch is static and keeps its value from one scene to the next. Setting it to false
    // first makes the true below proof that the visit turned it on.
    BeanGenerator::s_EnableBeanGenerate = false;
    StoryTrigger_Base* script = Play("FarmBean", {.playing = {Playing(4)}});
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(BeanGenerator::s_EnableBeanGenerate);
    Step(2);
    EXPECT_TRUE(Actor(C::Voza)->IsPlayingAnimation("FarmBean"));
    EXPECT_TRUE(Actor(C::Vezez)->IsPlayingAnimation("FarmBean"));
    EXPECT_EQ(PlayDialogues(5), std::vector<int>{101601});
    script->OnTriggerEvent("StopBeanGenerate", TriggerSource::Story);
    EXPECT_FALSE(BeanGenerator::s_EnableBeanGenerate);
    script->OnTriggerEvent("StopBeanGeneratee", TriggerSource::Story);  // whole codes only
    Play("FarmBean", {.playing = {Playing(4)}});
    EXPECT_TRUE(BeanGenerator::s_EnableBeanGenerate) << "every visit starts the plant again";
    EXPECT_EQ(PlayDialogues(5), std::vector<int>{101601}) << "on every visit while quest 4 runs";

    // The tea needs quest 125 cleared. It is absent in this quest 4 visit, present once 125 is
    // cleared, and gone again while 142 runs, just as Fuchsia is.
    EXPECT_FALSE(PropOn("Food_GreenTea"));
    Play("FarmBean", {.cleared = {4, 125}});
    Step(2);
    EXPECT_TRUE(PropOn("Food_GreenTea"));
    EXPECT_TRUE(Actor(C::Fuchsia)->IsPlayingAnimation("Sit_Down"));
    Play("FarmBean", {.playing = {Playing(142)}, .cleared = {4, 125}});
    EXPECT_FALSE(PropOn("Food_GreenTea"));
}

TEST_F(FarmScripts, FarmyardCodes) {
    // With the flag already set, the return from the bean field is not staged, so its dialogues do
    // not mix with the codes sent here.
    StoryTrigger_Base* script = Play("Farm", {.cleared = {4}, .flags = {F::Tutorial_FarmBeanEnd}});
    ASSERT_NE(script, nullptr);
    GameSaveData* save = GameSaveData::instance;
    // Counts are taken before the code is sent, so the check is on the 15 added and holds whatever
    // amount the save starts with.
    const int potatoes = save->GetItemCount(100101), carrots = save->GetItemCount(100102);
    script->OnTriggerEvent("AddIngredients", TriggerSource::Story);
    EXPECT_EQ(save->GetItemCount(100101), potatoes + 15);
    EXPECT_EQ(save->GetItemCount(100102), carrots + 15);

    script->OnTriggerEvent("CheckFarmCarrot", TriggerSource::Story);
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::FarmCarrot));
    script->OnTriggerEvent("ChichiMoveFarmBean", TriggerSource::Story);
    EXPECT_TRUE(save->IsUnlockShorcut(ShortcutType::FarmBean));
    script->OnTriggerEvent("MoveVozaVezez", TriggerSource::Story);
    // The unlocks above are read right after their codes, but positions need time: twelve seconds
    // are given for the moves to end, and then each of the three must stand within 0.05 of its own
    // anchor in x.
    StepSeconds(12);
    EXPECT_NEAR(Where(C::Chichi).x, Anchor("Pos_01").x, 0.05f);
    EXPECT_NEAR(Where(C::Voza).x, Anchor("Pos_04").x, 0.05f);
    EXPECT_NEAR(Where(C::Vezez).x, Anchor("Pos_05").x, 0.05f);
}

}  // namespace
}  // namespace story_test
