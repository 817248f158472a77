#include "engine/scene/Template.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/detail/FieldValue.h"
#include "engine/store/Content.h"

namespace engine {

Object* ObjectTemplate::Instantiate(Object* parent) const { return Build(parent, nullptr); }

Object* ObjectTemplate::Instantiate(Vec3 worldPosition, Object* parent) const { return Build(parent, &worldPosition); }

Object* ObjectTemplate::Build(Object* parent, const Vec3* worldPosition) const {
    Engine* engine = Engine::Current();
    if (!engine || !IsSet()) return nullptr;
    // Built under an inactive holder, the copy runs no creation call until it
    // has its place and its parent.
    Object* holder = engine->CreateObject("ObjectTemplate holder");
    holder->SetActive(false);
    Object* copy = source ? Prefabs::Clone(source.get(), holder) : Prefabs::Instantiate(path, holder);
    if (copy) {
        copy->SetActive(true);
        // The template's own rotation and scale stay local to the new parent.
        if (worldPosition) copy->localPosition = parent ? parent->InverseTransformPoint(*worldPosition) : *worldPosition;
        copy->SetParent(parent, false);
    }
    engine->Destroy(holder);  // empty by now; gone at the end of the frame
    return copy;
}

bool ReadField(const FieldValue& v, ObjectTemplate& out, LoadContext& ctx) {
    out = ObjectTemplate();
    if (v.json.is_string()) {
        out.path = v.json.get<std::string>();
        if (out.path.empty()) return true;
        if (!Content::IsSafeRelativePath(out.path)) {
            ctx.Report("refused template path \"" + out.path + "\"");
            out.path.clear();
            return false;
        }
        if (!Prefabs::Exists(out.path)) {
            ctx.Report("missing template \"" + out.path + "\"");
            return false;
        }
        return true;
    }
    if (v.json.is_null() || (v.json.is_object() && v.json.contains("ref"))) {
        ObjectTemplate* target = &out;
        return detail::ReadReference(v, ctx, [target](Object* o) { target->source = Ref<Object>(o); });
    }
    detail::ReportBadValue(ctx, "a template path or {\"ref\": \"path\"}");
    return false;
}

void CopyField(ObjectTemplate& dst, const ObjectTemplate& src, const CloneMap& map) {
    dst.path = src.path;
    Object* s = src.source.get();
    dst.source = Ref<Object>(s ? map.Map(s) : nullptr);
}

}  // namespace engine
