#pragma once
// A 2D rigid body: gives its object's colliders (there and on children) mass
// and motion. Dynamic bodies fall and are pushed; kinematic ones move only by
// their velocity or their transform. The body writes its place back to the
// object's transform after each physics step; moving the transform from code
// moves the body there before the next step or query.
#include "engine/scene/Component.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/base/Watched.h"

#include <memory>

class b2Body;

namespace engine {

class Fields;
namespace physics_detail {
struct BodyProxy;
}

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a force in newtons acting over one fixed step (0.02 s), so the
// velocity changes by force / mass x 0.02. Impulse: a change of momentum now,
// so the velocity changes by impulse / mass.
enum class ForceMode2D : int { Force = 0, Impulse = 1 };

}  // namespace engine

template <>
struct engine::EnumTraits<engine::RigidbodyType2D> {
    static std::span<const engine::EnumEntry> Entries() {
        static const std::vector<engine::EnumEntry> entries =
            engine::ParseEnumDeclaration("Dynamic = 0, Kinematic = 1, Static = 2");
        return entries;
    }
};

namespace engine {

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;               // kilograms, whatever the colliders' sizes
    float gravityScale = 1;       // multiplies the world gravity (0, -9.81)
    float drag = 0;               // linear damping, 1/s
    float angularDrag = 0.05f;    // angular damping, 1/s
    bool freezeRotation = false;  // keep the angle fixed
    // When false the body and its colliders leave the world: no motion,
    // contacts or query hits, and the transform alone places the object.
    // Watched, so the next query sees a change.
    Watched<bool> simulated = true;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    Vec2 velocity() const;                 // world units per second
    void SetVelocity(Vec2 v);
    float angularVelocity() const;         // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // Pushes through the centre of mass (see ForceMode2D). Ignored by
    // kinematic and static bodies. Wakes the body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Turns counter-clockwise for positive values: newton-metres over one
    // fixed step, or an angular impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A sleeping body stays still until something touches or pushes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields& f);

private:
    friend class PhysicsWorld;
    b2Body* body = nullptr;       // while registered and simulated
    bool bRegistered = false;
    // What code asked before the body existed (or while it is left out of the world).
    Vec2 pendingVelocity;
    float pendingAngularVelocity = 0;  // radians per second
    Vec2 pendingForce;
    float pendingTorque = 0;
    bool bPendingSleep = false;
    // The transform the body last wrote, to tell code moves from its own.
    Vec2 writtenPosition;
    float writtenAngle = 0;       // degrees
    std::unique_ptr<physics_detail::BodyProxy> proxy;
};

}  // namespace engine
