#pragma once
// The UI camera: the camera of a UI root, which turns the pointer into
// widget events. Each frame, before the world sees the pointer, a press goes
// to the topmost widget with a collider under it (highest panel depth, then
// widget depth, as drawn); components on that widget's object that derive
// from UIEventHandler get press, release, click, hover and drag calls.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class Camera;
class Object;
class UIWidget;

// Widget events, received by components on the object of the widget hit.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void OnPress(bool pressed) {}
    virtual void OnClick() {}
    virtual void OnHover(bool over) {}
    // Drags go to the pressed object or, when nothing there handles drags,
    // to the nearest object above it that does. Deltas in UI world units.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnDragStart() {}
    virtual void OnDrag(Vec2 delta) {}
    virtual void OnDragEnd() {}
};

class UICamera : public Component {
public:
    float dragThreshold = 5;    // screen pixels the pointer moves before a press becomes a drag
    float clickThreshold = 20;  // screen pixels of drag after which a release no longer clicks

    // The camera component on this object (nullptr when missing).
    Camera* camera() const;
    // The camera's viewport in screen pixels (origin lower-left), and its width over height.
    Rect PixelViewport() const;
    float ViewportAspect() const;
    // Screen pixels (origin lower-left) to world units and back.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // The first active UI camera, or nullptr.
    static UICamera* main();
    // The UI camera that shows `o`: the one under the same UI root, else main().
    static UICamera* ForObject(const Object* o);

    // The object of the topmost widget with a collider at a screen point, or nullptr.
    static Object* Raycast(Vec2 screen);
    static bool IsOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }

    // The touch in progress (or the last one).
    struct Touch {
        bool pressed = false;        // the pointer is down; still true while its release sends the drag end
        Vec2 pressPosition;          // screen pixels where it went down
        Vec2 position;               // screen pixels now
        Vec2 totalDelta;             // screen pixels moved since the press
        bool dragStarted = false;    // moved past the drag threshold
        Ref<Object> pressedObject;   // the widget object that took the press, or none
        Ref<Object> dragTarget;      // the object that receives the drags
    };
    static const Touch& currentTouch();
    // True in the frame a press went to a widget: the world must ignore that press.
    static bool inputTaken();
    // The widget object under a mouse pointer that is not pressed.
    static Object* hoveredObject();

    void Awake() override;  // starts the kit's event handling

    static void Describe(Fields& f) {
        f("dragThreshold", &UICamera::dragThreshold);
        f("clickThreshold", &UICamera::clickThreshold);
    }
};

// The drag threshold of the UI camera that shows `o`, screen pixels.
float DragThresholdOf(Object* o);
// Calls `fn` on every active, enabled event handler on `o`.
void ForEachEventHandler(Object* o, const std::function<void(UIEventHandler&)>& fn);

}  // namespace engine
