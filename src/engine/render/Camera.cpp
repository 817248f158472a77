/*
 * Converts points between world, viewport and screen space for an orthographic camera, and lists
 * the cameras that can draw. World and screen points meet in viewport space, where (0.5, 0.5) is
 * the centre. The conversions build on pixelRect and viewSize, which are worked out anew from the
 * current screen size, so a resize needs no notice here. main and allCameras share one cached list
 * of cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/base/Screen.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

ENGINE_COMPONENT(Camera);

void Camera::Describe(Fields& f) {
    f("orthographicSize", &Camera::orthographicSize);
    f("rect", &Camera::rect);
    f("depth", &Camera::depth);
    f("cullingMask", &Camera::cullingMask);
    f("clearFlags", &Camera::clearFlags);
    f("backgroundColor", &Camera::backgroundColor);
}

namespace {
// The enabled cameras on active objects, kept until objects or components change.
struct CameraCache {
    const Engine* engine = nullptr;
    uint64_t version = 0;
    std::vector<Camera*> cameras;  // creation order
};

// The list holds raw pointers, so it is refilled whenever the structure version moves. The
// engine's address is compared as well, because another engine could be at the same version
// number. The returned reference is to shared storage that a later call may refill.
const std::vector<Camera*>& LiveCameras() {
    static CameraCache cache;
    Engine& e = Engine::Get();
    if (cache.engine != &e || cache.version != e.StructureVersion()) {
        cache.cameras.clear();
        for (Camera* c : e.FindObjectsOfType<Camera>())
            if (c->enabled()) cache.cameras.push_back(c);
        cache.engine = &e;
        cache.version = e.StructureVersion();
    }
    return cache.cameras;
}
}  // namespace

Camera* Camera::main() {
    // The tag is a plain field, so it alone is read again each time.
    for (Camera* c : LiveCameras())
        if (c->object()->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = LiveCameras();
    // Sorts a copy, leaving the cached list in the creation order that main relies on.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    // The viewport is cut to the screen, as a rectangle partly outside it only draws its inside.
    float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
    // Edges are clamped rather than the size: x = -0.5 with width 1 on a screen 800 pixels wide
    // gives x0 = 0 and x1 = 0.5, so 400 pixels from the left edge. A rectangle wholly outside ends
    // up with no area.
    float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// With orthographicSize 5 and a viewport of 1600 by 900 pixels this is about 17.8 by 10 units.
Vec2 Camera::viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

namespace {
// A world point in the viewport of a camera at `c` that sees `size` world units.
Vec3 ToViewport(Vec3 world, Vec3 c, Vec2 size) {
    // With 10 units shown, a point 5 units right of the camera gives 5 / 10 + 0.5 = 1, the right
    // edge. An empty view yields the centre instead of dividing by zero.
    float vx = size.x > 0 ? (world.x - c.x) / size.x + 0.5f : 0.5f;
    float vy = size.y > 0 ? (world.y - c.y) / size.y + 0.5f : 0.5f;
    return {vx, vy, world.z - c.z};
}

Vec3 ToScreen(Vec3 viewport, Rect p) { return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z}; }
}  // namespace

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ToViewport(world, object()->position(), viewSize()); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 c = object()->position();
    Vec2 size = viewSize();
    // Exact inverse of ToViewport while the view has area; a camera at z = -10 and a point z of 10
    // give world z 0.
    return {c.x + (viewport.x - 0.5f) * size.x, c.y + (viewport.y - 0.5f) * size.y, c.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const { return ToScreen(viewport, pixelRect()); }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect p = pixelRect();
    float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
    float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
    return {vx, vy, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 screen;
    WorldToScreenPoints({&world, 1}, {&screen, 1});
    return screen;
}

void Camera::WorldToScreenPoints(std::span<const Vec3> world, std::span<Vec3> screen) const {
    const Vec3 c = object()->position();
    const Vec2 size = viewSize();
    const Rect p = pixelRect();
    // Stops at the shorter span, so surplus entries in `screen` keep their old values.
    for (size_t i = 0; i < world.size() && i < screen.size(); ++i) screen[i] = ToScreen(ToViewport(world[i], c, size), p);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

bool ReadField(const FieldValue& v, Rect& out, LoadContext& ctx) {
    const auto& j = v.json;
    auto num = [](const nlohmann::ordered_json& n, float& f) {
        if (!n.is_number()) return false;
        f = n.get<float>();
        return true;
    };
    // Reads into a copy, so a failed read leaves `out` untouched. Starting from `out` also lets
    // the object form omit keys: {"width": 0.5} changes the width alone, while the array form
    // needs all four numbers.
    Rect r = out;
    bool ok = false;
    if (j.is_array() && j.size() == 4) {
        ok = num(j[0], r.x) && num(j[1], r.y) && num(j[2], r.width) && num(j[3], r.height);
    } else if (j.is_object()) {
        ok = true;
        const char* keys[] = {"x", "y", "width", "height"};
        float* slots[] = {&r.x, &r.y, &r.width, &r.height};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(keys[i]);
            if (it != j.end() && !num(*it, *slots[i])) ok = false;
        }
    }
    if (!ok) {
        detail::ReportBadValue(ctx, "a rectangle [x, y, width, height]");
        return false;
    }
    out = r;
    return true;
}

}  // namespace engine
