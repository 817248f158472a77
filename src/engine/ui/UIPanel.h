#pragma once
// A panel groups the widgets below it (up to the next panel): it draws them
// after every panel of lower depth, multiplies their alpha by its own and
// may clip them to a rectangle. Scroll views move their panel.
#include <array>

#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class UIPanel : public Component {
public:
    int depth = 0;                     // panels draw in rising depth (ties: creation order)
    bool clipping = false;             // clip widgets to the clip region
    Vec2 clipCenter;                   // clip region centre, virtual pixels in the panel's local space
    Vec2 clipSize{300, 300};           // clip region size, virtual pixels
    Vec2 clipOffset;                   // added to the centre; scroll views move it against the panel
    int startingRenderQueue = 3000;    // draw-queue number of the panel's first widget

    float alpha() const { return panelAlpha; }   // 0..1, default 1
    void SetAlpha(float a) { panelAlpha = Clamp01(a); }
    // Own alpha times the alpha of every panel above.
    float finalAlpha() const;
    // The panel above this one, or nullptr.
    UIPanel* parentPanel() const;
    // The nearest panel on `o` or above it.
    static UIPanel* Find(const Object* o);

    // The clip region (or, without clipping, the root's virtual screen) in the
    // panel's local space, and its world corners: lower-left, upper-left,
    // upper-right, lower-right.
    Rect localClipRect() const;
    std::array<Vec3, 4> worldCorners() const;
    // Whether a world point lies inside this panel's clip region and every clipping panel above.
    bool ContainsWorld(Vec3 world) const;

    static void Describe(Fields& f) {
        f("depth", &UIPanel::depth);
        f("alpha", &UIPanel::panelAlpha);
        f("clipping", &UIPanel::clipping);
        f("clipCenter", &UIPanel::clipCenter);
        f("clipSize", &UIPanel::clipSize);
        f("clipOffset", &UIPanel::clipOffset);
        f("startingRenderQueue", &UIPanel::startingRenderQueue);
    }

private:
    float panelAlpha = 1.0f;
};

}  // namespace engine
