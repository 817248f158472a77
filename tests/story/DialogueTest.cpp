// The dialogue panel's state machine: lines by story id and text id, chains,
// skip-fade lines, chat and caption lines, end work, the tap debounce and
// the pre-clear report.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/audio/Audio.h"
#include "story/StoryTestSupport.h"

namespace story_test {
namespace {

class DialogueTest : public StoryTest {};

struct ChainCase {
    const char* name;
    std::function<void(UIStory&, int& closes)> start;
    std::vector<float> taps;            // scene times of taps on the talk box
    float runUntil;                     // scene time at which the case is judged
    std::vector<std::string> codes;     // sent to the scene script, in order
    std::vector<int> popups;            // quests whose new-quest popup was asked for
    std::vector<std::string> texts;     // talk-box texts, in the order shown
    int closes;                         // runs of the close callback
    bool lockedAfterStart = true;
    bool withOverlay = false;           // Voza in the scene with the character overlay
};

TEST_F(DialogueTest, ChainsSendTheirCodesStartQuestsAndReleaseTheLock) {
    const ChainCase cases[] = {
        {"one line; a trailing line feed sends an empty code",
         [](UIStory& p, int& c) { p.ShowTalk(900001, [&c] { ++c; }, 0, CharacterType::None, false, -1); },
         {1.5f}, 3.0f, {"CodeA", "CodeB", ""}, {}, {"[000000]Line 900001"}, 1},
        {"a chain: the callback of its first line is dropped by the next line",
         [](UIStory& p, int& c) { p.ShowTalk(900010, [&c] { ++c; }, 0, CharacterType::None, false, -1); },
         {1.5f, 3.5f}, 5.0f, {"Chain1", "Chain2"}, {50}, {"[000000]Line 900010", "[000000]Line 900011"}, 0},
        {"a skip-fade line, then a normal line",
         [](UIStory& p, int&) { p.ShowTalk(900020, nullptr, 0, CharacterType::None, false, -1); },
         {1.5f, 2.5f}, 4.0f, {"Skip1", "Skip2"}, {}, {"[000000]Line 900020", "[000000]Line 900021"}, 0},
        {"a chat line after a skip-fade line ends once, also when the box closes later",
         [](UIStory& p, int&) { p.ShowTalk(900030, nullptr, 0, CharacterType::None, false, -1); },
         {1.5f, 3.5f}, 5.0f, {"ChatEnd"}, {}, {"[000000]Line 900030"}, 0, true, true},
        {"a caption line ends a second after it shows",
         [](UIStory& p, int&) { p.ShowTalk(900040, nullptr, 0, CharacterType::None, false, -1); },
         {}, 2.0f, {"CaptionEnd"}, {}, {}, 0},
        {"a caption line leads to a talk-box line",
         [](UIStory& p, int&) { p.ShowTalk(900090, nullptr, 0, CharacterType::None, false, -1); },
         {2.5f}, 4.0f, {"AfterCaption"}, {}, {"[000000]Line 900091"}, 0},
        {"a next id without a row ends the chain",
         [](UIStory& p, int& c) { p.ShowTalk(900050, [&c] { ++c; }, 0, CharacterType::None, false, -1); },
         {1.5f}, 3.0f, {"Dangle"}, {}, {"[000000]Line 900050"}, 1},
        {"a started id without a row releases a lock taken for it",
         [](UIStory& p, int& c) {
             p.EnableUILock(true, 0.75f);
             p.ShowTalk(999999, [&c] { ++c; }, 0, CharacterType::None, false, -1);
         },
         {}, 1.0f, {}, {}, {}, 1, false},
        {"a failing code leaves the other codes, the quest and the callback",
         [](UIStory& p, int& c) { p.ShowTalk(900060, [&c] { ++c; }, 0, CharacterType::None, false, -1); },
         {1.5f}, 3.0f, {"First", "Bad", "Last"}, {51}, {"[000000]Line 900060"}, 1},
        {"a free line by text id",
         [](UIStory& p, int& c) { p.ShowTalk(900080, CharacterType::Voza, [&c] { ++c; }, 0.5f, -1); },
         {1.5f}, 3.0f, {}, {}, {"[000000]Line 900080"}, 1},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh panel per case on a fresh scene clock.
        NewScene();
        UIStory* panel = MakePanel();
        ASSERT_NE(panel, nullptr);
        UICharacter* overlay = nullptr;
        if (c.withOverlay) {
            MakeActor("Voza", CharacterType::Voza);
            overlay = MakeOverlay();
        }
        engine::LogCapture log;
        int closes = 0;
        std::vector<std::string> texts;
        c.start(*panel, closes);
        EXPECT_EQ(panel->IsUILock(), c.lockedAfterStart);
        EXPECT_EQ(router->enabled(), !c.lockedAfterStart);
        size_t nextTap = 0;
        while (Now() + 1e-4f < c.runUntil) {
            Step();
            if (nextTap < c.taps.size() && Now() >= c.taps[nextTap]) {
                panel->OnTouchTalkBox();
                ++nextTap;
            }
            if (panel->IsTalking()) {
                std::string text = BoxText(panel);
                if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
            }
        }
        EXPECT_EQ(script->codes, c.codes);
        std::vector<int> asked;
        for (const auto& popup : popups->popups) {
            asked.push_back(popup.questId);
            EXPECT_TRUE(popup.refreshHud);
            EXPECT_FLOAT_EQ(popup.delay, 1.0f);
        }
        EXPECT_EQ(asked, c.popups);
        for (int quest : c.popups) EXPECT_TRUE(save->IsPlayingQuest(quest));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(closes, c.closes);
        EXPECT_FALSE(panel->IsUILock());
        EXPECT_TRUE(router->enabled());
        EXPECT_FALSE(panel->IsTalking());
        EXPECT_EQ(panel->currentStoryID, 0);
        if (overlay) {
            EXPECT_TRUE(overlay->bNpcMarkShow);
        }
        if (c.codes.size() == 3 && c.codes[1] == "Bad") {
            EXPECT_TRUE(log.Contains("Story code \"Bad\" failed"));
        }
    }
}

TEST_F(DialogueTest, TalkBoxFadesInAndOutFrameByFrame) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
    EXPECT_FALSE(panel->IsTalking());  // even a delay of 0 waits a frame
    Step();
    ASSERT_TRUE(panel->IsTalking());
    EXPECT_EQ(BoxAlpha(panel), 0.0f);
    for (int k = 1; k < 30; ++k) {
        Step();
        EXPECT_NEAR(BoxAlpha(panel), k / 30.0f, 1e-4f) << "frame " << k;
    }
    Step(2);
    EXPECT_EQ(BoxAlpha(panel), 1.0f);
    EXPECT_EQ(Portrait(panel), "voza");

    StepTo(1.5f);
    panel->OnTouchTalkBox();
    Step();  // the fade-out begins one frame after the tap
    EXPECT_EQ(BoxAlpha(panel), 1.0f);
    for (int k = 1; k < 30; ++k) {
        Step();
        EXPECT_NEAR(BoxAlpha(panel), 1.0f - k / 30.0f, 1e-4f) << "frame " << k;
        EXPECT_TRUE(panel->IsTalking());
    }
    Step(2);
    EXPECT_FALSE(panel->IsTalking());
    EXPECT_FALSE(panel->IsUILock());
}

TEST_F(DialogueTest, TapsNeedSixTenthsOfASecondAfterTheLastStamp) {
    struct Case {
        const char* name;
        float markAt;    // the pointing mark starts to show (-1: never)
        float tapAt;
        bool accepted;
    };
    const Case cases[] = {
        {"just after the box started to show", -1, 0.55f, false},
        {"after the debounce", -1, 0.7f, true},
        {"just after the mark started to show", 1.0f, 1.4f, false},
        {"after the mark's debounce", 1.0f, 1.7f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        UIStory* panel = MakePanel();
        panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
        if (c.markAt >= 0) {
            StepTo(c.markAt);
            panel->OnShowMarkFromLocal(true, nullptr, {0, 0}, 1);
        }
        StepTo(c.tapAt);
        panel->OnTouchTalkBox();
        StepTo(c.tapAt + 0.6f);
        EXPECT_EQ(panel->IsTalking(), !c.accepted);
        EXPECT_EQ(script->codes.size(), c.accepted ? 3u : 0u);
    }
}

// An accepted tap that closes the box sounds "Paper2"; a tap too soon and
// a tap that only swaps a skip-fade line's text make no sound.
TEST_F(DialogueTest, ClosingTapSoundsPaper2) {
    engine::Instantiate("Prefabs/System/KM_EffectSound");
    UIStory* panel = MakePanel();
    auto paperPlays = [] {
        return std::count_if(engine::Audio::Recorded().begin(), engine::Audio::Recorded().end(),
                             [](const engine::Audio::PlayRecord& r) { return r.clip == "Paper2"; });
    };
    panel->ShowTalk(900020, nullptr, 0, CharacterType::None, false, -1);  // a skip-fade line, then 900021
    StepTo(0.3f);
    panel->OnTouchTalkBox();  // too soon after the box showed
    StepTo(1.5f);
    panel->OnTouchTalkBox();  // swaps in the next line
    EXPECT_EQ(paperPlays(), 0);
    StepTo(2.5f);
    panel->OnTouchTalkBox();  // closes the box
    EXPECT_EQ(paperPlays(), 1);
    const engine::Audio::PlayRecord& last = engine::Audio::Recorded().back();
    EXPECT_EQ(last.clip, "Paper2");
    EXPECT_NEAR(last.time, engine.time, 1e-6);
}

TEST_F(DialogueTest, SkipFadeLineReplacesTheTextInTheOpenBox) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900020, nullptr, 0, CharacterType::None, false, -1);
    StepTo(1.5f);
    panel->OnTouchTalkBox();
    // The next line ignores its own delay and the pause between lines.
    EXPECT_EQ(BoxText(panel), "[000000]Line 900021");
    EXPECT_EQ(Portrait(panel), "vezez");
    EXPECT_EQ(BoxAlpha(panel), 1.0f);
    EXPECT_EQ(script->codes, std::vector<std::string>{"Skip1"});
    EXPECT_TRUE(panel->IsUILock());
    // The label fades in again over 0.4 s, the changed portrait over 0.15 s.
    auto* label = Box(panel)->Find("label")->GetComponent<engine::UIWidget>();
    EXPECT_EQ(label->alpha(), 0.0f);
    StepTo(2.0f);
    EXPECT_EQ(label->alpha(), 1.0f);
}

TEST_F(DialogueTest, SkipFadeLineEndingItsChainUnlocksAndLeavesTheBoxOpen) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900100, nullptr, 0, CharacterType::None, false, -1);
    StepTo(1.5f);
    panel->OnTouchTalkBox();
    StepTo(2.2f);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_TRUE(panel->IsTalking());
    EXPECT_EQ(BoxText(panel), "[000000]Line 900100");
    EXPECT_EQ(BoxAlpha(panel), 1.0f);
    // The next tap closes it with the normal fade; its end work ran already.
    panel->OnTouchTalkBox();
    StepTo(3.0f);
    EXPECT_FALSE(panel->IsTalking());
    EXPECT_EQ(script->codes, std::vector<std::string>{"SkipEnd"});
}

TEST_F(DialogueTest, NumberFillsThePlaceholderAndCustomIconReplacesThePortrait) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900070, nullptr, 0, CharacterType::None, false, 3);
    EXPECT_EQ(BoxText(panel), "[000000]3 berries");
    EXPECT_EQ(Portrait(panel), "jose_smile");
    EXPECT_EQ(panel->GetPrevTalkNpcType(), CharacterType::Jose);
    panel->ShowTalk(900001, nullptr, 0, CharacterType::Vezez, false, -1);
    EXPECT_EQ(Portrait(panel), "vezez");
    EXPECT_EQ(panel->GetPrevTalkNpcType(), CharacterType::Vezez);
}

TEST_F(DialogueTest, KoreanTextInTheKoreanOptions) {
    save->GameOptionData.TargetLanguage = "KR";
    UIStory* panel = MakePanel();
    panel->ShowTalk(900070, nullptr, 0, CharacterType::None, false, 5);
    EXPECT_EQ(BoxText(panel), "[000000]5개의 열매");
}

TEST_F(DialogueTest, LineDelayAndCallerDelayAddUp) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900080, nullptr, 0.5f, CharacterType::None, false, -1);  // row delay 1 s
    StepTo(1.45f);
    EXPECT_FALSE(panel->IsTalking());
    StepTo(1.55f);
    EXPECT_TRUE(panel->IsTalking());
}

TEST_F(DialogueTest, EndWorkNeedsTheSaveTheHudAndTheQuestPopups) {
    UIStory* panel = MakePanel();
    UIGameHUD::instance = nullptr;
    panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
    StepTo(1.5f);
    panel->OnTouchTalkBox();
    StepTo(3.0f);
    EXPECT_TRUE(script->codes.empty());
    EXPECT_FALSE(panel->IsTalking());
}

// A line's quest shows its popup when the quest is in progress after the
// start, new or not; a start refused for want of room shows none.
TEST_F(DialogueTest, ALinesQuestPopupFollowsTheQuestBeingInProgress) {
    struct Case {
        const char* name;
        std::vector<int> playing;  // quests in progress before the line
        bool popup;
    };
    const Case cases[] = {
        {"a new quest", {}, true},
        {"already in progress", {50}, true},
        {"no room", {51, 52, 53}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        UIStory* panel = MakePanel();
        save->ForceResetQuestData();  // the last case's quests were saved with its scene
        for (int quest : c.playing) save->StartQuest(quest);
        panel->ShowTalk(900010, nullptr, 0, CharacterType::None, false, -1);  // its end starts quest 50
        StepTo(1.5f);
        panel->OnTouchTalkBox();
        StepTo(2.5f);
        EXPECT_EQ(save->IsPlayingQuest(50), c.popup);
        ASSERT_EQ(popups->popups.size(), c.popup ? 1u : 0u);
        if (c.popup) EXPECT_EQ(popups->popups[0].questId, 50);
    }
}

// A story id without a row while another dialogue shows is logged and changes
// nothing: the lock, the box, the marks, a waiting pre-clear report stay.
TEST_F(DialogueTest, AMissingStoryAskedForDuringAnotherDialogueChangesNothing) {
    MakeActor("Voza", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    UIStory* panel = MakePanel();
    panel->OnQuestPreClearStory(tables.GetQuestFromID(52));  // story 900010 -> 900011
    StepTo(1.0f);
    int closes = 0;
    engine::LogCapture log;
    panel->ShowTalk(999999, [&closes] { ++closes; }, 0, CharacterType::None, false, -1);
    panel->OnQuestPreClearStory(tables.GetQuestFromID(53));  // its pre-clear story has no row
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("999999"));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(panel->IsUILock());
    EXPECT_TRUE(panel->IsTalking());
    EXPECT_EQ(panel->currentStoryID, 900010);
    EXPECT_TRUE(panel->bQuestPreClear);
    EXPECT_EQ(panel->clearingQuestID, 52);
    EXPECT_FALSE(overlay->bNpcMarkShow);

    // The chain on show goes on and ends as it would have.
    panel->OnTouchTalkBox();
    StepTo(3.5f);
    EXPECT_EQ(BoxText(panel), "[000000]Line 900011");
    panel->OnTouchTalkBox();
    StepTo(5.0f);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_FALSE(panel->bQuestPreClear);

    // With nothing on show, a missing id ends at once, as before.
    panel->ShowTalk(999999, [&closes] { ++closes; }, 0, CharacterType::None, false, -1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->IsUILock());
}

TEST_F(DialogueTest, PreClearStoryReportsOnceAndKeepsTheMarksOff) {
    MakeActor("Voza", CharacterType::Voza);
    UICharacter* overlay = MakeOverlay();
    UIStory* panel = MakePanel();
    panel->OnQuestPreClearStory(tables.GetQuestFromID(52));  // story 900010 -> 900011
    EXPECT_TRUE(panel->bQuestPreClear);
    EXPECT_EQ(panel->clearingQuestID, 52);
    EXPECT_FALSE(overlay->bNpcMarkShow);
    StepTo(1.5f);
    panel->OnTouchTalkBox();
    StepTo(3.5f);
    panel->OnTouchTalkBox();
    StepTo(5.0f);
    EXPECT_FALSE(panel->bQuestPreClear);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_FALSE(overlay->bNpcMarkShow);  // the pre-clear's end leaves them to the quest clear

    panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
    StepTo(6.5f);
    panel->OnTouchTalkBox();
    StepTo(8.0f);
    EXPECT_TRUE(overlay->bNpcMarkShow);
}

TEST_F(DialogueTest, PreClearStartedByTheEndingChainsCodesIsKept) {
    UIStory* panel = MakePanel();
    script->onCode = [&](const std::string& code) {
        if (code == "Chain2") panel->OnQuestPreClearStory(tables.GetQuestFromID(54));
    };
    panel->OnQuestPreClearStory(tables.GetQuestFromID(52));
    StepTo(1.5f);
    panel->OnTouchTalkBox();
    StepTo(3.5f);
    panel->OnTouchTalkBox();
    StepTo(4.5f);
    EXPECT_TRUE(panel->bQuestPreClear);
    EXPECT_EQ(panel->clearingQuestID, 54);
    EXPECT_TRUE(panel->IsUILock());  // quest 54's story holds the lock
}

TEST_F(DialogueTest, PreClearStoryWithoutARowEndsAtOnce) {
    UIStory* panel = MakePanel();
    panel->OnQuestPreClearStory(tables.GetQuestFromID(53));
    EXPECT_FALSE(panel->bQuestPreClear);
    EXPECT_FALSE(panel->IsUILock());
    panel->OnQuestPreClearStory(tables.GetQuestFromID(50));  // no pre-clear story: nothing
    EXPECT_FALSE(panel->bQuestPreClear);
}

TEST_F(DialogueTest, ChatAndCaptionLinesRunTheirEndWorkDespiteALaterLine) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(900040, nullptr, 0, CharacterType::None, false, -1);  // caption, ends at 1.2 s
    StepTo(0.5f);
    panel->ShowTalk(900001, nullptr, 0, CharacterType::None, false, -1);
    StepTo(1.3f);
    EXPECT_EQ(script->codes, std::vector<std::string>{"CaptionEnd"});
    // Its chain's end unlocked the screen under the open box; the box's own
    // line still ends with its tap.
    EXPECT_FALSE(panel->IsUILock());
    panel->OnTouchTalkBox();
    StepTo(2.5f);
    EXPECT_EQ(script->codes, (std::vector<std::string>{"CaptionEnd", "CodeA", "CodeB", ""}));
}

}  // namespace
}  // namespace story_test
