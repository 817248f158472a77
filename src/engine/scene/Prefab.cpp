/*
 * Turns JSON object trees into live engine objects and copies live trees. Text goes through Parse,
 * then a Builder walks the nodes recursively, creating objects and components and handing each
 * field value to its registered reader. References to other objects wait in the LoadContext as
 * fix-ups until the tree they point into exists. BuildGuarded sets the order for scenes, templates
 * and clones alike: build, resolve, then run the creation calls. Parsed templates stay in one
 * shared cache, which OverrideForTest also writes to and ClearCache empties.
 */
#include "engine/scene/Prefab.h"

#include <map>
#include <memory>

#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {
namespace {
using json = nlohmann::ordered_json;

// The transparent comparator lets a string_view be looked up without building a string. The values
// are shared pointers, so a build that holds its document keeps it alive even if ClearCache runs
// meanwhile.
std::map<std::string, std::shared_ptr<json>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<json>, std::less<>> cache;
    return cache;
}

// The nesting check reads the raw text first, so the parser never runs on text it refuses. With
// the last argument of json::parse false, bad syntax gives a discarded value instead of an
// exception. An empty "objects" list passes, since a scene may be empty.
std::shared_ptr<json> Parse(std::string_view text, const std::string& source) {
    if (!Content::CheckJsonNesting(text, source)) return nullptr;
    auto doc = std::make_shared<json>(json::parse(text, nullptr, false));
    if (doc->is_discarded()) {
        Log::Error(source + ": not valid JSON");
        return nullptr;
    }
    if (!doc->is_object() || !((doc->contains("objects") && (*doc)["objects"].is_array()) ||
                               (doc->contains("object") && (*doc)["object"].is_object()))) {
        Log::Error(source + ": expected {\"objects\": [...]} or {\"object\": {...}}");
        return nullptr;
    }
    return doc;
}

// A non-number halfway through leaves the earlier elements already written to `out`, so pass a
// scratch array and use it only when this returns true, as BuildObject does.
bool ReadFloatList(const json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

class Builder {
public:
    explicit Builder(LoadContext& c) : ctx(c) {}

    // Returns nullptr only when the node itself gave no object. A bad key, component or child is
    // reported and skipped, and the rest of the node is still built.
    Object* BuildObject(const json& node, Object* parent, int depth) {
        if (!node.is_object()) {
            ctx.Report("an object entry is not a JSON object");
            return nullptr;
        }
        // Top-level objects start at depth 0, so depth 64 is the last one accepted.
        if (depth > 64) {
            ctx.Report("objects nested more than 64 deep");
            return nullptr;
        }
        Object* obj = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) {
                ctx.Report("\"template\" must be a resource path");
                return nullptr;
            }
            // The template supplies the base object and this node's own keys are applied on top:
            // name, layer, tag and transform replace the template's values, while components and
            // children are added to those it brought.
            obj = BuildTemplateInline(t->get<std::string>(), parent, depth);
            if (!obj) return nullptr;
        } else {
            obj = Engine::Get().CreateObject("Object", parent);
        }
        // Set before Path() is taken, so that reports show the final name. A template's own
        // references are already resolved by now, so renaming its root does not break paths that
        // start with the old name.
        if (auto n = node.find("name"); n != node.end() && n->is_string()) obj->name = n->get<std::string>();
        std::string savedWhere = ctx.where;
        ctx.where = obj->Path();

        for (auto& [key, value] : node.items()) {
            if (key == "name" || key == "template" || key == "components" || key == "children") continue;
            if (key == "active") {
                if (value.is_boolean()) obj->bActiveForBuild(value.get<bool>());
                else ctx.Report("\"active\" must be true or false");
            } else if (key == "layer") {
                // SetLayerByName logs an unknown name itself. A whole number from 0 to 31 is taken
                // directly as the index.
                if (value.is_string()) obj->SetLayerByName(value.get<std::string>());
                else if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32) obj->layer = value.get<int>();
                else ctx.Report("\"layer\" must be a layer name");
            } else if (key == "tag") {
                if (value.is_string()) obj->tag = value.get<std::string>();
            } else if (key == "position" || key == "rotation" || key == "scale") {
                auto* target = key == "position" ? &obj->localPosition : key == "rotation" ? &obj->localEulerAngles : &obj->localScale;
                // Seeded with the current value so that a two-element list keeps z: on a template
                // whose position is (0, 0, 5), "position": [1, 2] gives (1, 2, 5).
                float f[3] = {target->x, target->y, target->z};
                if (value.is_number() && key != "position") {
                    // A lone number: the z angle, or a uniform scale.
                    float v = value.get<float>();
                    *target = key == "rotation" ? Vec3{0, 0, v} : Vec3{v, v, v};
                } else if (ReadFloatList(value, f, 2, 3)) {
                    *target = {f[0], f[1], f[2]};
                } else {
                    ctx.Report("\"" + key + "\" must be [x, y] or [x, y, z]");
                }
            } else {
                ctx.Report("unknown object key \"" + key + "\"");
            }
        }

        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) ctx.Report("\"components\" must be a list");
            else
                for (const auto& c : *comps) BuildComponent(c, obj);
        }
        // The result of each child is ignored, so one that fails does not stop its siblings.
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) ctx.Report("\"children\" must be a list");
            else
                for (const auto& k : *kids) BuildObject(k, obj, depth + 1);
        }
        ctx.where = savedWhere;
        return obj;
    }

private:
    Object* BuildTemplateInline(const std::string& path, Object* parent, int depth) {
        auto doc = LoadTemplate(path);
        if (!doc) {
            ctx.Report("missing template \"" + path + "\"");
            return nullptr;
        }
        // `depth` is passed on unchanged because the template's root takes the place of the
        // current node. A template whose root names itself as its template would therefore never
        // reach the depth limit; this count stops it, letting 16 levels through and refusing the
        // 17th.
        if (++templateDepth > 16) {
            ctx.Report("templates nested too deep at \"" + path + "\"");
            --templateDepth;
            return nullptr;
        }
        // The template's own references resolve within the template.
        LoadContext inner;
        inner.source = "template " + path;
        Builder b(inner);
        // The inner builder goes on from this count instead of 0, so a chain of templates is
        // counted across all the builders it creates.
        b.templateDepth = templateDepth;
        const json& root = doc->contains("object") ? (*doc)["object"] : (*doc)["objects"][0];
        Object* obj = b.BuildObject(root, parent, depth);
        // ResolvePath searches only `tops`, so the root must be listed before ResolveAll runs.
        if (obj) inner.tops.push_back(obj);
        inner.ResolveAll();
        ctx.problems += inner.problems;
        --templateDepth;
        return obj;
    }

    void BuildComponent(const json& c, Object* obj) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Report("a component needs \"type\"");
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = Registry::Get().Find(typeName);
        if (!type) {
            ctx.Report("unknown component type \"" + typeName + "\"");
            return;
        }
        Component* comp = type->add(obj);
        std::string savedWhere = ctx.where;
        // An event binding without a target points at this object, so it has to be set before any
        // field is read.
        ctx.current = obj;
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            ctx.where = savedWhere + " " + typeName + "." + key;
            if (key == "enabled") {
                if (value.is_boolean()) comp->SetEnabledForBuild(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                ctx.Report("unknown field");
                continue;
            }
            FieldValue v(value);
            field->read(comp, v, ctx);
        }
        ctx.where = savedWhere;
    }

    LoadContext& ctx;
    int templateDepth = 0;

public:
    static std::shared_ptr<json> LoadTemplate(std::string_view path) {
        auto& cache = Cache();
        // The cache is asked before the path is checked. That is enough because both places that
        // insert into it have checked the path first.
        if (auto it = cache.find(path); it != cache.end()) return it->second;
        if (!Content::IsSafeRelativePath(path)) {
            Log::Error("template: refused resource path \"" + std::string(path) + "\"");
            return nullptr;
        }
        auto text = Content::ReadText("resources/" + std::string(path) + ".json");
        if (!text) return nullptr;
        auto doc = Parse(*text, "template " + std::string(path));
        // Only a successful parse is kept, so a missing or malformed file is read again at the
        // next request.
        if (doc) cache.emplace(std::string(path), doc);
        return doc;
    }
};

// Builds with lifecycle calls held back, resolves references, then runs the
// creation calls of the active objects.
template <class Fn>
std::vector<Object*> BuildGuarded(LoadContext& ctx, Fn&& build) {
    Engine& e = Engine::Get();
    // A count, not a flag, so that the end of a nested build does not lift the hold of the outer
    // one.
    ++e.buildDepth;
    std::vector<Object*> tops = build();
    ctx.tops = tops;
    ctx.ResolveAll();
    --e.buildDepth;
    // Runs after the count has dropped and the references are assigned, so creation calls meet a
    // finished tree. An entry is null when its root could not be built, and a root that is
    // inactive itself or sits under an inactive parent is passed over.
    for (Object* o : tops)
        if (o && o->activeInHierarchy()) o->ActivateBuilt();
    return tops;
}

}  // namespace

// --- LoadContext ---

void LoadContext::Report(const std::string& message) {
    // Source, place and message are joined, as in "template Prefabs/A: Root/Child Mover.speed:
    // expected a number". The count lets a nested template add its problems to those of the
    // context that uses it.
    ++problems;
    Log::Warning(source + ": " + (where.empty() ? "" : where + ": ") + message);
}

// The first segment must equal the name of a top object and the rest is left to Find:
// "Panel/Title/Icon" looks for "Title/Icon" under "Panel". When several tops share the name, the
// search moves on to the next if the rest is not found under one.
Object* LoadContext::ResolvePath(const std::string& path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Object* top : tops) {
        if (!top || top->name != first) continue;
        if (slash == std::string::npos) return top;
        if (Object* found = top->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

// `fixups` and `fixupWhere` run in parallel, so entry i of the second names the field that held
// path i. The assignment is also made when nothing was found, which sets the reference to null.
void LoadContext::ResolveAll() {
    for (size_t i = 0; i < fixups.size(); ++i) {
        auto& [path, assign] = fixups[i];
        Object* o = ResolvePath(path);
        if (!o) {
            where = fixupWhere[i];
            Report("no object at reference path \"" + path + "\"");
        }
        assign(o);
    }
    fixups.clear();
    fixupWhere.clear();
}

namespace Prefabs {

bool ValidateText(std::string_view text, const std::string& source) { return Parse(text, source) != nullptr; }

// True means the text had the right shape. Objects that could not be built are logged and left
// out, and the others remain.
bool BuildScene(std::string_view text, const std::string& source) {
    auto doc = Parse(text, source);
    if (!doc) return false;
    LoadContext ctx;
    ctx.source = source;
    // A lone "object" becomes a list of one, so a single loop serves both shapes. The conditional
    // yields a value of its own, which the const reference keeps alive. If both keys are present
    // "objects" wins here, while InstantiateDoc prefers "object".
    const json& list = doc->contains("objects") ? (*doc)["objects"] : json::array({(*doc)["object"]});
    BuildGuarded(ctx, [&] {
        std::vector<Object*> tops;
        Builder b(ctx);
        for (const auto& node : list)
            if (Object* o = b.BuildObject(node, nullptr, 0)) tops.push_back(o);
        return tops;
    });
    return true;
}

static Object* InstantiateDoc(const json& doc, const std::string& source, Object* parent) {
    const json& root = doc.contains("object") ? doc["object"] : doc["objects"][0];
    if (doc.contains("objects") && doc["objects"].size() != 1)
        Log::Warning(source + ": a template holds one object tree; using the first");
    LoadContext ctx;
    ctx.source = source;
    auto tops = BuildGuarded(ctx, [&] {
        Builder b(ctx);
        Object* o = b.BuildObject(root, parent, 0);
        // The list always has one entry, which is null when the root could not be built, and that
        // null is what the caller gets.
        return std::vector<Object*>{o};
    });
    return tops.empty() ? nullptr : tops[0];
}

Object* Instantiate(std::string_view path, Object* parent) {
    if (!Engine::Current()) return nullptr;
    auto doc = Builder::LoadTemplate(path);
    if (!doc) {
        Log::Error("template: cannot instantiate \"" + std::string(path) + "\"");
        return nullptr;
    }
    // InstantiateDoc takes element 0 of a const document, where an index past the end is undefined
    // behaviour, so an empty list must stop here.
    if (doc->contains("objects") && (*doc)["objects"].empty()) return nullptr;
    return InstantiateDoc(*doc, "template " + std::string(path), parent);
}

// Loads and caches the template on the way, so an Instantiate that follows finds it already
// parsed.
bool Exists(std::string_view path) { return Builder::LoadTemplate(path) != nullptr; }

Object* InstantiateFromText(std::string_view text, std::string_view sourceName, Object* parent) {
    auto doc = Parse(text, std::string(sourceName));
    if (!doc || (doc->contains("objects") && (*doc)["objects"].empty())) return nullptr;
    return InstantiateDoc(*doc, std::string(sourceName), parent);
}

void ClearCache() { Cache().clear(); }

bool OverrideForTest(std::string_view path, std::string_view text) {
    if (!Content::IsSafeRelativePath(path)) {
        Log::Error("template override: refused resource path \"" + std::string(path) + "\"");
        return false;
    }
    auto doc = Parse(text, "template override " + std::string(path));
    if (!doc) return false;
    // Replaces a template that was already read; a plain emplace would leave the earlier one in
    // place.
    Cache().insert_or_assign(std::string(path), doc);
    return true;
}

// Works in two passes inside one guarded build. The first creates every object and component and
// records source and copy in `map`; the second copies the fields. A field may refer to an object
// later in the tree, so no field can be copied until the map is complete.
Object* Clone(Object* source, Object* parent) {
    if (!source || !Engine::Current()) return nullptr;
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> copies;
    LoadContext ctx;
    ctx.source = "clone of " + source->name;
    auto tops = BuildGuarded(ctx, [&] {
        // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
        auto copyTree = [&](Object* src, Object* dstParent, auto& self) -> Object* {
            Object* dst = Engine::Get().CreateObject(src->name, dstParent);
            map.objects[src] = dst;
            dst->tag = src->tag;
            dst->layer = src->layer;
            dst->localPosition = src->localPosition;
            dst->localEulerAngles = src->localEulerAngles;
            dst->localScale = src->localScale;
            // Takes the source's own flag, not its state in the hierarchy, so a copy of an active
            // object under an inactive parent can be active elsewhere.
            dst->bActiveForBuild(src->activeSelf());
            for (const auto& c : src->components()) {
                if (c->IsRemoved()) continue;
                const ComponentType* type = Registry::Get().FindByType(typeid(*c));
                if (!type) {
                    Log::Warning("clone: component " + c->TypeName() + " on \"" + src->name + "\" is not registered; skipped");
                    continue;
                }
                Component* copy = type->add(dst);
                copy->SetEnabledForBuild(c->enabled());
                map.components[c.get()] = copy;
                copies.emplace_back(copy, c.get());
            }
            for (Object* child : src->children())
                if (!child->IsDestroying()) self(child, dst, self);
            return dst;
        };
        Object* root = copyTree(source, parent, copyTree);
        for (auto& [dst, src] : copies) {
            // Never null, because the first pass puts only components of registered types into
            // `copies`.
            const ComponentType* type = Registry::Get().FindByType(typeid(*src));
            for (const FieldInfo& f : type->fields) f.copy(dst, src, map);
        }
        return std::vector<Object*>{root};
    });
    return tops[0];
}

}  // namespace Prefabs
}  // namespace engine
