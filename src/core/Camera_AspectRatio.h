#pragma once
// Letterboxes the camera on its own object to 16:9 when the scene starts.
#include "engine/Component.h"
#include "engine/Registry.h"

class Camera_AspectRatio : public engine::Component {
public:
    void Start() override;
};
