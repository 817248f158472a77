#pragma once
// 2D physics queries and contact calls. The world steps every fixed step
// (0.02 s) on Box2D; contacts found in a step are reported after it to every
// component of both objects that implements ContactListener.
#include <cstdint>
#include <vector>

#include "engine/scene/Layers.h"
#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class Object;
class Rigidbody2D;

// One side's view of a collision: the other collider, its object and body.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider (null once destroyed)
    Collider2D* otherCollider = nullptr;  // this side's collider
    Object* object = nullptr;             // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null when static
};

// Mix into a component to receive contact calls for its object's colliders.
// A collision is between two solid colliders; a trigger contact when either is
// a trigger. Enter comes once when a pair starts touching, exit once when it
// stops (also when a collider is switched off or destroyed).
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

namespace Physics2D {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Query hits are ordered front-most first (smaller world z of the collider's
// object), then by collider creation order. Triggers are hit too.
std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask = kAllLayers);
// The first hit of OverlapCircleAll, or null.
Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask = kAllLayers);

Vec2 gravity();                  // world units per second squared, default (0, -9.81)
void SetGravity(Vec2 g);

}  // namespace Physics2D

}  // namespace engine
