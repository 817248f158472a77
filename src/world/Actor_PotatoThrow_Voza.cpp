/*
 * Sets up the shared throw loop with slower timing and stronger throws, then picks the prop for
 * each force the loop hands back. ThrowPotato starts from a plain potato and replaces it only when
 * the big-catch roll succeeds.
 */
#include "world/Actor_PotatoThrow_Voza.h"

#include "core/GameSaveData.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(Actor_PotatoThrow_Voza);

namespace {
constexpr int kSpecialMiddlePercent = 7;
constexpr int kSpecialHighPercent = 15;
constexpr int kSpicyPercent = 20;  // of the specials; the rest are big potatoes
}  // namespace

engine::Routine Actor_PotatoThrow_Voza::IE_RandomThrow() {
    world::ThrowLoop loop;
    loop.minWait = 8;
    loop.maxWait = 12;
    loop.readyState = "Farming";
    loop.throwState = "FarmThrow";
    loop.windUp = 0.92f;
    loop.minForceX = 150;
    loop.maxForceX = 249;
    loop.minForceY = 370;
    loop.maxForceY = 599;
    // No idle timer is passed, since this thrower keeps none.
    return world::IE_ThrowLoop(this, loop, nullptr, [this](engine::Vec2 force) { ThrowPotato(force); });
}

void Actor_PotatoThrow_Voza::ThrowPotato(engine::Vec2 force) {
    if (!GameSaveData::instance) return;
    std::string prop = potatoObject;
    bool special = world::RollBigCatch(kSpecialMiddlePercent, kSpecialHighPercent);
    if (special) {
        bool spicy = world::Roll() < kSpicyPercent;
        prop = spicy ? spicyObject : bigPotatoObject;
        world::SayLine(CharacterType::Voza, spicy ? 62 : 55, {0, 0});
    }
    world::ThrowPotatoProp(prop, world::ThrowPoint(throwTransform.get(), object()), force, special);
}
