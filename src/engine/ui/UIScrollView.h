#pragma once
// Scroll views: a clipped panel whose content the finger drags. A released
// drag drifts on with momentum that decays exponentially (rate
// `dampenStrength` per second) and then springs back inside the clip region.
// SpringPanel moves a panel to a target position; UIDragScrollView lets a
// widget outside the list drag it.
#include <functional>

#include "engine/scene/Event.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIPanel;

enum class UIScrollMovement { Horizontal = 0, Vertical, Unrestricted };
enum class UIDragEffect { None = 0, Momentum, MomentumAndSpring };

namespace UIMath {
// Decays `velocity` (units per second) over `dt` seconds at rate `strength`
// per second and returns the distance travelled meanwhile:
// velocity * (1 - e^(-strength dt)) / strength. Total drift is velocity / strength.
Vec3 SpringDampen(Vec3& velocity, float strength, float dt);
// The fraction of the way a spring of `strength` covers in `dt`: 1 - e^(-strength dt).
float SpringLerp(float strength, float dt);
}  // namespace UIMath

class UIScrollView : public Component, public UIEventHandler {
public:
    UIScrollMovement movement = UIScrollMovement::Horizontal;
    UIDragEffect dragEffect = UIDragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;   // spring the content back inside the clip region
    bool disableDragIfFits = false;    // no dragging while the content fits the clip region
    float momentumAmount = 35;         // percent of the release speed kept as momentum
    float dampenStrength = 9;          // momentum decay rate, per second
    Event onDragStarted;
    Event onDragFinished;              // raised when a drag of the list ends
    // When set, a finished drag calls it (a centring component) instead of restricting within bounds.
    std::function<void()> centerOnChild;
    Ref<UIScrollBar> horizontalScrollBar;  // kept in step with the content; dragging it scrolls
    Ref<UIScrollBar> verticalScrollBar;

    // Momentum in the panel's parent space, virtual pixels per second.
    Vec3 currentMomentum;

    UIPanel* panel() const;
    bool canMoveHorizontally() const { return movement != UIScrollMovement::Vertical; }
    bool canMoveVertically() const { return movement != UIScrollMovement::Horizontal; }
    bool isDragging() const { return bDragging; }

    // The content's rectangle (every widget below the panel) in the panel's local space.
    Rect ContentBounds() const;
    // Moves the content (the panel's object) by a local offset; the clip region stays in place.
    void MoveRelative(Vec3 offset);
    // Brings the content back inside the clip region, springing (or at once with `instant`);
    // false when it was inside already.
    bool RestrictWithinBounds(bool instant);
    // Puts the content's top-left corner at the clip region's top-left, momentum stopped.
    void ResetPosition();
    // Scrolls so that the content's left (top) end is in view at 0 and its right
    // (bottom) end at 1; a negative amount leaves that axis alone.
    void SetDragAmount(float x, float y);
    // Where the content is scrolled to on each axis, 0..1 (0 when it fits).
    Vec2 DragAmount() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;  // keeps the scroll bars in step
    bool HandlesDrag() const override { return true; }
    void OnPress(bool down) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    static void Describe(Fields& f) {
        f("movement", &UIScrollView::movement);
        f("dragEffect", &UIScrollView::dragEffect);
        f("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
        f("disableDragIfFits", &UIScrollView::disableDragIfFits);
        f("momentumAmount", &UIScrollView::momentumAmount);
        f("dampenStrength", &UIScrollView::dampenStrength);
        f("onDragStarted", &UIScrollView::onDragStarted);
        f("onDragFinished", &UIScrollView::onDragFinished);
        f("horizontalScrollBar", &UIScrollView::horizontalScrollBar);
        f("verticalScrollBar", &UIScrollView::verticalScrollBar);
    }

private:
    Vec3 RestrictOffset() const;
    bool Fits() const;
    bool bDragging = false;
    bool bPressed = false;
    Vec3 dragVelocity;   // smoothed drag speed while the finger moves
};

// Moves a panel's object to a local position: each frame it covers
// SpringLerp(strength, dt) of the way, and snaps when within 0.1 virtual pixels.
class SpringPanel : public Component {
public:
    Vec3 target;             // local position to reach
    float strength = 10;     // per second
    Event onFinished;        // raised once on arrival
    std::function<void()> onFinishedCall;  // a code callback run on arrival, after onFinished

    // Starts (or retargets) the spring on a panel's object and returns it.
    static SpringPanel* Begin(Object* panelObject, Vec3 target, float strength);
    static void Stop(Object* panelObject);

    void Update() override;
    void Step(float dt);

    static void Describe(Fields& f) {
        f("target", &SpringPanel::target);
        f("strength", &SpringPanel::strength);
        f("onFinished", &SpringPanel::onFinished);
    }
};

// Forwards presses and drags on its widget to a scroll view (default: the nearest above).
class UIDragScrollView : public Component, public UIEventHandler {
public:
    Ref<UIScrollView> scrollView;

    void Awake() override;
    bool HandlesDrag() const override { return true; }
    void OnPress(bool down) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    static void Describe(Fields& f) { f("scrollView", &UIDragScrollView::scrollView); }

private:
    UIScrollView* Target();
};

}  // namespace engine

ENGINE_ENUM_TABLE(UIScrollMovement, "Horizontal = 0, Vertical, Unrestricted");
ENGINE_ENUM_TABLE(UIDragEffect, "None = 0, Momentum, MomentumAndSpring");
