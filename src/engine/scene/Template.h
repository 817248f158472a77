#pragma once
// An object template held by a component field: a template file by resource
// path ("Prefabs/Effect/Spark") or a scene object to copy. Content writes a
// path as text and a scene object as {"ref": "Path/In/Scene"}; null is none.
//
// One rule for every copy: the copy's root is active, whatever the source's
// own flag (a scene object kept as a template rests inactive so that it
// neither shows nor acts itself), and it is placed before its creation calls
// run, so Awake and OnEnable already see where it stands.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class ObjectTemplate {
public:
    std::string path;    // resource path of a template file; empty when the template is a scene object
    Ref<Object> source;  // the scene object copied; none when the template is a file

    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string resourcePath) : path(std::move(resourcePath)) {}
    explicit ObjectTemplate(Object* sceneObject) : source(sceneObject) {}

    // True when a file or a (still living) scene object is named.
    bool IsSet() const { return !path.empty() || source; }
    explicit operator bool() const { return IsSet(); }

    // A copy, active, under `parent` (none: a top object of the scene) at its
    // template's own local transform. Null when unset, when the source object
    // is gone, or when the file is missing or refused (logged).
    Object* Instantiate(Object* parent = nullptr) const;
    // The same, placed at a world position.
    Object* Instantiate(Vec3 worldPosition, Object* parent = nullptr) const;

private:
    Object* Build(Object* parent, const Vec3* worldPosition) const;
};

// Content: text is a resource path (checked when read: a path that leaves the
// content folder or names no template is reported), {"ref": "path"} a scene object.
bool ReadField(const FieldValue& v, ObjectTemplate& out, LoadContext& ctx);
// A cloned component's template follows the copy when its source object was cloned with it.
void CopyField(ObjectTemplate& dst, const ObjectTemplate& src, const CloneMap& map);

}  // namespace engine
