/*
 * Implements the object tree: parents own their children, the engine owns the roots, and world
 * transforms are computed from the parent chain at every call. Active state is cached instead, on
 * each object and its components. SetActive and SetParent first refresh those flags through the
 * whole subtree and then let CollectActivationChange call the components, so callbacks meet a tree
 * whose flags already agree. Attach brings a new component to the same state when its object is
 * already active.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/BlockPool.h"

namespace engine {
namespace {

// A 3x3 linear part and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    // The right factor applies first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), which is why
    // parents stand on the left in WorldMatrix.
    Affine operator*(const Affine& o) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        r.t = Apply(o.t);
        return r;
    }
    Affine Inverse() const {
        const auto& a = m;
        float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        Affine r;
        if (std::fabs(det) < 1e-12f) {
            // A zero scale somewhere: keep positions finite rather than dividing by zero.
            r.t = -t;
            // The linear part stays identity, so just the translation is undone. The determinant
            // shrinks with the product of the three scales: a uniform scale of 0.00005 gives
            // 1.25e-13 and already counts as zero.
            return r;
        }
        float inv = 1.0f / det;
        r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
        r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
        r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
        r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
        r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
        r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
        r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
        r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
        r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
        // The inverse must send t back to the origin, so its translation is minus the inverted
        // linear part applied to t.
        Vec3 nt = r.Apply(t);
        r.t = -nt;
        return r;
    }
};

Affine Rotation(Vec3 euler) {
    // Most objects are not turned, or turned about z only: skip the identity factors.
    if (euler.x == 0 && euler.y == 0) {
        Affine rz;
        if (euler.z == 0) return rz;
        float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
        rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
        return rz;
    }
    // Applied z first, then x, then y: R = Ry * Rx * Rz.
    float cx = std::cos(euler.x * kDegToRad), sx = std::sin(euler.x * kDegToRad);
    float cy = std::cos(euler.y * kDegToRad), sy = std::sin(euler.y * kDegToRad);
    float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
    Affine rz, rx, ry;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    return ry * rx * rz;
}

Affine LocalMatrix(const Object& o) {
    Affine r = Rotation(o.localEulerAngles);
    // Scaling columns, not rows, makes the scale act before the rotation: with scale (2, 1, 1) and
    // a 90 degree turn about z, local (1, 0, 0) lands on (0, 2, 0).
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] *= o.localScale.x;
        r.m[i][1] *= o.localScale.y;
        r.m[i][2] *= o.localScale.z;
    }
    r.t = o.localPosition;
    return r;
}

// Recurses to the root and caches nothing, so the cost grows with depth; a null object gives the
// identity.
Affine WorldMatrix(const Object* o) {
    if (!o) return Affine{};
    Affine local = LocalMatrix(*o);
    return o->parent() ? WorldMatrix(o->parent()) * local : local;
}

// Blocks of 64 bytes, a cache line, up to 1 KB.
detail::BlockPool& Blocks() {
    // Never deleted, so an object destroyed during static teardown still has a pool to return its
    // block to.
    static detail::BlockPool* pool = new detail::BlockPool(64, 1024);
    return *pool;
}

}  // namespace

void* Object::operator new(std::size_t size) { return Blocks().Allocate(size); }

void Object::operator delete(void* p, std::size_t size) noexcept { Blocks().Deallocate(p, size); }

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
    // Children and components go first, so their handles read none while ours still does.
    childList.clear();
    componentList.clear();
}

Vec3 Object::position() const { return WorldMatrix(this).t; }

void Object::SetPosition(Vec3 world) {
    // The stored position is in the parent's space, so the world point goes through the inverse of
    // the parent's matrix.
    localPosition = parentObj ? WorldMatrix(parentObj).Inverse().Apply(world) : world;
}

// Multiplies scales axis by axis and ignores rotation, so it is exact only where no turned object
// sits under a non-uniform scale.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = parentObj; p; p = p->parentObj) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// Adds up the z angles without wrapping, so 270 under 180 gives 450. The sum matches the real turn
// while the chain turns about z alone and no scale is negative.
float Object::worldRotationZ() const {
    float z = 0;
    for (const Object* o = this; o; o = o->parentObj) z += o->localEulerAngles.z;
    return z;
}

Vec3 Object::TransformPoint(Vec3 local) const { return WorldMatrix(this).Apply(local); }

void Object::TransformPoints(std::span<const Vec3> in, std::span<Vec3> out) const {
    // One matrix serves the whole batch, and the shorter span sets how many points are written.
    const Affine m = WorldMatrix(this);
    for (size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = m.Apply(in[i]);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const { return WorldMatrix(this).Inverse().Apply(world); }

bool Object::SetLayerByName(std::string_view layerName) {
    int index = Layers::IndexOf(layerName);
    if (index < 0) {
        Log::Warning("object \"" + name + "\": unknown layer \"" + std::string(layerName) + "\"");
        return false;
    }
    layer = index;
    return true;
}

const std::string& Object::layerName() const { return Layers::NameOf(layer); }

// Updates flags and the engine's callable state but calls no component hook. The object's own flag
// is written before the recursion because each child reads it from its parent.
void Object::RefreshActiveInHierarchy() {
    const bool now = bActive && (!parentObj || parentObj->bActiveInHierarchy);
    if (now == bActiveInHierarchy) return;  // the subtree depends on this value alone
    bActiveInHierarchy = now;
    Engine* engine = Engine::Current();
    for (auto& c : componentList) {
        c->bOwnerActive = now;
        if (engine) engine->RefreshCallable(c.get());
    }
    for (auto& child : childList) child->RefreshActiveInHierarchy();
}

bool Object::IsDestroying() const {
    for (const Object* o = this; o; o = o->parentObj)
        if (o->bDestroying) return true;
    return false;
}

void Object::SetActive(bool active) {
    if (bActive == active) return;
    bool wasActive = activeInHierarchy();
    bActive = active;
    RefreshActiveInHierarchy();
    if (Engine* engine = Engine::Current()) engine->OnHierarchyChanged();
    bool nowActive = activeInHierarchy();
    // Under an inactive parent the object's own flag changes but its effective state does not, so
    // no component hears of it.
    if (wasActive != nowActive) CollectActivationChange(nowActive);
}

void Object::ForEachInTree(const std::function<void(Object*)>& fn, bool includeInactive) {
    fn(this);
    // Read after fn has run on this object, so children it adds are visited too. The copy lets fn
    // reorder or move children, but the objects in it must stay alive until the walk ends.
    std::vector<Object*> kids = children();
    for (Object* child : kids) {
        if (!includeInactive && !child->bActive) continue;
        child->ForEachInTree(fn, includeInactive);
    }
}

void Object::CollectActivationChange(bool becameActive) {
    Engine* engine = Engine::Current();
    // Only the objects whose active-in-hierarchy state changed: the inactive
    // children keep their state and are skipped.
    ForEachInTree(
        [&](Object* o) {
            // Copied because Awake or OnEnable may attach components; Attach handles those itself.
            std::vector<Component*> comps;
            for (auto& c : o->componentList) comps.push_back(c.get());
            for (Component* c : comps) {
                if (c->bRemoved) continue;
                if (becameActive) {
                    // Leaves this object only; the walk still goes on to its children.
                    if (!o->activeInHierarchy()) return;  // deactivated again by a sibling's call
                    if (!c->bAwoken) {
                        // Set before the call, so a nested activation from inside Awake cannot run
                        // it a second time.
                        c->bAwoken = true;
                        c->Awake();
                    }
                    // bEnableNotified pairs each OnEnable with one OnDisable. The flags are read
                    // after Awake, which may have disabled or removed the component.
                    if (c->bEnabled && !c->bEnableNotified && !c->bRemoved) {
                        c->bEnableNotified = true;
                        c->OnEnable();
                    }
                    if (!c->bStarted && engine) engine->QueueStart(c);
                } else {
                    if (c->bEnableNotified) {
                        c->bEnableNotified = false;
                        c->OnDisable();
                    }
                    if (engine) engine->StopRoutines(c);
                }
            }
        },
        false);
}

Object* Object::root() {
    Object* o = this;
    while (o->parentObj) o = o->parentObj;
    return o;
}

Object* Object::GetChild(size_t index) const { return index < childList.size() ? childList[index].get() : nullptr; }

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(childList.size());
    for (const auto& c : childList) out.push_back(c.get());
    return out;
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parentObj)
        if (o == ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parentObj) return;
    // IsChildOf counts the object itself, so parenting an object to itself is refused here as
    // well.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("object \"" + name + "\": cannot be parented under its own descendant");
        return;
    }
    Engine* engine = Engine::Current();
    if (!engine) return;
    bool wasActive = activeInHierarchy();
    // World values must be read before the move, while the old parent chain still defines them.
    Vec3 world = position();
    Vec3 worldScale = lossyScale();
    float worldZ = worldRotationZ();

    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                return;
            }
    };
    take(parentObj ? parentObj->childList : engine->roots);
    // Between the two lists self is the sole owner. An object found in neither its parent's list
    // nor the roots is left as it was.
    if (!self) return;
    parentObj = newParent;
    (newParent ? newParent->childList : engine->roots).push_back(std::move(self));
    RefreshActiveInHierarchy();
    engine->OnHierarchyChanged();

    if (worldPositionStays) {
        // Relies on parentObj already being the new parent, whose matrix SetPosition inverts.
        SetPosition(world);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        // World scale 3 under a parent scale of 2 becomes local 1.5; where the parent scale is
        // almost zero, the world scale is taken over undivided.
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        float pz = newParent ? newParent->worldRotationZ() : 0;
        // Only z is adjusted: world 90 under a parent at 30 becomes local 60, while the x and y
        // angles keep their local values.
        localEulerAngles.z = worldZ - pz;
    }
    bool nowActive = activeInHierarchy();
    // Comes last so that the callbacks see the new parent and the final transform.
    if (wasActive != nowActive) CollectActivationChange(nowActive);
}

// Roots are counted in the engine's list. An object not found gives 0, the same as a first child.
int Object::GetSiblingIndex() const {
    const auto* list = parentObj ? &parentObj->childList : (Engine::Current() ? &Engine::Current()->roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto* list = parentObj ? &parentObj->childList : (Engine::Current() ? &Engine::Current()->roots : nullptr);
    if (!list) return;
    int current = GetSiblingIndex();
    std::unique_ptr<Object> self = std::move((*list)[current]);
    list->erase(list->begin() + current);
    // Clamped after the removal, so the list size means last place: in [A, B, C], moving A to 2 or
    // to 9 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Each piece of the path picks the first matching direct child, inactive ones included, with no
// return to a later sibling of the same name when the rest fails. An empty path gives null.
Object* Object::Find(std::string_view path) const {
    const Object* o = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const auto& c : o->childList)
            if (!c->bDestroying && c->name == piece) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        o = next;
    }
    return o == this ? nullptr : const_cast<Object*>(o);
}

// Starts with the root's name, which Find does not expect when called on that root.
std::string Object::Path() const { return parentObj ? parentObj->Path() + "/" + name : name; }

Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and active flag are set before registration and Awake, both of which may rely on them.
    c->owner = this;
    c->bOwnerActive = bActiveInHierarchy;
    componentList.push_back(std::move(component));
    Engine* engine = Engine::Current();
    if (engine) engine->RegisterComponent(c);
    // During a build or on an inactive object no hook runs here; for an inactive one,
    // CollectActivationChange makes the calls once it becomes active.
    if (engine && !engine->IsBuilding() && activeInHierarchy()) {
        c->bAwoken = true;
        c->Awake();
        // Awake may have disabled or removed the component or deactivated the object, so all three
        // are checked again.
        if (c->bEnabled && !c->bRemoved && activeInHierarchy()) {
            c->bEnableNotified = true;
            c->OnEnable();
        }
        engine->QueueStart(c);
    }
    return c;
}

}  // namespace engine
