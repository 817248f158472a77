/*
 * Answers questions about a panel's alpha, clip rectangle and ancestors. Each answer is worked out
 * afresh by walking up the hierarchy, so a change to a parent panel shows at the next call.
 */
#include "engine/ui/UIPanel.h"

#include "engine/scene/Object.h"
#include "engine/ui/UIRoot.h"

namespace engine {

ENGINE_COMPONENT(UIPanel);

UIPanel* UIPanel::Find(const Object* o) {
    return o ? o->GetComponentInParent<UIPanel>() : nullptr;
}

UIPanel* UIPanel::parentPanel() const {
    // Starting at the parent keeps a panel from being its own ancestor, so the walks upwards end.
    Object* p = object()->parent();
    return p ? Find(p) : nullptr;
}

float UIPanel::finalAlpha() const {
    float a = panelAlpha;
    // Alphas multiply: 0.5 inside 0.5 gives 0.25.
    for (UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= p->panelAlpha;
    return a;
}

Rect UIPanel::localClipRect() const {
    if (clipping) {
        Vec2 c = clipCenter + clipOffset;
        return {c.x - clipSize.x * 0.5f, c.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
    }
    // Without clipping the panel spans the virtual screen around the root's origin.
    UIRoot* root = UIRoot::Find(object());
    Vec2 size = root ? root->virtualSize() : Vec2{1280, 720};
    // The root's origin is taken into this panel's space, so a panel moved off centre still covers
    // the same screen area.
    Vec3 local = root ? object()->InverseTransformPoint(root->object()->position()) : Vec3{};
    return {local.x - size.x * 0.5f, local.y - size.y * 0.5f, size.x, size.y};
}

std::array<Vec3, 4> UIPanel::worldCorners() const {
    Rect r = localClipRect();
    // Corners run lower-left, upper-left, upper-right, lower-right; UIEndlessList needs 0 and 2 to
    // be diagonal.
    return {object()->TransformPoint({r.x, r.y, 0}), object()->TransformPoint({r.x, r.y + r.height, 0}),
            object()->TransformPoint({r.x + r.width, r.y + r.height, 0}), object()->TransformPoint({r.x + r.width, r.y, 0})};
}

bool UIPanel::ContainsWorld(Vec3 world) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->clipping) continue;
        // Each clipping ancestor tests the point in its own space.
        Vec3 local = p->object()->InverseTransformPoint(world);
        if (!p->localClipRect().Contains({local.x, local.y})) return false;
    }
    return true;
}

}  // namespace engine
