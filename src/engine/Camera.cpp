/*
 * Both lookups query the engine anew per call and pass over disabled cameras; without an enabled
 * tagged camera, main gives null.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"

namespace engine {
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->object()->tag == "MainCamera") return c;
    return nullptr;
}
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Engine::Get().FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}
}  // namespace engine
