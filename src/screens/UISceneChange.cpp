#include "screens/UISceneChange.h"

#include "core/GameLoader.h"
#include "engine/ui/UIPanel.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UISceneChange);

UISceneChange* UISceneChange::instance = nullptr;

namespace {
constexpr float kPanelFade = 1.0f;
constexpr float kMenuFade = 0.5f;
}  // namespace

void UISceneChange::Describe(engine::Fields& f) {
    f("panel", &UISceneChange::panel);
    f("sceneChangeTime", &UISceneChange::sceneChangeTime);
    f.Method("OnTouchScreen", &UISceneChange::OnTouchScreen);
}

void UISceneChange::Awake() { instance = this; }

void UISceneChange::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UISceneChange::OnShowUI(SceneType target, float fadeTime) {
    curChangeSceneType = target;
    sceneChangeTime = fadeTime;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), false, 0, kPanelFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, kMenuFade, 0, false);
}

void UISceneChange::OnTouchScreen() {
    // A change asked for again on every tap would restart its fade and save
    // once more; the first tap leads on, the rest wait for the new scene.
    if (bTouched || !GameLoader::instance || curChangeSceneType == SceneType::None) return;
    bTouched = true;
    GameLoader::instance->ChangeScene(curChangeSceneType, sceneChangeTime, false);
}
