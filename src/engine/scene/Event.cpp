/*
 * Keeps a list of calls and turns each content binding from names into a component and a
 * registered method only when the event is raised. Nothing looked up is kept between raises, so
 * every raise works with the target and registry as they are then.
 */
#include "engine/scene/Event.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace engine {

void Event::Add(std::function<void()> callback) {
    Binding b;
    b.callback = std::move(callback);
    entries.push_back(std::move(b));
}

void Event::AddBinding(Ref<Object> target, std::string component, std::string method, EventArg arg) {
    entries.push_back(Binding{std::move(target), std::move(component), std::move(method), std::move(arg), nullptr});
}

void Event::Invoke() const {
    // A copy: a handler may clear or extend this event while it runs.
    std::vector<Binding> calls = entries;
    // A call that uses Clear or Add changes later raises; this one still makes the calls it began
    // with.
    for (const Binding& b : calls) {
        if (b.callback) {
            b.callback();
            continue;
        }
        Object* target = b.target.get();
        if (!target) continue;  // the target was destroyed: nothing to call
        const ComponentType* type = Registry::Get().Find(b.component);
        const MethodInfo* method = type ? type->FindMethod(b.method) : nullptr;
        // An unknown component type ends here too, since it leaves the method null.
        if (!method) {
            Log::Warning("event: no method " + b.component + "." + b.method);
            continue;
        }
        Component* c = type->find(target);
        if (!c) {
            Log::Warning("event: object \"" + target->name + "\" has no " + b.component);
            continue;
        }
        method->call(c, b.arg);
    }
}

}  // namespace engine
