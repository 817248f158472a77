#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {

// What the physics world keeps for one registered collider.
struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    b2Body* host = nullptr;            // the body's b2Body, or this collider's own static body
    Rigidbody2D* hostBody = nullptr;   // null for a static collider
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    // The transform chain and settings the fixtures were built from; equal
    // signatures mean nothing needs rebuilding (no trigonometry on the hot path).
    std::vector<float> signature;
    std::vector<const Object*> chain;
    std::vector<float> geometry;       // the shape in the host frame
    bool trigger = false;
    bool bBuilt = false;
};

// What the physics world keeps for one registered body.
struct BodyProxy {
    std::vector<float> poseSignature;  // the object chain as the body last placed it
    std::vector<const Object*> poseChain;
    uint32_t watchedAt = 0;  // its object's entry among the watched objects
};

}  // namespace physics_detail

using physics_detail::BodyProxy;
using physics_detail::ColliderProxy;

namespace {

constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
uint64_t g_colliderSequence = 0;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The transform fields of every object from `o` to the root: the full local
// transform below `host`, only the scale at and above it (the body places those).
void AppendChain(std::vector<float>& sig, std::vector<const Object*>& chain, const Object* o, const Object* host) {
    bool above = false;
    for (; o; o = o->parent()) {
        if (o == host) above = true;
        chain.push_back(o);
        if (!above) {
            sig.insert(sig.end(), {o->localPosition.x, o->localPosition.y, o->localEulerAngles.x, o->localEulerAngles.y,
                                   o->localEulerAngles.z});
        }
        sig.insert(sig.end(), {o->localScale.x, o->localScale.y});
    }
}

// Simple polygon to triangles by ear clipping; convex polygons of up to eight points stay whole.
bool IsConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-9f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    auto inside = [](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
        auto cr = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
        return cr(a, b, q) >= 0 && cr(b, c, q) >= 0 && cr(c, a, q) >= 0;
    };
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex corner
            bool ear = true;
            for (size_t j = 0; j < p.size() && ear; ++j) {
                if (j == i || j == (i + 1) % p.size() || j == (i + p.size() - 1) % p.size()) continue;
                if (inside(p[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

// Points far enough apart for Box2D to keep a polygon (it welds closer ones).
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (b2DistanceSquared(pts[i], pts[j]) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(area) > 1e-6f;
}

// True when the object's frame and its host frame (its position and z turn)
// differ by its own scale alone: no x or y turns on it or above, no scale above.
bool OnlyScaledInHostFrame(const Object* o) {
    if (o->localEulerAngles.x != 0 || o->localEulerAngles.y != 0) return false;
    for (const Object* p = o->parent(); p; p = p->parent())
        if (p->localEulerAngles.x != 0 || p->localEulerAngles.y != 0 || p->localScale.x != 1 || p->localScale.y != 1)
            return false;
    return true;
}

// An axis-aligned rectangle becomes Box2D's own box (its centre exact, the
// same as a box made on Box2D directly); anything else its convex hull.
void SetPolygon(b2PolygonShape& poly, const std::vector<b2Vec2>& p) {
    bool rectangle = p.size() == 4 && ((p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                                       (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y));
    if (!rectangle) {
        poly.Set(p.data(), static_cast<int32>(p.size()));
        return;
    }
    b2Vec2 centre = 0.5f * (p[0] + p[2]);
    poly.SetAsBox(0.5f * std::fabs(p[2].x - p[0].x), 0.5f * std::fabs(p[2].y - p[0].y), centre, 0);
}

struct PairState {
    Ref<Collider2D> a, b;
    Ref<Object> objectA, objectB;
    bool trigger = false;
    int count = 0;         // touching fixture pairs
    bool reported = false; // enter sent, exit owed
};

}  // namespace

// The world of one engine: Box2D bodies for registered bodies and colliders.
class PhysicsWorld : public System, public b2ContactListener, public b2ContactFilter {
public:
    PhysicsWorld() : world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }
    ~PhysicsWorld() override {
        if (cachedWorld == this) cachedWorld = nullptr;
        for (Collider2D* c : colliders) c->proxy.reset();
        for (Rigidbody2D* r : bodies) {
            r->body = nullptr;
            r->bRegistered = false;
        }
    }

    // Queries come by the hundred a frame: the world is looked up once per engine.
    static PhysicsWorld& Get() {
        Engine& e = Engine::Get();
        if (!cachedWorld || cachedEngine != &e) {
            cachedWorld = &e.GetSystem<PhysicsWorld>();
            cachedEngine = &e;
        }
        return *cachedWorld;
    }

    // A body made dynamic by code takes a push in the same call.
    void ApplyType(Rigidbody2D* r) {
        if (r->body && r->body->GetType() != TypeOf(r->bodyType)) {
            r->body->SetType(TypeOf(r->bodyType));
            UpdateMass(r);
        }
    }

    void OnFixedStep(float) override {
        SyncIfChanged(true);
        world.Step(kStep, kVelocityIterations, kPositionIterations);
        // What the bodies write is what Box2D holds: still in sync, unless
        // something else was written since the sync.
        bool inSync = syncedWrites == WatchedWrites();
        WriteBack();
        if (inSync) syncedWrites = WatchedWrites();
        Dispatch();
    }

    // --- registration ---
    void Register(Collider2D* c) {
        if (c->proxy) return;
        c->proxy = std::make_unique<ColliderProxy>();
        c->proxy->world = this;
        colliders.push_back(c);
        dirty = true;
    }
    void Unregister(Collider2D* c) {
        if (!c->proxy) return;
        DropFixtures(c);
        c->proxy.reset();
        colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
        dirty = true;
    }
    void Register(Rigidbody2D* r) {
        if (r->bRegistered) return;
        r->bRegistered = true;
        r->proxy = std::make_unique<BodyProxy>();
        bodies.push_back(r);
        bodyByObject[r->object()] = r;
        dirty = true;
    }
    void Unregister(Rigidbody2D* r) {
        if (!r->bRegistered) return;
        for (Collider2D* c : colliders)
            if (c->proxy->hostBody == r) DropFixtures(c);
        if (r->body) {
            r->pendingVelocity = FromB2(r->body->GetLinearVelocity());
            r->pendingAngularVelocity = r->body->GetAngularVelocity();
            world.DestroyBody(r->body);
            r->body = nullptr;
        }
        r->bRegistered = false;
        r->proxy.reset();
        if (auto it = bodyByObject.find(r->object()); it != bodyByObject.end() && it->second == r) {
            bodyByObject.erase(it);
            for (Rigidbody2D* other : bodies)  // another body on the same object takes over
                if (other != r && other->object() == r->object()) bodyByObject[other->object()] = other;
        }
        bodies.erase(std::remove(bodies.begin(), bodies.end(), r), bodies.end());
        dirty = true;
    }

    // --- bringing Box2D up to date with the scene ---
    void Sync() {
        for (Rigidbody2D* r : bodies) SyncBody(r);
        for (Collider2D* c : colliders) SyncCollider(c);
    }

    // Syncs when anything Box2D was built from has changed since the last
    // sync: the objects, components and hierarchy (the engine's structure
    // version), or a number one of the watched objects, colliders or bodies
    // holds. Transforms and collider settings are watched values, so while no
    // watched value was written at all nothing is read again; the bodies'
    // plain settings and the layers (which only steps use: queries read the
    // layer live) are compared once per step.
    void SyncIfChanged(bool forStep) {
        if (!forStep && !dirty && syncedWrites == WatchedWrites() && syncedVersion == Engine::Get().StructureVersion())
            return;  // a query with nothing written since the last look
        SyncIfChangedSlow(forStep);
    }
    void SyncIfChangedSlow(bool forStep) {
        if (!dirty && syncedVersion == Engine::Get().StructureVersion()) {
            bool quiet = syncedWrites == WatchedWrites();
            if (!quiet && Unchanged()) {
                quiet = true;
                syncedWrites = WatchedWrites();  // the writes touched nothing physics reads
            }
            if (quiet && (!forStep || SettingsUnchanged())) return;
        }
        Sync();
        Remember();
    }

    // What Box2D now stands for; changes are looked for against it.
    void Remember() {
        watchedObjects.clear();
        watchedColliders.clear();
        watchedBodies.clear();
        watchedShapes.clear();
        watchedIndex.clear();
        // Each object once: a chain stops where an object already watched (and so its parents) starts.
        auto watchChain = [&](const Object* o) {
            for (; o; o = o->parent()) {
                if (!watchedIndex.try_emplace(o, static_cast<uint32_t>(watchedObjects.size())).second) break;
                watchedObjects.push_back(WatchedObject::Of(o));
            }
        };
        dirty = false;
        for (Collider2D* c : colliders) {
            ColliderProxy& p = *c->proxy;
            if (!p.bBuilt) dirty = true;  // waits for its body: try again next time
            WatchedCollider w{c, c->offset, c->isTrigger, p.hostBody, false, p.layer,
                              static_cast<uint32_t>(watchedShapes.size()), 0};
            if (w.host) w.simulated = w.host->simulated;
            c->AppendShapeNumbers(watchedShapes);
            w.shapeCount = static_cast<uint32_t>(watchedShapes.size() - w.shapeAt);
            watchedColliders.push_back(w);
            watchChain(c->object());
        }
        for (Rigidbody2D* r : bodies) {
            watchedBodies.push_back({r, r->bodyType, r->mass, r->gravityScale, r->drag, r->angularDrag, r->freezeRotation,
                                     r->simulated});
            watchChain(r->object());
            r->proxy->watchedAt = watchedIndex.at(r->object());
        }
        syncedVersion = Engine::Get().StructureVersion();
        syncedWrites = WatchedWrites();
    }

    // The watched objects and colliders hold what Box2D was built from.
    bool Unchanged() {
        for (const WatchedObject& w : watchedObjects)
            if (!w.Same()) return false;
        for (const WatchedCollider& w : watchedColliders) {
            const Collider2D* c = w.collider;
            if (!SameBits(Vec2(c->offset), w.offset) || c->isTrigger != w.trigger) return false;
            if (w.host && w.host->simulated != w.simulated) return false;
            scratchSig.clear();
            c->AppendShapeNumbers(scratchSig);
            if (scratchSig.size() != w.shapeCount) return false;
            for (size_t i = 0; i < scratchSig.size(); ++i)
                if (std::bit_cast<uint32_t>(scratchSig[i]) != std::bit_cast<uint32_t>(watchedShapes[w.shapeAt + i]))
                    return false;
        }
        return true;
    }

    // The plain fields a step reads: the bodies' settings and the colliders' layers.
    bool SettingsUnchanged() const {
        for (const WatchedBody& w : watchedBodies)
            if (!w.Same()) return false;
        for (const WatchedCollider& w : watchedColliders)
            if (w.collider->object()->layer != w.layer) return false;
        return true;
    }

    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    // The numbers a sync reads, as they stood; compared bit for bit (a NaN equals itself).
    struct WatchedObject {
        const Object* object;
        Vec3 position, euler, scale;
        int layer;
        static WatchedObject Of(const Object* o) {
            return {o, o->localPosition, o->localEulerAngles, o->localScale, o->layer};
        }
        bool Same() const {
            const Object* o = object;
            return SameBits(Vec3(o->localPosition), position) && SameBits(Vec3(o->localEulerAngles), euler) &&
                   SameBits(Vec3(o->localScale), scale) && o->layer == layer;
        }
    };
    struct WatchedCollider {
        const Collider2D* collider;
        Vec2 offset;
        bool trigger;
        const Rigidbody2D* host;  // an unsimulated body leaves the world
        bool simulated;
        int layer;                // as the fixtures were filtered
        uint32_t shapeAt, shapeCount;  // its shape numbers in watchedShapes
    };
    struct WatchedBody {
        const Rigidbody2D* body;
        RigidbodyType2D type;
        float mass, gravityScale, drag, angularDrag;
        bool freezeRotation, simulated;
        bool Same() const {
            const Rigidbody2D* r = body;
            return r->bodyType == type && SameBits(r->mass, mass) && SameBits(r->gravityScale, gravityScale) &&
                   SameBits(r->drag, drag) && SameBits(r->angularDrag, angularDrag) &&
                   r->freezeRotation == freezeRotation && r->simulated == simulated;
        }
    };

    // --- queries ---
    template <class Test>
    std::vector<Collider2D*> Query(const b2AABB& box, LayerMask mask, Test&& test) {
        SyncIfChanged(false);
        struct Callback : b2QueryCallback {
            std::vector<b2Fixture*>& found;
            explicit Callback(std::vector<b2Fixture*>& f) : found(f) {}
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                return true;
            }
        } cb(found);
        found.clear();
        world.QueryAABB(&cb, box);
        std::vector<Collider2D*> hits;
        for (b2Fixture* f : found) {
            Collider2D* c = ColliderOf(f);
            if (!c || !mask.Has(c->object()->layer)) continue;
            if (std::find(hits.begin(), hits.end(), c) != hits.end()) continue;
            if (test(f)) hits.push_back(c);
        }
        // Front-most first, then creation order: callers take the first hit as the one on top.
        if (hits.size() < 2) return hits;
        std::vector<std::pair<float, Collider2D*>> keyed;
        keyed.reserve(hits.size());
        for (Collider2D* c : hits) keyed.emplace_back(c->object()->position().z, c);
        std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
            if (x.first != y.first) return x.first < y.first;
            return x.second->creationIndex() < y.second->creationIndex();
        });
        for (size_t i = 0; i < keyed.size(); ++i) hits[i] = keyed[i].second;
        return hits;
    }

    bool TestPoint(const Collider2D* c, Vec2 p) {
        SyncIfChanged(false);
        if (!c->proxy) return false;
        for (b2Fixture* f : c->proxy->fixtures)
            if (f->TestPoint(ToB2(p))) return true;
        return false;
    }

    b2World world;

private:
    // --- b2ContactFilter / b2ContactListener ---
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || !a->proxy || !b->proxy) return false;
        return Layers::Collide(a->proxy->layer, b->proxy->layer);
    }
    void BeginContact(b2Contact* contact) override { Count(contact, +1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }

    void Count(b2Contact* contact, int delta) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        if (a->creationIndex() > b->creationIndex()) std::swap(a, b);
        auto key = std::make_pair(a->creationIndex(), b->creationIndex());
        auto [it, added] = pairs.try_emplace(key);
        PairState& s = it->second;
        if (added) {
            s.a = a;
            s.b = b;
            s.objectA = a->object();
            s.objectB = b->object();
        }
        s.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        s.count = std::max(0, s.count + delta);
        changed.push_back(key);
    }

    // Sends enter and exit calls for pairs whose touching state changed since
    // the last report; a fixture rebuilt inside one step makes no call.
    void Dispatch() {
        for (int round = 0; round < 16 && !changed.empty(); ++round) {
            std::vector<std::pair<uint64_t, uint64_t>> keys;
            keys.swap(changed);
            for (const auto& key : keys) {
                auto it = pairs.find(key);
                if (it == pairs.end()) continue;
                PairState s = it->second;
                bool touching = s.count > 0;
                if (touching != s.reported) {
                    it->second.reported = touching;
                    Notify(s, touching);
                }
                it = pairs.find(key);  // handlers may have changed the map
                if (it != pairs.end() && it->second.count == 0 && !it->second.reported) pairs.erase(it);
            }
        }
    }

    static void NotifySide(Object* self, Collider2D* own, Collider2D* other, Object* otherObject, bool trigger,
                           bool enter) {
        if (!self || self->IsDestroying() || !self->activeInHierarchy()) return;
        std::vector<Ref<Component>> targets;
        for (const auto& c : self->components())
            if (!c->IsRemoved() && dynamic_cast<ContactListener*>(c.get())) targets.emplace_back(c.get());
        Collision2D collision{other, own, otherObject, other ? other->attachedRigidbody() : nullptr};
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || c->IsRemoved()) continue;
            auto* listener = dynamic_cast<ContactListener*>(c);
            if (trigger) {
                if (enter) listener->OnTriggerEnter2D(other);
                else listener->OnTriggerExit2D(other);
            } else {
                if (enter) listener->OnCollisionEnter2D(collision);
                else listener->OnCollisionExit2D(collision);
            }
        }
    }

    void Notify(const PairState& s, bool enter) {
        NotifySide(s.objectA.get(), s.a.get(), s.b.get(), s.objectB.get(), s.trigger, enter);
        NotifySide(s.objectB.get(), s.b.get(), s.a.get(), s.objectA.get(), s.trigger, enter);
    }

    // --- bodies ---
    static b2BodyType TypeOf(RigidbodyType2D t) {
        switch (t) {
            case RigidbodyType2D::Kinematic: return b2_kinematicBody;
            case RigidbodyType2D::Static: return b2_staticBody;
            default: return b2_dynamicBody;
        }
    }

    void SyncBody(Rigidbody2D* r) {
        Object* o = r->object();
        if (!r->body) {
            b2BodyDef def;
            def.type = TypeOf(r->bodyType);
            Vec3 p = o->position();
            def.position = {p.x, p.y};
            def.angle = o->worldRotationZ() * kDegToRad;
            def.linearVelocity = ToB2(r->pendingVelocity);
            def.angularVelocity = r->pendingAngularVelocity;
            def.awake = !r->bPendingSleep;
            r->body = world.CreateBody(&def);
            r->writtenPosition = {p.x, p.y};
            r->writtenAngle = o->worldRotationZ();
            RecordPose(r);
            if (r->pendingForce != Vec2{} || r->pendingTorque != 0) {
                r->body->ApplyForceToCenter(ToB2(r->pendingForce), true);
                r->body->ApplyTorque(r->pendingTorque, true);
            }
            r->pendingVelocity = {};
            r->pendingAngularVelocity = 0;
            r->pendingForce = {};
            r->pendingTorque = 0;
            r->bPendingSleep = false;
            UpdateMass(r);
        }
        b2Body* b = r->body;
        if (b->GetType() != TypeOf(r->bodyType)) {
            b->SetType(TypeOf(r->bodyType));
            UpdateMass(r);
        }
        if (b->GetGravityScale() != r->gravityScale) b->SetGravityScale(r->gravityScale);
        if (b->GetLinearDamping() != r->drag) b->SetLinearDamping(r->drag);
        if (b->GetAngularDamping() != r->angularDrag) b->SetAngularDamping(r->angularDrag);
        if (b->IsFixedRotation() != r->freezeRotation) b->SetFixedRotation(r->freezeRotation);
        if (b->IsEnabled() != r->simulated) b->SetEnabled(r->simulated);
        if (b->GetMass() != r->mass && b->GetType() == b2_dynamicBody) UpdateMass(r);
        // Moved by code since the body last wrote it: the body jumps there.
        if (!PoseUnchanged(r)) {
            Vec3 p = o->position();
            float angle = o->worldRotationZ();
            b->SetTransform({p.x, p.y}, angle * kDegToRad);
            if (b->GetType() != b2_staticBody) b->SetAwake(true);  // so its contacts are looked at again
            r->writtenPosition = {p.x, p.y};
            r->writtenAngle = angle;
            RecordPose(r);
        }
    }

    // Signature of the body object's chain, to tell code moves from our own write-backs.
    void RecordPose(const Rigidbody2D* r) {
        BodyProxy& p = *r->proxy;
        p.poseSignature.clear();
        p.poseChain.clear();
        AppendChain(p.poseSignature, p.poseChain, r->object(), nullptr);
    }
    bool PoseUnchanged(const Rigidbody2D* r) {
        scratchSig.clear();
        scratchChain.clear();
        AppendChain(scratchSig, scratchChain, r->object(), nullptr);
        return scratchSig == r->proxy->poseSignature && scratchChain == r->proxy->poseChain;
    }

    void UpdateMass(Rigidbody2D* r) {
        b2Body* b = r->body;
        if (!b || b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        float mass = r->mass > 0 ? r->mass : 1.0f;
        if (md.mass > 0) {
            float k = mass / md.mass;
            md.I *= k;
        } else {
            md.center = {0, 0};
            md.I = mass / 6.0f;  // a unit square's inertia: bodies without colliders still turn
        }
        md.mass = mass;
        b->SetMassData(&md);
    }

    // Moves the bodies' objects where Box2D put them; the watched copy of
    // each moved object follows, so the move reads as no change.
    void WriteBack() {
        for (Rigidbody2D* r : bodies) {
            b2Body* b = r->body;
            if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            Vec2 p = FromB2(b->GetPosition());
            float angle = b->GetAngle() * kRadToDeg;
            if (p == r->writtenPosition && angle == r->writtenAngle) continue;
            Object* o = r->object();
            if (Object* parent = o->parent()) {
                o->SetPosition({p.x, p.y, o->position().z});
                o->localEulerAngles.z = angle - parent->worldRotationZ();
            } else {  // a root's local place is its world place
                o->localPosition.x = p.x;
                o->localPosition.y = p.y;
                o->localEulerAngles.z = angle;
            }
            r->writtenPosition = p;
            r->writtenAngle = angle;
            RecordPose(r);
            uint32_t at = r->proxy->watchedAt;
            if (at < watchedObjects.size() && watchedObjects[at].object == o) watchedObjects[at] = WatchedObject::Of(o);
        }
    }

    // --- colliders ---
    Rigidbody2D* HostOf(const Collider2D* c) {
        if (bodyByObject.empty()) return nullptr;
        for (const Object* o = c->object(); o; o = o->parent())
            if (auto it = bodyByObject.find(o); it != bodyByObject.end()) return it->second;
        return nullptr;
    }

    void DropFixtures(Collider2D* c) {
        ColliderProxy& p = *c->proxy;
        if (p.host) {
            // What rested on this shape must fall once it is gone.
            for (b2ContactEdge* e = p.host->GetContactList(); e; e = e->next) {
                b2Fixture* fa = e->contact->GetFixtureA();
                b2Fixture* fb = e->contact->GetFixtureB();
                if (ColliderOf(fa) == c || ColliderOf(fb) == c) e->other->SetAwake(true);
            }
            if (!p.hostBody) {
                world.DestroyBody(p.host);  // its own static body, fixtures with it
            } else {
                for (b2Fixture* f : p.fixtures) p.host->DestroyFixture(f);
                Rigidbody2D* r = p.hostBody;
                p.fixtures.clear();
                p.host = nullptr;
                UpdateMass(r);
            }
        }
        p.fixtures.clear();
        p.host = nullptr;
        p.hostBody = nullptr;
        p.bBuilt = false;
    }

    void SyncCollider(Collider2D* c) {
        ColliderProxy& p = *c->proxy;
        Rigidbody2D* host = HostOf(c);
        Object* o = c->object();
        const Object* hostObject = host ? host->object() : o;
        scratchSig.clear();
        scratchChain.clear();
        AppendChain(scratchSig, scratchChain, o, host ? hostObject : nullptr);
        scratchSig.insert(scratchSig.end(), {c->offset.x, c->offset.y, c->isTrigger ? 1.0f : 0.0f});
        c->AppendShapeNumbers(scratchSig);
        bool hostChanged = p.hostBody != host || (host && p.host != host->body);
        if (p.bBuilt && !hostChanged && scratchSig == p.signature && scratchChain == p.chain) {
            if (p.layer != o->layer) {
                p.layer = o->layer;
                for (b2Fixture* f : p.fixtures) f->Refilter();
            }
            return;
        }
        bool staticMoveOnly = p.bBuilt && !hostChanged && !host && scratchChain == p.chain;
        p.signature = scratchSig;
        p.chain = scratchChain;
        p.layer = o->layer;
        Collider2D::LocalShape shape = c->Shape();

        // The host frame: the body's object, or this object for a static collider.
        Vec3 hp = hostObject->position();
        float hostAngle = hostObject->worldRotationZ() * kDegToRad;
        b2Transform hostXf({hp.x, hp.y}, b2Rot(hostAngle));
        // On the host's own object the two frames differ by the object's scale
        // alone (while nothing tilts it or scales it from above): the shape is
        // then exact, not a round trip through world space.
        bool ownFrame = o == hostObject && OnlyScaledInHostFrame(o);
        auto toHost = [&](Vec2 local) {
            Vec2 v{local.x + c->offset.x, local.y + c->offset.y};
            if (ownFrame) return b2Vec2(v.x * o->localScale.x, v.y * o->localScale.y);
            Vec3 w = o->TransformPoint({v.x, v.y, 0});
            return b2MulT(hostXf, b2Vec2(w.x, w.y));
        };
        std::vector<std::vector<b2Vec2>> polys;
        b2CircleShape circle;
        if (shape.circle) {
            Vec3 s = o->lossyScale();
            circle.m_p = toHost(shape.centre);
            circle.m_radius = shape.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        } else {
            for (const auto& poly : shape.polygons) {
                std::vector<b2Vec2> pts;
                for (Vec2 v : poly) pts.push_back(toHost(v));
                polys.push_back(std::move(pts));
            }
        }

        // The shape in the host frame, to tell a pose change of a static collider from a new shape.
        std::vector<float> geometry{shape.circle ? 1.0f : 0.0f, circle.m_radius, circle.m_p.x, circle.m_p.y};
        for (const auto& pts : polys) {
            geometry.push_back(static_cast<float>(pts.size()));
            for (const b2Vec2& v : pts) geometry.insert(geometry.end(), {v.x, v.y});
        }
        if (staticMoveOnly && p.host && p.trigger == c->isTrigger && geometry.size() == p.geometry.size()) {
            bool same = true;
            for (size_t i = 0; same && i < geometry.size(); ++i) same = std::fabs(geometry[i] - p.geometry[i]) < 1e-5f;
            if (same) {
                p.host->SetTransform(hostXf.p, hostAngle);
                return;
            }
        }
        p.geometry = std::move(geometry);
        p.trigger = c->isTrigger;

        DropFixtures(c);
        if (host) {
            if (!host->body) return;  // appears with the body at the next sync
            p.host = host->body;
            p.hostBody = host;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = hostXf.p;
            def.angle = hostAngle;
            p.host = world.CreateBody(&def);
            p.hostBody = nullptr;
        }
        b2FixtureDef fd;
        fd.isSensor = c->isTrigger;
        fd.density = c->isTrigger ? 0.0f : 1.0f;
        fd.friction = kFriction;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        if (shape.circle) {
            if (circle.m_radius > 0) {
                fd.shape = &circle;
                p.fixtures.push_back(p.host->CreateFixture(&fd));
            }
        } else {
            for (auto& pts : polys) {
                if (!UsablePolygon(pts)) continue;  // a collapsed shape cannot be hit
                b2PolygonShape poly;
                SetPolygon(poly, pts);
                fd.shape = &poly;
                p.fixtures.push_back(p.host->CreateFixture(&fd));
            }
        }
        p.bBuilt = true;
        if (host) UpdateMass(host);
    }

    std::vector<Collider2D*> colliders;  // registration order
    std::vector<Rigidbody2D*> bodies;
    std::unordered_map<const Object*, Rigidbody2D*> bodyByObject;
    std::map<std::pair<uint64_t, uint64_t>, PairState> pairs;
    std::vector<std::pair<uint64_t, uint64_t>> changed;
    std::vector<float> scratchSig;
    std::vector<const Object*> scratchChain;
    std::vector<WatchedObject> watchedObjects;
    std::vector<WatchedCollider> watchedColliders;
    std::vector<WatchedBody> watchedBodies;
    std::vector<float> watchedShapes;
    uint64_t syncedVersion = 0;
    uint64_t syncedWrites = 0;       // WatchedWrites() when Box2D last matched every watched value
    std::unordered_map<const Object*, uint32_t> watchedIndex;  // an object's place in watchedObjects
    std::vector<b2Fixture*> found;   // a query's candidates, kept between queries
    bool dirty = true;               // a collider or body came or went since

    friend class Rigidbody2D;
    static inline PhysicsWorld* cachedWorld = nullptr;  // the world of cachedEngine, for Get
    static inline const Engine* cachedEngine = nullptr;
};

// Content sets the watched fields as their plain types.
template <class T>
bool ReadField(const FieldValue& v, Watched<T>& out, LoadContext& ctx) {
    T value = out;
    bool ok = ReadField(v, value, ctx);
    out = value;
    return ok;
}
bool ReadField(const FieldValue& v, WatchedVec2& out, LoadContext& ctx) {
    Vec2 value = out;
    bool ok = ReadField(v, value, ctx);
    out = value;
    return ok;
}
template <class T>
bool ReadField(const FieldValue& v, WatchedList<T>& out, LoadContext& ctx) {
    std::vector<T> items = out;
    bool ok = ReadField(v, items, ctx);
    out = std::move(items);
    return ok;
}

// --- Collider2D ---

Collider2D::Collider2D() : sequence(++g_colliderSequence) {}

Collider2D::~Collider2D() {
    if (proxy && proxy->world) proxy->world->Unregister(this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Register(this); }
void Collider2D::OnDisable() {
    if (proxy) proxy->world->Unregister(this);
}
void Collider2D::OnDestroy() {
    if (proxy) proxy->world->Unregister(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return object() ? object()->GetComponentInParent<Rigidbody2D>() : nullptr; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!proxy) return false;
    return proxy->world->TestPoint(this, worldPoint);
}

void Collider2D::Describe(Fields& f) {
    f("offset", &Collider2D::offset);
    f("isTrigger", &Collider2D::isTrigger);
}

Collider2D::LocalShape BoxCollider2D::Shape() const {
    float hx = size.x / 2, hy = size.y / 2;
    LocalShape s;
    s.polygons.push_back({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
    return s;
}

void BoxCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f("size", &BoxCollider2D::size);
}

Collider2D::LocalShape CircleCollider2D::Shape() const {
    LocalShape s;
    s.circle = true;
    s.radius = radius;
    return s;
}

void CircleCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f("radius", &CircleCollider2D::radius);
}

Collider2D::LocalShape PolygonCollider2D::Shape() const {
    LocalShape s;
    if (points.size() < 3) return s;
    const std::vector<Vec2>& p = points;
    if (p.size() <= b2_maxPolygonVertices && IsConvex(p)) s.polygons.push_back(p);
    else s.polygons = Triangulate(p);
    return s;
}

void PolygonCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f("points", &PolygonCollider2D::points);
}

ENGINE_COMPONENT(BoxCollider2D);
ENGINE_COMPONENT(CircleCollider2D);
ENGINE_COMPONENT(PolygonCollider2D);

// --- Rigidbody2D ---

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (bRegistered)
        if (Engine* e = Engine::Current()) e->GetSystem<PhysicsWorld>().Unregister(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Register(this); }
void Rigidbody2D::OnDisable() {
    if (bRegistered) PhysicsWorld::Get().Unregister(this);
}
void Rigidbody2D::OnDestroy() {
    if (bRegistered) PhysicsWorld::Get().Unregister(this);
}

Vec2 Rigidbody2D::velocity() const { return body ? FromB2(body->GetLinearVelocity()) : pendingVelocity; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body) body->SetLinearVelocity(ToB2(v));
    else pendingVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return (body ? body->GetAngularVelocity() : pendingAngularVelocity) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    float w = degreesPerSecond * kDegToRad;
    if (body) body->SetAngularVelocity(w);
    else pendingAngularVelocity = w;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (!body) {
        // Kept for the body's first step; an impulse becomes the velocity it would give.
        if (mode == ForceMode2D::Impulse) pendingVelocity += force / (mass > 0 ? mass : 1.0f);
        else pendingForce += force;
        return;
    }
    PhysicsWorld::Get().ApplyType(this);
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (!body) {
        if (mode == ForceMode2D::Impulse) pendingAngularVelocity += torque / ((mass > 0 ? mass : 1.0f) / 6.0f);
        else pendingTorque += torque;
        return;
    }
    PhysicsWorld::Get().ApplyType(this);
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

void Rigidbody2D::Sleep() {
    if (body) body->SetAwake(false);
    else bPendingSleep = true;
}

void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
    else bPendingSleep = false;
}

bool Rigidbody2D::IsSleeping() const { return body ? !body->IsAwake() : bPendingSleep; }

void Rigidbody2D::Describe(Fields& f) {
    f("bodyType", &Rigidbody2D::bodyType);
    f("mass", &Rigidbody2D::mass);
    f("gravityScale", &Rigidbody2D::gravityScale);
    f("drag", &Rigidbody2D::drag);
    f("angularDrag", &Rigidbody2D::angularDrag);
    f("freezeRotation", &Rigidbody2D::freezeRotation);
    f("simulated", &Rigidbody2D::simulated);
}

ENGINE_COMPONENT(Rigidbody2D);

// --- queries ---

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask) {
    b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return PhysicsWorld::Get().Query(box, mask, [&](b2Fixture* f) { return f->TestPoint(p); });
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Vec2 c = ToB2(centre);
    b2AABB box;
    box.lowerBound = c - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = c + b2Vec2(circle.m_radius, circle.m_radius);
    b2Transform at(c, b2Rot(0));
    return PhysicsWorld::Get().Query(box, mask, [&](b2Fixture* f) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform())) return true;
        return false;
    });
}

Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask) {
    auto hits = OverlapCircleAll(centre, radius, mask);
    return hits.empty() ? nullptr : hits.front();
}

Vec2 gravity() { return FromB2(PhysicsWorld::Get().world.GetGravity()); }
void SetGravity(Vec2 g) { PhysicsWorld::Get().world.SetGravity(ToB2(g)); }

}  // namespace Physics2D

}  // namespace engine
