// Scene change, title start and the resolution routine (every scene file: tests/content).
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "core/SaveRecords.h"
#include "engine/render/Camera.h"
#include "engine/store/Content.h"
#include "engine/base/Screen.h"
#include "engine/store/Settings.h"

namespace boot_test {
namespace {

using S = SceneType;

// Drives a scene change from the call on the loader to the arrival of the next scene, using scenes
// loaded by name and a frame-stepped engine. A change moves through fade, save and load on
// separate frames, so the tests step a known time and then look at three places: the stored
// settings, the in-memory save and the engine's scene name. The save and the manager outlive a
// load while the loader belongs to its scene, which is why GameLoader::instance is read again
// after a change. The later tests cover the title's choice of target and the camera setup after a
// load.
class SceneChange : public BootTest {
protected:
    std::string Stored(std::string_view key) { return engine::Settings::Current()->GetString(key, "<none>"); }
    // Steps frames until the scene's name changes; the number of frames taken, or -1.
    int StepsUntilLoaded(int limit = 200) {
        // Loading is noticed by a change of name, so a load into a scene with the same name would
        // run to the limit and give -1. At 60 frames a second the default 200 frames cover a
        // little over 3 seconds, far more than the longest fade waited for here, 0.6 s.
        const std::string before = engine.SceneName();
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (engine.SceneName() != before) return i;
        }
        return -1;
    }
    const std::vector<std::string_view> allKeys = {SaveKeys::User,    SaveKeys::Quest,     SaveKeys::Actor,
                                                    SaveKeys::NpcInfo, SaveKeys::Map,       SaveKeys::Inventory,
                                                    SaveKeys::ForestUpgrade, SaveKeys::Cafe, SaveKeys::GameOption};
};

TEST_F(SceneChange, FadesThenSavesEveryRecordButTheOptionsThenLoads) {
    // The HUD goes in before the first load, because leaving the scenes' own HUD out of the UI
    // root only affects roots built afterwards.
    RecordingHUD* hud = InstallHUD();
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    GameSaveData* save = GameSaveData::instance;
    const std::string storedOptions = Stored(SaveKeys::GameOption);
    // With memory and storage now different, a save that included the options would change the
    // stored record and fail the comparison further down.
    save->GameOptionData.TargetLanguage = "JP";  // changed in memory only
    save->UserData.wood = 42;

    GameLoader::instance->ChangeScene(S::CrossRoad, 0.5f, false);
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_FALSE(hud->fades[0].white);
    EXPECT_FLOAT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_FLOAT_EQ(hud->fades[0].time, 0.5f);
    EXPECT_FLOAT_EQ(hud->fades[0].delay, 0.0f);
    // The target is current at once, for anything that asks during the fade.
    EXPECT_EQ(GameLoader::instance->currentSceneType, S::CrossRoad);
    // The manager carries this pair across the load; the next scene's entry order is chosen from
    // the previous scene.
    EXPECT_EQ(KM_GameManager::instance->prevSceneType, S::Home);
    EXPECT_EQ(KM_GameManager::instance->currentSceneType, S::CrossRoad);

    // 0.45 s and then 0.05 s add up to the 0.5 s fade: 27 frames in which nothing may be stored,
    // then 3 more, the last of which saves.
    StepSeconds(0.45f);
    EXPECT_EQ(Stored(SaveKeys::User).find("\"wood\":42"), std::string::npos);  // not yet
    EXPECT_EQ(engine.SceneName(), "Home");
    StepSeconds(0.05f);  // the fade time has passed: the save
    // The same search text must be found now, which also shows that the earlier miss came from
    // timing and not from the way the number is written.
    EXPECT_NE(Stored(SaveKeys::User).find("\"wood\":42"), std::string::npos);
    EXPECT_EQ(save->UserData.lastPlayedScene, S::CrossRoad);
    EXPECT_EQ(save->UserData.lastPrevPlayedScene, S::Home);
    EXPECT_EQ(Stored(SaveKeys::GameOption), storedOptions);
    for (std::string_view key : allKeys) EXPECT_NE(Stored(key), "<none>") << key;
    EXPECT_EQ(engine.SceneName(), "Home");
    Step();  // one frame later the load
    EXPECT_EQ(engine.SceneName(), "CrossRoad");
    EXPECT_EQ(GameLoader::instance->currentSceneType, S::CrossRoad);
    // The save is the same object after the load, so pointers to it stay good; a pointer to the
    // old scene's loader does not.
    EXPECT_EQ(GameSaveData::instance, save);
}

TEST_F(SceneChange, ZeroFadeWaitsAFrameBeforeTheSaveAndOneBeforeTheLoad) {
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    GameSaveData::instance->UserData.wood = 7;
    GameLoader::instance->ChangeScene(S::Farm, 0.0f, false);
    // Even with no fade the call itself stores nothing: the save comes on the first step and the
    // load on the second.
    EXPECT_EQ(Stored(SaveKeys::User).find("\"wood\":7"), std::string::npos);
    Step();
    EXPECT_NE(Stored(SaveKeys::User).find("\"wood\":7"), std::string::npos);
    EXPECT_EQ(engine.SceneName(), "Home");
    Step();
    EXPECT_EQ(engine.SceneName(), "Farm");
}

TEST_F(SceneChange, SkipSaveLeavesEveryStoredRecordUntouched) {
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    std::vector<std::string> before;
    for (std::string_view key : allKeys) before.push_back(Stored(key));
    GameSaveData::instance->UserData.wood = 9;
    GameLoader::instance->ChangeScene(S::Title, 0.2f, true);
    EXPECT_GT(StepsUntilLoaded(), 0);
    EXPECT_EQ(engine.SceneName(), "Title");
    for (size_t i = 0; i < allKeys.size(); ++i) EXPECT_EQ(Stored(allKeys[i]), before[i]) << allKeys[i];
    // The last played scene is written as part of the save step, so skipping the save leaves it at
    // None even in memory.
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::None);
}

TEST_F(SceneChange, QuestRedirectAndWhiteFade) {
    RecordingHUD* hud = InstallHUD();
    ASSERT_TRUE(engine.LoadSceneNow("CrossRoad"));
    // Quest 116 in progress turns a change to EastWay into one to ForestMeeting_02. The redirect
    // happens inside the call, so the manager and later the save hold the redirected scene and
    // never EastWay.
    PlayQuest(116);
    // The colour is a static flag read when the fade starts, so it has to be set before the
    // change. The BootTest constructor sets it back to false for the next test.
    GameLoader::SetSceneChangeFadeType(true);
    GameLoader::instance->ChangeScene(S::EastWay, 0.3f, false);
    ASSERT_EQ(hud->fades.size(), 1u);
    EXPECT_TRUE(hud->fades[0].white);
    EXPECT_EQ(KM_GameManager::instance->currentSceneType, S::ForestMeeting_02);
    EXPECT_GT(StepsUntilLoaded(), 0);
    EXPECT_EQ(engine.SceneName(), "ForestMeeting_02");
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::ForestMeeting_02);
    EXPECT_TRUE(GameLoader::GetSceneChangeFadeType());  // kept until a HUD resets it
}

TEST_F(SceneChange, ASecondCallWhileAChangeRunsIsIgnored) {
    RecordingHUD* hud = InstallHUD();
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    GameLoader* loader = GameLoader::instance;
    loader->ChangeScene(S::Farm, 0.3f, false);
    StepSeconds(0.1f);
    // A zero fade to another scene would overtake the running change if it were accepted; the
    // checks below show no second fade and no change to the manager's pair.
    loader->ChangeScene(S::Forest, 0.0f, false);
    EXPECT_EQ(hud->fades.size(), 1u);
    EXPECT_EQ(KM_GameManager::instance->prevSceneType, S::Home);
    EXPECT_EQ(KM_GameManager::instance->currentSceneType, S::Farm);
    // 0.1 s of the 0.3 s fade has passed, so 0.2 s remain: 12 frames at 60 a second, plus the one
    // between save and load.
    EXPECT_EQ(StepsUntilLoaded(), 13);  // the rest of the fade, then one frame
    EXPECT_EQ(engine.SceneName(), "Farm");
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(engine.SceneName(), "Farm");  // no second load
    EXPECT_EQ(GameSaveData::instance->UserData.lastPlayedScene, S::Farm);
    EXPECT_EQ(GameSaveData::instance->UserData.lastPrevPlayedScene, S::Home);

    GameLoader::instance->ChangeScene(S::Home, 0.0f, true);  // the new scene's loader takes the next one
    EXPECT_GT(StepsUntilLoaded(), 0);
    EXPECT_EQ(engine.SceneName(), "Home");
}

// A change that stops before its load (its routines stopped, its loader
// switched off) blocks no later change.
TEST_F(SceneChange, AStoppedChangeLetsTheNextOneThrough) {
    InstallHUD();
    struct Case {
        const char* name;
        void (*stop)(GameLoader&);
    };
    const Case cases[] = {
        {"routines stopped", [](GameLoader& l) { l.StopAllRoutines(); }},
        {"loader switched off and on", [](GameLoader& l) { l.object()->SetActive(false); }},
    };
    // Both ways of stopping start from a fresh Home, since the case before ended in Forest and its
    // loader went with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.LoadSceneNow("Home"));
        GameLoader* loader = GameLoader::instance;
        loader->ChangeScene(S::Farm, 1.0f, true);
        // 0.2 s into a 1 s fade the change is still waiting, well before its load.
        StepSeconds(0.2f);
        c.stop(*loader);
        Step();
        // Needed only for the case that switched the loader off; for the other the loader is
        // already on.
        loader->object()->SetActive(true);
        EXPECT_FALSE(loader->IsChangingScene());
        EXPECT_EQ(engine.SceneName(), "Home");
        loader->ChangeScene(S::Forest, 0.0f, true);
        EXPECT_GT(StepsUntilLoaded(), 0);
        EXPECT_EQ(engine.SceneName(), "Forest");
    }
}

TEST_F(SceneChange, TitleStartChoosesTheTarget) {
    struct Case {
        S lastPlayed, lastPrev;
        int quest1;  // 0 none, 1 in progress, 2 cleared
        S target;
        const char* order;  // the entry order the target's characters get
    };
    // With no scene played, quest 1 decides: untouched gives Title_Start, in progress or cleared
    // gives ForestCafe. A last scene of Title is no place to resume and also gives ForestCafe,
    // while Home or CafeRoom is resumed as it is.
    const Case cases[] = {
        {S::None, S::None, 0, S::Title_Start, ""},
        {S::None, S::None, 1, S::ForestCafe, "Order_EnterRight"},
        {S::Title, S::Home, 2, S::ForestCafe, "Order_EnterRight"},
        {S::CafeRoom, S::CafeKitchen, 2, S::CafeRoom, "Order_EnterRight"},
        {S::Home, S::Room, 0, S::Home, "Order_Out"},
    };
    RecordingHUD* hud = InstallHUD();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.lastPlayed) + " after " + engine::EnumName(c.lastPrev));
        ASSERT_TRUE(engine.LoadSceneNow("Title"));
        GameSaveData* save = GameSaveData::instance;
        // The save survives from case to case, so the quests of the case before must be cleared
        // out first.
        save->QuestData = {};
        save->UserData.lastPlayedScene = c.lastPlayed;
        save->UserData.lastPrevPlayedScene = c.lastPrev;
        if (c.quest1 == 1) PlayQuest(1);
        if (c.quest1 == 2) ClearQuest(1);

        GameLoader::instance->OnGameStart();
        ASSERT_FALSE(hud->fades.empty());
        // The HUD is kept across loads and its list grows with the cases, so the latest fade is
        // the last entry.
        EXPECT_FLOAT_EQ(hud->fades.back().time, 0.6f);
        // The previous scene comes from the save and not from Title, so a resumed scene gets the
        // entry order it had before: Home after Room gives Order_Out.
        EXPECT_EQ(KM_GameManager::instance->prevSceneType, c.lastPrev);
        ASSERT_GT(StepsUntilLoaded(), 0);
        EXPECT_EQ(engine.SceneName(), engine::EnumName(c.target));
        EXPECT_EQ(save->UserData.lastPlayedScene, c.target);
        EXPECT_EQ(save->UserData.lastPrevPlayedScene, c.lastPrev);
        EXPECT_EQ(GameLoader::GetEnterSceneOrder(c.target, KM_GameManager::instance->prevSceneType), c.order);
    }
}

TEST_F(SceneChange, CamerasAreOffForTheFirstFrameThenLetterboxedBehindBlack) {
    // 4:3 is narrower than 16:9, so the picture takes (4/3) / (16/9) = 0.75 of the height and
    // leaves 0.125 above and below.
    engine::Screen::SetSize(1024, 768);
    ASSERT_TRUE(engine.LoadSceneNow("Forest"));
    engine::Object* mainObj = engine.Find("Main Camera");
    ASSERT_NE(mainObj, nullptr);
    auto* camera = mainObj->GetComponent<engine::Camera>();
    EXPECT_FALSE(camera->enabled());
    // The camera stays off through the first step, and the second step switches it on, sets its
    // rectangle and adds the background camera.
    Step();
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(engine.Find("BgCamera"), nullptr);
    Step();
    EXPECT_TRUE(camera->enabled());
    EXPECT_NEAR(camera->rect.y, 0.125f, 1e-4f);
    EXPECT_NEAR(camera->rect.height, 0.75f, 1e-4f);
    engine::Object* bg = engine.Find("BgCamera");
    ASSERT_NE(bg, nullptr);
    auto* bgCamera = bg->GetComponent<engine::Camera>();
    EXPECT_EQ(bgCamera->depth, -5);
    // The background camera draws no objects; it only clears to black, which fills the bars the
    // main camera leaves.
    EXPECT_EQ(static_cast<uint32_t>(bgCamera->cullingMask), engine::kCullNothing);
    EXPECT_EQ(bgCamera->backgroundColor, engine::Color::Black());
    EXPECT_EQ(bgCamera->clearFlags, engine::CameraClearFlags::SolidColor);
}

}  // namespace
}  // namespace boot_test
