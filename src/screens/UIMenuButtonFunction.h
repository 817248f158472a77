#pragma once
// The handlers of the HUD's menu-bar buttons, bound to them in the scene; no
// code calls them. A plain component on the HUD's buttons: the buttons bound
// to one component share its debounce stamp. Here: the room rest in the cafe
// room (a question, a darkened screen, hunger, the rest stamp and two energy
// grants) and the raccoon's forest rest (longer, hunger only).
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class UIMenuButtonFunction : public engine::Component {
public:
    // Scene time (seconds) of the last accepted press; 0 at creation, so no
    // press is taken in a scene's first second.
    float sceneChangeDelay = 0;

    // True, and stamps the press, when more than 1 s has passed since the last accepted one.
    bool CheckButtonDelay();

    // The RoomRest button: asks whether to rest (text 28).
    void OnRest();
    // The question's yes: darkens the screen and locks it; the rest follows 3 s later.
    void OnConfirmRest();
    // The rest itself: the screen clears, hunger rises, the cooldown starts,
    // the director hears of it and two energy grants fly.
    void RestComplete();
    // The ForestRacconRest button: a 5.5 s rest without question, cooldown or energy.
    void OnForestRaccoonRest();

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_AddRestEnergy();
    engine::Routine IE_ForestRest();
};
