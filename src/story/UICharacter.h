#pragma once
// The per-character overlay: chat bubbles, chatter, quest marks and the
// selection arrow. Only what other parts of the game call exists so far.
#include "engine/Component.h"

class Actor_Base;

class UICharacter : public engine::Component {
public:
    static UICharacter* instance;

    void Awake() override;
    void OnDestroy() override;
    void OnAddCharacter(Actor_Base* actor) {}
};
