// The quest completion sequence, from the request to the clear story, on the
// game's own quest popups and dialogue panel.
#include <functional>
#include <string>
#include <vector>

#include "screens/ScreenTestSupport.h"
#include "story/UICharacter.h"

namespace {

using screentest::ScreenTest;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

class QuestClear : public ScreenTest {
protected:
    // What a moment of a timeline must show.
    struct Expect {
        bool lock;           // button lock (world taps ignored)
        bool popup;          // the clear popup is up
        Ints cleared;        // the save's cleared quests
        int handIn;          // the case's hand-in measure (items or wood held)
        Texts codes;         // story codes sent so far
    };
    // At `t` seconds: run `act` (when set), then check.
    struct Moment {
        float t;
        std::function<void(QuestClear&)> act;
        Expect expect;
    };
    struct Case {
        std::string name;
        std::function<void(QuestClear&)> setup;
        std::function<int(QuestClear&)> handIn;
        std::vector<Moment> timeline;
    };

public:
    static std::vector<Case> Cases();

protected:
    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        c.setup(*this);
        for (const Moment& m : c.timeline) {
            At(m.t);
            SCOPED_TRACE(testing::Message() << "t=" << m.t);
            if (m.act) m.act(*this);
            EXPECT_EQ(Locked(), m.expect.lock);
            EXPECT_EQ(ClearPopupShown(), m.expect.popup);
            EXPECT_EQ(Cleared(), m.expect.cleared);
            EXPECT_EQ(c.handIn(*this), m.expect.handIn);
            EXPECT_EQ(Codes(), m.expect.codes);
        }
    }

    void Ask(int id, float delay, bool forced) { tracker->OnQuestCompelete(id, delay, forced); }
    void Close() { quest->OnCloseClearPopup(); }
    int Potatoes() const { return save->GetItemCount(100101); }
    int Wood() const { return save->GetWoodCount(); }
    // A line of the dialogue panel that is not part of any quest.
    void Talk() {
        story->ShowTalk(503, nullptr, 0, CharacterType::None, false, -1);
        Step();
        ASSERT_TRUE(story->IsTalking());
    }
};

// Quest 2: GiveWood 10, silent, no clear delay. Quest 3: GiveItem 3 potatoes,
// popup, clear delay 0.5, clear story 502. Quest 1: gather 2 mushrooms, popup.
std::vector<QuestClear::Case> QuestClear::Cases() {
    return {
        {"silent path: hand-in, clear, story code, lock off in the next frame",
         [](QuestClear& f) { f.StartQuests({2}); f.save->OnAddWood(14); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 0, false); }, {true, false, {}, 14, {}}},
          {0.02f, nullptr, {false, false, {2}, 4, {"Quest_2_Clear"}}}}},

        {"popup path: popup after delay plus clear delay, clear at the close, hand-in 0.52 s later",
         [](QuestClear& f) { f.StartQuests({3}); f.save->AddItem(100101, 5); },
         [](QuestClear& f) { return f.Potatoes(); },
         {{0, [](QuestClear& f) { f.Ask(3, 2, false); }, {true, false, {}, 5, {}}},
          {2.45f, nullptr, {true, false, {}, 5, {}}},
          {2.55f, nullptr, {true, true, {}, 5, {}}},
          {3.4f, [](QuestClear& f) { f.Close(); }, {true, true, {}, 5, {}}},   // within 1 s of the opening
          {3.6f, [](QuestClear& f) { f.Close(); }, {true, true, {3}, 5, {}}},  // fading out, clear recorded
          {4.1f, nullptr, {true, false, {3}, 5, {}}},
          {4.14f, nullptr, {false, false, {3}, 2, {"Quest_3_Clear"}}}}},

        {"unforced request while a dialogue shows is dropped",
         [](QuestClear& f) { f.StartQuests({2}); f.save->OnAddWood(14); f.Talk(); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 0, false); }, {false, false, {}, 14, {}}},
          {1, nullptr, {false, false, {}, 14, {}}}}},

        {"forced request while a dialogue shows goes through",
         [](QuestClear& f) { f.StartQuests({2}); f.save->OnAddWood(14); f.Talk(); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 0, true); }, {true, false, {}, 14, {}}},
          {0.02f, nullptr, {false, false, {2}, 4, {"Quest_2_Clear"}}}}},

        {"a request while a clear popup is open is dropped",
         [](QuestClear& f) { f.StartQuests({3, 2}); f.save->AddItem(100101, 5); f.save->OnAddWood(14); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(3, 0, false); }, {true, false, {}, 14, {}}},
          {0.6f, [](QuestClear& f) { f.Ask(2, 0, false); }, {true, true, {}, 14, {}}},
          {1.5f, nullptr, {true, true, {}, 14, {}}}}},

        {"two requests in one frame start one clear",
         [](QuestClear& f) { f.StartQuests({2}); f.save->OnAddWood(25); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 0.5f, false); f.Ask(2, 0.5f, false); }, {true, false, {}, 25, {}}},
          {1, nullptr, {false, false, {2}, 15, {"Quest_2_Clear"}}}}},

        {"a quest no longer in progress is neither cleared nor handed in again",
         [](QuestClear& f) { f.StartQuests({2, 6}); f.save->OnAddWood(25); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 0, false); }, {true, false, {}, 25, {}}},
          {0.1f, [](QuestClear& f) { f.Ask(6, 0, false); }, {true, false, {2}, 15, {"Quest_2_Clear"}}},
          {0.2f, [](QuestClear& f) { f.Ask(2, 0, true); }, {false, false, {2, 6}, 15, {"Quest_2_Clear"}}},
          {0.5f, nullptr, {false, false, {2, 6}, 15, {"Quest_2_Clear"}}}}},

        {"a second routine of a waiting quest, let past the guard by another quest, does nothing",
         [](QuestClear& f) { f.StartQuests({2, 6}); f.save->OnAddWood(25); },
         [](QuestClear& f) { return f.Wood(); },
         {{0, [](QuestClear& f) { f.Ask(2, 1, false); f.Ask(6, 0.5f, false); f.Ask(2, 1.5f, false); }, {true, false, {}, 25, {}}},
          {2, nullptr, {false, false, {6, 2}, 15, {"Quest_2_Clear"}}},
          {3, nullptr, {false, false, {6, 2}, 15, {"Quest_2_Clear"}}}}},
    };
}

class QuestClearTimeline : public QuestClear, public testing::WithParamInterface<size_t> {};

TEST_P(QuestClearTimeline, Case) { Run(Cases()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(QuestClear, QuestClearTimeline, testing::Range<size_t>(0, QuestClear::Cases().size()));


TEST_F(QuestClear, TheCloseHandsInTheQuestWhosePopupClosed) {
    StartQuests({3, 1});
    save->AddItem(100101, 5);
    quest->OnShowClearPopup(3);
    At(1.1f);
    quest->OnCloseClearPopup();
    At(1.3f);
    quest->OnShowClearPopup(1);  // another popup before the hand-in is due
    At(1.7f);
    EXPECT_EQ(Cleared(), Ints{3});
    EXPECT_EQ(Potatoes(), 2);       // quest 3's hand-in, not quest 1's
    EXPECT_EQ(Codes(), Texts{"Quest_3_Clear"});
    EXPECT_EQ(story->currentStoryID, 502);  // quest 3's clear story
}

TEST_F(QuestClear, PreClearStoryComesFirstAndSetsTheWait) {
    StartQuests({4, 5});
    Ask(4, 7, true);
    EXPECT_TRUE(story->bQuestPreClear);
    EXPECT_EQ(story->clearingQuestID, 4);
    EXPECT_EQ(story->currentStoryID, 601);
    EXPECT_FALSE(Locked());  // no clear routine yet: the request's delay is not used

    struct Wait { int quest; int lastLine; float opensAt; };
    const Wait waits[] = {
        {4, 602, 3.0f},  // the last line sends codes: 2.5 s plus the clear delay 0.5
        {5, 611, 1.0f},  // no codes: 1 s, no clear delay
    };
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.quest);
        const float from = Now();
        tracker->OnPreClearStoryEnded(w.quest, tables.GetStoryFromItemID(w.lastLine));
        EXPECT_TRUE(Locked());
        At(from + w.opensAt - 0.05f);
        EXPECT_FALSE(ClearPopupShown());
        At(from + w.opensAt + 0.05f);
        EXPECT_TRUE(ClearPopupShown());
        At(Now() + 1.0f);
        Close();
        At(Now() + 0.6f);
        EXPECT_FALSE(Locked());
    }
    EXPECT_EQ(Cleared(), (Ints{4, 5}));
}

TEST_F(QuestClear, ClearPopupCloseStartsTheClearStory) {
    StartQuests({3});
    save->AddItem(100101, 3);
    Ask(3, 0, false);
    At(0.6f);
    ASSERT_TRUE(ClearPopupShown());
    At(1.6f);
    Close();
    At(1.6f + 0.53f);
    EXPECT_EQ(story->currentStoryID, 502);
    EXPECT_FALSE(story->IsTalking());  // the line waits its own 0.5 s
    At(1.6f + 1.1f);
    EXPECT_TRUE(story->IsTalking());
    ASSERT_EQ(director->codes.size(), 1u);
    EXPECT_EQ(director->codes[0].second, TriggerSource::QuestClear);
}

TEST_F(QuestClear, ClearPopupCloseSwitchesTheNpcMarksBackOn) {
    StartQuests({4});  // no clear story, whose dialogue would switch them off again
    ASSERT_NE(UICharacter::instance, nullptr);
    UICharacter::instance->EnableEveryNpcQuestMark(false);
    quest->OnShowClearPopup(4);
    At(1);
    Close();
    At(1.5f);
    EXPECT_FALSE(UICharacter::instance->bNpcMarkShow);
    At(1.55f);
    EXPECT_TRUE(UICharacter::instance->bNpcMarkShow);
}

TEST_F(QuestClear, RequestsAreRecordedAlsoWhenDropped) {
    Ask(99, 1, false);  // no such quest in progress
    EXPECT_EQ(tracker->completeRequests, (std::vector<QuestTrigger::CompleteRequest>{{99, 1, false}}));
    EXPECT_FALSE(Locked());
}

}  // namespace

namespace {

// The dialogue panel reports the end of a pre-clear story to the tracker.
TEST_F(QuestClear, PreClearStoryPlayedThroughTheDialoguePanel) {
    StartQuests({4});
    Ask(4, 0, true);
    float ended = -1;
    for (int i = 0; i < 600 && ended < 0; ++i) {  // tap the lines on; the clear routine starts at the chain's end
        Step();
        if (story->IsTalking() && i % 60 == 59) story->OnTouchTalkBox();
        if (quest->buttonLockBoard->activeSelf()) ended = Now();
    }
    ASSERT_GE(ended, 0) << "the pre-clear story's end never reached the tracker";
    EXPECT_FALSE(story->bQuestPreClear);
    At(ended + 2.95f);
    EXPECT_FALSE(ClearPopupShown());
    At(ended + 3.05f);  // its last line sends codes: 2.5 s, plus the clear delay 0.5
    EXPECT_TRUE(ClearPopupShown());
}

}  // namespace
