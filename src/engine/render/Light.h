#pragma once
// A light on a scene object: a colour and an intensity that scene effects
// blend. Drawing tints what it lights; switching the component off darkens it.
#include "engine/scene/Component.h"
#include "engine/base/Math.h"

namespace engine {

class Fields;

class Light : public Component {
public:
    Color color = Color::White();  // RGBA, 0..1
    float intensity = 1;           // brightness factor, 0 = dark

    static void Describe(Fields& f);
};

}  // namespace engine
