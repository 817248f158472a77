#pragma once
// The scene director: the base of every scene's story script, reached through
// its static instance. Only what the dialogue panel calls exists so far.
#include <string>

#include "core/GameEnums.h"
#include "engine/Component.h"

class StoryTrigger_Base : public engine::Component {
public:
    // The scene's story script, or none in scenes without one.
    static StoryTrigger_Base* instance;

    void Awake() override;
    void OnDestroy() override;

    // A story event code from a dialogue line, a quest, a picture page, a
    // scene object or the console.
    virtual void OnTriggerEvent(std::string code, TriggerSource source) {}
};
