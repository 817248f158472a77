#pragma once
// The component registry: type name to factory, the fields scene content may
// set and the methods scene-bound events may call. A component type declares
// them once, beside its fields:
//
//   static void Describe(engine::Fields& f) {
//       f("triggerCount", &TouchTrigger::triggerCount);
//       f.Method("OnTouchEvent", &TouchTrigger::OnTouchEvent);
//   }
//
// and registers in its .cpp with ENGINE_COMPONENT(TouchTrigger).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class FieldValue;   // a content value (engine-internal)
class LoadContext;  // reference fix-ups while a tree is built (engine-internal)

// Maps source objects and components to their copies while cloning.
struct CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    Object* Map(Object* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

// --- reading content values into fields (one overload per supported kind) ---
bool ReadField(const FieldValue& v, bool& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, int& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, long long& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, float& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, double& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, std::string& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, Vec2& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, Vec3& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, Color& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, Event& out, LoadContext& ctx);

namespace detail {
bool ReadEnumField(const FieldValue& v, std::span<const EnumEntry> entries, long long& out, LoadContext& ctx);
// Registers a reference to resolve once the tree is built: `assign` gets the object at the path (or null).
bool ReadReference(const FieldValue& v, LoadContext& ctx, std::function<void(Object*)> assign);
size_t ListSize(const FieldValue& v);
bool IsList(const FieldValue& v);
void ForEachListItem(const FieldValue& v, const std::function<void(size_t, const FieldValue&)>& fn);
void ReportBadValue(LoadContext& ctx, std::string_view what);
}  // namespace detail

template <DeclaredEnum E>
bool ReadField(const FieldValue& v, E& out, LoadContext& ctx) {
    long long n = 0;
    if (!detail::ReadEnumField(v, EnumEntries<E>(), n, ctx)) return false;
    out = static_cast<E>(n);
    return true;
}

template <class T>
bool ReadField(const FieldValue& v, Ref<T>& out, LoadContext& ctx) {
    Ref<T>* target = &out;
    return detail::ReadReference(v, ctx, [target](Object* o) {
        if constexpr (std::is_same_v<T, Object>) {
            *target = Ref<Object>(o);
        } else {
            *target = Ref<T>(o ? o->GetComponent<T>() : nullptr);
        }
    });
}

template <class T>
bool ReadField(const FieldValue& v, std::vector<T>& out, LoadContext& ctx) {
    if (!detail::IsList(v)) {
        detail::ReportBadValue(ctx, "a list");
        return false;
    }
    size_t n = detail::ListSize(v);
    out.clear();
    out.resize(n);  // references write into these slots later, so no reallocation after this
    bool ok = true;
    detail::ForEachListItem(v, [&](size_t i, const FieldValue& item) { ok = ReadField(item, out[i], ctx) && ok; });
    return ok;
}

// --- copying fields while cloning: references into the cloned tree follow the copy ---
template <class T>
void CopyField(T& dst, const T& src, const CloneMap&) {
    dst = src;
}
template <class T>
void CopyField(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
    T* p = src.get();
    if constexpr (std::is_same_v<T, Object>) {
        dst = Ref<Object>(p ? map.Map(p) : nullptr);
    } else {
        dst = Ref<T>(p ? dynamic_cast<T*>(map.Map(static_cast<Component*>(p))) : nullptr);
    }
}
template <class T>
void CopyField(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CopyField(dst[i], src[i], map);
}
void CopyField(Event& dst, const Event& src, const CloneMap& map);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

// What a text field names, so that a content check can find the named thing.
enum class NameKind {
    None,      // plain text
    Sound,     // an audio clip
    State,     // an animator state of the component's character (the nearest animator)
    Template,  // an object template's resource path
    Curve,     // a named animation curve
    Child,     // a child (name or "a/b" path) of the component's object
    Object,    // an object of the scene, by name
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component*, const FieldValue&, LoadContext&)> read;
    std::function<void(Component* dst, const Component* src, const CloneMap&)> copy;
    NameKind names = NameKind::None;  // set with FieldTag::Names
    // The names the field holds now (empty texts left out); set with the kind.
    std::function<std::vector<std::string>(const Component*)> texts;
};

// Returned by Fields' field declaration, to tag it:
//   f("clip", &Chime::clip).Names(engine::NameKind::Sound);
//   f("steps", &Order::steps).Names(engine::NameKind::State, [](const Step& s) {
//       return std::vector<std::string>{s.startState, s.endState}; });
template <class C, class M>
class FieldTag {
public:
    FieldTag(FieldInfo& i, M C::*m) : info(i), member(m) {}

    // A text field, or a list of texts.
    void Names(NameKind kind) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "only a text field or a list of texts names something by itself");
        Names(kind, [](const std::string& s) { return std::vector<std::string>{s}; });
    }
    // Any field: `project` gives the names of one value (of each item of a list).
    template <class P>
    void Names(NameKind kind, P project) {
        info.names = kind;
        info.texts = [m = member, project](const Component* c) {
            std::vector<std::string> out;
            const C* self = dynamic_cast<const C*>(c);
            if (!self) return out;
            auto add = [&](const auto& value) {
                for (std::string& s : project(value))
                    if (!s.empty()) out.push_back(std::move(s));
            };
            if constexpr (detail::IsVector<M>::value && !std::is_invocable_v<P, const M&>)
                for (const auto& item : self->*m) add(item);
            else
                add(self->*m);
            return out;
        };
    }

private:
    FieldInfo& info;  // valid until the next field is declared
    M C::*member;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component*, const EventArg&)> call;
};

struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<Component*(Object*)> add;
    std::function<Component*(Object*)> find;   // this type (or a subclass) on the object
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

namespace detail {
int ArgAsInt(const EventArg& a);
float ArgAsFloat(const EventArg& a);
bool ArgAsBool(const EventArg& a);
std::string ArgAsString(const EventArg& a);
Object* ArgAsObject(const EventArg& a);

template <class A>
std::decay_t<A> ConvertArg(const EventArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgAsBool(a);
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(ArgAsInt(a));
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(ArgAsInt(a));
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(ArgAsFloat(a));
    else if constexpr (std::is_same_v<D, std::string>) return ArgAsString(a);
    else if constexpr (std::is_same_v<D, Object*>) return ArgAsObject(a);
    else static_assert(sizeof(D) == 0, "unsupported event argument type");
}
}  // namespace detail

// Collects a type's fields and methods (see the header comment).
class Fields {
public:
    explicit Fields(ComponentType& t) : type(t) {}

    template <class C, class M>
    FieldTag<C, M> operator()(const char* name, M C::*member) {
        type.fields.push_back(FieldInfo{
            name,
            [member](Component* c, const FieldValue& v, LoadContext& ctx) {
                C* self = dynamic_cast<C*>(c);
                return self && ReadField(v, self->*member, ctx);
            },
            [member](Component* dst, const Component* src, const CloneMap& map) {
                C* d = dynamic_cast<C*>(dst);
                const C* s = dynamic_cast<const C*>(src);
                if (d && s) CopyField(d->*member, s->*member, map);
            },
            NameKind::None, nullptr});
        return FieldTag<C, M>(type.fields.back(), member);
    }

    template <class C>
    void Method(const char* name, void (C::*fn)()) {
        type.methods.push_back({name, [fn](Component* c, const EventArg&) {
                                    if (C* self = dynamic_cast<C*>(c)) (self->*fn)();
                                }});
    }
    template <class C, class A>
    void Method(const char* name, void (C::*fn)(A)) {
        type.methods.push_back({name, [fn](Component* c, const EventArg& a) {
                                    if (C* self = dynamic_cast<C*>(c)) (self->*fn)(detail::ConvertArg<A>(a));
                                }});
    }

private:
    ComponentType& type;
};

class Registry {
public:
    static Registry& Get();

    template <class T>
    void Register(const char* name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->type = &typeid(T);
        t->add = [](Object* o) -> Component* { return o->AddComponent<T>(); };
        t->find = [](Object* o) -> Component* { return o->GetComponent<T>(); };
        if constexpr (requires(Fields& f) { T::Describe(f); }) {
            Fields f(*t);
            T::Describe(f);
        }
        Add(std::move(t));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(const std::type_info& type) const;

private:
    void Add(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types;
};

}  // namespace engine

#define ENGINE_COMPONENT(T) \
    static const bool engine_registered_##T = (engine::Registry::Get().Register<T>(#T), true)
