// NPC talk: a townsperson's ready quest, its small talk and the offer board's
// accept, payment flight and quest start.
#include <string>
#include <vector>

#include "core/QuestTrigger.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "screens/UIYesNoButton.h"
#include "story/StoryTestSupport.h"
#include "story/UINpcQuestUseEffect.h"
#include "world/TimeDestroyer.h"

namespace story_test {
namespace {

using C = CharacterType;

// Builds a small scene by hand instead of loading one: the talk, quest and text tables, a quest
// tracker, five townspeople, the overlay and the story panel. Tests tap a townsperson through
// OnNpcTalk, step the clock and read the panel, the save, the tracker's requests and the recorded
// popups.
class NpcTalkTest : public StoryTest {
protected:
    NpcTalkTest() {
        LoadTable(JsonDataType::NpcTalk, "story/npc/NpcTalk.json");
        LoadTable(JsonDataType::NpcQuest, "story/npc/NpcQuest.json");
        LoadTable(JsonDataType::Quest, "story/npc/Quest.json");
        LoadTable(JsonDataType::StringData, "story/npc/StringData.json");
        tables.randomRange = [](int, int) { return 0; };  // a new speaker starts at its first line
        tracker = Make("QuestTrigger")->AddComponent<QuestTrigger>();
        QuestTrigger::instance = tracker;
        // Only the first entry names std::pair. The list's type is deduced from it and the plain
        // braces follow, so if the order changes the leading entry should keep the name.
        for (auto [name, type] : {std::pair{"Coco", C::Coco}, {"Jose", C::Jose}, {"Ruby", C::Ruby},
                                  {"Voza_Npc", C::Voza_Npc}, {"Anne", C::Anne}}) {
            Actor_Base* actor = MakeActor(name, type);
            actor->object()->SetLayerByName("NPCActor");
            npcs.push_back(actor);
        }
        overlay = MakeOverlay();
        panel = MakePanel();
    }
    // The static outlives the fixture, so it is cleared here; otherwise the next test would start
    // with a pointer to a tracker that is gone.
    ~NpcTalkTest() override { QuestTrigger::instance = nullptr; }

    // Gives null for a type that is not in npcs. After the accept test has rebuilt the scene, Coco
    // is the only one left in the list.
    Actor_Base* Npc(C type) const {
        for (Actor_Base* a : npcs)
            if (a->characterType == type) return a;
        return nullptr;
    }
    // Reads the board from the panel at each call, because the accept test replaces the panel for
    // every case and a stored pointer would go stale.
    engine::Object* Board() const { return panel->questBoard.get(); }
    engine::Object* BoardChild(const char* name) const { return Board()->Find(name); }
    std::string BoardText(const char* name) const {
        return BoardChild(name)->GetComponent<engine::UILabel>()->text;
    }
    // Counts every effect component in the scene, which can include a template that is not flying.
    // Callers therefore take a count beforehand and compare differences.
    int Flights() const { return static_cast<int>(engine.FindObjectsOfType<UINpcQuestUseEffect>().size()); }

    // Talks to Coco, opens the offer and answers yes to its price.
    void AcceptCocosOffer() {
        panel->OnNpcTalk(Npc(C::Coco), 0);
        StepTo(Now() + 1.0f);
        // A fatal check leaves only this helper and not the test that called it. After a failure
        // here the caller goes on with no answer given.
        ASSERT_TRUE(Board()->activeSelf());
        panel->OnAcceptNpcQuest();
        StepTo(Now() + 0.6f);  // an answer counts 0.5 s after the question
        ASSERT_NE(UIYesNoButton::instance, nullptr);
        UIYesNoButton::instance->OnSelectYes();
    }

    QuestTrigger* tracker = nullptr;
    UICharacter* overlay = nullptr;
    UIStory* panel = nullptr;
    std::vector<Actor_Base*> npcs;
};

TEST_F(NpcTalkTest, TalkByWhoIsTapped) {
    struct Case {
        const char* what;
        C who;
        std::string text;      // the box's text after the fade-in; "" for no box
        std::string portrait;
        bool board;            // the offer opened beside the box
    };
    // The rows share one panel and depend on their order. The random pick is fixed at 0, so Coco
    // opens with "Coco one" and moves on to "Coco two". After Voza_Npc and Anne she is a new
    // speaker again and returns to "Coco one". Reordering or removing a row changes what the later
    // ones should expect.
    const Case cases[] = {
        {"Coco's first line, with her offer", C::Coco, "[000000]Coco one", "coco", true},
        {"Coco again: her next line", C::Coco, "[000000]Coco two", "coco", true},
        {"the townsperson form of Voza wears Voza's portrait", C::Voza_Npc, "[000000]Voza helps", "voza", false},
        {"no line of her own: no box, not the last speaker's words", C::Anne, "", "", false},
        {"Coco after another speaker: from a picked line again", C::Coco, "[000000]Coco one", "coco", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->OnNpcTalk(Npc(c.who), 0);
        StepTo(Now() + 1.0f);
        EXPECT_EQ(panel->IsTalking(), !c.text.empty());
        EXPECT_EQ(panel->IsUILock(), !c.text.empty());
        EXPECT_EQ(Board()->activeSelf(), c.board);
        if (!c.text.empty()) {
            EXPECT_EQ(BoxText(panel), c.text);
            EXPECT_EQ(Portrait(panel), c.portrait);
            panel->OnNpcTalk(Npc(C::Voza_Npc), 0);  // a tap while the box is open does nothing
            EXPECT_EQ(BoxText(panel), c.text);
            // Closes the box. The second that follows covers the fade-out, after which the lock,
            // the board and the current offer must all be gone.
            panel->OnTouchTalkBox();
            StepTo(Now() + 1.0f);
        }
        // For Anne these checks run without any tap: since no box opened, the talk must not leave
        // the input locked either.
        EXPECT_FALSE(panel->IsTalking());
        EXPECT_FALSE(panel->IsUILock());
        EXPECT_FALSE(Board()->activeSelf()) << "the offer closes with the box";
        EXPECT_EQ(panel->curNpcQuest, nullptr);
    }
    // The last row was Coco's, and the closed board still holds the texts of her offer. The 30 is
    // the price that the accept cases reckon with.
    EXPECT_EQ(BoardText("title"), "Coco's errand");
    EXPECT_EQ(BoardText("needPoint"), "30");
}

TEST_F(NpcTalkTest, AReadyQuestCompletesWithoutTheBox) {
    // With 9601 in progress, talking to Jose opens no talk. The panel hands the tracker one
    // request to complete it, and the whole request is compared, so a second one would fail too.
    save->StartQuest(9601);  // Jose takes it back
    panel->OnNpcTalk(Npc(C::Jose), 0);
    StepTo(0.5f);
    EXPECT_FALSE(panel->IsTalking());
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_EQ(tracker->completeRequests, (std::vector<QuestTrigger::CompleteRequest>{{9601, 2.0f, false}}));
}

TEST_F(NpcTalkTest, NoOfferWhileTheMarksAreOff) {
    overlay->EnableEveryNpcQuestMark(false);
    panel->OnNpcTalk(Npc(C::Coco), 0);
    StepTo(1.0f);
    EXPECT_TRUE(panel->IsTalking());
    EXPECT_FALSE(Board()->activeSelf());
    // Hiding the board is not enough: no offer may be held behind it either.
    EXPECT_EQ(panel->curNpcQuest, nullptr);
}

TEST_F(NpcTalkTest, AcceptingPaysAndStartsTheQuest) {
    struct Case {
        const char* what;
        int energy;
        int questsPlaying;       // other quests already in progress
        bool tapBoxInFlight;     // the player taps the talk box while the energy flies
        int energyAfter;
        int caption;             // refusal on the middle strip; 0 none
    };
    // Coco's price is 30. With 30 the payment leaves 0, with 45 it leaves 15, and 29 is refused
    // with nothing spent. The last case has 50, which would cover the price, but three quests are
    // in progress, so the energy stays at 50 and the caption differs.
    const Case cases[] = {
        {"energy equal to the price is enough", 30, 0, false, 0, 0},
        {"the box cannot close while the energy flies", 45, 2, true, 15, 0},
        {"not enough energy", 29, 0, false, 29, 51},
        {"three quests in progress: refused after the yes", 50, 3, false, 50, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the scene of the previous case, so the tracker, the actor list, the overlay and
        // the panel must all be made again before use. The tables from the constructor stay
        // loaded.
        NewScene();
        tracker = Make("QuestTrigger")->AddComponent<QuestTrigger>();
        QuestTrigger::instance = tracker;
        npcs = {MakeActor("Coco", C::Coco)};
        npcs[0]->object()->SetLayerByName("NPCActor");
        overlay = MakeOverlay();
        panel = MakePanel();
        save->QuestData = QuestSaveData{};  // the last case's quest was stored
        save->UserData.forestEnergy = c.energy;
        // Has to come after the quest data is reset, or the reset would wipe these too. The ids
        // start at 9611, clear of the offered 9602.
        for (int i = 0; i < c.questsPlaying; ++i) save->StartQuest(9611 + i);

        // Taken before the offer is accepted, so the difference afterwards is the number of
        // particles launched: one if paid, none if refused.
        const int templates = Flights();
        AcceptCocosOffer();
        EXPECT_EQ(save->GetForestEnergy(), c.energyAfter) << "spent at the yes, before the flight";
        const bool paid = c.caption == 0;
        EXPECT_EQ(Flights() - templates, paid ? 1 : 0);
        EXPECT_EQ(BoardChild("freezeBoard")->activeSelf(), paid);
        if (!paid) {
            StepTo(Now() + 0.6f);
            EXPECT_TRUE(panel->captionMiddle->activeSelf());
            EXPECT_EQ(panel->captionMiddle->Find("label")->GetComponent<engine::UILabel>()->text,
                      c.caption == 51 ? "Not enough" : "Three quests");
            EXPECT_TRUE(Board()->activeSelf()) << "a refusal leaves the offer open";
            EXPECT_FALSE(save->IsPlayingQuest(9602));
            continue;
        }

        if (c.tapBoxInFlight) {
            // The particle is still on its way at this point. The tap must have no effect, and the
            // rest of the case then has to run exactly as it does without one.
            StepTo(Now() + 0.7f);
            panel->OnTouchTalkBox();
        }
        // Minus one means "not seen yet". The loop notes the first frame with effectBg on as the
        // arrival and the first recorded popup as the start, and gives up after 8 s so that a
        // missing popup fails the checks below instead of hanging the test.
        float arrival = -1, start = -1;
        const float until = Now() + 8;
        while (Now() < until && start < 0) {
            Step();
            if (arrival < 0 && BoardChild("effectBg")->activeSelf()) arrival = Now();
            if (!popups->popups.empty()) start = Now();
        }
        ASSERT_GT(arrival, 0) << "the energy arrives";
        // Both times are read at the end of a frame, so the gap is only as exact as the frame
        // length; the tolerance allows for that.
        EXPECT_NEAR(start - arrival, 2.4f, 0.03f);
        ASSERT_EQ(popups->popups.size(), 1u);
        EXPECT_EQ(popups->popups[0].questId, 9602);
        EXPECT_TRUE(save->IsPlayingQuest(9602));
        EXPECT_FALSE(panel->IsTalking()) << "the box faded out";
        EXPECT_TRUE(panel->IsUILock()) << "until the popup closes";
        EXPECT_FALSE(BoardChild("freezeBoard")->activeSelf());
        EXPECT_FALSE(BoardChild("effectBg")->activeSelf());
        StepTo(arrival + 4.1f);
        EXPECT_EQ(Flights(), templates) << "the particle goes 4 s after its arrival";
    }
}

TEST_F(NpcTalkTest, AnOfferWithAStoryLeavesTheQuestToIt) {
    save->UserData.forestEnergy = 20;
    panel->OnNpcTalk(Npc(C::Ruby), 0);
    StepTo(1.0f);
    EXPECT_EQ(BoardText("title"), "Ruby's tale");
    // Goes through the button rather than calling the panel, so a lost binding fails here as well.
    BoardChild("accept")->GetComponent<engine::UIButton>()->onClick.Invoke();  // as bound in the panel
    // The question came up at 1.0 s, and answers count only after half a second, so the yes is
    // given at 1.6 s.
    StepTo(1.6f);
    UIYesNoButton::instance->OnSelectYes();
    StepTo(7.0f);
    // The box has moved on to the offer's own story. Neither the quest nor its popup may have
    // started alongside it.
    EXPECT_EQ(panel->currentStoryID, 900001);
    EXPECT_TRUE(panel->IsTalking());
    EXPECT_FALSE(save->IsPlayingQuest(9603));
    EXPECT_TRUE(popups->popups.empty());
}

// At a low frame rate a frame's step is longer than the way left: the
// particle lands instead of swinging round its target.
TEST_F(NpcTalkTest, TheParticleLandsAtLowFrameRates) {
    // One frame now lasts a full second, while the target is only half a unit away.
    engine.SetFixedDelta(1.0f);
    engine::Object* target = Make("Target");
    target->localPosition = {0.5f, 0, 0};
    auto* effect = Make("Particle")->AddComponent<UINpcQuestUseEffect>();
    effect->destination = target;
    // Both noise curves are flat at zero, so the path is a straight line and the landing point can
    // be checked closely.
    effect->xNoise = effect->yNoise = engine::TweenCurve::FromKeys({{0, 0}, {1, 0}});
    save->UserData.forestEnergy = 12;
    effect->StartMove(5);
    // No frame has run yet: the 5 are taken from the 12 by the call itself, not on arrival.
    EXPECT_EQ(save->GetForestEnergy(), 7);
    Step(2);
    EXPECT_NEAR(effect->object()->position().x, 0.5f, 1e-4f);
    Step(3);
    EXPECT_NE(effect->object()->GetComponent<TimeDestroyer>(), nullptr) << "arrived: its removal has begun";
}

}  // namespace
}  // namespace story_test
