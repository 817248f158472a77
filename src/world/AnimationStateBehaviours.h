#pragma once
// Small behaviours placed on states of characters' state machines; each acts
// when its state is entered. Each state machine has its own instances, so the
// once-gates count per character and are never reset.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"

// The cart stops: its stop state by the last walk's direction, the wheel and the dust stop.
class OnAnimationCartStop : public engine::StateMachineBehaviour {
public:
    std::string leftAniName;   // state played when the last walk went left
    std::string rightAniName;  // state played otherwise

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    static void Describe(engine::BehaviourFields& f) {
        f("leftAniName", &OnAnimationCartStop::leftAniName);
        f("rightAniName", &OnAnimationCartStop::rightAniName);
    }
};

// Chichi's cart sets off: the wheel turns, and for the two walks the cart's
// parts move to the side it faces; the dust plays in every case.
class OnAnimationChichiCart : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
};

// Mirrors the character (negates its x scale); with bOnce only on the first entry.
class OnAnimationFlipScale : public engine::StateMachineBehaviour {
public:
    bool bOnce = false;
    int count = 0;  // entries that mirrored, counted only with bOnce

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    static void Describe(engine::BehaviourFields& f) {
        f("bOnce", &OnAnimationFlipScale::bOnce);
        f("count", &OnAnimationFlipScale::count);
    }
};

// The rabbit's wood work: one of the clips, at random, on the child "WorkSound", 28800 samples late.
class OnAnimationRabbitWood : public engine::StateMachineBehaviour {
public:
    std::vector<engine::AudioClip> listSound;  // content: clip names

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    static void Describe(engine::BehaviourFields& f) { f("listSound", &OnAnimationRabbitWood::listSound); }
};

// Swaps the character's shadow children: `origin` off, `next` on; with bOnce only on the first entry.
class OnAnimationSwitchShadow : public engine::StateMachineBehaviour {
public:
    std::string origin;  // child switched off
    std::string next;    // child switched on
    bool bOnce = false;
    int count = 0;

    void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
    static void Describe(engine::BehaviourFields& f) {
        f("origin", &OnAnimationSwitchShadow::origin);
        f("next", &OnAnimationSwitchShadow::next);
        f("bOnce", &OnAnimationSwitchShadow::bOnce);
        f("count", &OnAnimationSwitchShadow::count);
    }
};
