#pragma once
// The base of every character component: who the character is, whether taps
// may select it, its walking speed, its state machine and the hop, plus the
// character interface that the tap router, the scene loader, action orders
// and story scripts call. Most operations do nothing here; the walking and
// eating actors give them behaviour.
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {
class Animator;
class AnimationCurve;
}  // namespace engine

class Actor_Base : public engine::Component {
public:
    // The selected character, shared by all scenes; none once that actor is destroyed.
    static engine::Ref<Actor_Base> curSelectedActor;

    CharacterType characterType = CharacterType::None;  // which character this is
    bool selectOnStart = false;    // becomes the selected character at creation
    bool canSelected = true;       // taps may select the character
    float moveSpeed = 1;           // walking speed, world units per second
    float originMoveSpeed = 1;     // the speed a finished walk restores; moveSpeed at creation
    float speedMultiply = 1;       // factor on the walking speed
    engine::Vec2 talkPosition;     // offset of the chat bubble
    engine::Ref<engine::Animator> anim;  // state machine on the actor's own object, or none
    std::vector<int> arrSkipIdleMotion;  // idle motions (1 to 4) the random idle never plays
    engine::RoutineHandle prevJumpCo;    // the hop in progress

    void Awake() override { InitComponent(); }

    // --- the character interface ---
    virtual void ForceChangeMoveSpeed(float speed);
    // Clears the selection, whichever actor it is called on.
    virtual void OnDeselected();
    // A walk request to a point; nothing here.
    virtual void SetDestinationPosition(engine::Vec3 point) {}
    // Plays the state on the state machine; nothing without one.
    virtual void PlayAnimation(std::string state);
    virtual bool IsMoving() { return false; }
    // Playback speed of the state machine (1 is normal).
    virtual void ChangeAnimationSpeed(float speed);
    // Once a frame after all updates; subclasses call it from LateUpdate.
    virtual void OnLateUpdate() {}
    // One of the actor's action orders started.
    virtual void OnActionOrderStart() {}
    virtual void ChangeWalkAnimationName(std::string left, std::string right) {}
    virtual void ChangeStopAnimationName(std::string state) {}
    // A call for the next arrival.
    virtual void SetDestinationCallback(std::function<void()> callback) {}
    // A walk ended.
    virtual void OnStoped() {}
    virtual void OrderPickUpObject(engine::Object* target) {}
    // This actor becomes the selected character.
    virtual void OnSelected();
    // Enables and starts the first action order among the actor's active
    // descendants (the actor's object included) whose object is named `name`.
    virtual void StartActionOrder(std::string name);
    // True when the current state of layer 0 has that name; false without a state machine.
    virtual bool IsPlayingAnimation(std::string state);
    // Enables this component and the actor's box collider.
    virtual void OnActionOrderEnd();
    // True when layer 0 of the state machine has that state; false without one.
    virtual bool HasAnimation(std::string state);
    // Stops every running action order; with none running, ends the order state at once.
    virtual void StopActionOrder();
    // The player tapped the background at `point`.
    virtual void OnInputMoveCharacter(engine::Vec3 point);
    virtual void SetSkipIdleMotion(std::vector<int> list);
    // A hop of half a second along the named curve of the scene's curve list.
    virtual void JumpCharacter(std::string curveName);

    // False for Vezez and Voza, true for every other value (their NPC forms included).
    static bool IsNpcActor(CharacterType type);

    static void Describe(engine::Fields& f) {
        f("characterType", &Actor_Base::characterType);
        f("selectOnStart", &Actor_Base::selectOnStart);
        f("canSelected", &Actor_Base::canSelected);
        f("moveSpeed", &Actor_Base::moveSpeed);
        f("speedMultiply", &Actor_Base::speedMultiply);
        f("talkPosition", &Actor_Base::talkPosition);
        f("arrSkipIdleMotion", &Actor_Base::arrSkipIdleMotion);
        f.Method("PlayAnimation", &Actor_Base::PlayAnimation);
        f.Method("StartActionOrder", &Actor_Base::StartActionOrder);
        f.Method("StopActionOrder", &Actor_Base::StopActionOrder);
        f.Method("JumpCharacter", &Actor_Base::JumpCharacter);
        f.Method("ChangeAnimationSpeed", &Actor_Base::ChangeAnimationSpeed);
    }

protected:
    // At creation: finds the state machine, takes the selection when asked,
    // remembers the speed. Subclasses call the base first.
    virtual void InitComponent();
    // One frame of a walk toward `destination` (x and y) at moveSpeed ×
    // speedMultiply; false, without moving, once within 0.05 of it.
    bool WalkStep(engine::Vec3 destination);
    // The same at `speed` world units per second.
    bool WalkStep(engine::Vec3 destination, float speed);

private:
    engine::Routine IE_Jump(engine::AnimationCurve curve);  // a copy: the list may change during the hop
};
