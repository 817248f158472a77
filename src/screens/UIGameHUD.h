#pragma once
// The play scene's HUD. Only the operations that the save manager calls are
// declared here so far.
#include "core/GameEnums.h"
#include "engine/Component.h"

class UIGameHUD : public engine::Component {
public:
    // The play scene's HUD, or none.
    static UIGameHUD* instance;

    // Shows the saved hunger on the gauge and the mood icon.
    virtual void OnUpdateUserCondition();
    // Moves the gauge and the mood icon from the saved hunger to `target` over 1 s.
    virtual void AnimationUserCondition(int target);
    // Flies `amount` forest energy from Vezez or Voza, when that character is in the scene.
    virtual void AddRandomCharacterForestEnergy(int amount);
    // The scene was entered (called by the scene boot).
    virtual void OnEnterScene(SceneType scene);
    // Fades the black screen sprite to `alpha` over `time` seconds after `delay` seconds.
    virtual void OnFadeScreen(float alpha, float time, float delay);
    // The same with the white screen sprite.
    virtual void OnFadeScreenWhite(float alpha, float time, float delay);
    // Shows the focused quest in the quest box, or hides the box when none is
    // focused (fading it out over 0.5 s when `animate`).
    virtual void RefreshQuest(bool animate);
};
