// The scene director: its instance, the start after the boot, the state
// queries, the character lookup, and the title scene's script at boot.
#include <string>

#include "story/DirectorTestSupport.h"
#include "story/scripts/StoryTrigger_Title.h"

namespace director_test {
namespace {

using C = CharacterType;

// The hook is set between the boot and the first frame, because that frame is when the director
// starts. Voza is hidden beforehand to show that inactive characters are already registered by
// then.
TEST_F(DirectorTest, OnStartRunsOnceWhenTheSceneStartsAfterTheWholeBoot) {
    BootScene();
    // Created before the loader, started after it: the boot is complete.
    bool sawCharacters = false, sawHidden = false;
    voza->object()->SetActive(false);
    director->onStart = [&] {
        sawCharacters = director->GetActorByType(C::Vezez) == vezez && loader->listSceneActor.size() == 3;
        sawHidden = director->GetActorByType(C::Voza) == voza;
    };
    // The instance is available before the director has started, so scripts can find it during the
    // boot.
    EXPECT_EQ(StoryTrigger_Base::instance, director);
    EXPECT_EQ(director->starts, 0);
    Step();
    EXPECT_EQ(director->starts, 1);
    EXPECT_TRUE(sawCharacters);
    EXPECT_TRUE(sawHidden);
    // Five more frames must not start it again.
    Step(5);
    EXPECT_EQ(director->starts, 1);
}

// The scene lists two characters of type Vezez, and the order in the list decides between them.
// Hiding the first must not hand the role to the second, or later orders in a script would move to
// another actor.
TEST_F(DirectorTest, GetActorByTypeTakesTheFirstListedOfThatTypeHiddenOrNot) {
    BootScene();
    Step();
    EXPECT_EQ(director->GetActorByType(C::Vezez), vezez);
    vezez->object()->SetActive(false);
    EXPECT_EQ(director->GetActorByType(C::Vezez), vezez);
    EXPECT_EQ(director->GetActorByType(C::Coco), nullptr);
    // Stage operations act on that first one.
    director->ChangeActorScale(C::Vezez, 2);
    EXPECT_EQ(vezez->object()->localScale.x, 2.0f);
    EXPECT_EQ(secondVezez->object()->localScale.x, 1.0f);
}

// A newer scene's script must not lose its place to the teardown of an older one.
TEST_F(DirectorTest, InstanceIsClearedOnlyByItsOwnDirector) {
    // Creating the second director makes it the current one while the first still exists. A
    // teardown that cleared the instance without comparing it to itself would leave null after the
    // older object is destroyed.
    engine::Object* older = Make("Older");
    older->AddComponent<TestDirector>();
    engine::Object* newer = Make("Newer");
    auto* current = newer->AddComponent<TestDirector>();
    engine::Destroy(older);
    Step();
    EXPECT_EQ(StoryTrigger_Base::instance, current);
    engine::Destroy(newer);
    Step();
    EXPECT_EQ(StoryTrigger_Base::instance, nullptr);
}

// A quest can be in progress, cleared or neither. The text form takes ids separated by semicolons
// and needs all of them cleared: "12;15" fails on 15. Parts that aren't numbers are passed over,
// so "x" leaves no condition and holds, just as an empty list does.
TEST_F(DirectorTest, QuestQueriesReadTheSave) {
    BootScene();
    Step();
    PlayQuests({9001});
    save->OnClearQuest(9002);
    save->OnClearQuest(12);
    struct Case {
        const char* what;
        bool got, expected;
    };
    // The queries run while this table is built, so the quests have to be started and cleared
    // above it.
    const Case cases[] = {
        {"progress 9001", director->IsQuestProgress(9001), true},
        {"progress 9002", director->IsQuestProgress(9002), false},
        {"clear 9002", director->IsQuestClear(9002), true},
        {"clear 9001", director->IsQuestClear(9001), false},
        {"either 9001", director->IsQuestClearOrProgress(9001), true},
        {"either 9002", director->IsQuestClearOrProgress(9002), true},
        {"either 9003", director->IsQuestClearOrProgress(9003), false},
        {"ids empty", director->IsQuestClear(std::string()), true},
        {"ids 12;x;9002", director->IsQuestClear(std::string("12;x;9002")), true},
        {"ids 12;15", director->IsQuestClear(std::string("12;15")), false},
        {"ids x", director->IsQuestClear(std::string("x")), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// A quest's tags are joined into one string with no separator but their own "@". Queries search
// that string with case respected, so a tag that begins like a longer one is also found through
// it: "@Quest_123" matches "@Quest_123_2". Choose new tags with that in mind.
TEST_F(DirectorTest, EventValueTagsAreSubstringsWrittenOnce) {
    BootScene();
    Step();
    PlayQuests({9001});
    director->AddQuestEventValue(9001, "@Quest_123_2");
    director->AddQuestEventValue(9001, "@Quest_123_2");
    director->AddQuestEventValue(9001, "@Mansion");
    EXPECT_EQ(save->GetPlayingQuest(9001)->EventValue, "@Quest_123_2@Mansion");
    EXPECT_TRUE(director->HasQuestEventValue(9001, "@Quest_123"));  // the beginning of a tag answers too
    EXPECT_FALSE(director->HasQuestEventValue(9001, "@quest_123"));
    // A quest that is not in progress keeps nothing and answers false.
    save->OnClearQuest(9002);
    director->AddQuestEventValue(9002, "@Quest_123_2");
    EXPECT_EQ(save->GetPlayingQuest(9002), nullptr);
    EXPECT_FALSE(director->HasQuestEventValue(9002, "@Quest_123_2"));
}

// Recording a flag twice keeps one entry, so scripts may repeat the call. The forest level is read
// straight from the save.
TEST_F(DirectorTest, OneTimeFlagsAndForestLevel) {
    BootScene();
    Step();
    EXPECT_FALSE(director->IsClearSpecialEvent(SpecialEventType::Quest67_End));
    director->ClearSpecialEvent(SpecialEventType::Quest67_End);
    director->ClearSpecialEvent(SpecialEventType::Quest67_End);
    EXPECT_TRUE(director->IsClearSpecialEvent(SpecialEventType::Quest67_End));
    EXPECT_EQ(save->QuestData.listSpecialEvent.size(), 1u);
    save->ForestUpgradeData.Level = 3;
    EXPECT_EQ(director->GetForestLevel(), 3);
}

// A quest is playable when the needs in its table row are met: 9102 waits for both 9001 and 9002,
// and 9103 for the flag. For 9104 the flag does not suffice until 9001 is cleared as well. An id
// without a row is refused.
TEST_F(DirectorTest, IsQuestCanPlayReadsTheNpcQuestRowByItsQuest) {
    BootScene();
    Step();
    struct Case {
        int quest;
        std::vector<int> cleared;
        bool flag;  // Quest67_End recorded
        bool expected;
    };
    const Case cases[] = {
        {9101, {}, false, true},      // no needs
        {9101, {9101}, false, true},  // already cleared: not looked at
        {9102, {9001}, false, false},
        {9102, {9001, 9002}, false, true},  // "x" is passed over
        {9103, {}, false, false},
        {9103, {}, true, true},
        {9104, {}, true, false},
        {9104, {9001}, true, true},
        {9105, {}, true, false},      // the flag's name is exact
        {990005, {}, true, false},    // a row id is not a quest id
        {9106, {}, true, false},      // no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        // Starts from empty quest data, so quests and flags from the previous case can't satisfy
        // this one.
        save->QuestData = {};
        for (int id : c.cleared) save->OnClearQuest(id);
        if (c.flag) save->UnlockSpecialEvent(SpecialEventType::Quest67_End);
        EXPECT_EQ(director->IsQuestCanPlay(c.quest), c.expected);
    }
}

// Without the scene's services the director answers false and does nothing.
class DirectorAlone : public test::EngineTest {};

// Each query has a fallback for a missing save: false for the conditions, 1 for the forest level
// and null for an actor. The empty id list, which holds when there is a save, is false here.
TEST_F(DirectorAlone, WithoutSaveLoaderOrPanelEverythingIsQuiet) {
    // The test means nothing if a service is still around from elsewhere, so that is ruled out
    // first.
    ASSERT_EQ(GameSaveData::instance, nullptr);
    ASSERT_EQ(GameLoader::instance, nullptr);
    ASSERT_EQ(UIStory::instance, nullptr);
    auto* director = Make("StoryTrigger")->AddComponent<TestDirector>();
    EXPECT_FALSE(director->IsQuestProgress(1));
    EXPECT_FALSE(director->IsQuestClearOrProgress(1));
    EXPECT_FALSE(director->IsQuestClear(std::string()));
    EXPECT_FALSE(director->IsQuestCanPlay(1));
    EXPECT_FALSE(director->HasQuestEventValue(1, ""));
    EXPECT_FALSE(director->IsClearSpecialEvent(SpecialEventType::Quest67_End));
    EXPECT_EQ(director->GetForestLevel(), 1);
    EXPECT_EQ(director->GetActorByType(CharacterType::Vezez), nullptr);
    director->AddQuestEventValue(1, "@A");
    director->ClearSpecialEvent(SpecialEventType::Quest67_End);
    for (const char* code : {"Item;100101;2", "Quest;1", "Energy;40;0", "ChangeScene;Garden;0", "Weather;1",
                             "Shortcut;Inventory;1", "AskReview", "CloseShop", "DisableQuestMark", ""})
        director->OnTriggerEvent(code, TriggerSource::Story);
    director->OnShowStroy_ID(100001, 0);
    director->SetActorPosition(CharacterType::Vezez, "Pos_01", "Idle", true);
    // Gives delayed work from the calls above time to run, so that a missing service would show up
    // there too.
    StepSeconds(3);
    // The ten codes are recorded even though none could act.
    EXPECT_EQ(director->codes.size(), 10u);
}

// Loads the real title scene instead of building one, to show that it carries a director of its
// own type. The cast gives null if another script holds the instance.
TEST_F(DirectorTest, TheTitleSceneRunsItsScriptAtBoot) {
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    auto* title = dynamic_cast<StoryTrigger_Title*>(StoryTrigger_Base::instance);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->object()->name, "StoryTrigger");
    ASSERT_NE(GameLoader::instance, nullptr);
    Step();
    // Its codes are the director's: the common code runs.
    ASSERT_NE(GameSaveData::instance, nullptr);
    // Set to None first, so that Wind at the end can only come from the code. The title script
    // passes it on to the shared handling.
    GameSaveData::instance->UserData.currentWeather = WeatherType::None;
    title->OnTriggerEvent("Weather;2", TriggerSource::Story);
    EXPECT_EQ(GameSaveData::instance->GetCurrentWeather(), WeatherType::Wind);
}

}  // namespace
}  // namespace director_test
