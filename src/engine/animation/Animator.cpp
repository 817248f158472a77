/*
 * Plays state machines read from JSON controllers. The parsed data is constant, cached and shared
 * between animators, while each animator keeps its own position, parameter values and behaviour
 * instances in its runtime. Once per animation update the system advances the enabled animators: a
 * requested state is entered, time runs on, events are raised on the object's components, and the
 * sprite is set last. Controllers load lazily, at the first call that needs one. Behaviours and
 * event receivers are foreign code that may destroy the animator or swap its controller, so the
 * update checks for both after calling them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

struct EventData {
    float time = 0;
    std::string method;
    EventArg arg;
};

struct FrameData {
    float time = 0;
    std::string sprite;
};

struct BehaviourData {
    const StateBehaviours::Type* type = nullptr;
    json fields;
};

// The part of a state that all animators share. Links to other states are indexes into the
// controller's list, and a behaviour is kept as its type and raw fields, from which animators
// build their own instances.
struct StateData {
    std::string name;
    float length = 1;          // seconds
    bool loop = false;
    float speed = 1;
    std::string speedParameter;
    int next = -1;             // state taken at the clip's end, -1 to hold the last frame
    std::vector<EventData> events;   // by time
    std::vector<FrameData> frames;   // by time
    std::vector<BehaviourData> behaviours;
};

struct ControllerData {
    std::string path;
    std::vector<StateData> states;
    std::vector<std::pair<std::string, float>> parameters;
    int defaultState = 0;

    // Linear search; of several states with one name the first is found.
    int Find(std::string_view name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

std::vector<StateBehaviours::Type>& BehaviourTypes() {
    static std::vector<StateBehaviours::Type> types;
    return types;
}

void LogOnce(const std::string& line);

// Integers are tested before numbers in general, which include them: 3 arrives as an int, 3.0 as a
// float. Null, arrays and objects give an empty argument.
EventArg ReadArg(const json& a) {
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_number_integer()) return static_cast<int>(a.get<long long>());
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    return {};
}

std::shared_ptr<const ControllerData> Parse(const std::string& path, const std::string& text) {
    const std::string where = "controller " + path;
    // With exceptions turned off, broken text comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("states") || !doc["states"].is_array() ||
        doc["states"].empty()) {
        Log::Error(where + ": not a controller (needs a non-empty \"states\" list)");
        return nullptr;
    }
    auto c = std::make_shared<ControllerData>();
    c->path = path;
    auto num = [&](const json& o, const char* key, float fallback) {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_number()) {
            Log::Warning(where + ": \"" + key + "\" must be a number");
            return fallback;
        }
        return o[key].get<float>();
    };
    // Runs parallel to the states: a skipped state adds to neither list, so index i means the same
    // state in both.
    std::vector<std::string> nextNames;
    for (const auto& s : doc["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            Log::Warning(where + ": a state without a name is skipped");
            continue;
        }
        StateData st;
        st.name = s["name"].get<std::string>();
        // A negative length becomes 0, and a state of length 0 is over as soon as it is entered.
        st.length = std::max(0.0f, num(s, "length", 1));
        st.loop = s.value("loop", false);
        st.speed = num(s, "speed", 1);
        st.speedParameter = s.value("speedParameter", "");
        nextNames.push_back(s.value("next", ""));
        if (s.contains("events") && s["events"].is_array())
            for (const auto& e : s["events"]) {
                if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
                    Log::Warning(where + ": state " + st.name + ": an event without a method is skipped");
                    continue;
                }
                st.events.push_back({num(e, "time", 0), e["method"].get<std::string>(), ReadArg(e.value("arg", json()))});
            }
        // Events are raised in list order, so this puts them in time order; those of equal time
        // keep their order in the file.
        std::stable_sort(st.events.begin(), st.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        if (s.contains("frames") && s["frames"].is_array())
            for (const auto& f : s["frames"])
                if (f.is_object() && f.contains("sprite") && f["sprite"].is_string())
                    st.frames.push_back({num(f, "time", 0), f["sprite"].get<std::string>()});
        // The update takes the last frame whose time has come, which is right only for a sorted
        // list.
        std::stable_sort(st.frames.begin(), st.frames.end(), [](auto& a, auto& b) { return a.time < b.time; });
        if (s.contains("behaviours") && s["behaviours"].is_array())
            for (const auto& b : s["behaviours"]) {
                const StateBehaviours::Type* type =
                    b.is_object() && b.contains("type") && b["type"].is_string() ? StateBehaviours::Find(b["type"].get<std::string>()) : nullptr;
                if (!type) {
                    Log::Warning(where + ": state " + st.name + ": unknown state behaviour " + (b.is_object() ? b.value("type", json()).dump() : b.dump()));
                    continue;
                }
                st.behaviours.push_back({type, b});
            }
        c->states.push_back(std::move(st));
    }
    if (c->states.empty()) {
        Log::Error(where + ": no usable state");
        return nullptr;
    }
    // Links are resolved once all states are read, so a state may name one that stands later in
    // the file. An unknown name gives -1, and the state then holds its end.
    for (size_t i = 0; i < c->states.size(); ++i) {
        if (nextNames[i].empty()) continue;
        c->states[i].next = c->Find(nextNames[i]);
        if (c->states[i].next < 0) Log::Warning(where + ": state " + c->states[i].name + ": no next state \"" + nextNames[i] + "\"");
    }
    if (doc.contains("parameters") && doc["parameters"].is_object())
        for (auto it = doc["parameters"].begin(); it != doc["parameters"].end(); ++it)
            c->parameters.emplace_back(it.key(), it->is_number() ? it->get<float>() : 0.0f);
    if (doc.contains("defaultState")) {
        // Only a state's name is accepted here; a number counts as unknown and leaves the first
        // state as default.
        int d = doc["defaultState"].is_string() ? c->Find(doc["defaultState"].get<std::string>()) : -1;
        if (d < 0) Log::Warning(where + ": unknown default state " + doc["defaultState"].dump() + "; the first state is used");
        else c->defaultState = d;
    }
    return c;
}

// Controllers are read once per content root and path.
std::shared_ptr<const ControllerData> LoadController(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const ControllerData>> cache;
    // The root is part of the key, so after a change of root the same path is read afresh.
    std::string key = Content::Root() + "|" + path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const ControllerData> c;
    // Checked before the path becomes part of a file name.
    if (!Content::IsSafeRelativePath(path)) {
        Log::Error("controller: refused path \"" + path + "\"");
    } else if (auto text = Content::ReadJsonText("controllers/" + path + ".json")) {
        c = Parse(path, *text);
    }
    if (c) cache[key] = c;  // failures are not kept, so fixed content is seen again
    return c;
}

}  // namespace

// --- behaviour registry ---

namespace StateBehaviours {
void Add(Type type) {
    for (const auto& t : BehaviourTypes())
        if (t.name == type.name) {
            Log::Error("state behaviour \"" + type.name + "\" registered twice");
            return;
        }
    BehaviourTypes().push_back(std::move(type));
}
const Type* Find(std::string_view name) {
    for (const auto& t : BehaviourTypes())
        if (t.name == name) return &t;
    return nullptr;
}
}  // namespace StateBehaviours

// --- the animation update ---

class AnimationSystem : public System {
public:
    void OnAnimate() override {
        float dt = Time::deltaTime();
        // Works on a copy because callbacks may enable, disable or destroy animators and so change
        // the original list. The references show which ones are gone, and an animator enabled
        // during this loop waits for the next update.
        std::vector<Ref<Animator>> list(animators.begin(), animators.end());
        for (auto& a : list)
            if (Animator* anim = a.get())
                if (anim->isActiveAndEnabled()) anim->Advance(dt);
    }
    std::vector<Animator*> animators;  // enabled, on active objects; registration order
    std::set<std::string> logged;
};

namespace {
// Logs a line the first time this run sees it, so a fault repeated every frame shows once.
void LogOnce(const std::string& line) {
    if (Engine* e = Engine::Current()) {
        // The set belongs to the engine's animation system, so without a current engine the line
        // is logged each time.
        if (!e->GetSystem<AnimationSystem>().logged.insert(line).second) return;
    }
    Log::Warning(line);
}
}  // namespace

// The state of one animator. The parameter values follow the order of the controller's parameters
// and the behaviours that of its states, so both must be rebuilt whenever the controller changes;
// Use does that.
struct Animator::Runtime {
    std::shared_ptr<const ControllerData> controller;
    std::string loadedPath;
    std::string failedPath;   // the last path that could not be loaded, not tried again
    int state = -1;
    float time = 0;           // clip seconds in the state
    bool bEntered = false;    // enter calls made for `state`
    std::string pending;      // a Play waiting for the animation update
    std::vector<float> values;  // parameter values, in the controller's order
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state

    void Use(std::shared_ptr<const ControllerData> c, Animator& owner) {
        controller = std::move(c);
        loadedPath = controller->path;
        // The default state is only noted here. Its enter calls follow in the next Advance,
        // because bEntered is false, so loading a controller runs no OnStateEnter.
        state = controller->defaultState;
        time = 0;
        bEntered = false;
        values.clear();
        for (const auto& p : controller->parameters) values.push_back(p.second);
        behaviours.clear();
        for (const auto& st : controller->states) {
            behaviours.emplace_back();
            for (const auto& b : st.behaviours) {
                auto inst = b.type->create();
                LoadContext ctx;
                ctx.source = "controller " + controller->path;
                ctx.where = "state " + st.name + ": " + b.type->name;
                for (auto it = b.fields.begin(); it != b.fields.end(); ++it) {
                    // This key chose the behaviour type and is not one of its fields.
                    if (it.key() == "type") continue;
                    auto f = std::find_if(b.type->fields.begin(), b.type->fields.end(), [&](auto& x) { return x.name == it.key(); });
                    if (f == b.type->fields.end()) ctx.Report("unknown field \"" + it.key() + "\"");
                    else f->read(inst.get(), FieldValue(it.value()), ctx);
                }
                behaviours.back().push_back(std::move(inst));
            }
        }
        (void)owner;
    }
};

ENGINE_COMPONENT(Animator);

Animator::Animator() : rt(std::make_unique<Runtime>()) {}
Animator::~Animator() {
    // An animator may outlive the engine, and then there is no list to leave.
    if (Engine* e = Engine::Current()) {
        auto& list = e->GetSystem<AnimationSystem>().animators;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Animator::Describe(Fields& f) {
    f("controller", &Animator::pathField);
    f("speed", &Animator::speed);
}

void Animator::OnEnable() {
    auto& list = Engine::Get().GetSystem<AnimationSystem>().animators;
    // Listed once at most, so an animator is not advanced twice in one update.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Animator::OnDisable() {
    auto& list = Engine::Get().GetSystem<AnimationSystem>().animators;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Called first by the methods that need a controller, so setting the path field is enough to have
// it loaded. A path that failed is remembered and not read again on later calls. If a new path
// fails, an earlier controller stays in use and the result is still true.
bool Animator::EnsureController() const {
    Runtime& r = *rt;
    if (pathField.empty()) return r.controller != nullptr;
    if (pathField == r.loadedPath || pathField == r.failedPath) return r.controller != nullptr;
    auto c = LoadController(pathField);
    if (!c) {
        LogOnce("animator on " + object()->Path() + ": no controller \"" + pathField + "\"");
        r.failedPath = pathField;
        return r.controller != nullptr;
    }
    r.Use(std::move(c), const_cast<Animator&>(*this));
    return true;
}

bool Animator::hasController() const { return EnsureController(); }

// Unlike the path field, this tries again after a failure. On success the animator starts over in
// the default state with default parameter values, even when the path is the one in use; on
// failure controller and path stay as they were.
bool Animator::SetController(std::string_view resourcePath) {
    std::string path(resourcePath);
    auto c = LoadController(path);
    if (!c) {
        LogOnce("animator on " + object()->Path() + ": no controller \"" + path + "\"");
        return false;
    }
    pathField = path;
    rt->failedPath.clear();
    rt->Use(std::move(c), *this);
    return true;
}

// Only notes the request, and the next Advance carries it out. Until then the current state reads
// as before, and of several calls the last known name wins. An unknown name is logged and leaves
// an earlier request standing.
void Animator::Play(std::string_view stateName) {
    if (!EnsureController()) {
        LogOnce("animator on " + object()->Path() + ": Play(\"" + std::string(stateName) + "\") without a controller");
        return;
    }
    if (rt->controller->Find(stateName) < 0) {
        LogOnce("animator: controller " + rt->controller->path + " has no state \"" + std::string(stateName) + "\"");
        return;
    }
    rt->pending = std::string(stateName);
}

bool Animator::HasState(std::string_view stateName) const {
    return EnsureController() && rt->controller->Find(stateName) >= 0;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!EnsureController() || rt->state < 0) return none;
    return rt->controller->states[rt->state].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return EnsureController() && rt->state >= 0 && currentStateName() == stateName;
}

float Animator::stateTime() const { return EnsureController() ? rt->time : 0; }

float Animator::normalizedTime() const {
    if (!EnsureController() || rt->state < 0) return 0;
    float length = rt->controller->states[rt->state].length;
    // 0.5 s into a clip of 2 s gives 0.25; a clip without length counts as finished.
    return length > 0 ? rt->time / length : 1;
}

// Values are found by the index of the name in the controller's list. Since the controller is
// loaded here if need be, a value set before the first update is kept and not overwritten by the
// default.
void Animator::SetFloat(std::string_view name, float value) {
    if (!EnsureController()) return;
    const auto& params = rt->controller->parameters;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].first == name) {
            rt->values[i] = value;
            return;
        }
    LogOnce("animator: controller " + rt->controller->path + " has no parameter \"" + std::string(name) + "\"");
}

float Animator::GetFloat(std::string_view name) const {
    if (!EnsureController()) return 0;
    const auto& params = rt->controller->parameters;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].first == name) return rt->values[i];
    LogOnce("animator: controller " + rt->controller->path + " has no parameter \"" + std::string(name) + "\"");
    return 0;
}

// Moves the animator on by dt game seconds. The helpers below return false once a callback has
// made the running update invalid, and the caller must then return at once without touching r.
void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    Runtime& r = *rt;
    std::shared_ptr<const ControllerData> c = r.controller;  // kept while callbacks may swap it
    Ref<Animator> self(this);

    // Calls the methods of an event on every component of this object that registered one.
    auto raise = [&](const StateData& st, const EventData& e) {
        bool received = false;
        // Collected before the first call, because a receiver may add or remove components while
        // the loop runs. Those removed in the meantime are passed over.
        std::vector<Ref<Component>> targets;
        for (const auto& comp : object()->components())
            if (!comp->IsRemoved()) targets.emplace_back(comp.get());
        for (auto& t : targets) {
            Component* comp = t.get();
            if (!comp || comp->IsRemoved()) continue;
            // Looked up by the component's actual class, not by the base class of the pointer.
            const ComponentType* type = Registry::Get().FindByType(typeid(*comp));
            const MethodInfo* m = type ? type->FindMethod(e.method) : nullptr;
            if (!m) continue;
            received = true;
            m->call(comp, e.arg);
        }
        if (!received)
            LogOnce("animator: event " + e.method + " of " + c->path + " state " + st.name + " has no receiver on " +
                    object()->Path());
    };
    // State and time are set before the behaviours run, so they already see the new state.
    auto enter = [&](int index) {
        r.state = index;
        r.time = 0;
        r.bEntered = true;
        std::string name = c->states[index].name;
        for (auto& b : r.behaviours[index]) {
            b->OnStateEnter(*this, name);
            // The reference is tested first because r dies with the animator. Going on after a
            // swap would walk a list that Use has cleared.
            if (!self || r.controller != c) return false;  // destroyed or swapped by the behaviour
        }
        return true;
    };
    // Raises the events with times in (from, to], or [from, to] when `inclusive`.
    auto events = [&](int index, float from, float to, bool inclusive) {
        const StateData& st = c->states[index];
        for (const auto& e : st.events) {
            // Leaving out the start keeps an event from being raised twice when one update ends
            // exactly on its time and the next begins there.
            if (e.time < from || e.time > to || (!inclusive && e.time == from)) continue;
            raise(st, e);
            if (!self || r.controller != c || r.state != index) return false;
        }
        return true;
    };

    // True while the current state has just been entered; its events at time 0 are then still due.
    bool fresh = false;
    if (!r.pending.empty()) {
        // Looked up again because the controller may have changed since Play; a name the new one
        // lacks is dropped.
        int index = c->Find(r.pending);
        r.pending.clear();
        // Playing the state that already runs does not restart it.
        if (index >= 0 && (index != r.state || !r.bEntered)) {
            if (!enter(index)) return;
            fresh = true;
        }
    }
    // Reached on the first update with a controller when no Play has chosen a state: the default
    // one is entered.
    if (!r.bEntered) {
        if (!enter(r.state)) return;
        fresh = true;
    }

    float remaining = dt;  // game seconds still to play in this update
    // Short states may chain several times in one update. The limit ends a ring of states without
    // length, which would use up no time and never stop.
    for (int guard = 0; guard < 64; ++guard) {
        const StateData& st = c->states[r.state];
        float rate = speed * st.speed;
        // An unknown parameter reads as 0 and so stops the clip.
        if (!st.speedParameter.empty()) rate *= GetFloat(st.speedParameter);
        // Clips do not run backwards; a negative rate stands still.
        rate = std::max(0.0f, rate);
        float to = r.time + remaining * rate;
        if (st.loop && st.length > 0) {
            float from = r.time;
            bool inclusive = fresh;
            // Each turn plays the clip to its end and begins again at 0. With length 1, time 0.8
            // and 0.5 to go, the events in (0.8, 1] come first, then those in [0, 0.3]. The limit
            // bounds the work for tiny lengths.
            for (int wraps = 0; to >= st.length && wraps < 64; ++wraps) {
                if (!events(r.state, from, st.length, inclusive)) return;
                to -= st.length;
                from = 0;
                inclusive = true;  // a new pass of the clip starts at 0
            }
            if (!events(r.state, from, to, inclusive)) return;
            // Matters only when the limit above left whole passes over; the time then stops at the
            // clip's end.
            r.time = std::min(to, st.length);
            break;
        }
        if (to < st.length) {
            if (!events(r.state, r.time, to, fresh)) return;
            r.time = to;
            break;
        }
        // For a state held at its end this range is empty in later updates, so its last events are
        // not repeated.
        if (!events(r.state, r.time, st.length, fresh)) return;
        if (st.next < 0) {
            r.time = st.length;  // holds its last frame
            break;
        }
        // The time past the end runs on in the next state.
        remaining = rate > 0 ? (to - st.length) / rate : 0;
        if (!enter(st.next)) return;
        fresh = true;
    }

    // Read anew, as the loop may have moved on through several states.
    const StateData& st = c->states[r.state];
    if (!st.frames.empty())
        if (auto* sprite = object()->GetComponent<SpriteRenderer>()) {
            // The first frame also shows before its own time has come, so a state with frames does
            // not keep the previous state's sprite.
            const FrameData* frame = &st.frames.front();
            for (const auto& f : st.frames)
                if (f.time <= r.time) frame = &f;
            sprite->sprite = frame->sprite;
        }
}

}  // namespace engine
