/*
 * Keeps the table of component types through which content names components, fields and event
 * methods as text, and converts JSON values into typed fields. Prefab building looks up a
 * ComponentType here, creates the component through its `add` and reads its fields, while cloning
 * looks types up by their C++ type. A reader given an unusable value reports it to the LoadContext
 * and returns false. References cannot be resolved while a tree is half built, so they are queued
 * in the context for ResolveAll.
 */
#include "engine/scene/Registry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

// Constructed at the first call, so code that registers during static initialisation finds it
// ready whatever the order of the source files.
Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

void Registry::Add(std::unique_ptr<ComponentType> type) {
    for (auto& t : types)
        if (t->name == type->name) {
            std::fprintf(stderr, "registry: component type \"%s\" registered twice\n", type->name.c_str());
            std::abort();  // two classes under one name: a programming error caught at start-up
        }
    // The table holds owning pointers, so ComponentType addresses handed out earlier stay valid
    // when it grows.
    types.push_back(std::move(type));
}

const ComponentType* Registry::Find(std::string_view name) const {
    for (auto& t : types)
        if (t->name == name) return t.get();
    return nullptr;
}

// Compares the type_info objects by value and needs the exact class: a class derived from a
// registered one is not found under its base.
const ComponentType* Registry::FindByType(const std::type_info& type) const {
    for (auto& t : types)
        if (*t->type == type) return t.get();
    return nullptr;
}

// The result points at the element inside `fields`, not at a copy, so it lives no longer than this
// ComponentType.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Component* Object::AddComponentByName(std::string_view typeName) {
    const ComponentType* t = Registry::Get().Find(typeName);
    if (!t) {
        Log::Warning("unknown component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return t->add(this);
}

// --- field readers ---

namespace {
using json = nlohmann::ordered_json;

bool ReadNumber(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

// Accepts a list or an object with x, y, z, w keys. In the object form `minCount` is not applied:
// one key is enough and missing ones leave `out` as it was, so {"y": 4} read over (1, 2) gives (1,
// 4). A failure can leave `out` partly written, so callers pass a scratch array.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        const char* keys[] = {"x", "y", "z", "w"};
        size_t found = 0;
        for (size_t i = 0; i < maxCount; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
            ++found;
        }
        return found >= 1;
    }
    return false;
}

// Returns -1 for a character that is not a hex digit, which callers must test before using the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

namespace detail {
void ReportBadValue(LoadContext& ctx, std::string_view what) { ctx.Report("expected " + std::string(what)); }
bool IsList(const FieldValue& v) { return v.json.is_array(); }
size_t ListSize(const FieldValue& v) { return v.json.is_array() ? v.json.size() : 0; }
void ForEachListItem(const FieldValue& v, const std::function<void(size_t, const FieldValue&)>& fn) {
    if (!v.json.is_array()) return;
    for (size_t i = 0; i < v.json.size(); ++i) fn(i, FieldValue(v.json[i]));
}

// A number is taken as it is, without checking that an entry has that value; only names are looked
// up. On failure `out` is untouched.
bool ReadEnumField(const FieldValue& v, std::span<const EnumEntry> entries, long long& out, LoadContext& ctx) {
    if (v.json.is_number_integer()) {
        out = v.json.get<long long>();
        return true;
    }
    if (v.json.is_string()) {
        const EnumEntry* e = FindEnumByName(entries, v.json.get<std::string>());
        if (e) {
            out = e->value;
            return true;
        }
        ctx.Report("no enum member \"" + v.json.get<std::string>() + "\"");
        return false;
    }
    ReportBadValue(ctx, "an enum member name or number");
    return false;
}

// A null is assigned at once, while a path, given as text or as {"ref": "a/b"}, is only queued.
// True therefore means the value had the right form, not that the object exists; a path that leads
// nowhere is reported by ResolveAll.
bool ReadReference(const FieldValue& v, LoadContext& ctx, std::function<void(Object*)> assign) {
    std::string path;
    if (v.json.is_null()) {
        assign(nullptr);
        return true;
    }
    if (v.json.is_string()) path = v.json.get<std::string>();
    else if (v.json.is_object() && v.json.contains("ref") && v.json["ref"].is_string()) path = v.json["ref"].get<std::string>();
    else {
        ReportBadValue(ctx, "a reference path");
        return false;
    }
    ctx.fixups.emplace_back(path, std::move(assign));
    // Must be pushed together with the fix-up, because ResolveAll pairs the two lists by index.
    ctx.fixupWhere.push_back(ctx.where);
    return true;
}

// A float is cut towards zero, so 2.9 gives 2. Text goes through atoi, so "12" gives 12 and "abc"
// gives 0. An object argument gives 0.
int ArgAsInt(const EventArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}
// Converts from int only; an argument of another kind gives 0.
float ArgAsFloat(const EventArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
// Only a bool or an int can give true.
bool ArgAsBool(const EventArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}
// Text is returned unchanged and an int in decimal; the other kinds give an empty string.
std::string ArgAsString(const EventArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    return "";
}
Object* ArgAsObject(const EventArg& a) {
    if (auto* o = std::get_if<Ref<Object>>(&a)) return o->get();
    return nullptr;
}
}  // namespace detail

// Whole numbers are accepted too, with 0 as false and others as true.
bool ReadField(const FieldValue& v, bool& out, LoadContext& ctx) {
    if (v.json.is_boolean()) {
        out = v.json.get<bool>();
        return true;
    }
    if (v.json.is_number_integer()) {
        out = v.json.get<long long>() != 0;
        return true;
    }
    detail::ReportBadValue(ctx, "true or false");
    return false;
}

bool ReadField(const FieldValue& v, long long& out, LoadContext& ctx) {
    if (v.json.is_number_integer()) {
        out = v.json.get<long long>();
        return true;
    }
    if (v.json.is_number_float()) {
        double d = v.json.get<double>();
        // A number written with a decimal point is accepted when it has no fraction: 3.0 reads as
        // 3, while 3.5 is reported.
        if (d == static_cast<double>(static_cast<long long>(d))) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    detail::ReportBadValue(ctx, "an integer");
    return false;
}

bool ReadField(const FieldValue& v, int& out, LoadContext& ctx) {
    long long n = 0;
    if (!ReadField(v, n, ctx)) return false;
    // Read at 64 bits first so that a value such as 3000000000 is reported here instead of
    // wrapping round.
    if (n < INT32_MIN || n > INT32_MAX) {
        detail::ReportBadValue(ctx, "a 32-bit integer");
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool ReadField(const FieldValue& v, double& out, LoadContext& ctx) {
    if (ReadNumber(v.json, out)) return true;
    detail::ReportBadValue(ctx, "a number");
    return false;
}

bool ReadField(const FieldValue& v, float& out, LoadContext& ctx) {
    double d = 0;
    if (!ReadField(v, d, ctx)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadField(const FieldValue& v, std::string& out, LoadContext& ctx) {
    if (v.json.is_string()) {
        out = v.json.get<std::string>();
        return true;
    }
    // Null stands for empty text and counts as a success.
    if (v.json.is_null()) {
        out.clear();
        return true;
    }
    detail::ReportBadValue(ctx, "text");
    return false;
}

bool ReadField(const FieldValue& v, Vec2& out, LoadContext& ctx) {
    // Reads into a copy of the current value, so a bad entry leaves the field unchanged and an
    // object with only one key keeps the other component.
    float f[2] = {out.x, out.y};
    if (!ReadFloats(v.json, f, 2, 2)) {
        detail::ReportBadValue(ctx, "a 2D vector [x, y]");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool ReadField(const FieldValue& v, Vec3& out, LoadContext& ctx) {
    float f[3] = {out.x, out.y, 0};
    if (!ReadFloats(v.json, f, 2, 3)) {
        detail::ReportBadValue(ctx, "a vector [x, y, z]");
        return false;
    }
    // A list of two numbers is enough, and z is then 0: [1, 2] gives (1, 2, 0).
    out = {f[0], f[1], f[2]};
    return true;
}

// Text holds two hex digits per channel, with or without a leading #. With six digits alpha keeps
// its starting 1, so "#ff8000" gives about (1, 0.502, 0, 1). A list holds three or four numbers
// that are used unscaled, again with alpha 1 when it is left out.
bool ReadField(const FieldValue& v, Color& out, LoadContext& ctx) {
    if (v.json.is_string()) {
        std::string s = v.json.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() == 6 || s.size() == 8) {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i < s.size() / 2; ++i) {
                int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
                // A bad digit only clears `ok`; the channel computed from it is thrown away with
                // the rest.
                if (hi < 0 || lo < 0) ok = false;
                ch[i] = (hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {ch[0], ch[1], ch[2], ch[3]};
                return true;
            }
        }
    } else {
        float f[4] = {1, 1, 1, 1};
        if (v.json.is_array() && ReadFloats(v.json, f, 3, 4)) {
            out = {f[0], f[1], f[2], f[3]};
            return true;
        }
    }
    detail::ReportBadValue(ctx, "a colour \"#rrggbb[aa]\" or [r, g, b, a]");
    return false;
}

// Replaces the whole binding list. A malformed entry is reported and skipped, so indices count the
// bindings kept, not the positions in the JSON list. The queued fix-ups hold the address of `out`,
// so the event must stay where it is until ResolveAll has run.
bool ReadField(const FieldValue& v, Event& out, LoadContext& ctx) {
    if (!v.json.is_array()) {
        detail::ReportBadValue(ctx, "a list of event bindings");
        return false;
    }
    out.Clear();
    out.entries.reserve(v.json.size());  // fix-ups write into these slots later
    bool ok = true;
    for (const auto& b : v.json) {
        if (!b.is_object() || !b.contains("component") || !b.contains("method") || !b["component"].is_string() ||
            !b["method"].is_string()) {
            detail::ReportBadValue(ctx, "an event binding {\"target\", \"component\", \"method\", \"arg\"}");
            ok = false;
            continue;
        }
        EventArg arg;
        if (b.contains("arg")) {
            const auto& a = b["arg"];
            // Integers are tested before numbers in general, because is_number is true for both: 3
            // becomes an int and 3.5 a float.
            if (a.is_boolean()) arg = a.get<bool>();
            else if (a.is_number_integer()) arg = static_cast<int>(a.get<long long>());
            else if (a.is_number()) arg = a.get<float>();
            else if (a.is_string()) arg = a.get<std::string>();
        }
        const ComponentType* type = Registry::Get().Find(b["component"].get<std::string>());
        // An unknown component or method is reported, but the binding is still added and the
        // result is not turned to false.
        if (!type || !type->FindMethod(b["method"].get<std::string>()))
            ctx.Report("event binds unknown method " + b["component"].get<std::string>() + "." + b["method"].get<std::string>());
        // Added before the target is read, because a null target is assigned immediately and needs
        // its slot to exist.
        out.entries.push_back(Event::Binding{{}, b["component"].get<std::string>(), b["method"].get<std::string>(), arg, nullptr});
        size_t index = out.entries.size() - 1;
        Event* ev = &out;
        if (b.contains("target")) {
            FieldValue target(b["target"]);
            // ReadReference stands to the left of && so that it still runs when an earlier binding
            // has already made `ok` false.
            ok = detail::ReadReference(target, ctx, [ev, index](Object* o) { ev->entries[index].target = Ref<Object>(o); }) && ok;
        } else {
            ev->entries[index].target = Ref<Object>(ctx.current);  // no target: the object holding the event
        }
        if (b.contains("arg") && b["arg"].is_object() && b["arg"].contains("ref")) {
            FieldValue a(b["arg"]);
            detail::ReadReference(a, ctx, [ev, index](Object* o) { ev->entries[index].arg = Ref<Object>(o); });
        }
    }
    return ok;
}

// Copies everything first, then passes each object held as a target or argument through the map,
// so that bindings within a cloned tree reach the copies. Empty references stay empty.
void CopyField(Event& dst, const Event& src, const CloneMap& map) {
    dst = src;
    for (auto& b : dst.entries) {
        if (Object* t = b.target.get()) b.target = Ref<Object>(map.Map(t));
        if (auto* o = std::get_if<Ref<Object>>(&b.arg))
            if (Object* t = o->get()) b.arg = Ref<Object>(map.Map(t));
    }
}

}  // namespace engine
