#pragma once
// A fireplace the player lights and puts out: its sound and the light
// blenders under the fire object follow. It cannot be toggled while it rains.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class FirePlaceTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> fireObject;  // holds the audio source and, below, the light blenders
    bool isEnable = false;                   // the fire burns

    void ToggleFirePlace();

    static void Describe(engine::Fields& f) {
        f("fireObject", &FirePlaceTrigger::fireObject);
        f("isEnable", &FirePlaceTrigger::isEnable);
        f.Method("ToggleFirePlace", &FirePlaceTrigger::ToggleFirePlace);
    }
};
