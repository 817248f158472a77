#pragma once
// The launch scene's loading screen: waits at most 3 s for the game-services
// sign-in with a gauge and a percent label, runs the gauge on, then loads the
// first game scene. It also caps the display at 1280 pixels wide.
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Actor_Base;

namespace engine {
class AudioSource;
class UILabel;
class UISprite;
}  // namespace engine

class UILoadingBar : public engine::Component {
public:
    std::string LoadingSceneName;             // the first game scene
    engine::Ref<engine::UISprite> gaugebar;   // filled sprite; fill 0..1
    engine::Ref<engine::UILabel> percent;     // "23%"
    engine::Ref<Actor_Base> actor;            // plays "Tea"; may be unset
    engine::Ref<engine::AudioSource> targetSound;  // starts 5000 samples after the start; may be unset

    void Start() override;
    // Starts the loading routine for that scene.
    void LoadNewScene(std::string sceneName);

    // The text of the percent label for a gauge value: its whole percent and "%".
    static std::string PercentText(float gauge);

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_LoadScene(std::string sceneName);
    void ShowGauge(float gauge);
    void PlayStartSound();
};
