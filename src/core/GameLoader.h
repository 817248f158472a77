#pragma once
// The scene loader: one per game scene. At its creation it boots the scene
// (game manager, system objects, display defaults, letterbox, weather,
// characters, entry action orders, music, scene-entered calls); it keeps the
// scene's character list, runs scene changes and owns the scene's weather
// effect and light blend.
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Actor_Base;

namespace engine {
class Camera;
class Light;
}  // namespace engine

class GameLoader : public engine::Component {
public:
    // The current scene's loader; set first thing at creation.
    static GameLoader* instance;

    bool FadeOut = false;             // the HUD fades this scene in from the scene-change fade
    float ChatMessageStartTime = 0;   // seconds before the character overlay starts its chatter
    int TargetFrameRate = 60;         // frames per second asked of the engine at boot
    // The scene's characters, in the order found, then in the order added.
    std::vector<engine::Ref<Actor_Base>> listSceneActor;
    // This scene, from its name; the target once a scene change has begun.
    SceneType currentSceneType = SceneType::None;
    // Colour of the scene-change fade: white when true, black otherwise.
    static bool s_bUseWhiteFade;

    engine::Ref<engine::Object> currentWeatherObject;  // the running weather effect
    engine::RoutineHandle curChangeLightCo;            // the running light blend
    engine::Color originLightColor;                    // "Directional light" colour at boot
    engine::Ref<engine::Light> directionalLight;       // the scene's "Directional light", or none

    void Awake() override;  // the boot sequence
    void OnDestroy() override;

    // --- characters ---
    // Adds a character spawned after the boot; null or listed ones are ignored.
    void OnAddCharacter(Actor_Base* actor);
    // The first listed character of that type, hidden or not; null when none.
    Actor_Base* GetActorByType(CharacterType type) const;
    std::vector<engine::Ref<Actor_Base>>& GetActorList() { return listSceneActor; }
    SceneType GetCurrentSceneType() const { return currentSceneType; }
    // Starts the named action order on every listed character that is still
    // there and active in the hierarchy, in list order.
    void StartActionOrder(const std::string& orderName);
    // The entry action order for entering `scene` from `previous`; "" for none.
    static std::string GetEnterSceneOrder(SceneType scene, SceneType previous);

    // --- display ---
    // Letterboxes the camera's viewport to 16:9 for the current screen.
    static void SetCameraAspectRatio(engine::Camera* camera);
    // The 16:9 viewport (normalised) for a screen of that size in pixels.
    static engine::Rect LetterboxViewport(int width, int height);

    // --- scene change ---
    // Fades out over `fadeTime` seconds, saves (unless `skipSave`) and loads
    // the target. A call while a change of this loader runs is ignored; the
    // change ends with the load, or however it stops.
    void ChangeScene(SceneType target, float fadeTime, bool skipSave);
    // The title start: continues the saved game.
    void OnGameStart();
    bool IsChangingScene() const { return bChangingScene; }
    static bool GetSceneChangeFadeType() { return s_bUseWhiteFade; }
    static void SetSceneChangeFadeType(bool white) { s_bUseWhiteFade = white; }

    // --- weather ---
    // Takes the weather through the game manager; refreshes the scene when it changed.
    void ChangeWeather(WeatherType weather, bool playMusic);
    // Shows the game manager's weather here: effect and light blend (0.5 s at boot, else 2 s).
    void RefreshWeather(bool atBoot);
    // Remembers the scene's "Directional light" and its colour at boot.
    void InitLight();
    // Applies the stored weather of the save.
    void InitWeather();
    void StopChangeLightColor();
    // Whether the scene shows weather effects and rain light.
    static bool CanApplyWeatherScene(SceneType scene);

    static void Describe(engine::Fields& f) {
        f("FadeOut", &GameLoader::FadeOut);
        f("ChatMessageStartTime", &GameLoader::ChatMessageStartTime);
        f("TargetFrameRate", &GameLoader::TargetFrameRate);
    }

private:
    void InitSingleTon();
    void InitChildSystem();
    void InitDefault();
    void InitScene();
    void InitSceneActor();
    void PreChangeQuestCharacter();
    void OnSceneLoadComplete();
    void OnEnterScene();
    void AddEmptyCamera();
    void PreChangeSceneFromQuest(SceneType& target) const;
    engine::Object* CreateSystemObject(const char* resourcePath, const char* name);

    engine::Routine IE_ChangeResolution();
    engine::Routine IE_ChangeScene(SceneType previous, SceneType target, float fadeTime, bool skipSave);
    engine::Routine IE_ChangeLightColor(engine::Color target, bool atBoot);

    bool bChangingScene = false;  // a change runs; further calls are ignored until it ends
};
