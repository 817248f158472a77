#pragma once
// The per-character overlay: chat bubbles, chatter, quest marks and the
// selection arrow. Only what other parts of the game call exists so far.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class Actor_Base;

class UICharacter : public engine::Component {
public:
    static UICharacter* instance;

    void Awake() override;
    void OnDestroy() override;
    void OnAddCharacter(Actor_Base* actor) {}
    // Shows `text` in the actor's chat bubble, shifted by `offset`, after `delay` seconds.
    void ShowChatMessage(Actor_Base* actor, std::string text, engine::Vec2 offset, float delay) {}
};
