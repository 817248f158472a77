#pragma once
// An orthographic 2D camera on a scene object: it looks down -z from the
// object's position (its rotation and scale are not applied), shows
// `orthographicSize` world units above and below its centre, and draws into a
// normalised viewport rectangle of the screen.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Enum.h"
#include "engine/scene/Layers.h"
#include "engine/base/Math.h"

namespace engine {

// What a camera clears before it draws: SolidColor fills its viewport with
// the background colour; Depth and Nothing keep what earlier cameras drew.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace engine

template <>
struct engine::EnumTraits<engine::CameraClearFlags> {
    static std::span<const engine::EnumEntry> Entries() {
        static const std::vector<engine::EnumEntry> entries =
            engine::ParseEnumDeclaration("Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4");
        return entries;
    }
};

namespace engine {

class FieldValue;
class LoadContext;
class Fields;

// Culling masks: one bit per layer of the layer table.
constexpr uint32_t kCullNothing = 0;
constexpr uint32_t kCullEverything = 0xFFFFFFFFu;

class Camera : public Component {
public:
    float orthographicSize = 5;                    // half the view height, world units
    Rect rect{0, 0, 1, 1};                         // viewport, 0..1 of the screen, origin lower-left
    float depth = 0;                               // draw order: lower depth draws first
    LayerMask cullingMask = kCullEverything;       // bits of the layers this camera draws
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;  // what is cleared before drawing
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // clear colour for SolidColor

    // The first enabled camera, in creation order, on an active object tagged
    // "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (equal depths keep creation order).
    static std::vector<Camera*> allCameras();

    // True when the camera draws objects of that layer index.
    bool DrawsLayer(int layer) const { return cullingMask.Has(layer); }

    // The viewport in screen pixels (origin lower-left) for the current screen size.
    Rect pixelRect() const;
    // Width over height of the viewport in pixels.
    float aspect() const;
    // World units shown across and up the viewport.
    Vec2 viewSize() const;

    // Points: screen in pixels (origin lower-left), viewport in 0..1 of the
    // viewport, world in world units. The z of a screen or viewport point is
    // the distance in front of the camera (world z minus the camera's z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Several points at once, the camera's place and rectangle read once (`screen` as long as `world`).
    void WorldToScreenPoints(std::span<const Vec3> world, std::span<Vec3> screen) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    static void Describe(Fields& f);
};

// Content reads a rectangle as [x, y, width, height] or {"x", "y", "width", "height"}.
bool ReadField(const FieldValue& v, Rect& out, LoadContext& ctx);

}  // namespace engine
