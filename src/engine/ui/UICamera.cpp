/*
 * Turns the pointer into press, drag, click and hover events on widgets, and converts between
 * screen and world positions for the UI cameras. In each input phase the event system lays out the
 * UI if a hit test may need it, finds the topmost widget under the pointer, and calls the event
 * handlers on that widget's object. The object pressed is remembered until release, so drags and
 * the click refer to it wherever the pointer goes. Touch, hover and the cache of cameras live in
 * the one event system that the static UICamera functions read.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/base/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/base/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_COMPONENT(UICamera);

namespace {

// Pointer state and widget events, run in the input phase of every frame.
class UIEventSystem : public System {
public:
    UICamera::Touch touch;
    bool taken = false;
    Ref<Object> hovered;
    Vec2 lastPosition;
    Vec2 hoverPosition;         // where the hover was last looked for
    bool hoverKnown = false;    // false after a press, a release or a scene change
    uint64_t laidOutVersion = 0;  // the scene's structure at the last layout
    // UI roots and the UI camera under each, for the scene's structure of `camerasVersion`.
    std::unordered_map<const Object*, UICamera*> cameraOfRoot;
    uint64_t camerasVersion = 0;

    void OnInput() override;
    // Once a frame before drawing; the input phase lays out again only for hit tests.
    void OnLateUpdate() override { Layout(); }
    void OnSceneUnloaded() override {
        touch = {};
        hovered.reset();
        taken = false;
        hoverKnown = false;
    }
    void Layout() {
        UpdateLayout();
        // Remembered so that OnInput can tell when the scene's structure has changed since this
        // layout.
        laidOutVersion = Engine::Get().StructureVersion();
    }
};

UIEventSystem& Events() { return Engine::Get().GetSystem<UIEventSystem>(); }

// Climbs from the pressed object to the nearest ancestor with a handler that takes drags, so a
// press on a child can drag its container. Returns nullptr when there is none, and SendDrag then
// does nothing.
Object* DragTargetFor(Object* o) {
    for (; o; o = o->parent()) {
        bool handles = false;
        ForEachEventHandler(o, [&](UIEventHandler& h) { handles = handles || h.HandlesDrag(); });
        if (handles) return o;
    }
    return nullptr;
}

void SendDrag(Object* o, const std::function<void(UIEventHandler&)>& fn) {
    if (!o) return;
    ForEachEventHandler(o, [&](UIEventHandler& h) {
        if (h.HandlesDrag()) fn(h);
    });
}

Vec2 WorldDelta(Object* pressed, Vec2 from, Vec2 to) {
    UICamera* cam = UICamera::ForObject(pressed);
    if (!cam) return {};
    // Both ends are converted and subtracted, so the result is a movement in world units at the
    // camera's current scale, not a position.
    Vec3 a = cam->ScreenToWorld(from), b = cam->ScreenToWorld(to);
    return {b.x - a.x, b.y - a.y};
}

void UIEventSystem::OnInput() {
    taken = false;
    Vec2 pos = Input::PointerPosition();
    touch.position = pos;
    // Worked out before hoverKnown is cleared below. A press or release thus skips hover in its
    // own frame, and the first free frame afterwards looks again even if the pointer has not
    // moved.
    const bool hoverDue = !Input::PointerHeld() && !Input::PointerUp() && (!hoverKnown || pos != hoverPosition);
    // Hit tests see this frame's anchors and scales; a scene built since the last layout is laid out too.
    Engine& e = Engine::Get();
    if (Input::PointerDown() || Input::PointerUp() || Input::PointerHeld() || hoverDue || e.StructureVersion() != laidOutVersion)
        Layout();
    if (Input::PointerDown() || Input::PointerUp()) hoverKnown = false;

    if (Input::PointerDown()) {
        Object* hit = UICamera::Raycast(pos);
        // Starts from an empty touch, so movement and drag state from the last press cannot count
        // towards this one.
        touch = {};
        touch.pressed = true;
        touch.pressPosition = touch.position = pos;
        touch.pressedObject = Ref<Object>(hit);
        // OnInput clears this at its start, so it is true only in the frame of a press that hit
        // something.
        taken = hit != nullptr;
        lastPosition = pos;
        // Focus follows the press: a text input under it is selected, any other press leaves the input.
        UIInput* input = hit ? hit->GetComponent<UIInput>() : nullptr;
        if (UIInput::selection && UIInput::selection != input) UIInput::selection->Select(false);
        if (input) input->Select(true);
        if (hovered && hovered.get() != hit) {
            Object* old = hovered.get();
            // Cleared before the handlers run, so hoveredObject() no longer returns the old object
            // when they ask.
            hovered.reset();
            ForEachEventHandler(old, [](UIEventHandler& h) { h.OnHover(false); });
        }
        if (hit) ForEachEventHandler(hit, [](UIEventHandler& h) { h.OnPress(true); });
    } else if (touch.pressed && Input::PointerHeld()) {
        Vec2 d = pos - lastPosition;
        if (d.x != 0 || d.y != 0) {
            touch.totalDelta += d;
            Object* pressed = touch.pressedObject.get();
            if (!touch.dragStarted && pressed && touch.totalDelta.Length() >= DragThresholdOf(pressed)) {
                touch.dragStarted = true;
                touch.dragTarget = Ref<Object>(DragTargetFor(pressed));
                SendDrag(touch.dragTarget.get(), [](UIEventHandler& h) { h.OnDragStart(); });
                d = touch.totalDelta;  // the movement below the threshold counts too
                // With a threshold of 5, two moves of 3 pixels in one direction send nothing at
                // first; then the total of 6 starts the drag and the first OnDrag covers all 6.
                Vec2 delta = WorldDelta(pressed, pos - d, pos);
                SendDrag(touch.dragTarget.get(), [&](UIEventHandler& h) { h.OnDrag(delta); });
            } else if (touch.dragStarted) {
                Vec2 delta = WorldDelta(pressed, lastPosition, pos);
                SendDrag(touch.dragTarget.get(), [&](UIEventHandler& h) { h.OnDrag(delta); });
            }
        }
        lastPosition = pos;
    }

    // Tested apart from the press branch above, so a press and release that arrive in the same
    // frame still give a full press and click.
    if (Input::PointerUp() && touch.pressed) {
        Object* pressed = touch.pressedObject.get();
        // Drag-end handlers still see the releasing touch (pressed, with its whole movement).
        if (touch.dragStarted) SendDrag(touch.dragTarget.get(), [](UIEventHandler& h) { h.OnDragEnd(); });
        touch.pressed = false;
        if (pressed) {
            ForEachEventHandler(pressed, [](UIEventHandler& h) { h.OnPress(false); });
            // The hit test is made again after the release handlers, so a click needs the pressed
            // object to be still the topmost one under the pointer.
            bool still = UICamera::Raycast(pos) == pressed;
            UICamera* cam = UICamera::ForObject(pressed);
            float limit = cam ? cam->clickThreshold : 20.0f;
            // This limit is separate from the drag threshold: with 5 for drags and 20 for clicks,
            // a movement of 10 pixels gives both a drag and a click.
            if (still && touch.totalDelta.Length() < limit)
                ForEachEventHandler(pressed, [](UIEventHandler& h) { h.OnClick(); });
        }
    }

    // Hover, for a mouse moving with no button down: looked for again only when it moved.
    if (hoverDue) {
        hoverPosition = pos;
        hoverKnown = true;
        Object* over = UICamera::Raycast(pos);
        if (over != hovered.get()) {
            // The old object hears that the pointer left before the new one hears that it arrived.
            if (Object* old = hovered.get()) ForEachEventHandler(old, [](UIEventHandler& h) { h.OnHover(false); });
            hovered = Ref<Object>(over);
            if (over) ForEachEventHandler(over, [](UIEventHandler& h) { h.OnHover(true); });
        }
    }
}

}  // namespace

float DragThresholdOf(Object* o) {
    UICamera* cam = UICamera::ForObject(o);
    return cam ? cam->dragThreshold : 5.0f;
}

// Works on a list of references taken beforehand, because handlers may change the object's
// components while it runs. An object inactive in the hierarchy gets no events at all, not even
// the release or hover end that would match an earlier one.
void ForEachEventHandler(Object* o, const std::function<void(UIEventHandler&)>& fn) {
    if (!o || !o->activeInHierarchy()) return;
    std::vector<Ref<Component>> list;
    for (const auto& c : o->components())
        if (!c->IsRemoved() && dynamic_cast<UIEventHandler*>(c.get())) list.emplace_back(c.get());
    // A handler may destroy or disable others; each is checked right before its call.
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->IsRemoved() || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<UIEventHandler*>(c));
    }
}

Camera* UICamera::camera() const { return object()->GetComponent<Camera>(); }

Rect UICamera::PixelViewport() const {
    if (Camera* c = camera()) return c->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float UICamera::ViewportAspect() const {
    Rect vp = PixelViewport();
    // An empty viewport falls back to 16:9, which avoids a division by zero.
    return vp.height > 0 && vp.width > 0 ? vp.width / vp.height : 16.0f / 9.0f;
}

Vec3 UICamera::ScreenToWorld(Vec2 screen) const {
    Camera* c = camera();
    // Without a Camera beside it, screen pixels serve as world units unchanged; WorldToScreen
    // mirrors this.
    if (!c) return {screen.x, screen.y, 0};
    Vec3 w = c->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

Vec2 UICamera::WorldToScreen(Vec3 world) const {
    Camera* c = camera();
    if (!c) return {world.x, world.y};
    Vec3 s = c->WorldToScreenPoint(world);
    return {s.x, s.y};
}

UICamera* UICamera::main() {
    for (UICamera* c : Engine::Get().FindObjectsOfType<UICamera>())
        if (c->enabled()) return c;
    return nullptr;
}

// Looks up the camera under the object's UI root through a cache keyed by the root object, and
// falls back to main() when there is no root or no camera under it.
UICamera* UICamera::ForObject(const Object* o) {
    if (UIRoot* root = UIRoot::Find(o)) {
        UIEventSystem& events = Events();
        Engine& e = Engine::Get();
        // The cache holds raw pointers, so it is valid only for the structure version it was
        // filled at and is emptied as soon as that differs.
        if (events.camerasVersion != e.StructureVersion()) {
            events.cameraOfRoot.clear();
            events.camerasVersion = e.StructureVersion();
        }
        const Object* rootObject = root->object();
        auto it = events.cameraOfRoot.find(rootObject);
        // A root without a camera is stored too, as nullptr, so its children are not searched
        // again on each call.
        if (it == events.cameraOfRoot.end())
            it = events.cameraOfRoot.emplace(rootObject, rootObject->GetComponentInChildren<UICamera>()).first;
        if (it->second) return it->second;
    }
    return main();
}

Object* UICamera::Raycast(Vec2 screen) {
    std::vector<UIDrawItem> items = CollectWidgets();
    // Topmost first: the last drawn wins; cameras of higher depth draw later.
    auto camDepth = [](UICamera* c) { return c && c->camera() ? c->camera()->depth : 0.0f; };
    // The stable sort keeps the collected order among cameras of equal depth. Walking the list
    // backwards then meets the last drawn widget first.
    std::stable_sort(items.begin(), items.end(),
                     [&](const UIDrawItem& a, const UIDrawItem& b) { return camDepth(a.camera) < camDepth(b.camera); });
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        UIWidget* w = it->widget;
        if (!w->collider || !it->camera) continue;
        // A disabled button is passed over rather than blocking, so the press can reach a widget
        // beneath it.
        if (UIButton* b = w->object()->GetComponent<UIButton>(); b && !b->isEnabled) continue;
        Camera* cam = it->camera->camera();
        if (cam && !cam->DrawsLayer(w->object()->layer)) continue;
        if (!it->camera->PixelViewport().Contains(screen)) continue;
        Vec3 world = it->camera->ScreenToWorld(screen);
        if (!w->ContainsWorld(world)) continue;
        // The panel must contain the point as well, so the part of a widget that reaches outside
        // its panel takes no press.
        if (it->panel && !it->panel->ContainsWorld(world)) continue;
        return w->object();
    }
    return nullptr;
}

const UICamera::Touch& UICamera::currentTouch() { return Events().touch; }
bool UICamera::inputTaken() { return Events().taken; }
Object* UICamera::hoveredObject() { return Events().hovered.get(); }

void UICamera::Awake() { Events(); }

}  // namespace engine
