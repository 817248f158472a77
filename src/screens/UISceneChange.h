#pragma once
// The tap-to-continue panel: covers the screen at a story's end and, on the
// player's tap, changes to the remembered scene. Only the first tap counts.
#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {
class UIPanel;
}

class UISceneChange : public engine::Component {
public:
    static UISceneChange* instance;

    engine::Ref<engine::UIPanel> panel;                  // full screen, its tap bound to OnTouchScreen; inactive at start
    SceneType curChangeSceneType = SceneType::None;      // the scene to change to
    float sceneChangeTime = 2.0f;                        // that change's fade, seconds

    void Awake() override;
    void OnDestroy() override;
    // Remembers the target and fade, fades the panel in over 1 s and the HUD's menus out.
    void OnShowUI(SceneType target, float fadeTime);
    // The first tap after a target was stored changes scene, with saving.
    void OnTouchScreen();

    static void Describe(engine::Fields& f);

private:
    bool bTouched = false;
};
