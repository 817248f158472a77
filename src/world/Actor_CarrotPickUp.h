#pragma once
// The carrot picker: walks to a tapped carrot, pulls it up and throws it
// over its shoulder, and grants what it pulled (a carrot, three for a big
// one, now and then the flute while its quest runs, and a chance of energy).
#include <string>

#include "engine/render/ParticleSystem.h"
#include "world/Actor_Normal.h"

class Actor_CarrotPickUp : public Actor_Normal {
public:
    std::string carrotObject;      // template path of the thrown ordinary carrot
    std::string bigCarrotObject;   // template path of the thrown big carrot
    std::string fluteObject;       // template path of the thrown flute
    engine::Ref<engine::Object> leftPosition;   // hand anchor while facing left
    engine::Ref<engine::Object> rightPosition;  // hand anchor while facing right
    engine::Ref<engine::ParticleSystem> pickUpEffect;  // dust under the hand at each throw
    std::string curTargetPhysicLayer;  // layer name taken from the last carrot picked up
    float throwDelay = 1.1f;       // seconds from the start of the pull to the throw

    void OnLateUpdate() override { Actor_Normal::OnLateUpdate(); }
    // Arrived at the carrot: the pull.
    void OnPickUpItem() override;

    // The pull: waits, grants, throws the prop, then frees the picker.
    engine::Routine IE_RandomThrow(float direction, bool isBig);
    // Creates one prop from the template at the hand and throws it.
    void ThrowCarrot(const std::string& prop, engine::Vec2 force, float torque);

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("carrotObject", &Actor_CarrotPickUp::carrotObject);
        f("bigCarrotObject", &Actor_CarrotPickUp::bigCarrotObject);
        f("fluteObject", &Actor_CarrotPickUp::fluteObject);
        f("leftPosition", &Actor_CarrotPickUp::leftPosition);
        f("rightPosition", &Actor_CarrotPickUp::rightPosition);
        f("pickUpEffect", &Actor_CarrotPickUp::pickUpEffect);
        f("throwDelay", &Actor_CarrotPickUp::throwDelay);
    }

protected:
    void InitComponent() override { Actor_Normal::InitComponent(); }

private:
    engine::Object* HandAnchor() const;  // by the way the picker faces; the picker itself without one
};
