// The story event codes: the grammar of tokens, numbers and names, the
// common codes against the save, the tracker's reports and the script's own
// part, rejected codes, and the codes that act later.
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/UIWidget.h"
#include "services/GooglePlayServiceManager.h"
#include "services/platform/LocalGameServices.h"
#include "story/DirectorTestSupport.h"
#include "story/StoryEventTrigger.h"

namespace director_test {
namespace {

using C = CharacterType;

// Sends semicolon-separated story codes to the director of a booted scene and checks what they do
// to the save, the popups, the HUD, the dialogue panel and the scene loader. A code goes through
// three stages in order: its common effect, the report of its first token to the tracker, and the
// scene script, which records the whole text; a rejected code ends before the report. Listen sets
// up a quest that waits for a token, so it has to come after Reset, which empties the quest
// record, and before Send. Delayed effects are checked by stepping the scene clock to just before
// and just after the moment they are due.
class StoryCodeTest : public DirectorTest {
protected:
    // The new-quest popups only: the listening quests clear themselves with popups of their own.
    std::vector<RecordingQuestPopups::Call> NewQuestPopups() const {
        std::vector<RecordingQuestPopups::Call> out;
        // rfind with position 0 can match only at the start of the text, so this is a prefix test:
        // "new 9002 True 0" is kept, "clear 9001" is not.
        for (const auto& c : popups->calls)
            if (c.what.rfind("new ", 0) == 0) out.push_back(c);
        return out;
    }
    void SetUp() override {
        BootScene();
        Step();
    }
    // Back to a clean record between the cases of a table.
    void Reset() {
        // The quests made by Listen live in this record too, so a reset also removes the listener
        // of the previous case.
        save->QuestData = {};
        save->InventoryData = {};
        save->UserData.currentWeather = WeatherType::None;
        save->UserData.listUnlockedMenu.clear();
        save->CafeData.listAvailableCharacter.clear();
        // Daisy starts out visible, so a case that expects her hidden proves that its code did it,
        // and a rejected code can be seen to leave her alone.
        save->ShowActor(C::Daisy, true);
        // The listener's own report adds a request here as well. Leftovers would upset the
        // CompleteQuest cases, which look at the first request or expect exactly one.
        tracker->completeRequests.clear();
        popups->calls.clear();
        hud->fades.clear();
        hud->menuCalls.clear();
        director->codes.clear();
    }
    // Effects without a delay are in place when this returns; for the others the test has to step
    // the clock afterwards.
    void Send(const std::string& code, TriggerSource source = TriggerSource::Story) {
        director->OnTriggerEvent(code, source);
    }
    bool CafeHas(C type) const {
        const auto& list = save->CafeData.listAvailableCharacter;
        return std::find(list.begin(), list.end(), type) != list.end();
    }
    bool Unlocked(ShortcutType s) const { return save->IsUnlockShorcut(s); }
};

// One code each: what it did at once, and whether its first token reached the tracker.
TEST_F(StoryCodeTest, CommonCodesByTheTable) {
    struct Case {
        std::string code;
        std::string listen;  // the token whose report is looked for
        // Stands for two checks at once: the report has arrived, and the log holds no "dropped"
        // line.
        bool reported;
        // Optional preparation for the case, run after the reset and before the code is sent; null
        // where the clean record will do.
        std::function<void()> before;
        // Called without a null test, so each row has to supply one.
        std::function<void()> check;
    };
    // The rows fix how tokens are read. Spaces around a token and a leading plus are accepted, so
    // " 990101 ;+3" adds 3. A malformed number, an empty token or one too large for a 32-bit int,
    // such as 99999999999, reads as 0, and the code still runs. Character tokens take an exact
    // name or a member's number: Daisy and 14 are the same, while "daisy", 99 and an empty token
    // reject the code. For ShowActor a last token of 1 shows the character, and both 0 and 2 hide
    // her.
    const std::vector<Case> cases = {
        {"Item;990101;2", "Item", true, nullptr,
         [&] {
             EXPECT_EQ(save->GetItemCount(990101), 2);
             EXPECT_EQ(popups->What(), std::vector<std::string>{"item 990101 2 0"});
         }},
        {"Item; 990101 ;+3", "Item", true, nullptr, [&] { EXPECT_EQ(save->GetItemCount(990101), 3); }},
        {"Item;990101", "Item", true, nullptr,
         [&] {  // too few tokens: nothing but the report
             EXPECT_EQ(save->GetItemCount(990101), 0);
             EXPECT_TRUE(popups->calls.empty());
         }},
        {"Item;990101;3x", "Item", true, nullptr,
         [&] {  // a bad number reads as 0
             EXPECT_EQ(save->GetItemCount(990101), 0);
             // The popup appears even for a count of 0, so its presence does not prove that
             // anything was added.
             EXPECT_EQ(popups->What(), std::vector<std::string>{"item 990101 0 0"});
         }},
        {"Item;99999999999;1", "Item", true, nullptr,
         [&] { EXPECT_EQ(popups->What(), std::vector<std::string>{"item 0 1 0"}); }},
        {"Item;;2;", "Item", true, nullptr,
         [&] { EXPECT_EQ(popups->What(), std::vector<std::string>{"item 0 2 0"}); }},
        {"item;990101;2", "item", true, nullptr,
         [&] {  // names are case-sensitive: no common code, the token is still reported
             EXPECT_EQ(save->GetItemCount(990101), 0);
             EXPECT_TRUE(popups->calls.empty());
         }},
        {"ShowActor;Daisy;0", "ShowActor", true, nullptr, [&] { EXPECT_FALSE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;14;0", "ShowActor", true, nullptr, [&] { EXPECT_FALSE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;Daisy; 1 ", "ShowActor", true, [&] { save->ShowActor(C::Daisy, false); },
         [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;Daisy;2", "ShowActor", true, nullptr, [&] { EXPECT_FALSE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;None;0", "ShowActor", true, nullptr, [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"AddCafeNPC;Baron", "AddCafeNPC", true, nullptr, [&] { EXPECT_TRUE(CafeHas(C::Baron)); }},
        {"AddCafeNPC;15", "AddCafeNPC", true, nullptr, [&] { EXPECT_TRUE(CafeHas(C::Baron)); }},
        {"AddCafeNPC", "AddCafeNPC", true, nullptr, [&] { EXPECT_TRUE(save->CafeData.listAvailableCharacter.empty()); }},
        {"RemoveCafeNPC;Baron", "RemoveCafeNPC", true, [&] { save->AddCafeAvailableCharacter(C::Baron); },
         [&] { EXPECT_FALSE(CafeHas(C::Baron)); }},
        {"Weather;1", "Weather", true, nullptr,
         [&] { EXPECT_EQ(save->GetCurrentWeather(), WeatherType::Rain); }},
        {"Weather;rain", "Weather", true, [&] { save->UserData.currentWeather = WeatherType::Wind; },
         [&] { EXPECT_EQ(save->GetCurrentWeather(), WeatherType::None); }},
        {"Shortcut;Inventory;1", "Shortcut", true, nullptr,
         [&] {
             EXPECT_TRUE(Unlocked(ShortcutType::Inventory));
             // Inventory and Home take different ways into the menu: the first refreshes the menu,
             // the second is inserted as a new entry.
             EXPECT_EQ(hud->menuCalls, std::vector<std::string>{"refresh Inventory 0"});
         }},
        {"Shortcut;Home;1", "Shortcut", true, nullptr,
         [&] {
             EXPECT_TRUE(Unlocked(ShortcutType::Home));
             EXPECT_EQ(hud->menuCalls, std::vector<std::string>{"insert Home"});
         }},
        {"Shortcut;Home;0", "Shortcut", true, nullptr,
         [&] {
             // The last token governs the menu animation alone: with 0 the shortcut is still
             // unlocked in the save, but the HUD gets no call.
             EXPECT_TRUE(Unlocked(ShortcutType::Home));
             EXPECT_TRUE(hud->menuCalls.empty());
         }},
        {"Shortcut;inventory;1", "Shortcut", true, nullptr,
         [&] { EXPECT_TRUE(save->UserData.listUnlockedMenu.empty()); }},
        {"Shortcut;101;1", "Shortcut", true, nullptr,  // names only
         [&] { EXPECT_TRUE(save->UserData.listUnlockedMenu.empty()); }},
        {"ClearQuest;9001", "ClearQuest", true, [&] { PlayQuests({9001}); },
         [&] {
             // Clearing has to do both: enter the quest among the cleared ones and take it out of
             // those in progress.
             EXPECT_TRUE(save->IsClearQuest(9001));
             EXPECT_FALSE(save->IsPlayingQuest(9001));
         }},
        {"ClearQuest;0", "ClearQuest", true, nullptr, [&] { EXPECT_TRUE(save->QuestData.ClearedQuestID.empty()); }},
        {"QuestClearPopUp;9001", "QuestClearPopUp", true, nullptr,
         [&] { EXPECT_EQ(popups->What(), std::vector<std::string>{"clear 9001"}); }},
        {"QuestClearPopUp;-4", "QuestClearPopUp", true, nullptr, [&] { EXPECT_TRUE(popups->calls.empty()); }},
        {"CompleteQuest;9001", "CompleteQuest", true, [&] { PlayQuests({9001}); },
         [&] { EXPECT_EQ(tracker->completeRequests.front(), (QuestTrigger::CompleteRequest{9001, 1.0f, true})); }},
        {"CompleteQuest;9002", "CompleteQuest", true, nullptr,  // not in progress: only the report
         [&] { EXPECT_EQ(tracker->completeRequests.size(), 1u); }},
        {"FadeInOut", "FadeInOut", true, nullptr,
         [&] {
             // Stops the case here when a fade is absent, since the lines below index both
             // entries.
             ASSERT_EQ(hud->fades.size(), 2u);
             EXPECT_FALSE(hud->fades[0].white);
             EXPECT_EQ(hud->fades[0].alpha, 1.0f);
             EXPECT_EQ(hud->fades[0].time, 1.25f);
             EXPECT_EQ(hud->fades[0].delay, 0.0f);
             EXPECT_EQ(hud->fades[1].alpha, 0.0f);
             EXPECT_EQ(hud->fades[1].time, 1.25f);
             // The first fade runs for 1.25 s and the second waits 2.0 s, so with both counted
             // from the code the screen stays covered for 0.75 s.
             EXPECT_EQ(hud->fades[1].delay, 2.0f);
         }},
        {"ApearCoco", "ApearCoco", true, nullptr, [&] { EXPECT_EQ(director->codes.back(), "ApearCoco"); }},
        // Names that are not members end the code: no effect and no report.
        {"ShowActor;Nobody;0", "ShowActor", false, nullptr, [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;daisy;0", "ShowActor", false, nullptr, [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;99;0", "ShowActor", false, nullptr, [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"ShowActor;;0", "ShowActor", false, nullptr, [&] { EXPECT_TRUE(save->IsShowActor(C::Daisy)); }},
        {"AddCafeNPC;Barron", "AddCafeNPC", false, nullptr,
         [&] { EXPECT_TRUE(save->CafeData.listAvailableCharacter.empty()); }},
        {"RemoveCafeNPC;Fox", "RemoveCafeNPC", false, [&] { save->AddCafeAvailableCharacter(C::Baron); },
         [&] { EXPECT_TRUE(CafeHas(C::Baron)); }},
        {"ChangeScene;Gardn;1", "ChangeScene", false, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
        {"ChangeScene;Garden;soon", "ChangeScene", false, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
        {"ChangeScene;Garden;", "ChangeScene", false, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
        {"ChangeScene;Garden", "ChangeScene", true, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
        {"ChangeScene;Max;1", "ChangeScene", true, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
        {"ChangeScene;0;1", "ChangeScene", true, nullptr, [&] { EXPECT_FALSE(panel->IsUILock()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Reset();
        // Has to follow Reset, which would otherwise wipe out the quest that does the listening.
        const int listener = Listen(c.listen);
        if (c.before) c.before();
        // Made after the preparation, so that only lines logged by the code itself count; it ends
        // with the pass, and the next case starts with an empty capture.
        engine::LogCapture log;
        // No step follows before the checks, so the table sees immediate effects only. That is why
        // the popup lists can be compared whole: the listener has had no time to add its own.
        Send(c.code);
        EXPECT_EQ(Reported(listener), c.reported);
        EXPECT_EQ(log.Contains("dropped"), !c.reported);
        c.check();
    }
}

TEST_F(StoryCodeTest, TheScriptHearsTheCodeAfterTheCommonCodeAndTheReport) {
    const int listener = Listen("Item");
    bool itemAdded = false, reported = false;
    // The state is sampled inside the callback, because once Send has returned the order of the
    // three stages can no longer be told.
    director->onCode = [&](const std::string&) {
        itemAdded = save->GetItemCount(990101) == 2;
        reported = Reported(listener);
    };
    // Sent with another source than the default, which shows that the common code and the report
    // do not depend on the Story source.
    Send("Item;990101;2", TriggerSource::QuestClear);
    EXPECT_TRUE(itemAdded);
    EXPECT_TRUE(reported);
    EXPECT_EQ(director->codes, std::vector<std::string>{"Item;990101;2"});  // the whole code
}

// A sender with a list of codes goes on after one that is rejected.
TEST_F(StoryCodeTest, ADialogueLineRunsItsCodesAfterARejectedOne) {
    // Capturing starts before the talk opens, so a line logged by its very first code is caught
    // too.
    engine::LogCapture log;
    panel->ShowTalk(990002, nullptr, 0, C::None, false, -1);
    StepTo(0.8f);
    // The touch moves the talk on to its next line, whose Item code is looked for below.
    panel->OnTouchTalkBox();
    StepTo(1.5f);
    EXPECT_TRUE(log.Contains("\"Nobody\" is not a character"));
    EXPECT_EQ(save->GetItemCount(990101), 2);  // the next line's code
    EXPECT_EQ(save->GetCurrentWeather(), WeatherType::Rain);
    EXPECT_TRUE(save->IsShowActor(C::Daisy));
}

TEST_F(StoryCodeTest, QuestStartsAfterOneAndAHalfSecondsWithItsPopup) {
    const int listener = Listen("Quest");
    const float t0 = Now();
    Send("Quest;9002");
    // The report does not wait for the quest: it is there at once, while the quest itself starts
    // 1.5 s later.
    EXPECT_TRUE(Reported(listener));
    StepTo(t0 + 1.45f);
    EXPECT_FALSE(save->IsPlayingQuest(9002));
    EXPECT_TRUE(NewQuestPopups().empty());
    StepTo(t0 + 1.5f);
    EXPECT_TRUE(save->IsPlayingQuest(9002));
    const auto shown = NewQuestPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].what, "new 9002 True 0");
    // The clock moves in frames, so the popup may come up to one frame of 1/60 s late; the extra
    // 1e-4 absorbs float rounding.
    EXPECT_NEAR(shown[0].at - t0, 1.5f, 1.0f / 60 + 1e-4f);
}

TEST_F(StoryCodeTest, QuestWithoutRoomStartsNothingAndShowsNoPopup) {
    // Three quests in progress fill the room there is. No listener is set up here, as its quest
    // would take a place and its popup would spoil the check for an empty list.
    PlayQuests({9001, 9003, 9004});
    Send("Quest;9002");
    StepTo(2.0f);
    EXPECT_FALSE(save->IsPlayingQuest(9002));
    EXPECT_TRUE(popups->calls.empty());
}

TEST_F(StoryCodeTest, QuestAlreadyInProgressShowsItsPopupAgain) {
    PlayQuests({9002});
    Send("Quest;9002");
    StepTo(2.0f);
    // The quest is not entered a second time; the count stays at 1 although the popup is shown
    // again.
    EXPECT_EQ(save->GetPlayingQuestCount(), 1);
    const auto shown = NewQuestPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].what, "new 9002 True 0");
}

TEST_F(StoryCodeTest, QuestWithABadIdStartsNothing) {
    // Zero, text, a negative number and a missing token are all refused as a quest id, yet each
    // code is still reported.
    for (const char* code : {"Quest;0", "Quest;abc", "Quest;-3", "Quest"}) {
        SCOPED_TRACE(code);
        Reset();
        const int listener = Listen("Quest");
        Send(code);
        EXPECT_TRUE(Reported(listener));
    }
    // One wait serves all four codes: they were sent at the start of the scene, so 2.0 s lies
    // beyond the 1.5 s start delay.
    StepTo(2.0f);
    EXPECT_EQ(save->GetPlayingQuestCount(), 1);  // the last listener alone
    EXPECT_TRUE(NewQuestPopups().empty());
}

TEST_F(StoryCodeTest, ChangeSceneLocksAtOnceAndChangesAfterTheDelay) {
    struct Case {
        const char* code;
        SceneType target;
    };
    // The target may be given by name or by number, 29 being Garden, and the spaces around the
    // delay are ignored.
    for (const Case& c : {Case{"ChangeScene;Garden;2", SceneType::Garden}, Case{"ChangeScene;29; 2 ", SceneType::Garden}}) {
        SCOPED_TRACE(c.code);
        // The previous pass ends with a scene change under way, so each pass starts over in a
        // newly loaded scene.
        engine.LoadSceneFromText("Forest", R"({"objects": []})");
        BootScene();
        Step();
        const float t0 = Now();
        Send(c.code);
        // The lock is set when the code arrives, not when the change starts, so it covers the
        // whole 2 s of waiting.
        EXPECT_TRUE(panel->IsUILock());
        // Just short of the delay neither the fade nor the change has begun; both start together
        // at 2.0 s.
        StepTo(t0 + 1.95f);
        EXPECT_TRUE(hud->fades.empty());
        EXPECT_FALSE(loader->IsChangingScene());
        StepTo(t0 + 2.0f);
        EXPECT_TRUE(loader->IsChangingScene());
        EXPECT_EQ(loader->currentSceneType, c.target);
        ASSERT_EQ(hud->fades.size(), 1u);
        EXPECT_EQ(hud->fades[0].time, 1.5f);  // the code's fade
    }
}

TEST_F(StoryCodeTest, HideCaptionHidesItsStripAfterTheDelay) {
    panel->ShowCaption(true, 990001, 1, "");
    StepTo(0.6f);
    // The first number is the delay and the second the strip, numbered as in ShowCaption: 1 is the
    // middle one and 2 the top one. Sent at 0.6 s, the hiding is due at 1.1 s.
    Send("HideCaption;0.5;1");
    StepTo(1.05f);
    // At 1.05 s the delay is still running, so the strip has to be fully opaque.
    EXPECT_EQ(panel->captionMiddle->GetComponent<engine::UIWidget>()->alpha(), 1.0f);
    // Leaves 0.6 s after the delay for the strip to fade out and be switched off.
    StepTo(1.7f);
    EXPECT_FALSE(panel->captionMiddle->activeSelf());
    // A bad delay reads as 0.
    panel->ShowCaption(true, 990001, 2, "");
    StepTo(2.3f);
    // Here the unreadable delay counts as 0 and the code runs, whereas ChangeScene rejects a code
    // with such a delay.
    Send("HideCaption;later;2");
    StepTo(2.9f);
    EXPECT_FALSE(panel->captionTop->activeSelf());
}

TEST_F(StoryCodeTest, EnergyFromOneCharacterComesInPacketsOfTwenty) {
    struct Case {
        const char* code;
        // Runs parallel to the times below, one entry for each packet; empty where the code sends
        // no energy.
        std::vector<int> amounts;
        std::vector<float> at;  // seconds after the code
    };
    // An amount is cut into packets of 20 sent 0.2 s apart, with the rest last: 45 gives 20, 20
    // and 5 at 0, 0.2 and 0.4 s. Zero and negative amounts, a negative character number and a
    // character who is absent send nothing.
    const Case cases[] = {
        {"Energy;45;1", {20, 20, 5}, {0, 0.2f, 0.4f}},
        {"Energy;20;1", {20}, {0}},
        {"Energy;0;1", {}, {}},
        {"Energy;-30;1", {}, {}},
        {"Energy;45;-1", {}, {}},
        {"Energy;45;7", {}, {}},  // Anne is not in the scene
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        hud->flights.clear();
        const float start = Now();
        Send(c.code);
        // One second is enough for the longest row, whose last packet leaves at 0.4 s, and would
        // also reveal a packet too many.
        StepTo(start + 1.0f);
        ASSERT_EQ(hud->flights.size(), c.amounts.size());
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_EQ(hud->flights[i].amount, c.amounts[i]);
            EXPECT_EQ(hud->flights[i].source, vezez->object());  // the first Vezez of the list
            EXPECT_TRUE(hud->flights[i].fromWorld);
            EXPECT_NEAR(hud->flights[i].at - start, c.at[i], 1.0f / 60 + 1e-4f);
        }
    }
}

TEST_F(StoryCodeTest, EnergyByNameOrWithoutCharacterIsShared) {
    // The character token is a number: a name reads as 0, as does a missing one.
    for (const char* code : {"Energy;10;Vezez", "Energy;10"}) {
        SCOPED_TRACE(code);
        hud->flights.clear();
        const float start = Now();
        Send(code);
        // The shared form has a start delay of 0.5 s, unlike the form for one character, whose
        // first packet leaves at once.
        StepTo(start + 0.45f);
        EXPECT_TRUE(hud->flights.empty());
        StepTo(start + 2.0f);
        // Three active characters: 3, 3, 3 and the remainder 1.
        ASSERT_EQ(hud->flights.size(), 4u);
        // 10 divided by 3 in whole numbers gives shares of 3, sent 0.3 s apart at 0.5, 0.8 and 1.1
        // s; the remainder of 1 follows at 1.4 s.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hud->flights[i].amount, 3);
            EXPECT_NEAR(hud->flights[i].at - start, 0.5f + 0.3f * i, 1.0f / 60 + 1e-4f);
        }
        EXPECT_EQ(hud->flights[3].amount, 1);
        EXPECT_NEAR(hud->flights[3].at - start, 1.4f, 1.0f / 60 + 1e-4f);
        // Amounts and times are fixed, but which character sends which share is left open, so any
        // of the three is accepted.
        for (const auto& f : hud->flights)
            EXPECT_TRUE(f.source == vezez->object() || f.source == voza->object() ||
                        f.source == secondVezez->object());
    }
}

TEST_F(StoryCodeTest, SharedEnergyGoesOnlyThroughActiveCharactersAndSendsAZeroRest) {
    // With two characters switched off only one is left to share among, which makes the share 9
    // and the remainder 0.
    voza->object()->SetActive(false);
    secondVezez->object()->SetActive(false);
    Send("Energy;9;0");
    StepTo(1.0f);
    ASSERT_EQ(hud->flights.size(), 2u);
    EXPECT_EQ(hud->flights[0].amount, 9);
    EXPECT_EQ(hud->flights[1].amount, 0);  // 9 mod 1, sent all the same
    EXPECT_EQ(hud->flights[1].source, vezez->object());
}

TEST_F(StoryCodeTest, EnergyNeedsTheDialoguePanel) {
    engine::Destroy(panel->object());
    // The step lets the destruction take effect; the assertion below confirms that the panel is
    // gone before the code is sent.
    Step();
    ASSERT_EQ(UIStory::instance, nullptr);
    const int listener = Listen("Energy");
    Send("Energy;40;1");
    StepTo(1.0f);
    EXPECT_TRUE(hud->flights.empty());
    EXPECT_TRUE(Reported(listener));
}

TEST_F(StoryCodeTest, UnlockAchievementReportsItComplete) {
    LocalGameServices platform;
    // The platform has to be in place before the manager is made, since the manager signs in to it
    // during the next steps.
    GameServicesPlatform::SetCurrent(&platform);
    Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
    Step(2);  // signed in through the main thread
    const int listener = Listen("UnlockAchievement");
    Send("UnlockAchievement;21");
    Send("UnlockAchievement");
    // Two codes but one report: the code without an id sends nothing to the platform.
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_FALSE(platform.reports[0].increment);
    EXPECT_EQ(platform.reports[0].id, "achievement.gameending");
    EXPECT_DOUBLE_EQ(platform.reports[0].progress, 100);
    EXPECT_TRUE(Reported(listener));
    // The platform object is local to this test, so the global pointer to it is withdrawn before
    // it goes out of scope.
    GameServicesPlatform::SetCurrent(nullptr);
}

TEST_F(StoryCodeTest, StoryEventTriggerSendsItsCodeAsStory) {
    auto* sender = Make("Sign")->AddComponent<StoryEventTrigger>();
    sender->storyTrigger = "Item;990101;1";
    sender->startDelay = 3;  // not waited for
    const int listener = Listen("Item");
    sender->ShowStroyEvent();
    // Checked with no step in between: the sender passes its code on within the call.
    EXPECT_EQ(save->GetItemCount(990101), 1);
    EXPECT_TRUE(Reported(listener));
    EXPECT_EQ(director->codes, std::vector<std::string>{"Item;990101;1"});
}

TEST_F(StoryCodeTest, StoryEventTriggerWithoutAScriptDoesNothing) {
    engine::Destroy(director->object());
    Step();
    ASSERT_EQ(StoryTrigger_Base::instance, nullptr);
    auto* sender = Make("Sign")->AddComponent<StoryEventTrigger>();
    sender->storyTrigger = "Item;990101;1";
    sender->ShowStroyEvent();
    // The common codes run through the scene script's instance, so without one not even the item
    // is added.
    EXPECT_EQ(save->GetItemCount(990101), 0);
}

}  // namespace
}  // namespace director_test
