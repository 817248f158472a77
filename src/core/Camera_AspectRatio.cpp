/*
 * Passes the camera on its own object to GameLoader once, when the component starts.
 */
#include "core/Camera_AspectRatio.h"

#include "core/GameLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

ENGINE_COMPONENT(Camera_AspectRatio);

void Camera_AspectRatio::Start() { GameLoader::SetCameraAspectRatio(object()->GetComponent<engine::Camera>()); }
