// The home script in its content scene: (save) -> (who is shown, the
// decorations, the dialogues, the flags and markers), the first quest's
// tutorial as a timeline, and the codes' timed effects.
#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "story/HomeScenesTestSupport.h"
#include "story/UICharacter.h"
#include "story/scripts/StoryTrigger_Home.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Fixture for the home's tests. Besides booting the scene it reads the two places where the
// tutorial puts text, the caption strip and a character's speech bubble, both giving an empty
// string when nothing is on show.
class HomeScript : public HomeScenesTest {
protected:
    StoryTrigger_Home* PlayHome(const SaveState& state = {}) {
        return dynamic_cast<StoryTrigger_Home*>(Play("Home", state));
    }
    // Reads the label only while the strip is active, so text left in a hidden strip does not
    // count as a caption.
    static std::string Caption() {
        engine::Object* strip = UIStory::instance ? UIStory::instance->captionBottom.get() : nullptr;
        if (!strip || !strip->activeSelf()) return "";
        return strip->Find("label")->GetComponent<engine::UILabel>()->text;
    }
    // Finds the character's entry in the list of actor UI elements. The label must be active
    // together with its parents; otherwise the search goes on and ends in an empty string.
    static std::string Bubble(C type) {
        if (!UICharacter::instance) return "";
        for (const ActorUIElement& e : UICharacter::instance->listElement)
            if (e.actor && e.actor->characterType == type && e.uiLabel && e.uiLabel->object()->activeInHierarchy())
                return e.uiLabel->text;
        return "";
    }
};

// Boots the house once per row and compares the cast and the decorations at once, then the
// dialogues as time runs, and last the flags, which may be set during those dialogues.
TEST_F(HomeScript, StagesTheHouseBySave) {
    struct Case {
        const char* what;
        SaveState state;
        // The field heroes stands for Voza and Vezez together; no row shows just one of them.
        bool chichi, yoyo, zoredo, heroes, deco;
        std::vector<int> dialogues;
        // Flags that must be set at the end. A flag left out is not checked, so an empty list does
        // not mean that none is set.
        std::vector<F> flagsAfter;
    };
    // Decorations are up from the clearing of 140 until 150 is cleared. Within quest 150 the flags
    // move the cast: with none everyone is home, with Quest150_Home only Chichi is, and with
    // Quest150_CrossRoad added nobody is.
    const Case cases[] = {
        {"new game", {}, false, false, false, true, false, {}, {}},
        {"quest 3 running", {{Q(3)}, {1, 2}, {}}, true, false, false, true, false, {}, {}},
        {"Yoyo's quest 45 on offer: Chichi makes way", {{}, {3, 44}, {}}, false, true, false, true, false, {}, {}},
        {"45 cleared", {{}, {3, 44, 45}, {}}, true, false, false, true, false, {}, {}},
        {"69 running", {{Q(69)}, {3, 44, 45}, {}}, false, false, false, true, false, {}, {}},
        {"70 running", {{Q(70)}, {3, 44, 45, 69}, {}}, false, false, false, true, false, {}, {}},
        {"113 cleared: Yoyo's news", {{Q(114)}, {3, 45, 113}, {}}, true, true, false, true, false, {113710},
         {F::Quest113_YoYoTalk}},
        {"114 running after the news", {{Q(114)}, {3, 45, 113}, {F::Quest113_YoYoTalk}}, true, true, false, true,
         false, {}, {F::Quest113_YoYoTalk}},
        {"140 cleared: the decorations", {{}, {3, 45, 140}, {}}, true, false, false, true, true, {}, {}},
        {"150 running: the family scene", {{Q(150)}, {3, 45, 140}, {}}, true, true, true, false, true, {118201},
         {F::Quest150_Home}},
        {"150 running, its home scene played", {{Q(150)}, {3, 45, 140}, {F::Quest150_Home}}, true, false, false,
         true, true, {}, {F::Quest150_Home}},
        {"festival day", {{Q(150)}, {3, 45, 140}, {F::Quest150_Home, F::Quest150_CrossRoad}}, false, false, false,
         true, true, {}, {F::Quest150_Home}},
        {"150 cleared", {{}, {3, 45, 140, 150}, {F::Quest150_Home, F::Quest150_CrossRoad}}, true, false, false,
         true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryTrigger_Home* script = PlayHome(c.state);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(Shown(C::Chichi), c.chichi);
        EXPECT_EQ(Shown(C::Yoyo), c.yoyo);
        EXPECT_EQ(Shown(C::Zoredo), c.zoredo);
        EXPECT_EQ(Shown(C::Voza), c.heroes);
        EXPECT_EQ(Shown(C::Vezez), c.heroes);
        ASSERT_NE(script->festivalDeco.get(), nullptr);
        EXPECT_EQ(script->festivalDeco->activeSelf(), c.deco);
        // Chains gives the first line of each chain, in order, so an extra dialogue fails as well
        // as a missing one. A silent row is watched for 1.5 s, a talking one for 12 s.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12), c.dialogues);
        for (F flag : c.flagsAfter) EXPECT_TRUE(Flag(flag)) << engine::EnumName(flag);
    }
}

// Yoyo's news: Chichi comes from "Pos_04" toward "Pos_05" as the dialogue opens half a second in.
TEST_F(HomeScript, YoyosNewsBringsChichiOver) {
    PlayHome({{Q(114)}, {3, 45, 113}, {}});
    EXPECT_TRUE(At(C::Chichi, "Pos_04"));
    // The times 0.4 and 0.7 s lie on either side of the half second at which the dialogue opens.
    StepTo(0.4f);
    EXPECT_EQ(UIStory::instance->currentStoryID, 0);
    const float x0 = Where(C::Chichi).x;
    StepTo(0.7f);
    EXPECT_EQ(UIStory::instance->currentStoryID, 113710);
    EXPECT_LT(Where(C::Chichi).x, x0) << "walking left toward Pos_05";
    // Played once: the next start of the same save has no dialogue.
    Chains(12);
    // The flag is written into this save by hand; the boot starts from the given state, not from
    // what the first run recorded.
    PlayHome({{Q(114)}, {3, 45, 113}, {F::Quest113_YoYoTalk}});
    EXPECT_TRUE(Chains(3).empty());
}

// Walks one boot along the clock, checking just before and just after each step is due: caption at
// about 2 s, the crossroad shortcut at 3.5 s, then Voza's hint and the closing of the caption from
// about 5 s.
TEST_F(HomeScript, FirstQuestTutorialOnce) {
    PlayHome({{Q(1)}, {}, {}});
    const std::string caption = TableData::GetText(100201);
    const std::string hint = TableData::GetText(100202);
    // A missing text would be empty, the same as what Caption gives for a hidden strip, and the
    // comparisons below would prove nothing.
    ASSERT_FALSE(caption.empty());
    // The marker is in the save before any frame is stepped, so leaving early does not bring the
    // tutorial back.
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(1, "@Home"));
    StepTo(1.9f);
    EXPECT_EQ(Caption(), "");
    StepTo(2.1f);
    EXPECT_EQ(Caption(), caption);
    StepTo(3.4f);
    EXPECT_FALSE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::CrossRoad));
    StepTo(3.6f);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::CrossRoad));
    StepTo(4.9f);
    EXPECT_EQ(Caption(), caption);
    EXPECT_NE(Bubble(C::Voza), hint);
    StepTo(5.3f);
    EXPECT_EQ(Bubble(C::Voza), hint);
    StepTo(6.0f);
    EXPECT_EQ(Caption(), "") << "closing 3 s after it showed";
    // Once a save: the marker keeps the next visit quiet.
    PlayHome({{{1, "", "@Home"}}, {}, {}});
    StepTo(2.5f);
    EXPECT_EQ(Caption(), "");
    // The value must still be exactly the one marker, neither cleared nor added a second time.
    EXPECT_EQ(GameSaveData::instance->GetPlayingQuest(1)->EventValue, "@Home");
}

// Checks the farm shortcut first, then for each row that the character stands still until its
// delay has passed and has moved soon after, and last the camera.
TEST_F(HomeScript, CodesWalkTheCastAndShakeTheCamera) {
    struct Case {
        const char* code;
        C who;
        // A negative movingBy skips the second check. For Vezez in MoveVozaVezez, x must be
        // unchanged at 0.15 s and different at 0.5 s, so the walk starts between them.
        float stillAt, movingBy;  // seconds after the code
    };
    const Case cases[] = {
        {"ChichiMoveFarm", C::Chichi, 0, 0.3f},
        {"MoveVozaVezez", C::Voza, 0, 0.3f},
        {"MoveVozaVezez", C::Vezez, 0.15f, 0.5f},
        {"MoveVozaVezez2", C::Voza, 0.45f, 0.8f},
        {"ChichiYoyoMove", C::Chichi, 1.0f, -1},
        {"ChichiYoyoMove", C::Voza, 1.0f, -1},
    };
    // The farm opens with Chichi's walk.
    PlayHome({{}, {1, 2, 3}, {}});
    EXPECT_FALSE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::Farm));
    StoryTrigger_Base::instance->OnTriggerEvent("ChichiMoveFarm", TriggerSource::Story);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockShorcut(ShortcutType::Farm));

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << engine::EnumName(c.who));
        StoryTrigger_Base* script = PlayHome({{}, {1, 2, 3}, {}});
        ASSERT_NE(script, nullptr);
        // A walk begun on entering would change x by itself and break the exact comparison at
        // stillAt.
        for (C who : {C::Voza, C::Vezez, C::Chichi}) Actor(who)->StopActionOrder();  // no entry walk
        const engine::Vec3 from = Where(c.who);
        const float t0 = Now();
        script->OnTriggerEvent(c.code, TriggerSource::Story);
        StepTo(t0 + c.stillAt);
        EXPECT_EQ(Where(c.who).x, from.x);
        if (c.movingBy < 0) continue;
        StepTo(t0 + c.movingBy);
        EXPECT_NE(Where(c.who).x, from.x);
    }
    engine::Object* camera = engine.Find("Main Camera");
    // The shake is measured from the camera's own height in the scene booted by the last row, so
    // no fixed height is assumed.
    const float rest = camera->localPosition.y;
    StoryTrigger_Base::instance->OnTriggerEvent("CameraShakeSmall", TriggerSource::Story);
    StepFor(0.5f);
    EXPECT_GT(camera->localPosition.y, rest);
    // The shake only lifts the camera, by at most 0.1 x 0.5 = 0.05; the extra 1e-4 absorbs float
    // rounding.
    EXPECT_LE(camera->localPosition.y, rest + 0.05f + 1e-4f) << "up to 0.1 x 0.5";
}

// Quest 150 runs here with its home scene not yet played, so a boot can open with a dialogue; the
// sweep plays that out before it starts capturing the log for a code.
TEST_F(HomeScript, EveryCodeRunsCleanly) { SweepCodes("Home", {{Q(150)}, {1, 2, 3, 113, 140}, {}}); }

}  // namespace
}  // namespace story_test
