#pragma once
// Letterboxes the camera on its own object to 16:9 when the scene starts.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class Camera_AspectRatio : public engine::Component {
public:
    void Start() override;
};
