// The HUD's ways out and its option corner in a booted scene: the back key,
// the title's start, the restart, the ending, the rating prompt, quitting,
// the terms of service, the music switch, the option menu, the languages,
// the tip, status and tap-to-continue panels and the achievement toast.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/KM_GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Input.h"
#include "engine/store/Text.h"
#include "engine/ui/UISprite.h"
#include "screens/AppRating.h"
#include "screens/FlowsTestSupport.h"
#include "screens/UIAchievement.h"
#include "screens/UIQuest.h"
#include "screens/UIRecipeBook.h"
#include "screens/UISceneChange.h"
#include "screens/UIStatusInfo.h"
#include "screens/UIWidgetBehaviours.h"
#include "services/GooglePlayServiceManager.h"

namespace {

using flowtest::FlowsTest;
using S = SceneType;

// Each test boots a scene, moves the clock with At and Step, presses HUD buttons by their path,
// and reads the outcome from ChangingTo, Asking, the stored settings or the sounds played since a
// Mark. The pointers behind hud and save are used only after Boot.
class HudFlows : public FlowsTest {
protected:
    // InjectBackKey is called without any object, so the held key does not belong to the fixture.
    // Releasing it here also covers a test that ends early on a failed ASSERT; otherwise the next
    // test could begin with the key down.
    ~HudFlows() override { engine::Input::InjectBackKey(false); }
    bool PopupUp() const { return UIYesNoButton::instance->panel->object()->activeSelf(); }
    // Stored settings as the next run would read them.
    static std::string Stored(const char* key) { return engine::Settings::Current()->GetString(key); }
};

// ---------------------------------------------------------------- back key

TEST_F(HudFlows, TheBackKeyAsksToQuitOnTheTitleAndToReturnElsewhereOncePerSecondHeld) {
    // The question is the number Asking compares with the popup: 82 when the back key offers the
    // way to the title, 81 when it offers to quit.
    struct Case {
        S scene;
        int question;
    };
    for (const Case c : {Case{S::Home, 82}, Case{S::Title, 81}}) {  // quitting last: it ends the run
        SCOPED_TRACE(engine::EnumName(c.scene));
        Boot(c.scene);
        // Both cases expect the same stamps, so times count from each boot and not from the start
        // of the test.
        At(0.5f);
        engine::Input::InjectBackKey(true);
        Step();
        EXPECT_FALSE(PopupUp());  // the scene's first second takes no back key
        // The key goes up before the next injection so that the press at 1.2 s is a new one and
        // not the rest of the early one.
        engine::Input::InjectBackKey(false);
        At(1.2f);
        engine::Input::InjectBackKey(true);
        // Each accepted back key stamps hud->exitDelay with the current time, so collecting its
        // distinct values counts the acceptances. The zero before the first one is left out. With
        // the key held from 1.2 s to 4.0 s the stamps fall near 1.2, 2.2 and 3.2; a fourth would
        // come after 4.2, when the loop has ended.
        std::vector<float> asked;
        while (Now() < 4.0f) {
            Step();
            if (hud->exitDelay > 0 && (asked.empty() || hud->exitDelay != asked.back())) asked.push_back(hud->exitDelay);
        }
        engine::Input::InjectBackKey(false);
        ASSERT_EQ(asked.size(), 3u);
        // A held key is seen from the frame after it went down, then once more than a second has passed.
        EXPECT_NEAR(asked[0], 1.2f, 0.04f);
        // The tolerance widens with each repeat, because every wait of more than a second ends on
        // a whole frame and the overshoot adds up.
        EXPECT_NEAR(asked[1], 2.2f, 0.06f);
        EXPECT_NEAR(asked[2], 3.2f, 0.08f);
        EXPECT_TRUE(Asking(c.question));
        Step();
        Yes();
        // The same answer has two results: on the title it ends the run, in any other scene it
        // only starts the change to the title.
        if (c.scene == S::Title) {
            EXPECT_TRUE(engine.QuitRequested());
        } else {
            EXPECT_FALSE(engine.QuitRequested());
            EXPECT_EQ(ChangingTo(), S::Title);
        }
    }
}

// The key is down from 1.5 s to 2.0 s, well past the first second, so only the open screen or the
// platform can hold it back. exitDelay must stay zero: a blocked press may not start the
// one-second wait for the next accepted one.
TEST_F(HudFlows, TheBackKeyWaitsWhileAFullScreenIsOpenWithoutTakingTheStamp) {
    struct Case {
        const char* screen;
        // The action runs after Boot. The lambdas capture this and not the pointers, so save and
        // engine are read at the moment of the call, in the scene that was just booted.
        std::function<void()> open;
    };
    const Case cases[] = {
        {"recipe book", [] { UIRecipeBook::instance->OnShowUI(); }},
        {"quest view",
         [this] {
             // Quest 1 is started and made the focus before the quest view opens, so the view has
             // a quest to show.
             save->StartQuest(1);
             save->ChangeFocusQuest(1);
             UIQuest::instance->OnShowQuestView();
         }},
        {"not a touch platform", [this] { engine.touchPlatform = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Boot(S::Home);
        // The last case turns this off inside open, so it has to be set before c.open() runs;
        // setting it afterwards would undo that case.
        engine.touchPlatform = true;
        At(1.2f);
        c.open();
        At(1.5f);
        engine::Input::InjectBackKey(true);
        At(2.0f);
        engine::Input::InjectBackKey(false);
        Step();
        EXPECT_FALSE(Asking(82));
        EXPECT_EQ(hud->exitDelay, 0.0f);
    }
}

// ---------------------------------------------------------------- title start

TEST_F(HudFlows, TheTitleStartReloadsTheSaveAndContinuesWhereThePlayerLeft) {
    // The stored scenes and quest lists together decide the target. A last scene the player can
    // return to, such as Home, wins. With None or Title there, one running or cleared quest is
    // enough to lead to ForestCafe, and only a save without either opens Title_Start.
    struct Case {
        S last, previous;        // the stored last two scenes
        std::string playing, cleared;  // the stored quest lists
        S target;
    };
    const Case cases[] = {
        {S::Home, S::CrossRoad, "", "", S::Home},
        {S::None, S::None, "", "", S::Title_Start},  // a new game
        {S::Title, S::Home, "", "", S::Title_Start},
        {S::Title, S::Home, R"({"QuestID": 1})", "", S::ForestCafe},
        {S::None, S::None, "", "1", S::ForestCafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.last) + " " + c.playing + " " + c.cleared);
        // The game manager lives across the boots: every case stores whole records.
        engine::Settings::Current()->SetString(
            "UserData", engine::Format(R"({{"lastPlayedScene": {0}, "lastPrevPlayedScene": {1}, "silverCoin": 5}})",
                                       static_cast<int>(c.last), static_cast<int>(c.previous)));
        // The quest lists are spliced in as JSON text, which is why they are strings: an empty one
        // leaves an empty list, "1" becomes a cleared quest, and a running quest is a whole
        // object.
        engine::Settings::Current()->SetString(
            "QuestData", R"({"FocusQuestID": 0, "listQuestInfo": [)" + c.playing + R"(], "ClearedQuestID": [)" + c.cleared + "]}");
        Boot(S::Title);
        // The stored record says 5, so finding 5 after the press proves that the start read the
        // save again instead of going on with the one in memory.
        save->UserData.silverCoin = 77;  // changed since the last save: the reload drops it
        At(2.0f);
        const size_t mark = Mark();
        Press("Title/StartButton");
        At(2.3f);
        Press("Title/StartButton");  // a second tap starts nothing more
        EXPECT_EQ(ChangingTo(), c.target);
        EXPECT_EQ(save->UserData.silverCoin, 5);
        // The mark was taken before the first press, so one single "Rest" covers both taps and
        // shows that the second was dropped.
        EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"Rest"});
        At(3.0f);
        EXPECT_EQ(save->UserData.lastPrevPlayedScene, c.previous);  // entered as if from the scene before it
    }
}

TEST_F(HudFlows, ARealTapOnTheTitleStartsANewGameInTheOpening) {
    Boot(S::Title);
    At(2.0f);
    // This goes in as a tap at a screen position and not as a Press on a named button, so the
    // input handling has to find the start by itself. Nothing was stored beforehand, which makes
    // it a new game.
    engine::Input::InjectTap({640, 200});
    At(3.0f);
    EXPECT_EQ(engine.SceneName(), "Title_Start");
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::Title_Start);
}

// ---------------------------------------------------------------- restart and ending

TEST_F(HudFlows, TheRestartAsksThenResetsEverythingButTheLanguageAndOpensTheNewGame) {
    // Both records are stored before Boot so that the game starts with them: the quest progress
    // that the restart must drop and the language that it must keep.
    engine::Settings::Current()->SetString("QuestData", R"({"ClearedQuestID": [1, 2, 3]})");
    engine::Settings::Current()->SetString("GameOptionData", R"({"TargetLanguage": "JP"})");
    Boot(S::Home);
    At(0.9f);
    Press("Panel/SideMenu/MenuButton/Restart");
    EXPECT_FALSE(PopupUp());  // within a second of the scene's start
    At(1.1f);
    Press("Panel/SideMenu/MenuButton/Restart");
    EXPECT_TRUE(Asking(80));
    // Marked after the question is up, so that only sounds caused by the answer are counted.
    const size_t mark = Mark();
    Yes();
    EXPECT_EQ(Stored("QuestData").find("[1,2,3]"), std::string::npos);
    EXPECT_NE(Stored("GameOptionData").find("JP"), std::string::npos);
    EXPECT_EQ(ChangingTo(), S::Title_Start);
    EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"Rest"});
}

TEST_F(HudFlows, TheEndingQuestIsAnnouncedOnlyWhenItCouldStart) {
    // With nothing running, the answer starts quest 50 and opens its board. With quests 2, 3 and 4
    // running, the question still comes up, but saying yes neither starts the quest nor opens the
    // board.
    struct Case {
        std::vector<int> running;
        bool announced;
    };
    for (const Case& c : {Case{{}, true}, Case{{2, 3, 4}, false}}) {
        SCOPED_TRACE(c.running.size());
        Boot(S::Home);
        // Without this, quest 50 started by the first case would still be in the list in the
        // second, and the count checked below would be 4 instead of 3.
        save->QuestData.listQuestInfo.clear();  // the save lives across the boots
        for (int id : c.running) save->StartQuest(id);
        ASSERT_EQ(save->GetPlayingQuestCount(), static_cast<int>(c.running.size()));
        hud->OnShowEnding();
        EXPECT_TRUE(Asking(706));
        // OnSelectYes is called directly here, so the test has to let kAnswerDelay pass itself;
        // the 0.05 s is a margin for whole frames.
        At(Now() + UIYesNoButton::kAnswerDelay + 0.05f);
        // Checked again just before the answer: neither the question nor the wait may have started
        // a quest, so whatever runs later comes from the yes.
        ASSERT_EQ(save->GetPlayingQuestCount(), static_cast<int>(c.running.size()));
        UIYesNoButton::instance->OnSelectYes();
        At(Now() + 1.5f);
        EXPECT_EQ(save->IsPlayingQuest(50), c.announced);
        EXPECT_EQ(UIQuest::instance->popUpBoard->activeSelf(), c.announced);
    }
}

TEST_F(HudFlows, TheEndingPanelReturnsOnceWithoutSavingAndTheSecondRatingPromptReturnsWithSaving) {
    Boot(S::GardenEnding);
    hud->OnShowEndingReturn();
    EXPECT_TRUE(hud->ending->activeSelf());
    Press("Panel/Ending/ReturnTitle");
    EXPECT_EQ(ChangingTo(), S::Title);
    EXPECT_TRUE(hud->bEndingReturnTitle);

    // A fresh boot, because the first half has already begun its change to the title and the
    // rating prompt has to start from a scene that is not leaving.
    Boot(S::GardenEnding);
    std::vector<std::string> opened;
    const auto previous = AppRating::openAddress;
    // openAddress is shared by the whole program. The replacement records the address instead of
    // opening a page, and it refers to the local list, so the old function must be back before
    // this test returns.
    AppRating::openAddress = [&](const std::string& a) { opened.push_back(a); };
    Press("Panel/Ending/Rating");
    EXPECT_TRUE(Asking(700));
    Yes();
    EXPECT_EQ(opened, std::vector<std::string>{AppRating::StorePageAddress()});
    // The first yes opens the store page and leaves the player in the ending. The second one
    // changes to the title and opens nothing, so the list of addresses still holds one entry at
    // the end.
    EXPECT_EQ(ChangingTo(), S::None);
    At(Now() + 1.0f);
    Press("Panel/Ending/Rating");
    EXPECT_TRUE(Asking(700));
    Yes();
    EXPECT_EQ(ChangingTo(), S::Title);
    EXPECT_EQ(opened.size(), 1u);
    AppRating::openAddress = previous;
}

TEST_F(HudFlows, TheExitButtonAsksAndYesQuits) {
    Boot(S::Home);
    At(1.1f);
    Press("Panel/SideMenu/MenuButton/Exit");
    // The same question number as the back key asks on the title. Asking alone must not quit yet.
    EXPECT_TRUE(Asking(81));
    EXPECT_FALSE(engine.QuitRequested());
    Yes();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(HudFlows, TheTermsOfServiceFollowTheSystemLanguage) {
    struct Case {
        const char* locale;
        const char* path;
    };
    // The old value is copied because setenv may change the memory that getenv points to. After
    // that the pointer only tells whether the variable was set at all: an unset one is removed
    // again at the end, which is not the same as leaving it empty.
    const char* old = std::getenv("LC_ALL");
    const std::string kept = old ? old : "";
    std::vector<std::string> opened;
    const auto previous = AppRating::openAddress;
    AppRating::openAddress = [&](const std::string& a) { opened.push_back(a); };
    Boot(S::Home);
    // Korean has a page of its own. English and Japanese lead to the same one, which shows that a
    // language other than English can fall back to it.
    for (const Case c : {Case{"ko_KR.UTF-8", "/policy-kr"}, Case{"en_US.UTF-8", "/privacy-policy"},
                         Case{"ja_JP.UTF-8", "/privacy-policy"}}) {
        // The scene is not booted again between the cases, so the language must be looked up on
        // each call and not once at the start. The last argument lets setenv replace a value that
        // is already there.
        setenv("LC_ALL", c.locale, 1);
        hud->OnShowTermOfService();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), UIGameHUD::termsOfServiceHost + c.path) << c.locale;
    }
    if (old) setenv("LC_ALL", kept.c_str(), 1);
    else unsetenv("LC_ALL");
    AppRating::openAddress = previous;
}

TEST_F(HudFlows, TheStorePageOpenerLeavesNoFinishedChildBehind) {
    // The program called true ignores its arguments and exits at once, so it makes a short-lived
    // child without opening anything.
    const int pid = AppRating::StartOpener("true", "https://hearthwood.example/app");
    // This check also protects the loop: kill with zero or a negative number addresses groups of
    // processes instead of one child.
    ASSERT_GT(pid, 0);
    // A finished child that nobody waited for still answers kill(pid, 0).
    bool gone = false;
    // Signal 0 delivers nothing and only asks whether the process exists; ESRCH means it has ended
    // and been waited for. The loop allows 200 tries of 10 ms, about two seconds, and stops as
    // soon as the child is gone.
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = kill(pid, 0) == -1 && errno == ESRCH;
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
}

// ---------------------------------------------------------------- music switch

TEST_F(HudFlows, TheMusicSwitchShowsTheStoredValueAndPlaysForAnyValueButZero) {
    // The icon and the music read the same number differently: the icon is on for 1 alone, the
    // music for anything but 0. So a stored 2 shows sound_off while the music plays, and a missing
    // value counts as on for both.
    struct Case {
        int stored;  // -1: never stored
        const char* icon;
        bool music;
    };
    for (const Case c : {Case{-1, "sound_on", true}, Case{1, "sound_on", true}, Case{0, "sound_off", false},
                         Case{2, "sound_off", true}}) {
        SCOPED_TRACE(c.stored);
        // Clears what the case before left, so that the -1 case really runs without a BG_Sound
        // entry.
        engine::Settings::Current()->DeleteAll();
        if (c.stored >= 0) engine::Settings::Current()->SetInt("BG_Sound", c.stored);
        Boot(S::Home);
        // The music gets 2.5 s to reach its volume before it is compared with the 0.1 that
        // separates playing from silent.
        At(2.5f);
        auto* music = KM_GameManager::instance->object()->GetComponent<engine::AudioSource>();
        EXPECT_EQ(hud->soundSprite->spriteName, c.icon);
        EXPECT_EQ(hud->soundOptionSprite->spriteName, c.icon);
        EXPECT_EQ(music->volume > 0.1f, c.music) << music->volume;
    }
}

TEST_F(HudFlows, TheMusicButtonStoresZeroAndFadesOutThenStoresOneAndPlaysAgain) {
    Boot(S::Home);
    At(2.5f);
    auto* music = KM_GameManager::instance->object()->GetComponent<engine::AudioSource>();
    const float full = music->volume;
    ASSERT_GT(full, 0.1f);
    Press("Panel/SideMenu/MenuButton/Sound");
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::Settings::Current()->GetInt("BG_Sound", -1), 0);
    EXPECT_EQ(hud->soundSprite->spriteName, "sound_off");
    EXPECT_EQ(hud->soundOptionSprite->spriteName, "sound_on");  // the other button shows it from the next scene
    // The press came at 2.5 s. At 3.25 s the volume must lie strictly between silence and full,
    // which a sudden cut would fail, and at 4.1 s it has reached zero.
    At(3.25f);
    EXPECT_GT(music->volume, 0.0f);
    EXPECT_LT(music->volume, full);
    At(4.1f);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    Press("Panel/SideMenu/MenuButton/Sound");
    EXPECT_EQ(engine::Settings::Current()->GetInt("BG_Sound", -1), 1);
    EXPECT_EQ(hud->soundSprite->spriteName, "sound_on");
    At(6.0f);
    // The volume must return to the value measured before the first press, not merely to something
    // audible.
    EXPECT_FLOAT_EQ(music->volume, full);
}

// ---------------------------------------------------------------- option menu and panels

TEST_F(HudFlows, TheOptionButtonFoldsTheMenuAtMostEverySixTenthsAndClosesTheConsole) {
    Boot(S::Home);
    engine::Object* menu = Hud("Panel/SideMenu/MenuButton");
    At(0.3f);
    Press("Panel/SideMenu/Option");
    // The press at 0.3 s did not count, and the menu is still folded from the start. Had it
    // counted, the press at 0.7 s would come only 0.4 s later and be ignored as well, yet that one
    // opens the menu.
    EXPECT_FALSE(menu->activeSelf());
    At(0.7f);
    size_t mark = Mark();
    Press("Panel/SideMenu/Option");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"Paper2"});
    At(1.2f);
    Press("Panel/SideMenu/Option");  // 0.5 s later: ignored
    EXPECT_TRUE(hud->optionActivate);
    // Seven presses on Help bring up the console, so that the next press on Option has both a menu
    // and a console to close.
    for (int i = 0; i < 7; ++i) Press("Panel/SideMenu/MenuButton/Help");
    At(2.5f);
    engine::Object* console = Hud("Panel/Cheat");
    ASSERT_TRUE(console->activeSelf());
    Press("Panel/SideMenu/Option");
    At(3.7f);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(console->activeSelf());
}

TEST_F(HudFlows, ALanguageIsStoredAtOnceAndTheGameGoesToTheTitle) {
    engine::Settings::Current()->SetString("GameOptionData", R"({"TargetLanguage": "EN"})");
    Boot(S::Home);
    engine::Object* options = Hud("GameOption/Panel");
    // Only the stored language carries a check mark, so the other four must be hidden.
    for (const char* name : {"Korean", "English", "Japanese", "Chinese", "Spanish"})
        EXPECT_EQ(options->Find(std::string(name) + "/check")->activeSelf(), std::string(name) == "English") << name;
    At(1.0f);
    Press("Panel/SideMenu/MenuButton/Language");
    At(1.2f);
    EXPECT_TRUE(options->activeSelf());
    At(1.7f);
    // The panel was asked for at 1.0 s. A choice at 1.7 s is dropped and the one at 1.8 s is
    // taken, so the wait ends between 0.7 s and 0.8 s.
    Press("GameOption/Panel/Japanese");  // 0.7 s after the panel opened
    EXPECT_EQ(ChangingTo(), S::None);
    At(1.8f);
    const size_t mark = Mark();
    Press("GameOption/Panel/Japanese");
    // Read straight after the press, with no step in between: the choice must be in the settings
    // before the scene change begins.
    EXPECT_NE(Stored("GameOptionData").find("\"JP\""), std::string::npos);
    EXPECT_EQ(ChangingTo(), S::Title);
    EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"Rest"});
}

TEST_F(HudFlows, ClosingTheTipWhileItsQuestRunsCompletesTheQuest) {
    Boot(S::Home);
    // Quest 162 has to be running before the panel closes, since the close is what completes it.
    save->StartQuest(162);
    ASSERT_TRUE(save->IsPlayingQuest(162));
    At(1.0f);
    Press("Panel/SideMenu/MenuButton/Tip");
    At(2.0f);
    EXPECT_TRUE(Hud("GameTip/Panel")->activeSelf());
    Press("GameTip/Panel/Close");
    At(2.6f);
    EXPECT_FALSE(Hud("GameTip/Panel")->activeSelf());
    // The panel is gone by 2.6 s, but the board for the cleared quest comes up later, so the test
    // waits until 5 s before looking for it.
    At(5.0f);
    EXPECT_TRUE(UIQuest::instance->clearBoard->activeSelf());
}

TEST_F(HudFlows, TheStatusPanelShowsDaisyWhileQuest120RunsElseVoza) {
    // The case without the quest comes first: the save lives across the boots, so quest 120
    // started in the first round would still be running in the second.
    for (const bool daisy : {false, true}) {
        Boot(S::Home);
        if (daisy) save->StartQuest(120);
        ASSERT_EQ(save->IsPlayingQuest(120), daisy);
        Press("Status/icon");
        auto* portrait = engine::FindComponent<engine::UISprite>(Hud("StatusInfo/Panel"), "Info/icon");
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->spriteName, daisy ? "daisy" : "voza");
        // The panel was opened right after the boot, so the close at 0.8 s falls within its first
        // second and the one at 1.4 s does not.
        At(0.8f);
        Press("StatusInfo/Panel/Close");  // within the first second: stays
        At(1.4f);
        EXPECT_TRUE(Hud("StatusInfo/Panel")->activeSelf());
        Press("StatusInfo/Panel/Close");
        At(2.0f);
        EXPECT_FALSE(Hud("StatusInfo/Panel")->activeSelf());
    }
}

TEST_F(HudFlows, TheTapToContinuePanelLeadsToItsSceneOnTheFirstTap) {
    Boot(S::ForestFestival);
    UISceneChange* panel = UISceneChange::instance;
    ASSERT_NE(panel, nullptr);
    // Until OnShowUI has named a scene, a touch must not start a change.
    panel->OnTouchScreen();  // no target yet
    EXPECT_EQ(ChangingTo(), S::None);
    panel->OnShowUI(S::GardenEnding, 4.0f);
    At(1.2f);
    EXPECT_TRUE(panel->panel->object()->activeSelf());
    // While the panel waits for the tap, the HUD's own menu is faded out completely.
    EXPECT_FLOAT_EQ(engine::FindComponent<engine::UIWidget>(hud->panel.get(), "Menu")->alpha(), 0.0f);
    panel->panel->object()->GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(ChangingTo(), S::GardenEnding);
    At(3.0f);
    // The tap came at 1.2 s, so only 1.8 s of the 4 s passed to OnShowUI are over. The target is
    // already set, but the old scene stays until the fade is done.
    EXPECT_EQ(engine.SceneName(), "ForestFestival");  // a 4 s fade
}

TEST_F(HudFlows, TheAchievementToastOpensFromTheNoticeAndClosesAfterTwoSeconds) {
    Boot(S::Home);
    // The test adds the service object itself and gives it the one description it needs.
    auto* services = Make("GooglePlayServiceManager")->AddComponent<GooglePlayServiceManager>();
    const std::string id = services->achievementIds[0];
    services->dicAchievementDesc[id] = {id, "First steps", "You walked in the forest."};
    const float opened = Now();
    // Type 1 finds the text stored under achievementIds[0], so the types count from one and the
    // list from zero.
    services->NotificateAchievement(static_cast<AchievementType>(1));
    UIAchievement* toast = UIAchievement::instance;
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->panel->object()->activeSelf());
    EXPECT_EQ(toast->labelTitle->text, "First steps");
    EXPECT_EQ(toast->labelDesc->text, "You walked in the forest.");
    // The toast takes a close only after it has been up for two seconds: the call at 1.5 s is
    // ignored and the panel is still there at 2.0 s, while the call at 2.1 s closes it.
    At(opened + 1.5f);
    toast->OnCloseUI();
    At(opened + 2.0f);
    EXPECT_TRUE(toast->panel->object()->activeSelf());
    At(opened + 2.1f);
    toast->OnCloseUI();
    At(opened + 3.0f);
    EXPECT_FALSE(toast->panel->object()->activeSelf());
}

}  // namespace
