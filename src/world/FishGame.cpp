/*
 * Turns pointer input into hook movement, with the main camera mapping the screen to the world. A
 * press over the hook sets bHookDrag, later frames move the hook to the pointer, and a release
 * over it passes control to the line. OnTouchFishHook can set the same flag from outside.
 */
#include "world/FishGame.h"

#include "engine/base/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "world/FishLineRenderer.h"

ENGINE_COMPONENT(FishGame);

namespace {

// Whether any collider under the screen point lies on the "FishHook" layer.
bool OverHook(const engine::Camera& camera, engine::Vec2 screen) {
    engine::Vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    return !engine::Physics2D::OverlapPointAll(world.xy(), engine::Layers::Mask({"FishHook"})).empty();
}

}  // namespace

void FishGame::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec2 pointer = engine::Input::PointerPosition();
    if (engine::Input::PointerDown() && OverHook(*camera, pointer)) {
        bHookDrag = true;
        // The hook stays put in the frame of the press and follows from the next update.
        return;
    }
    // A release away from the hook does not end the drag.
    if (engine::Input::PointerUp() && OverHook(*camera, pointer)) {
        OnReleaseFishHook();
        return;
    }
    if (bHookDrag && FishHook) {
        engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        FishHook->SetPosition({world.x, world.y, 0});
    }
}

void FishGame::OnReleaseFishHook() {
    // Without a drag there is nothing to reel in, so a stray release or a second call does not
    // reach the line.
    if (!bHookDrag) return;
    bHookDrag = false;
    if (FishLineRenderer* line = lineRenderer.get()) line->OnHookReleased();
}
