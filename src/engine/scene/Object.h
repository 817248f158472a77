#pragma once
// A scene object: name, layer, tag, active flag, a place in the hierarchy and
// a transform, plus the components that give it behaviour. Objects are owned
// by their parent (roots by the engine) and destroyed only through Destroy.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/base/Watched.h"

namespace engine {

class Component;
class Engine;

class Object : public Tracked {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;
    // Objects come from size-class blocks, so that those made together sit together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // index in the layer table (content/layers.json)

    // Transform, relative to the parent: position in world units, Euler angles
    // in degrees (applied z, then x, then y), scale (may be negative to mirror).
    // Watched, so physics learns of a move without reading every transform.
    WatchedVec3 localPosition;
    WatchedVec3 localEulerAngles;
    WatchedVec3 localScale{1, 1, 1};

    // World-space transform.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotationZ() const;  // sum of the z angles up the chain, in degrees
    Vec3 TransformPoint(Vec3 local) const;
    // Several points at once, the world transform built once (`out` as long as `in`).
    void TransformPoints(std::span<const Vec3> in, std::span<Vec3> out) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Sets the layer by its name in the layer table; false (and logged) when unknown.
    bool SetLayerByName(std::string_view layerName);
    const std::string& layerName() const;

    // Activity: the object's own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return bActive; }
    bool activeInHierarchy() const { return bActiveInHierarchy; }  // kept up to date on every change
    void SetActive(bool active);

    // Hierarchy. Children keep their order; `worldPositionStays` keeps the world
    // position (local position recomputed), otherwise the local one is kept.
    Object* parent() const { return parentObj; }
    Object* root();
    size_t childCount() const { return childList.size(); }
    Object* GetChild(size_t index) const;
    std::vector<Object*> children() const;
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Object* ancestor) const;  // true for the object itself too
    // A child by name, or a descendant by "a/b" path; inactive ones included.
    Object* Find(std::string_view path) const;
    // "Root/Child/Name" from the top of the hierarchy.
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object and then its parents.
    template <class T>
    T* GetComponentInParent() const;
    // Searches this object and its descendants in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    // Adds a component by its registered type name; nullptr (logged) when unknown.
    Component* AddComponentByName(std::string_view typeName);

    // Kept across scene loads (roots only).
    bool keepAcrossLoads = false;
    // True once Destroy has been asked for this object or an ancestor.
    bool IsDestroying() const;

    // Content building: set the flag without lifecycle calls, then run the
    // creation calls of the finished tree.
    void bActiveForBuild(bool active) {
        bActive = active;
        RefreshActiveInHierarchy();
    }
    void ActivateBuilt() { CollectActivationChange(true); }

private:
    friend class Engine;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    void CollectActivationChange(bool becameActive);
    void ForEachInTree(const std::function<void(Object*)>& fn, bool includeInactive);
    // Recomputes the cached hierarchy state here and below, after a flag or parent changed.
    void RefreshActiveInHierarchy();

    bool bActive = true;
    bool bActiveInHierarchy = true;  // bActive here and on every ancestor
    bool bDestroying = false;
    Object* parentObj = nullptr;
    std::vector<std::unique_ptr<Object>> childList;
    std::vector<std::unique_ptr<Component>> componentList;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

// The component T on the descendant of `parent` at `path` (a child's name or an
// "a/b" path, inactive objects included); nullptr when any step is missing.
template <class T>
T* FindComponent(const Object* parent, std::string_view path) {
    Object* child = parent ? parent->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : componentList)
        if (!c->IsRemoved())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : componentList)
        if (!c->IsRemoved())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parentObj)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : childList) {
        if (!includeInactive && !child->bActive) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto visit = [&](const Object* o, auto& self) -> void {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        for (const auto& child : o->childList) {
            if (!includeInactive && !child->bActive) continue;
            self(child.get(), self);
        }
    };
    visit(this, visit);
    return out;
}

}  // namespace engine
