/*
 * Works out where a widget lies and how opaque it is. localRect turns pivot and size into a
 * rectangle around the object's origin, and the corners and the hit test build on it through the
 * object's transform. Alpha is gathered up the parent chain, and anchoring places the widget
 * against the root's virtual screen.
 */
#include "engine/ui/UIWidget.h"

#include "engine/scene/Object.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {

ENGINE_COMPONENT(UIWidget);

UIPanel* UIWidget::panel() const { return UIPanel::Find(object()); }

float UIWidget::finalAlpha() const {
    // A panel on the widget's own object is its panel; otherwise the nearest
    // widget or panel above carries the alpha of everything above it.
    float a = color.a;
    if (UIPanel* p = object()->GetComponent<UIPanel>()) return a * p->finalAlpha();
    // Stops at the first widget or panel found, because its own result already includes everything
    // above; walking on would count those twice. A widget at 0.5 below another at 0.5, below a
    // panel at 0.8, ends at 0.2.
    for (Object* o = object()->parent(); o; o = o->parent()) {
        if (UIWidget* w = o->GetComponent<UIWidget>()) return a * w->finalAlpha();
        if (UIPanel* p = o->GetComponent<UIPanel>()) return a * p->finalAlpha();
    }
    return a;
}

Color UIWidget::finalColor() const { return {color.r, color.g, color.b, finalAlpha()}; }

Rect UIWidget::localRect() const {
    // TopLeft gives the fractions (0, 1), so a 100 by 40 widget spans x from 0 to 100 and y from
    // -40 to 0.
    Vec2 p = PivotOffset(pivot);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return {-p.x * w, -p.y * h, w, h};
}

std::array<Vec3, 4> UIWidget::worldCorners() const {
    Rect r = localRect();
    const Object* o = object();
    return {o->TransformPoint({r.x, r.y, 0}), o->TransformPoint({r.x, r.y + r.height, 0}),
            o->TransformPoint({r.x + r.width, r.y + r.height, 0}), o->TransformPoint({r.x + r.width, r.y, 0})};
}

bool UIWidget::ContainsWorld(Vec3 world) const {
    // Testing in local space lets a rotated or scaled widget be hit by its real shape; depth is
    // ignored.
    Vec3 local = object()->InverseTransformPoint(world);
    return localRect().Contains({local.x, local.y});
}

void UIWidget::ApplyAnchor() {
    if (anchor == UIAnchor::None) return;
    UIRoot* root = UIRoot::Find(object());
    if (!root) return;
    Vec2 half = root->virtualSize() * 0.5f;
    Vec2 edge;
    switch (anchor) {
        case UIAnchor::Left: edge = {-half.x, 0}; break;
        case UIAnchor::Right: edge = {half.x, 0}; break;
        case UIAnchor::Top: edge = {0, half.y}; break;
        case UIAnchor::Bottom: edge = {0, -half.y}; break;
        case UIAnchor::TopLeft: edge = {-half.x, half.y}; break;
        case UIAnchor::TopRight: edge = {half.x, half.y}; break;
        case UIAnchor::BottomLeft: edge = {-half.x, -half.y}; break;
        case UIAnchor::BottomRight: edge = {half.x, -half.y}; break;
        default: break;
    }
    // On a 1280 by 720 screen, TopRight with offset (-10, -20) puts the widget's pivot at (630,
    // 340) in the root's space.
    Vec2 p = edge + anchorOffset;
    Vec3 world = root->object()->TransformPoint({p.x, p.y, 0});
    world.z = object()->position().z;  // anchoring keeps the depth in the world
    object()->SetPosition(world);
}

}  // namespace engine
