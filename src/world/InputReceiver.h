#pragma once
// The world's tap router. Only the switches and calls other parts of the game
// already use exist so far.
#include "engine/Component.h"
#include "engine/Registry.h"

class InputReceiver : public engine::Component {
public:
    static InputReceiver* instance;

    bool enableObjectTouch = false;  // while true every world tap is ignored
    bool enableNpcTalk = true;

    void Awake() override;
    void OnDestroy() override;
    void Initialize() {}
};
