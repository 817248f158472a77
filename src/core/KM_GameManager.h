#pragma once
// The game manager: the one object that lives for the whole run. It loads the
// data tables, creates the save manager under itself, remembers the last scene
// change and the weather in force, and plays the background music (a piece per
// scene, replaced by quest music or rain music, changed with fades) on the
// audio source of its own object.
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/TableData.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
}

class KM_GameManager : public engine::Component {
public:
    // A music piece of the track list.
    struct BGM_Info {
        BGMType type = BGMType::None;
        engine::AudioClip clip;  // by name from content/audio/; a missing file plays as silence
        float volume = 1.0f;  // the piece's own volume, 0..1
    };

    // Set by Initialize, cleared on destruction.
    static KM_GameManager* instance;

    SceneType prevSceneType = SceneType::None;     // previous scene of the last scene change
    SceneType currentSceneType = SceneType::None;  // target of the last scene change
    WeatherType currentWeather = WeatherType::None;  // the weather applied in this run
    std::vector<BGM_Info> listBGMInfo;             // the music pieces (template)
    BGMType curBGMType = BGMType::None;            // the piece playing or fading in
    engine::RoutineHandle prevCo;                  // the running music change
    float BGMVolume = 1.0f;                        // music volume factor; 0 while music is off
    engine::RoutineHandle prevVolumeCo;            // the running ramp of ChangeBGMVolume
    std::vector<JsonDataInfo> listJsonData;        // the table documents (template); emptied once loaded

    KM_GameManager();
    ~KM_GameManager() override;
    void OnDestroy() override;

    // Called once by the scene loader right after creating the manager:
    // tables, save manager, kept across loads.
    void Initialize();
    void OnSceneLoad(SceneType previous, SceneType target);
    SceneType GetPrevSceneType() const { return prevSceneType; }
    WeatherType GetCurrentWeather() const { return currentWeather; }
    TableData* GetTableData() const { return tableData.get(); }

    // False when that weather is already in force.
    bool ChangeWeatherType(WeatherType weather, bool playMusic);

    // --- music ---
    void PlaySceneBGM(SceneType scene);
    // The scene's default piece.
    static BGMType GetSceneBGM(SceneType scene);
    // The quest music for the scene now; None with both flags false when no row applies.
    BGMType GetBgmFromQuestEvent(SceneType scene, bool& ignoreWeather, bool& useQuestMusic) const;
    void ChangeAudio(BGMType type, bool loop, float fadeOut, float fadeIn, float startDelay);
    void ChangeBGMVolume(float volume, bool apply, float duration);
    // Fades the music player to silence over 3 s; the piece goes on silently.
    // A later piece or volume ramp ends this fade.
    void StopAudio();
    // Puts the piece on the player and starts it; returns the volume set (0: no such piece).
    float ChangeClip(BGMType type, bool loop);

    static void Describe(engine::Fields& f) {
        f("listBGMInfo", &KM_GameManager::listBGMInfo);
        f("listJsonData", &KM_GameManager::listJsonData);
    }

private:
    void LoadJsonData();
    void InitChildManager();
    engine::AudioSource* MusicPlayer() const;  // the audio source of this object, or none
    float PlayerVolume() const;
    void SetPlayerVolume(float volume);
    void PlayOnPlayer(const engine::AudioClip& clip, float volume, bool loop);
    engine::Routine IE_ChangeAudio(BGMType type, bool loop, float fadeOut, float fadeIn, float startDelay);
    engine::Routine IE_ChangeAudioVolume(float from, float to, float duration);

    std::unique_ptr<TableData> tableData;
    engine::RoutineHandle stopVolumeCo;  // the fade of StopAudio
};

// A scene component that carries one flag from a customer's favourite dish to
// the customer's leaving.
class KM_GameData : public engine::Component {
public:
    static KM_GameData* instance;
    static bool s_bFoundNPCFavor;

    void Awake() override;
    void OnDestroy() override;

    void OnFoundNPCFavor() { s_bFoundNPCFavor = true; }
    bool IsFoundNpcFavor() const { return s_bFoundNPCFavor; }
    // Tells the quest tracker, then clears the flag.
    void OnCusomerFoundFavor();
};

// Content forms of the manager's list entries.
bool ReadField(const engine::FieldValue& v, KM_GameManager::BGM_Info& out, engine::LoadContext& ctx);
bool ReadField(const engine::FieldValue& v, JsonDataInfo& out, engine::LoadContext& ctx);
