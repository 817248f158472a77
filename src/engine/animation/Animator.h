#pragma once
// Animation state machines. A controller (content/controllers/<path>.json) lists
// states, each a clip of some length that loops or moves on to a next state at
// its end, with animation events (a method called on the object's components
// at a clip time), sprite frames and state behaviours (small objects told when
// their state is entered). An Animator runs one controller on its object;
// state changes take effect at the animation update of the frame.
//
// Controller file:
//   {"defaultState": "Idle", "parameters": {"SpeedMultiply": 1},
//    "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1, "speedParameter": "SpeedMultiply",
//                "next": "Walk", "events": [{"time": 0.5, "method": "SitDown", "arg": 1}],
//                "frames": [{"time": 0, "sprite": "Idle_0"}],
//                "behaviours": [{"type": "FlipOnEnter", "bOnce": true}]}]}
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {

class Animator;
class FieldValue;
class LoadContext;

// Base of state behaviours. Each Animator has its own instances, made from
// the controller's settings, so their fields count per animator.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Called at the animation update in which the state is entered.
    virtual void OnStateEnter(Animator& animator, const std::string& stateName) {}
};

// Collects a behaviour type's content fields: f("bOnce", &FlipOnEnter::bOnce).
class BehaviourFields {
public:
    struct Field {
        std::string name;
        std::function<bool(StateMachineBehaviour*, const FieldValue&, LoadContext&)> read;
    };
    template <class C, class M>
    void operator()(const char* name, M C::*member) {
        fields.push_back({name, [member](StateMachineBehaviour* b, const FieldValue& v, LoadContext& ctx) {
                              C* self = dynamic_cast<C*>(b);
                              return self && ReadField(v, self->*member, ctx);
                          }});
    }
    std::vector<Field> fields;
};

namespace StateBehaviours {
struct Type {
    std::string name;
    std::function<std::unique_ptr<StateMachineBehaviour>()> create;
    std::vector<BehaviourFields::Field> fields;
};
void Add(Type type);
const Type* Find(std::string_view name);

template <class T>
void Register(const char* name) {
    Type t{name, [] { return std::make_unique<T>(); }, {}};
    if constexpr (requires(BehaviourFields& f) { T::Describe(f); }) {
        BehaviourFields f;
        T::Describe(f);
        t.fields = std::move(f.fields);
    }
    Add(std::move(t));
}
}  // namespace StateBehaviours

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    float speed = 1;  // playback speed of every state, 1 = as authored

    // The controller's resource path (under content/controllers/, no extension).
    const std::string& controllerPath() const { return pathField; }
    bool hasController() const;
    // Swaps the controller: the new one starts in its default state. A
    // missing or malformed controller logs once and changes nothing.
    bool SetController(std::string_view resourcePath);

    // Moves to the state at this frame's animation update (a state test in
    // the same update still sees the old state). Playing the current state
    // keeps it running. An unknown state logs once and changes nothing.
    void Play(std::string_view stateName);
    bool HasState(std::string_view stateName) const;
    bool IsInState(std::string_view stateName) const;
    const std::string& currentStateName() const;  // "" without a controller
    float stateTime() const;                      // seconds of clip time in the current state
    float normalizedTime() const;                 // clip time over clip length (grows past 1 while looping)

    // Float parameters declared by the controller; unknown names log once (get: 0).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields& f);

    // The engine's animation update: applies a pending Play, advances the
    // clip by `dt` seconds of game time and raises what falls in that span.
    void Advance(float dt);

private:
    struct Runtime;
    bool EnsureController() const;
    std::string pathField;                 // content field "controller"
    std::unique_ptr<Runtime> rt;
};

}  // namespace engine

#define ENGINE_STATE_BEHAVIOUR(T) \
    static const bool engine_behaviour_##T = (engine::StateBehaviours::Register<T>(#T), true)
