// The character overlay: elements, bubbles, ambient chatter, NPC quest marks
// and the selection arrow.
#include <set>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "core/QuestTrigger.h"
#include "engine/time/Random.h"
#include "engine/ui/Tween.h"
#include "core/TableTestSupport.h"
#include "story/StoryTestSupport.h"

#include "engine/physics/Collider2D.h"

namespace story_test {
namespace {

// Covers what the overlay draws over the characters of a scene: speech bubbles, random chatter,
// quest marks and the selection arrow. The tests make their actors first, since MakeOverlay gives
// elements to the actors it finds, and then address an element by its index in listElement, which
// follows the order in which the actors were made. A bubble comes up in a later frame than the
// call that asks for it, so a step stands between call and check. The marks also need a
// QuestTrigger, held in a static pointer that outlives the test.
class CharacterOverlayTest : public StoryTest {
protected:
    // The pointer leads to a component of this test's scene; left set, it would give the next test
    // a dead tracker.
    ~CharacterOverlayTest() override { QuestTrigger::instance = nullptr; }

    static engine::Object* Element(UICharacter* o, size_t i) { return o->listElement[i].uiObject.get(); }
    static engine::Object* Bubble(UICharacter* o, size_t i) { return Element(o, i)->Find("labelObject"); }
    static std::string BubbleText(UICharacter* o, size_t i) {
        return Bubble(o, i)->GetComponent<engine::UILabel>()->text;
    }
    static float MarkAlpha(UICharacter* o, size_t i, const char* mark) {
        return Element(o, i)->Find(mark)->GetComponent<engine::UIWidget>()->alpha();
    }
};

TEST_F(CharacterOverlayTest, OneElementPerCharacterFromTheTemplate) {
    Actor_Base* voza = MakeActor("Voza", CharacterType::Voza);
    Actor_Base* jose = MakeActor("Jose", CharacterType::Jose);
    UICharacter* overlay = MakeOverlay();
    ASSERT_EQ(overlay->listElement.size(), 2u);
    EXPECT_FALSE(overlay->baseObject->activeSelf());
    EXPECT_EQ(overlay->listElement[0].actor.get(), voza);
    EXPECT_EQ(overlay->listElement[1].actor.get(), jose);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Element(overlay, i)->activeSelf());
        EXPECT_EQ(Element(overlay, i)->parent(), overlay->baseObject->parent());
        EXPECT_NE(overlay->listElement[i].uiLabel.get(), nullptr);
    }
    Actor_Base* coco = MakeActor("Coco", CharacterType::Coco);
    overlay->OnAddCharacter(coco);
    ASSERT_EQ(overlay->listElement.size(), 3u);
    overlay->OnRemoveCharacter(voza);
    ASSERT_EQ(overlay->listElement.size(), 2u);
    // Jose moves from index 1 to 0 when Voza's element goes, so an index kept across a removal
    // names another actor.
    EXPECT_EQ(overlay->listElement[0].actor.get(), jose);
}

TEST_F(CharacterOverlayTest, BubbleGoesToTheFirstElementOfTheTypeAfterItsDelay) {
    MakeActor("Voza", CharacterType::Voza);
    MakeActor("Voza 2", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    overlay->SetActorLabelOffset(CharacterType::Voza, {5, 10});
    overlay->ShowChatMessage(CharacterType::Voza, "Hello", {0, 120}, 0);
    EXPECT_FALSE(Bubble(overlay, 0)->activeSelf());  // a delay of 0 still waits a frame
    Step();
    ASSERT_TRUE(Bubble(overlay, 0)->activeSelf());
    EXPECT_EQ(BubbleText(overlay, 0), "Hello");
    // The offset set for the type and the message's own add up: {5, 10} + {0, 120} = {5, 130}.
    EXPECT_EQ(Bubble(overlay, 0)->localPosition, (engine::Vec3{5, 130, 0}));
    EXPECT_FALSE(Bubble(overlay, 1)->activeSelf());
    EXPECT_TRUE(overlay->IsRunningMessage(overlay->listElement[0].actor.get()));
    // The bubble's tween plays again from its start.
    auto* tween = Bubble(overlay, 0)->GetComponent<engine::UITweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(tween->isForward());

    overlay->ClearChatMessage(overlay->listElement[0].actor.get());
    // Checked with no step between: clearing works at once, unlike showing, and it also resets the
    // text and the position.
    EXPECT_FALSE(Bubble(overlay, 0)->activeSelf());
    EXPECT_EQ(BubbleText(overlay, 0), "");
    EXPECT_EQ(Bubble(overlay, 0)->localPosition, (engine::Vec3{0, 0, 0}));
}

TEST_F(CharacterOverlayTest, ChatLineOfTheStoryTableShowsAsABubble) {
    MakeActor("Voza", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    UIStory* panel = MakePanel();
    panel->ShowTalk(900031, nullptr, 0, CharacterType::None, false, -1);  // delay 0.5 s
    StepTo(0.45f);
    EXPECT_FALSE(Bubble(overlay, 0)->activeSelf());
    StepTo(0.55f);
    EXPECT_EQ(BubbleText(overlay, 0), "Line 900031");  // shown unchanged, no mark-up
    StepTo(1.55f);
    // A chat line needs no touch: about a second after the bubble came, the script has received
    // exactly one code, ChatEnd, and the screen is not locked.
    EXPECT_EQ(script->codes, std::vector<std::string>{"ChatEnd"});
    EXPECT_FALSE(panel->IsUILock());
}

TEST_F(CharacterOverlayTest, ChatterPicksACharacterPresentAndALineItsSceneAndQuestsAllow) {
    struct Case {
        const char* name;
        SceneType scene;
        bool quest50Cleared;
        std::vector<int> lines;  // Voza's candidate lines, in table order
    };
    const Case cases[] = {
        {"scene 2 matches the list \"12\"", SceneType::Title_Start, false, {910001, 910002}},
        {"scene 3 matches the list \"30\"", SceneType::Home, false, {910001, 910001}},
        {"scene 12 itself", SceneType::WheatGathering, false, {910001, 910002}},
        {"a cleared quest opens its line", SceneType::Farm, true, {910001, 910003}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 7u, 99u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            NewScene();
            if (c.quest50Cleared) save->OnClearQuest(50);
            MakeActor("Voza", CharacterType::Voza)->talkPosition = {0, 150};
            Actor_Base* jose = MakeActor("Jose", CharacterType::Jose);
            UICharacter* overlay = MakeOverlay();
            jose->object()->SetActive(false);  // has its element, but is not in the scene now
            MakePanel();
            engine::Random::InitState(seed);
            // The test makes the same two draws as ChatTurn in the same order, first the speaker
            // and then the line. The upper end is excluded, so Range(0, 1) can give only 0, Voza
            // being the one character present; the draw is still made so that the line's draw
            // comes second.
            const int who = engine::Random::Range(0, 1);
            const int expected = c.lines[engine::Random::Range(0, static_cast<int>(c.lines.size()))];
            ASSERT_EQ(who, 0);
            // Back to the same seed, or ChatTurn would draw on from where the two draws above
            // stopped.
            engine::Random::InitState(seed);
            overlay->ChatTurn(c.scene);
            Step();
            EXPECT_EQ(BubbleText(overlay, 0), "Line " + std::to_string(expected));
            EXPECT_EQ(Bubble(overlay, 0)->localPosition, (engine::Vec3{0, 150, 0}));  // the speaker's own place
            EXPECT_FALSE(Bubble(overlay, 1)->activeSelf());
        }
    }
}

TEST_F(CharacterOverlayTest, ChatterSkipsALockedScreenAndARunningBubble) {
    MakeActor("Voza", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    UIStory* panel = MakePanel();
    panel->EnableUILock(true, 0.75f);
    overlay->ChatTurn(SceneType::Title_Start);
    Step();
    EXPECT_FALSE(Bubble(overlay, 0)->activeSelf());
    // Unlocked before the second half, so that only the running bubble can hold the chatter back
    // there.
    panel->EnableUILock(false, 0.75f);
    overlay->ShowChatMessage(CharacterType::Voza, "Busy", {0, 0}, 0);
    Step();
    overlay->ChatTurn(SceneType::Title_Start);
    Step();
    EXPECT_EQ(BubbleText(overlay, 0), "Busy");
}

TEST_F(CharacterOverlayTest, ChatterWaitsTheLoadersStartTimeThenEightToTwelveSeconds) {
    // A loader that never boots: only its chatter settings are read.
    engine::Object* holder = Make("GameLoader");
    holder->SetActive(false);
    auto* loader = holder->AddComponent<GameLoader>();
    loader->ChatMessageStartTime = 3;
    loader->currentSceneType = SceneType::Title_Start;
    GameLoader::instance = loader;
    MakeActor("Voza", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    MakePanel();
    std::vector<float> turns;
    while (Now() < 60) {
        Step();
        if (!Bubble(overlay, 0)->activeSelf()) continue;
        turns.push_back(Now());
        // Without the clear the same bubble would be counted again in the next frame, and a
        // running bubble also makes the chatter skip its turn.
        overlay->ClearChatMessage(overlay->listElement[0].actor.get());
    }
    // Reset before the assertions, because a failing ASSERT_GE leaves the test at once and the
    // pointer would stay set.
    GameLoader::instance = nullptr;
    // Four turns fit even at the longest waits: they fall at 15, 27, 39 and 51 s, and a fifth
    // would come at 63 s, after the loop has ended.
    ASSERT_GE(turns.size(), 4u);
    // The two waits add up: 3 s of start time and then 8 to 12 s put the first turn between 11 and
    // 15 s. The 0.05 s allows for the length of a frame.
    EXPECT_GE(turns[0], 3 + 8 - 0.05f);
    EXPECT_LE(turns[0], 3 + 12 + 0.05f);
    for (size_t i = 1; i < turns.size(); ++i) {
        EXPECT_GE(turns[i] - turns[i - 1], 8 - 0.05f);
        EXPECT_LE(turns[i] - turns[i - 1], 12 + 0.05f);
    }
}

TEST_F(CharacterOverlayTest, NpcMarksFollowTheSwitchAndTheShutDown) {
    LoadTable(JsonDataType::NpcQuest, "tables/NpcQuest.json");
    auto* tracker = Make("QuestTrigger")->AddComponent<QuestTrigger>();
    QuestTrigger::instance = tracker;
    Actor_Base* jose = MakeActor("Jose", CharacterType::Jose);
    jose->object()->SetLayerByName("NPCActor");
    // On the same layer as Jose, so that the layer cannot be the reason for Voza's missing mark
    // below.
    MakeActor("Voza", CharacterType::Voza)->object()->SetLayerByName("NPCActor");
    UICharacter* overlay = MakeOverlay();
    StepTo(2.5f);  // the first refresh comes 1 s after the start, the mark fades in over 1 s
    EXPECT_TRUE(Element(overlay, 0)->Find("questMark")->activeSelf());
    EXPECT_EQ(MarkAlpha(overlay, 0, "questMark"), 1.0f);
    EXPECT_FALSE(Element(overlay, 1)->Find("questMark")->activeSelf());  // a hero has no marks

    overlay->EnableEveryNpcQuestMark(false);
    StepTo(3.5f);
    EXPECT_FALSE(Element(overlay, 0)->Find("questMark")->activeSelf());
    overlay->EnableEveryNpcQuestMark(true);
    StepTo(5.0f);
    EXPECT_TRUE(Element(overlay, 0)->Find("questMark")->activeSelf());

    overlay->ShutDownNpcMark(true);
    StepTo(6.0f);
    EXPECT_FALSE(Element(overlay, 0)->Find("questMark")->activeSelf());
    // After ShutDownNpcMark(true) this switch no longer works: bNpcMarkShow stays false, where the
    // same call before the shutdown had the mark back within 1.5 s.
    overlay->EnableEveryNpcQuestMark(true);
    StepTo(7.5f);
    EXPECT_FALSE(overlay->bNpcMarkShow);
    EXPECT_FALSE(Element(overlay, 0)->Find("questMark")->activeSelf());
    // No dialogue's end brings them back either.
    UIStory* panel = MakePanel();
    panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
    StepTo(9.0f);
    panel->OnTouchTalkBox();
    // Two seconds from the touch is longer than the 1.5 s in which the switch brought the mark
    // back above, so a mark that did return would be seen.
    StepTo(11.0f);
    EXPECT_FALSE(Element(overlay, 0)->Find("questMark")->activeSelf());
}

// A townsperson who can complete a quest (a talk quest naming them) shows the
// quest-clear mark; an inactive or hidden one, a hero, one off the NPC layer
// and every one in the title scene do not.
TEST_F(CharacterOverlayTest, NpcWhoCanCompleteAQuestShowsTheClearMark) {
    // Quest 60 names jose and quest 61 voza. The hero row needs the second one: with no quest to
    // complete, Voza would lack the mark for another reason than being a hero.
    ASSERT_TRUE(tables.LoadDocument(
        JsonDataType::Quest,
        tabletest::Document({{"ID", "int"}, {"ClearType", "#QuestClearType"}, {"CanReset", "int"}, {"Value", "string"}},
                            {{60, {"60", "9", "1", "jose"}}, {61, {"61", "9", "1", "voza"}}}),
        "talk quests"));
    struct Case {
        const char* name;
        const char* scene;
        CharacterType type;
        bool npcLayer;
        bool questPlaying;
        bool active;
        bool shownBySave;
        bool mark;
    };
    // The first row has all that the mark needs; each later row changes one thing in it, so a
    // failing row points to its condition.
    const Case cases[] = {
        {"a townsperson who can complete it", "StoryScene", CharacterType::Jose, true, true, true, true, true},
        {"nothing to complete", "StoryScene", CharacterType::Jose, true, false, true, true, false},
        {"inactive", "StoryScene", CharacterType::Jose, true, true, false, true, false},
        {"hidden by the save", "StoryScene", CharacterType::Jose, true, true, true, false, false},
        {"off the NPC layer", "StoryScene", CharacterType::Jose, false, true, true, true, false},
        {"a hero", "StoryScene", CharacterType::Voza, true, true, true, true, false},
        {"the title scene", "Title", CharacterType::Jose, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded under a given name, because the last row depends on the scene being called Title.
        engine.LoadSceneFromText(c.scene, R"({"objects": []})");
        BuildScene();
        QuestTrigger::instance = Make("QuestTrigger")->AddComponent<QuestTrigger>();
        // The quest started for the row before could otherwise still be playing, and the second
        // row expects none.
        save->ForceResetQuestData();
        if (c.questPlaying) save->StartQuest(c.type == CharacterType::Jose ? 60 : 61);
        save->ShowActor(c.type, c.shownBySave);
        Actor_Base* actor = MakeActor("Townsperson", c.type);
        if (c.npcLayer) actor->object()->SetLayerByName("NPCActor");
        UICharacter* overlay = MakeOverlay();
        ASSERT_EQ(overlay->listElement.size(), 1u);
        // Done only after the overlay is made: the inactive row is about the mark of an existing
        // element, not about a missing element.
        actor->object()->SetActive(c.active);
        StepTo(2.0f);  // the first refresh comes 1 s after the start; the mark fades in over 0.5 s
        EXPECT_EQ(Element(overlay, 0)->Find("questClearMark")->activeSelf(), c.mark);
        if (c.mark) EXPECT_EQ(MarkAlpha(overlay, 0, "questClearMark"), 1.0f);
    }
}

TEST_F(CharacterOverlayTest, SwitchingMarksOnWhileOnDoesNotRefresh) {
    LoadTable(JsonDataType::NpcQuest, "tables/NpcQuest.json");
    QuestTrigger::instance = Make("QuestTrigger")->AddComponent<QuestTrigger>();
    MakeActor("Jose", CharacterType::Jose)->object()->SetLayerByName("NPCActor");
    UICharacter* overlay = MakeOverlay();
    overlay->EnableEveryNpcQuestMark(true);
    StepTo(0.5f);
    // The marks are on from the start and their first refresh is due at 1 s. Had the call
    // refreshed at once, the mark would be active by 0.5 s.
    EXPECT_FALSE(Element(overlay, 0)->Find("questMark")->activeSelf());
}

TEST_F(CharacterOverlayTest, SelectionArrowAndShownElements) {
    Actor_Base* voza = MakeActor("Voza", CharacterType::Voza);
    MakeActor("Jose", CharacterType::Jose);
    MakeActor("Jose 2", CharacterType::Jose);
    UICharacter* overlay = MakeOverlay();
    overlay->OnSelectedCharacter(voza);
    EXPECT_TRUE(Element(overlay, 0)->Find("arrowObject")->activeSelf());
    EXPECT_FALSE(Element(overlay, 1)->Find("arrowObject")->activeSelf());
    // Hides both Jose elements, whereas a bubble goes only to the first element of its type.
    overlay->ShowElement(CharacterType::Jose, false);
    EXPECT_TRUE(Element(overlay, 0)->activeSelf());
    EXPECT_FALSE(Element(overlay, 1)->activeSelf());
    EXPECT_FALSE(Element(overlay, 2)->activeSelf());
}

TEST_F(CharacterOverlayTest, ElementStandsOverTheColliderAfterTheUpdates) {
    struct Case {
        engine::Vec3 at;
        float scaleY, height;
        engine::Vec2 offset;
        engine::Vec2 anchor;  // expected world anchor
    };
    // In the first row x is 1 - 0.2 = 0.8. Height times scaleY is 2 in both rows and the anchor
    // lies 1.2 above the actor's y plus the offset, so y is -2 + 0.1 + 1.2 = -0.7; a scaled offset
    // would give -0.6. In the second row y is 0 + 0 + 1.2.
    const Case cases[] = {
        {{1, -2, 0}, 2, 1, {0.2f, 0.1f}, {0.8f, -0.7f}},   // the x offset is taken away, y added unscaled
        {{-3, 0, 0}, 1, 2, {0, 0}, {-3, 1.2f}},
    };
    for (const Case& c : cases) {
        NewScene();
        Actor_Base* actor = MakeActor("Coco", CharacterType::Coco, c.at);
        actor->object()->localScale = {1, c.scaleY, 1};
        auto* box = actor->object()->AddComponent<engine::BoxCollider2D>();
        box->size = {1, c.height};
        box->offset = c.offset;
        UICharacter* overlay = MakeOverlay();
        Step();
        engine::Camera* main = engine::Camera::main();
        // World and overlay have separate cameras: the anchor goes to screen pixels through the
        // main camera and back to a world point through the UI camera, which is why it is compared
        // with position() and not localPosition.
        engine::Vec3 screen = main->WorldToScreenPoint({c.anchor.x, c.anchor.y, 0});
        engine::Vec3 ui = engine::UICamera::main()->ScreenToWorld(screen.xy());
        EXPECT_NEAR(Element(overlay, 0)->position().x, ui.x, 1e-4f);
        EXPECT_NEAR(Element(overlay, 0)->position().y, ui.y, 1e-4f);
    }
}

}  // namespace
}  // namespace story_test
