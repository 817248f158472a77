#pragma once
// A scene-bound event: an ordered list of calls raised together. Content binds
// (target object, component type, method, argument) entries; code can clear
// the list and add bindings or plain callbacks. Raising calls them in order.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

class Object;

// The argument a binding passes to its method (none, bool, int, float, text or an object).
using EventArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

class Event {
public:
    struct Binding {
        Ref<Object> target;        // object that holds the component
        std::string component;     // registered component type name
        std::string method;        // registered method name
        EventArg arg;
        std::function<void()> callback;  // set instead of the above for code-added calls
    };

    void Add(std::function<void()> callback);
    void AddBinding(Ref<Object> target, std::string component, std::string method, EventArg arg = {});
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    // Calls every entry in order; a binding whose target or method is gone is skipped (logged).
    void Invoke() const;

    std::vector<Binding> entries;
};

}  // namespace engine
