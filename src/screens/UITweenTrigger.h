#pragma once
// Tween triggers: operations on every tween of the trigger's own object, for
// scene events and for code (the HUD's quest box and the pick-up labels
// replay their tweens through RewindTweenAll). The reactivator replays its
// object's tweens from the start whenever the object is enabled.
#include "engine/scene/Component.h"
#include "engine/base/Enum.h"
#include "engine/scene/Registry.h"

ENGINE_ENUM(TweenStartType, int, None = 0, RewindOnStart = 1)

class UITweenTrigger : public engine::Component {
public:
    TweenStartType startType = TweenStartType::None;  // RewindOnStart: replay every tween when enabled

    void OnEnable() override;

    void PlayFoward();        // every tween forward
    void PlayBack();          // every tween in reverse
    void RewindTweenAll();    // every tween to its beginning, then forward
    void ResetToBeginning();  // every tween to its beginning, not played
    void ActivateGameObject();
    void DeactivateGameObject();
    // Plays every tween in the direction; with `activate` the object is
    // activated first when going forward, or deactivated once the longest
    // tween (delay plus duration) has run when going back.
    void TweenAndActivate(bool forward, bool activate);

    static void Describe(engine::Fields& f);
};

class UITweenReactivator : public engine::Component {
public:
    void OnEnable() override;  // every tween reset to its beginning and played forward
};
