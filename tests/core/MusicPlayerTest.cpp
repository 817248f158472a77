// What the music player plays: which piece, when it starts, at what volume,
// with which fades, and where quests or rain take over.
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Settings.h"

namespace boot_test {
namespace {

using S = SceneType;
using B = BGMType;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTitleVolume = 0.7f;  // the pieces' own volumes in the manager's template
constexpr float kRainVolume = 0.8f;

class MusicPlayer : public BootTest {
protected:
    static KM_GameManager& Manager() { return *KM_GameManager::instance; }
    static engine::AudioSource& Player() { return *Manager().object()->GetComponent<engine::AudioSource>(); }
    static float Volume() { return Player().volume; }
    // The music player's plays; a scene's own sounds (a field's throwers) are not music.
    // Valid until the next call.
    const std::vector<engine::Audio::PlayRecord>& Plays() {
        music.clear();
        for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded())
            if (r.source == "KM_GameManager") music.push_back(r);
        return music;
    }
    std::vector<engine::Audio::PlayRecord> music;
    // Steps until the player has started one more clip; its record, or null after `limit` seconds.
    const engine::Audio::PlayRecord* NextPlay(double limit = 5) {
        const size_t count = Plays().size();
        const double start = engine.time;
        while (Plays().size() == count && engine.time - start < limit) Step();
        return Plays().size() > count ? &Plays().back() : nullptr;
    }
};

TEST_F(MusicPlayer, TheRunsFirstPieceStartsAtOnceAndFadesIn) {
    const double start = engine.time;
    BootFirst(S::Title);
    ASSERT_EQ(Plays().size(), 1u);
    const engine::Audio::PlayRecord& play = Plays()[0];
    EXPECT_EQ(play.clip, "BGM_Title");
    EXPECT_NEAR(play.time, start, 1e-9);  // no start delay without a previous piece
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(play.source, "KM_GameManager");
    EXPECT_TRUE(Player().isPlaying());

    StepSeconds(0.75f);  // halfway through the 1.5 s fade-in, on an ease curve
    EXPECT_NEAR(Volume(), kTitleVolume * 0.5f, 0.03f);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(Volume(), kTitleVolume);
}

TEST_F(MusicPlayer, AnotherPieceWaitsFadesTheOldOutThenStarts) {
    BootFirst(S::Title);
    StepSeconds(2);
    const double change = engine.time;
    Enter(S::FarmPotato);
    EXPECT_EQ(Manager().curBGMType, B::Farm);

    StepSeconds(0.45f);  // the 0.5 s start delay
    EXPECT_FLOAT_EQ(Volume(), kTitleVolume);
    StepSeconds(0.8f);   // halfway through the 1.5 s fade-out
    EXPECT_NEAR(Volume(), kTitleVolume * 0.5f, 0.05f);

    const engine::Audio::PlayRecord* play = NextPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->clip, "BGM_Farm");
    // Delay, fade-out and a tenth of a second of silence before the new piece.
    EXPECT_GE(play->time, change + 0.5 + 1.5 + 0.1 - 1e-6);
    EXPECT_LE(play->time, change + 2.1 + 2 * kFrame);
    StepSeconds(1.55f);
    EXPECT_FLOAT_EQ(Volume(), 0.7f);
}

TEST_F(MusicPlayer, TheSamePieceKeepsPlayingAcrossScenesAndTheHUDsSecondCall) {
    BootFirst(S::Home);
    StepSeconds(2);
    Enter(S::CrossRoad);
    Manager().PlaySceneBGM(S::CrossRoad);  // as the HUD does when it starts
    Enter(S::Forest);
    StepSeconds(2);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "BGM_Normal_BGM");
    EXPECT_FLOAT_EQ(Volume(), 0.7f);
}

TEST_F(MusicPlayer, RainIsHalfAsLoudIndoorsAndRampsUpOutsideWithoutARestart) {
    BootFirst(S::Room, WeatherType::Rain);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "BGM_Rain");
    // The stored rain comes in before the scene's own call, which then ramps it down.
    StepSeconds(1.55f);
    EXPECT_FLOAT_EQ(Volume(), kRainVolume * 0.5f);

    Enter(S::Home);
    StepSeconds(0.75f);
    EXPECT_NEAR(Volume(), kRainVolume * 0.75f, 0.03f);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(Volume(), kRainVolume);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(MusicPlayer, QuestMusicIgnoresTheRainAndAfterEndingMusicGivesWayToIt) {
    BootFirst(S::Home, WeatherType::Rain);
    ClearQuest(1);
    PlayQuest(2);
    Enter(S::CrossRoad);
    const engine::Audio::PlayRecord* play = NextPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->clip, "BGM_WitchTheme");

    StepSeconds(2);
    GameSaveData::instance->QuestData = {};
    ClearQuest(150);
    // The morning after the ending is past: the forest's script would clear the sky on it.
    GameSaveData::instance->UnlockSpecialEvent(SpecialEventType::Ending_After01);
    const double change = engine.time;
    Enter(S::Forest);  // Nature after the ending, but it rains
    play = NextPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->clip, "BGM_Rain");
    // Rain changes are quick: the 0.5 s delay, 0.3 s out, a tenth of silence.
    EXPECT_GE(play->time, change + 0.9 - 1e-6);
    EXPECT_LE(play->time, change + 0.9 + 2 * kFrame);
}

// ForestWest goes silent while quest 119 runs. The HUD's second call finds no
// piece to ramp, so the silence holds; a piece started while the 3-second stop
// fade still runs is not pulled down by it once its own fade-in is over.
TEST_F(MusicPlayer, QuestSilenceHoldsAndTheNextPieceIsNotFadedByIt) {
    BootFirst(S::Forest);
    StepSeconds(2);
    PlayQuest(119);
    Enter(S::ForestWest);
    EXPECT_EQ(Manager().curBGMType, B::None);
    StepSeconds(0.5f);
    const double leave = engine.time;
    Enter(S::Forest);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].clip, "BGM_Normal_BGM");
    EXPECT_NEAR(Plays()[1].time, leave, 1e-9);  // at once: the previous piece was None
    StepSeconds(3);
    EXPECT_FLOAT_EQ(Volume(), 0.7f);

    Enter(S::ForestWest);
    Manager().PlaySceneBGM(S::ForestWest);  // the HUD's call
    StepSeconds(1.5f);
    EXPECT_NEAR(Volume(), 0.35f, 0.05f);
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_TRUE(Player().isPlaying());  // the piece goes on silently
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
}

TEST_F(MusicPlayer, ScenesWithoutMusicFadeOutOverThreeSeconds) {
    BootFirst(S::VillageMansion);
    StepSeconds(2);
    Enter(S::MansionHall);
    StepSeconds(2.9f);
    EXPECT_GT(Volume(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Plays().size(), 1u);
}

// A silent scene entered while the last scene's piece change still waits:
// the waiting piece never starts.
TEST_F(MusicPlayer, ASilentSceneStopsAPieceChangeStillWaiting) {
    BootFirst(S::Title);
    StepSeconds(2);
    Enter(S::FarmPotato);  // its piece starts after 2.1 s
    StepSeconds(1);
    Enter(S::MansionHall);
    EXPECT_EQ(Manager().curBGMType, B::None);
    StepSeconds(6);
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
}

// A piece without a track entry: the old one fades out and stays out, even
// when the HUD asks for the scene's music again.
TEST_F(MusicPlayer, APieceWithoutATrackFadesTheOldOneOutForGood) {
    BootFirst(S::Title);
    StepSeconds(2);
    std::erase_if(Manager().listBGMInfo, [](const KM_GameManager::BGM_Info& i) { return i.type == B::Farm; });
    Enter(S::FarmPotato);
    StepSeconds(2.5f);
    Manager().PlaySceneBGM(S::FarmPotato);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(MusicPlayer, WithTheSwitchOffNothingNewIsHeard) {
    BootFirst(S::Title);
    StepSeconds(2);
    engine::Settings::Current()->SetInt("BG_Sound", 0);
    Manager().ChangeBGMVolume(0, true, 1.5f);  // the HUD's switch
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    Enter(S::Garden);
    GameSaveData::instance->ChangeWeather(WeatherType::Rain, true);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Plays().size(), 1u);

    engine::Settings::Current()->SetInt("BG_Sound", 1);
    Manager().PlaySceneBGM(S::Garden);  // switched on: rain, as it rains now
    const engine::Audio::PlayRecord* play = NextPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->clip, "BGM_Rain");
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Volume(), kRainVolume);
}

TEST_F(MusicPlayer, WithoutTheRampCurveTheVolumeIsSetAtOnce) {
    BootFirst(S::Title);
    StepSeconds(2);
    engine::Destroy(GameLoader::instance->object()->Find("CurveList"));
    Step();
    Manager().ChangeBGMVolume(0.5f, true, 1.5f);
    EXPECT_FLOAT_EQ(Volume(), kTitleVolume * 0.5f);
}

}  // namespace
}  // namespace boot_test
