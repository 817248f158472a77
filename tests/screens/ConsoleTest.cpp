// The HUD's developer console in a booted scene: the seventh tap on the help
// button, the command line's tokens, every command and its output.
#include <string>
#include <vector>

#include "engine/ui/UIInput.h"
#include "screens/FlowsTestSupport.h"
#include "screens/UIQuest.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"

namespace {

using flowtest::FlowsTest;
using S = SceneType;

// Records the codes the console sends.
class CodeSpy : public StoryTrigger_Base {
public:
    // Codes in the order they arrive, so a test can compare the whole list.
    std::vector<std::string> codes;
    void OnTriggerEvent(std::string code, TriggerSource source) override {
        // Triggers from other sources are dropped, so scene events cannot disturb that comparison.
        if (source == TriggerSource::Story) codes.push_back(code);
    }
};

// Each test starts in Home with an empty quest record and the console already open at about 2.2 s.
// Seven taps on Help are spent by then, and a test that taps again continues that count.
class Console : public FlowsTest {
protected:
    void SetUp() override {
        Boot(S::Home);
        // The listings and the quest count are compared exactly, so they must start from nothing.
        save->QuestData = QuestSaveData{};
        At(1.0f);
        for (int i = 0; i < 7; ++i) Press("Panel/SideMenu/MenuButton/Help");
        At(2.2f);
        ASSERT_TRUE(Hud("Panel/Cheat")->activeInHierarchy());
    }
    // Types the line and submits it; returns the output label's text.
    std::string Run(const std::string& line) {
        auto* input = Hud("Panel/Cheat/Input")->GetComponent<engine::UIInput>();
        input->SetValue(line);
        // The command runs inside Submit, which is why the output can be read straight away
        // without a step.
        input->Submit();
        return Output();
    }
    std::string Output() const { return hud->cheatOutput->text; }
    bool Activated() const { return Hud("Panel/Cheat/Input/ActivateText")->activeSelf(); }
    // Tells an accepted line from a refused one: the field is emptied after a command and keeps
    // its text otherwise.
    std::string Typed() const { return Hud("Panel/Cheat/Input")->GetComponent<engine::UIInput>()->value(); }
};

TEST_F(Console, EverySeventhTapOnTheHelpButtonOpensOrClosesIt) {
    engine::Object* console = Hud("Panel/Cheat");
    // Seven taps in SetUp and six here make 13, one short of the next multiple of seven, so
    // nothing may change yet.
    for (int i = 0; i < 6; ++i) Press("Panel/SideMenu/MenuButton/Help");
    At(3.5f);
    EXPECT_TRUE(console->activeSelf());
    Press("Panel/SideMenu/MenuButton/Help");  // the 14th
    At(4.8f);
    EXPECT_FALSE(console->activeSelf());
    for (int i = 0; i < 7; ++i) Press("Panel/SideMenu/MenuButton/Help");  // the 21st
    At(6.0f);
    EXPECT_TRUE(console->activeSelf());
}

TEST_F(Console, ALineNeedsTwoTokensAndAnyCommandShowsActivated) {
    // A known command is refused too when it stands alone, which is why the listing commands in
    // these tests carry a dummy "x".
    Run("/curquest");
    EXPECT_FALSE(Activated());
    EXPECT_EQ(Typed(), "/curquest");  // nothing at all: the line stays
    Run("/nothing x");
    EXPECT_TRUE(Activated());
    EXPECT_EQ(hud->object()->Find("Panel/Cheat/Input/ActivateText")->GetComponent<engine::UILabel>()->text, "Activated");
    EXPECT_EQ(Typed(), "");
}

TEST_F(Console, TheListingsShowQuestsClearedIdsAndFlags) {
    save->StartQuest(2);
    save->SetQuestProgressValue(2, "3");
    save->SetQuestEventValue(2, "@Coco");
    save->StartQuest(4);
    // Each quest prints its id, progress and event value, each followed by a space. Quest 4 has
    // neither value, so its id is followed by three spaces.
    EXPECT_EQ(Run("/curquest x"), "2 3 @Coco \n4   \n");
    EXPECT_EQ(Run("/clear x"), "");

    // One id more than fits on a line: the break comes after the 21st, leaving 22 alone on the
    // second.
    for (int id = 1; id <= 22; ++id) save->QuestData.ClearedQuestID.push_back(id);
    std::string expected;
    for (int id = 1; id <= 21; ++id) expected += std::to_string(id) + " ";
    EXPECT_EQ(Run("/clearedquest x"), expected + "\n22 ");

    // Unlocked as 3, then 1, to show that the listing keeps the order of unlocking and does not
    // sort.
    save->UnlockSpecialEvent(static_cast<SpecialEventType>(3));
    save->UnlockSpecialEvent(static_cast<SpecialEventType>(1));
    EXPECT_EQ(Run("/clearedevent x"), "3 1 ");
    Run("/removeevent 3");
    EXPECT_EQ(Run("/clearedevent x"), "1 ");
}

TEST_F(Console, QuestCommandsStartAgainRemoveAndReset) {
    // Marked as cleared first, because /quest has to take the id off the cleared list as well as
    // start and focus it.
    save->QuestData.ClearedQuestID = {12};
    Run("/quest 12");
    EXPECT_TRUE(save->IsPlayingQuest(12));
    EXPECT_FALSE(save->IsClearQuest(12));
    EXPECT_EQ(save->QuestData.FocusQuestID, 12);
    EXPECT_TRUE(UIQuest::instance->popUpBoard->activeSelf());

    Run("/removequest 12");
    EXPECT_FALSE(save->IsPlayingQuest(12));
    Run("/removequest twelve");  // not a number: nothing
    {
        // Captures only this block, and the second of waiting lets a delayed message show up as
        // well.
        engine::LogCapture log;
        Run("/quest 999999");  // no such quest: nothing starts, nothing breaks
        At(Now() + 1.0f);
        EXPECT_FALSE(save->IsPlayingQuest(999999));
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    }
    Run("/quest 3");
    // Hides an actor so that the reset below has something to bring back; -1 clears the quests and
    // shows the actors again.
    save->ShowActor(CharacterType::Coco, false);
    Run("/quest -1");
    EXPECT_EQ(save->GetQuestCount(), 0);
    EXPECT_TRUE(save->IsShowActor(CharacterType::Coco));
    // Both records are written at once.
    EXPECT_EQ(engine::Settings::Current()->GetString("QuestData").find("\"QuestID\":3"), std::string::npos);
    // Looking for a true entry as well keeps an empty record from passing the check for no false
    // ones.
    EXPECT_NE(engine::Settings::Current()->GetString("ActorData").find("\"IsShow\":true"), std::string::npos);
    EXPECT_EQ(engine::Settings::Current()->GetString("ActorData").find("\"IsShow\":false"), std::string::npos);
}

TEST_F(Console, WeatherTriggerStoryAndClearPopup) {
    Run("/weather 1");
    EXPECT_EQ(save->GetCurrentWeather(), WeatherType::Rain);
    Run("/weather 9");  // no such weather
    EXPECT_EQ(save->GetCurrentWeather(), WeatherType::Rain);

    auto* spy = Make("Spy")->AddComponent<CodeSpy>();
    // The spy becomes the scene's trigger instance only once it has started, so a frame runs
    // before the command is sent.
    Step();
    ASSERT_EQ(StoryTrigger_Base::instance, spy);
    Run("/trigger Fruits");
    EXPECT_EQ(spy->codes, std::vector<std::string>{"Fruits"});

    Run("/story 0");
    Run("/story word");
    At(Now() + 1.0f);
    EXPECT_FALSE(UIStory::instance->IsTalking());
    // A refused story id still counts as a command, since only the number of tokens decides that.
    EXPECT_TRUE(Activated());
    Run("/story 100001");
    At(Now() + 1.0f);
    EXPECT_TRUE(UIStory::instance->IsTalking());

    save->StartQuest(2);
    Run("/clearquest 2");
    At(Now() + 1.0f);
    EXPECT_TRUE(UIQuest::instance->clearBoard->activeSelf());
}

TEST_F(Console, SceneByItsExactName) {
    Run("/scene forestcafe");
    EXPECT_EQ(ChangingTo(), S::None);
    Run("/scene ForestCafe");
    EXPECT_EQ(ChangingTo(), S::ForestCafe);
    // The target, about 2.9 s, is taken from the old scene's clock, which restarts when a scene
    // loads. Once ForestCafe is in, the stepping goes on until that scene has itself run that
    // long.
    At(Now() + 0.7f);
    EXPECT_EQ(engine.SceneName(), "ForestCafe");
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::ForestCafe);  // saved on the way
}

}  // namespace
