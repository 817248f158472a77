#pragma once
// 2D colliders: a shape on a scene object, placed by the object's transform
// (scale included). A collider on an object with a Rigidbody2D (there or on a
// parent) moves with that body; one without a body is static and follows its
// transform. Transforms and the settings here are watched values: a change is
// seen by the next physics step or query without rereading every collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Watched.h"

namespace engine {

class Fields;
class Rigidbody2D;
namespace physics_detail {
struct ColliderProxy;
}

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    WatchedVec2 offset;           // shape centre in the object's local space, unscaled units
    Watched<bool> isTrigger = false;  // triggers report overlaps and push nothing

    // The body this collider moves with (on its object or a parent), or null when static.
    Rigidbody2D* attachedRigidbody() const;
    // True when the point (world units) lies inside the shape as it was last synced.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Creation order of colliders, used to order query hits at equal depth.
    uint64_t creationIndex() const { return sequence; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields& f);

    // The shape in the object's local space, unscaled: closed convex or simple
    // polygons as point lists, or a circle (centre, radius) when `circle` is set.
    struct LocalShape {
        std::vector<std::vector<Vec2>> polygons;
        bool circle = false;
        Vec2 centre;
        float radius = 0;
    };
    virtual LocalShape Shape() const = 0;

private:
    // Appends the shape's own settings as numbers: equal numbers mean an equal shape.
    virtual void AppendShapeNumbers(std::vector<float>& out) const = 0;

    friend struct physics_detail::ColliderProxy;
    friend class PhysicsWorld;
    uint64_t sequence = 0;
    std::unique_ptr<physics_detail::ColliderProxy> proxy;  // engine-side Box2D state while registered
};

// An axis-aligned box in the object's space.
class BoxCollider2D : public Collider2D {
public:
    WatchedVec2 size{1, 1};       // width and height before the transform's scale, world units
    LocalShape Shape() const override;
    static void Describe(Fields& f);

private:
    void AppendShapeNumbers(std::vector<float>& out) const override { out.insert(out.end(), {size.x, size.y}); }
};

// A circle; the transform's larger scale axis scales its radius.
class CircleCollider2D : public Collider2D {
public:
    Watched<float> radius = 0.5f; // before the transform's scale, world units
    LocalShape Shape() const override;
    static void Describe(Fields& f);

private:
    void AppendShapeNumbers(std::vector<float>& out) const override { out.push_back(radius); }
};

// A simple polygon (convex or not), points in order around it.
class PolygonCollider2D : public Collider2D {
public:
    // Local, unscaled; changed by assigning a whole list or appending.
    WatchedList<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    LocalShape Shape() const override;
    static void Describe(Fields& f);

private:
    void AppendShapeNumbers(std::vector<float>& out) const override {
        for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
    }
};

}  // namespace engine
