#pragma once
// Screen effects on a camera's object: a blur of the whole view and a bloom
// glow. Switched on and off through the component's enabled flag.
#include "engine/scene/Component.h"

namespace engine {

class Fields;

class BlurEffect : public Component {
public:
    float blurSize = 0;    // blur radius in virtual pixels; 0 is sharp
    static void Describe(Fields& f);
};

class BloomEffect : public Component {
public:
    float blurSize = 1;    // spread of the glow in virtual pixels
    float intensity = 0.75f;  // strength of the glow, 0 = none
    static void Describe(Fields& f);
};

}  // namespace engine
