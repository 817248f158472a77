#pragma once
// A widget: a rectangle of the user interface with depth, size, pivot, colour
// and alpha. Plain widgets group others (their alpha multiplies their
// children's); labels, sprites and textures draw. A widget with `collider`
// takes taps inside its rectangle (see UICamera).
#include <array>

#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIPanel;

class UIWidget : public Component {
public:
    int depth = 0;                    // order inside the panel: higher draws later, on top
    int width = 100;                  // virtual pixels
    int height = 100;                 // virtual pixels
    UIPivot pivot = UIPivot::Center;  // where the object's position sits on the rectangle
    Color color = Color::White();     // tint; color.a is the widget's own alpha
    bool collider = false;            // takes taps and drags inside its rectangle
    UIAnchor anchor = UIAnchor::None; // root edge the widget keeps its distance from
    Vec2 anchorOffset;                // virtual pixels from that edge (or corner, or centre)

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = Clamp01(a); }
    // Own alpha times the nearest widget's or panel's above.
    float finalAlpha() const;
    // Colour as drawn: own colour with the final alpha.
    Color finalColor() const;

    UIPanel* panel() const;  // the nearest panel on this object or above

    // The rectangle in the object's local space (virtual pixels, pivot at the origin).
    Rect localRect() const;
    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> worldCorners() const;
    // Whether a world point lies inside the rectangle (rotation and scale allowed).
    bool ContainsWorld(Vec3 world) const;

    // Sizes the widget to its picture (sprites, textures) or its text (labels).
    virtual void MakePixelPerfect() {}
    // True for widgets that put something on screen.
    virtual bool Draws() const { return false; }

    // Puts an anchored widget at its distance from the root's edge.
    void ApplyAnchor();

    static void Describe(Fields& f) { DescribeWidget<UIWidget>(f); }

    template <class W>
    static void DescribeWidget(Fields& f) {
        f("depth", static_cast<int W::*>(&UIWidget::depth));
        f("width", static_cast<int W::*>(&UIWidget::width));
        f("height", static_cast<int W::*>(&UIWidget::height));
        f("pivot", static_cast<UIPivot W::*>(&UIWidget::pivot));
        f("color", static_cast<Color W::*>(&UIWidget::color));
        f("collider", static_cast<bool W::*>(&UIWidget::collider));
        f("anchor", static_cast<UIAnchor W::*>(&UIWidget::anchor));
        f("anchorOffset", static_cast<Vec2 W::*>(&UIWidget::anchorOffset));
    }
};

}  // namespace engine
