// The honey and mushroom glades, the two meetings and the picnic in their
// content scenes: who is shown where by the save, the talks, the marker that
// makes Franky's visit play once, the hurt Jack with the honey off, Daisy's
// spell with its light and effects, the festival picture, and every code
// without a log line or a leftover lock.
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/render/Light.h"
#include "engine/ui/UIPanel.h"
#include "story/HomeScenesTestSupport.h"
#include "story/UICharacter.h"
#include "story/UIEventScene.h"
#include "story/scripts/StoryTrigger_ForestHoney.h"
#include "story/scripts/StoryTrigger_ForestMushroom.h"

namespace story_test {
namespace {

using C = CharacterType;

// Loads each glade, meeting or picnic scene from a chosen save state and compares who stands
// where, what is lit and which chains play. Arrived and FestivalPageOn answer the two questions
// that need more than one lookup. The timed tests send a code, note the time and step to moments
// just before and after an expected change.
class ForestGladeScript : public HomeScenesTest {
protected:
    // A walk ends within a step of its anchor.
    static bool Arrived(CharacterType type, const std::string& anchor) {
        // Only x is compared, so a difference in height does not count against an arrival.
        return std::fabs(Where(type).x - Anchor(anchor).x) < 0.1f;
    }
    // Searches under the panel's object if there is a panel, otherwise under the object of
    // UIEventScene itself. A missing link anywhere gives false, the same answer as a page that is
    // switched off.
    static bool FestivalPageOn() {
        UIEventScene* pages = UIEventScene::instance;
        engine::Object* root = pages ? (pages->panel ? pages->panel->object() : pages->object()) : nullptr;
        engine::Object* page = root ? root->Find("Festival") : nullptr;
        // A page that is on under a parent that is off does not count as shown.
        return page && page->activeInHierarchy();
    }
};

TEST_F(ForestGladeScript, MushroomGladeBySave) {
    // The dialogues are compared as a whole list, so an empty one means that no chain may appear.
    struct Case {
        const char* what;
        SaveState state;
        bool franky, daisy;
        std::vector<int> dialogues;
    };
    // The second and third rows differ only in the "Mushroom" marker on quest 9, which alone takes
    // away both Franky and his talk. The last two differ only in quest 137, which takes away
    // Daisy.
    const Case cases[] = {
        {"quest 9 not begun", {}, false, false, {}},
        {"quest 9, first visit", {{Q(9)}, {}, {}}, true, false, {102420}},
        {"quest 9, marker recorded", {{{9, "", "Mushroom"}}, {}, {}}, false, false, {}},
        {"quest 137 on offer", {{}, {136}, {}}, false, true, {}},
        {"quest 137 cleared", {{}, {136, 137}, {}}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("ForestMushroom", c.state), nullptr);
        EXPECT_EQ(Shown(C::Franky), c.franky);
        if (c.franky) {
            EXPECT_NEAR(Where(C::Franky).x, Anchor("Pos_01").x, 0.02f);
            EXPECT_NEAR(Where(C::Franky).y, Anchor("Pos_01").y, 0.02f);  // not lifted
        }
        EXPECT_EQ(Shown(C::Daisy), c.daisy);
        // A chain gets up to 12 s to show. Where none is expected, 1.5 s of silence is enough,
        // which keeps the quiet cases short.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12.0f), c.dialogues);
    }
}

TEST_F(ForestGladeScript, FrankysVisitPlaysOncePerQuest) {
    ASSERT_NE(Play("ForestMushroom", {{Q(9)}, {}, {}}), nullptr);
    ASSERT_NE(GameSaveData::instance, nullptr);
    // Checked before this test steps the scene, so the marker must be recorded at the start of the
    // visit and not after the talk.
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(9, "Mushroom"));
    EXPECT_TRUE(Shown(C::Franky));
    // The next visit finds the marker: no Franky, no talk.
    ASSERT_NE(Play("ForestMushroom", {GameSaveData::instance->QuestData.listQuestInfo, {}, {}}), nullptr);
    // The second visit was given the quest list left by the first, so the marker has to come
    // through the save data.
    EXPECT_FALSE(Shown(C::Franky));
    EXPECT_TRUE(Chains(1.5f).empty());
}

TEST_F(ForestGladeScript, DaisysSpellTintsTheLightAndEndsInTheDark) {
    auto* script = dynamic_cast<StoryTrigger_ForestMushroom*>(Play("ForestMushroom", {{}, {136}, {}}));
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->sceneLight && script->spellEffect_01 && script->spellEffect_02);
    engine::Object* fruit = script->object()->Find("forestFruit");
    ASSERT_NE(fruit, nullptr);
    // The fruit must be on first, otherwise finding it off after the spell would prove nothing.
    script->OnTriggerEvent("ShowFruit", TriggerSource::Story);
    StepFor(1.6f);
    EXPECT_TRUE(fruit->activeSelf());

    const float t = Now();
    script->OnTriggerEvent("DaisyCastMagic", TriggerSource::Story);
    StepTo(t + 0.1f);
    EXPECT_EQ(State(C::Daisy), "Spell_Type02");
    StepTo(t + 1.9f);
    // The first effect comes on between 1.9 s and 2.1 s, and the second must still be off at 2.1
    // s, which fixes their order.
    EXPECT_FALSE(script->spellEffect_01->activeSelf());
    StepTo(t + 2.1f);
    EXPECT_TRUE(script->spellEffect_01->activeSelf());
    EXPECT_FALSE(script->spellEffect_02->activeSelf());
    StepTo(t + 3.2f);
    EXPECT_TRUE(script->spellEffect_02->activeSelf());
    // By 3.2 s the light must have reached the script's own changeColor, so the test follows
    // whatever colour the scene sets.
    const engine::Color tint = script->sceneLight->color, want = script->changeColor;
    EXPECT_NEAR(tint.r, want.r, 1e-3f);
    EXPECT_NEAR(tint.g, want.g, 1e-3f);
    EXPECT_NEAR(tint.b, want.b, 1e-3f);
    EXPECT_FALSE(fruit->activeSelf());

    // The end code goes out at 4 s, which leaves 2.1 s for the effects and the tint to go away.
    StepTo(t + 4);
    script->OnTriggerEvent("MagicEnd", TriggerSource::Story);
    StepTo(t + 6.1f);
    EXPECT_FALSE(script->spellEffect_01->activeSelf());
    EXPECT_FALSE(script->spellEffect_02->activeSelf());
    // Compared exactly, unlike the tint above: the light has to land on full white and not merely
    // come near it.
    EXPECT_EQ(script->sceneLight->color.r, 1.0f);
    EXPECT_EQ(script->sceneLight->color.g, 1.0f);
    EXPECT_EQ(script->sceneLight->color.b, 1.0f);
    EXPECT_EQ(State(C::Daisy), "Idle_Stop");
    // Ending the spell restores the light but does not bring the fruit back.
    EXPECT_FALSE(fruit->activeSelf());
}

TEST_F(ForestGladeScript, HoneyGladeBySave) {
    // jackHurt stands for a whole staging: the ball, his place and pose, his shadow and the honey
    // are all checked against it.
    struct Case {
        const char* what;
        SaveState state;
        bool jackHurt, jackShown, micheal;
        std::vector<int> dialogues;
    };
    // The last two rows differ only in quest 119 being under way, which removes the hurt Jack and
    // makes the honey available again.
    const Case cases[] = {
        {"before quest 26", {}, false, true, true, {}},
        {"quest 26 cleared", {{}, {26}, {}}, false, false, false, {}},
        {"quest 119 open", {{}, {26, 117}, {}}, true, true, false, {114401}},
        {"quest 119 begun", {{Q(119)}, {26, 117}, {}}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* script = dynamic_cast<StoryTrigger_ForestHoney*>(Play("ForestHoney", c.state));
        ASSERT_NE(script, nullptr);
        // Without this, an empty list would let the honey loop below pass with nothing checked.
        ASSERT_FALSE(script->listHoneyObject.empty());
        Step();
        EXPECT_EQ(Shown(C::Jack), c.jackShown);
        EXPECT_EQ(Shown(C::Micheal), c.micheal);
        EXPECT_EQ(PropOn("Ball"), c.jackHurt);
        for (const auto& honey : script->listHoneyObject) {
            ASSERT_TRUE(honey);
            // The honey is on exactly when Jack is not hurt, whether or not he is shown.
            EXPECT_EQ(honey->object()->activeSelf(), !c.jackHurt) << "honey can be gathered";
        }
        if (c.jackHurt) {
            EXPECT_TRUE(At(C::Jack, "Pos_01"));
            EXPECT_EQ(State(C::Jack), "Hurt");
            // The hurt pose has a shadow of its own, and the usual one must be off so that he does
            // not show both.
            EXPECT_TRUE(ChildOn(C::Jack, "Shadow_Hurt"));
            EXPECT_FALSE(ChildOn(C::Jack, "Shadow"));
        }
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12.0f), c.dialogues);
        if (c.jackHurt) {
            EXPECT_TRUE(GameSaveData::instance->IsPlayingQuest(119));  // the talk starts quest 119
        }
    }
}

TEST_F(ForestGladeScript, MeetingsAndPicnicOpenTheirTalks) {
    // A delay of 0 skips the check for silence before the talk.
    struct Case {
        const char* scene;
        int story;
        float delay;
    };
    for (const Case& c : {Case{"ForestMeeting_01", 106010, 0.5f}, Case{"ForestPicnic", 110740, 0}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_NE(Play(c.scene), nullptr);
        // The lock must be on as soon as the scene has loaded, before the talk itself appears.
        EXPECT_TRUE(UIStory::instance->IsUILock());
        if (c.delay > 0) {
            // For the first meeting this is 0.4 s, just short of its 0.5 s delay, when no story
            // may be current yet.
            StepTo(c.delay - 0.1f);  // since the scene loaded
            EXPECT_EQ(UIStory::instance->currentStoryID, 0);
        }
        EXPECT_EQ(Chains(12), std::vector<int>{c.story});
    }

    // The first meeting's four walk in, the last a second later.
    Play("ForestMeeting_01");
    const float vezezX = Where(C::Vezez).x, rubyX = Where(C::Ruby).x;
    // After 0.4 s Ruby is on her way while Vezez, who starts a second later, has not moved at all.
    StepFor(0.4f);
    EXPECT_NE(Where(C::Ruby).x, rubyX);
    EXPECT_EQ(Where(C::Vezez).x, vezezX);
    StepFor(8);
    EXPECT_TRUE(Arrived(C::Ruby, "Pos_01"));
    EXPECT_TRUE(Arrived(C::Vezez, "Pos_04"));
}

TEST_F(ForestGladeScript, SecondMeetingOpensTheFestivalPicture) {
    StoryTrigger_Base* script = Play("ForestMeeting_02", {{Q(116)}, {}, {}});
    ASSERT_NE(script, nullptr);
    ASSERT_NE(UICharacter::instance, nullptr);
    EXPECT_TRUE(UICharacter::instance->bShutDownNpcMark);
    StepFor(7);
    EXPECT_TRUE(Arrived(C::Jose, "Pos_01"));
    EXPECT_TRUE(Arrived(C::Voza, "Pos_02"));
    ASSERT_NE(UIEventScene::instance, nullptr);
    // Shows that the page is not simply on from the start, so the later check must be due to the
    // code.
    EXPECT_FALSE(FestivalPageOn());
    script->OnTriggerEvent("EventPage", TriggerSource::Story);
    StepFor(3);
    EXPECT_TRUE(FestivalPageOn());
}

TEST_F(ForestGladeScript, EveryCodeRunsCleanly) {
    // These states put people on stage: Daisy in the mushroom glade and the hurt Jack in the honey
    // glade, as in the tables above.
    SweepCodes("ForestMushroom", {{}, {136}, {}});
    SweepCodes("ForestHoney", {{}, {26, 117}, {}});
    SweepCodes("ForestMeeting_02", {{Q(116)}, {}, {}});
}

}  // namespace
}  // namespace story_test
