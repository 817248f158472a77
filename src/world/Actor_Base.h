#pragma once
// The base of every character component. Only the operations that other
// parts of the game already call exist so far.
#include <string>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

class Actor_Base : public engine::Component {
public:
    static engine::Ref<Actor_Base> curSelectedActor;

    CharacterType characterType = CharacterType::None;

    virtual void PlayAnimation(std::string state) {}
    virtual void StartActionOrder(std::string name) {}

    static void Describe(engine::Fields& f) { f("characterType", &Actor_Base::characterType); }
};
