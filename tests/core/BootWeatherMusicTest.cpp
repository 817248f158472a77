// Weather in force, rain effects, and the choice of music by scene, quest and weather.
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "engine/store/Settings.h"

namespace boot_test {
namespace {

using S = SceneType;
using B = BGMType;

// The tests share no state beyond what BootTest sets up. Each one that needs the game running
// calls BootFirst itself, with the scene and, where it matters, the stored weather.
class WeatherMusic : public BootTest {
protected:
    // Reads the singleton again at each call instead of keeping a reference. It dereferences the
    // pointer, so the game has to be booted before a test uses it.
    static KM_GameManager& Manager() { return *KM_GameManager::instance; }
};

TEST_F(WeatherMusic, StoredRainComesInAtTheFirstScene) {
    BootFirst(S::Home, WeatherType::Rain);
    EXPECT_EQ(Manager().currentWeather, WeatherType::Rain);
    // An ASSERT, because the next line dereferences the object and must not run on null.
    ASSERT_NE(GameLoader::instance->currentWeatherObject.get(), nullptr);
    EXPECT_EQ(GameLoader::instance->currentWeatherObject->name, "Effect_Rain");
    EXPECT_EQ(Manager().curBGMType, B::Rain);
    EXPECT_FLOAT_EQ(Manager().BGMVolume, 1.0f);
}

// After a full reset (or the title's reload) the stored weather is None; the
// manager must follow it, not keep the rain for the rest of the run.
TEST_F(WeatherMusic, ManagerFollowsAStoredNoneAfterAReset) {
    BootFirst(S::Home, WeatherType::HeavyRain);
    ASSERT_EQ(Manager().currentWeather, WeatherType::HeavyRain);
    GameSaveData::instance->ForceResetAllSaveData();
    Enter(S::Title);
    EXPECT_EQ(Manager().currentWeather, WeatherType::None);
    EXPECT_EQ(GameLoader::instance->currentWeatherObject.get(), nullptr);
    EXPECT_EQ(Manager().curBGMType, B::Title);

    // Rain is put into the live data and into the manager, so neither of them agrees with the
    // stored record. The None expected in Forest then shows that starting from the title went back
    // to what was stored.
    GameSaveData::instance->UserData.currentWeather = WeatherType::Rain;
    Manager().ChangeWeatherType(WeatherType::Rain, false);
    GameSaveData::instance->OnTitleGameStart();  // the stored record still says None
    Enter(S::Forest);
    EXPECT_EQ(Manager().currentWeather, WeatherType::None);
    EXPECT_EQ(Manager().curBGMType, B::Normal_BGM);
}

TEST_F(WeatherMusic, RainIndoorsIsQuieterAndKeepsPlayingOutside) {
    BootFirst(S::Room, WeatherType::Rain);
    EXPECT_EQ(GameLoader::instance->currentWeatherObject.get(), nullptr);  // no rain indoors
    EXPECT_EQ(Manager().curBGMType, B::Rain);
    // Going indoors keeps the same piece and halves the volume. Going out again must bring back
    // both the full volume and the rain effect, which was never created for Room.
    EXPECT_FLOAT_EQ(Manager().BGMVolume, 0.5f);
    Enter(S::Home);
    EXPECT_EQ(Manager().curBGMType, B::Rain);
    EXPECT_FLOAT_EQ(Manager().BGMVolume, 1.0f);
    ASSERT_NE(GameLoader::instance->currentWeatherObject.get(), nullptr);
}

TEST_F(WeatherMusic, RainToWindRemovesTheEffectATenthLater) {
    BootFirst(S::Farm, WeatherType::Rain);
    // The raw pointer is taken before the change, because the loader drops its own reference at
    // once while the object lives on for a moment.
    engine::Object* rain = GameLoader::instance->currentWeatherObject.get();
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(Manager().ChangeWeatherType(WeatherType::Rain, true));  // already in force
    GameLoader::instance->ChangeWeather(WeatherType::Wind, true);
    EXPECT_EQ(GameLoader::instance->currentWeatherObject.get(), nullptr);
    // Made while the object still exists. The Ref tests false once the object is destroyed, which
    // the raw pointer could not show.
    engine::Ref<engine::Object> ref(rain);
    // The two steps straddle the delay of a tenth: 0.05 s is too early for the removal, and 0.05 +
    // 0.1 = 0.15 s is past it.
    StepSeconds(0.05f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Manager().curBGMType, B::Normal_BGM);
}

TEST_F(WeatherMusic, QuestMusicAndItsSilence) {
    BootFirst(S::Forest);
    PlayQuest(119);
    Enter(S::ForestWest);  // silent while quest 119 runs, rain or not
    EXPECT_EQ(Manager().curBGMType, B::None);
    Enter(S::Forest);
    EXPECT_EQ(Manager().curBGMType, B::Normal_BGM);
    Enter(S::MansionHall);
    EXPECT_EQ(Manager().curBGMType, B::None);
}

TEST_F(WeatherMusic, MusicSwitchOffChangesNothing) {
    BootFirst(S::Title);
    ASSERT_EQ(Manager().curBGMType, B::Title);
    // With the setting at 0 the recorded piece stays at Title through a scene change and then a
    // weather change, the two events that would otherwise choose new music.
    engine::Settings::Current()->SetInt("BG_Sound", 0);
    Enter(S::Garden);
    EXPECT_EQ(Manager().curBGMType, B::Title);
    GameLoader::instance->ChangeWeather(WeatherType::Rain, true);
    EXPECT_EQ(Manager().curBGMType, B::Title);
}

TEST_F(WeatherMusic, QuestMusicTable) {
    BootFirst(S::Title);
    GameSaveData& save = *GameSaveData::instance;
    struct Case {
        S scene;
        std::vector<int> cleared, playing;
        std::vector<SpecialEventType> flags;
        B piece;
        bool ignoreWeather, useQuestMusic;
    };
    // A piece of None has two meanings, told apart by useQuestMusic. For ForestWest with quest 119
    // running it is true, so the quest asks for silence. For CrossRoad without quest 1 cleared it
    // is false, so the quests have no say and the scene's own music can apply.
    const Case cases[] = {
        {S::CrossRoad, {1}, {2}, {}, B::WitchTheme, true, true},
        {S::CrossRoad, {}, {2}, {}, B::None, false, false},
        {S::ForestEast, {}, {151}, {}, B::Ending02, true, true},
        {S::ForestWest, {150}, {119}, {}, B::None, true, true},  // the first row wins
        {S::ForestWest, {150}, {}, {}, B::Nature, false, true},
        {S::ForestWest, {150}, {}, {SpecialEventType::Ending_After05}, B::None, false, false},
        {S::Forest, {150}, {}, {}, B::Nature, false, true},
        {S::VillageEnter, {150}, {}, {SpecialEventType::Ending_After01}, B::Nature, false, true},
        {S::VillageBakery, {150}, {}, {}, B::None, false, true},
        {S::Home, {150}, {}, {}, B::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.scene));
        // Quest progress is rebuilt for each row, so quests cleared or started by the row before
        // do not count.
        save.QuestData = {};
        for (int q : c.cleared) ClearQuest(q);
        for (int q : c.playing) PlayQuest(q);
        for (SpecialEventType f : c.flags) save.UnlockSpecialEvent(f);
        // Both output arguments start as the opposite of the expected value, so a call that leaves
        // one unwritten fails. The first row expects true and true, and therefore starts from
        // false and false.
        bool ignore = !c.ignoreWeather, quest = !c.useQuestMusic;
        EXPECT_EQ(Manager().GetBgmFromQuestEvent(c.scene, ignore, quest), c.piece);
        EXPECT_EQ(ignore, c.ignoreWeather);
        EXPECT_EQ(quest, c.useQuestMusic);
    }
}

TEST_F(WeatherMusic, SceneMusicAndWeatherScenes) {
    // GetSceneBGM and CanApplyWeatherScene are static, so this test needs no boot. A scene without
    // a piece of its own gets Normal_BGM, as S::None does here.
    const std::pair<S, B> music[] = {{S::Title, B::Title},        {S::FarmBean, B::Farm},     {S::AnneHome, B::WheatField},
                                     {S::ForestRaccoon, B::WitchTheme}, {S::MagicGate, B::Nature}, {S::StreamFishing, B::Stream},
                                     {S::CafeCooking, B::Cafe},   {S::VillageStore, B::Village}, {S::GardenEnding, B::None},
                                     {S::ForestFestival, B::Ending01}, {S::Event_Past_05, B::Garden}, {S::Event_Past_07, B::Past},
                                     {S::Event_Past_06, B::Nature}, {S::CrossRoadFestival, B::Normal_BGM}, {S::None, B::Normal_BGM}};
    for (auto [scene, piece] : music) EXPECT_EQ(KM_GameManager::GetSceneBGM(scene), piece) << engine::EnumName(scene);

    // Weather does not follow from the music: VillageStore plays the Village piece yet shows no
    // weather.
    const std::pair<S, bool> weather[] = {{S::Title, true},        {S::Garden, true},          {S::Room, false},
                                          {S::RoomEat, false},     {S::RabbitHome, false},     {S::ForestCafe, true},
                                          {S::CafeRoom, false},    {S::BallPlay, true},        {S::VillageStore, false},
                                          {S::ForestPicnic, true}, {S::AnneHome, false},       {S::ForestMeeting_02, true},
                                          {S::None, true},         {S::Event_Past_01, true}};
    for (auto [scene, shows] : weather) EXPECT_EQ(GameLoader::CanApplyWeatherScene(scene), shows) << engine::EnumName(scene);
}

TEST_F(WeatherMusic, FavouriteFlagIsReportedOnceAndCleared) {
    BootFirst(S::CafeRoom);
    auto* data = Make("KM_GameData")->AddComponent<KM_GameData>();
    data->OnFoundNPCFavor();
    EXPECT_TRUE(data->IsFoundNpcFavor());
    data->OnCusomerFoundFavor();
    // Reads the static field itself, so the clearing is checked on the state that all KM_GameData
    // objects share.
    EXPECT_FALSE(KM_GameData::s_bFoundNPCFavor);
}

}  // namespace
}  // namespace boot_test
