/*
 * Turns presses on this object's collider into per-frame world-space drag deltas and hands them to
 * the quest view, which decides what a drag does.
 */
#include "screens/UIQuestDrag.h"

#include <algorithm>

#include "engine/base/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/UICamera.h"
#include "screens/UIQuest.h"

ENGINE_COMPONENT(UIQuestDrag);

void UIQuestDrag::Awake() {
    myCollider = engine::Ref<engine::Collider2D>(object()->GetComponent<engine::Collider2D>());
}

void UIQuestDrag::Update() {
    const engine::UICamera* camera = engine::UICamera::ForObject(object());
    if (!camera) return;
    auto pointer = [camera] {
        const engine::Vec3 p = camera->ScreenToWorld(engine::Input::PointerPosition());
        return engine::Vec2{p.x, p.y};
    };
    if (engine::Input::PointerDown()) {
        const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(pointer());
        if (myCollider && std::find(hits.begin(), hits.end(), myCollider.get()) != hits.end()) isDrag = true;
    }
    if (engine::Input::PointerUp()) {
        isDrag = false;
        prevPosition = {0, 0};
    }
    if (!isDrag) return;
    const engine::Vec2 p = pointer();
    // The first frame of a drag has no previous point, so it sends a zero delta instead of a jump.
    // A press at (1, 2) sends (0, 0); moving to (1, 2.1) by the next frame sends (0, 0.1).
    const engine::Vec2 previous = prevPosition == engine::Vec2{0, 0} ? p : prevPosition;
    prevPosition = p;
    if (UIQuest::instance) UIQuest::instance->OnDragItem(p - previous);
}
