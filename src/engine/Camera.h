#pragma once
// Temporary stand-in until the camera component lands; replaced at that merge.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    static Camera* main();
    static std::vector<Camera*> allCameras();
};

}  // namespace engine
