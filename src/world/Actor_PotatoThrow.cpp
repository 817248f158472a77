/*
 * Fills in the timing and force ranges of the shared throw loop and decides what each throw sends
 * flying. The loop calls ThrowPotato back with a force; OnLateUpdate runs idle motions on the
 * timer that the loop also receives.
 */
#include "world/Actor_PotatoThrow.h"

#include "core/GameSaveData.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(Actor_PotatoThrow);

namespace {

constexpr int kSpecialMiddlePercent = 7;
constexpr int kSpecialHighPercent = 15;
constexpr int kBigPotatoPercent = 75;   // of the specials; the rest are spicy peppers
constexpr int kFruitPercent = 10;
constexpr int kFruitQuest = 136;
constexpr engine::Vec2 kLineOffset{0, -30};

}  // namespace

void Actor_PotatoThrow::OnLateUpdate() { world::IdleMotionStep(*this, idleElapsedTime, 0.7f, 2); }

engine::Routine Actor_PotatoThrow::IE_RandomThrow() {
    world::ThrowLoop loop;
    loop.minWait = 0.4f;
    loop.maxWait = 2;
    loop.readyState = "Idle_Stop";
    loop.throwState = "Throw_Potato";
    loop.windUp = 0.97f;
    loop.minForceX = 80;
    loop.maxForceX = 229;
    loop.minForceY = 300;
    loop.maxForceY = 479;
    // This is no coroutine itself: it returns the shared loop's routine, which Start runs and
    // StopPotatoThrow ends.
    return world::IE_ThrowLoop(this, loop, &idleElapsedTime, [this](engine::Vec2 force) { ThrowPotato(force); });
}

void Actor_PotatoThrow::ThrowPotato(engine::Vec2 force) {
    GameSaveData* save = GameSaveData::instance;
    // Without save data nothing is thrown.
    if (!save) return;
    std::string prop = potatoObject;
    bool special = false;
    // The fruit is tried only after this roll fails, so a big catch takes precedence over the
    // quest.
    if (world::RollBigCatch(kSpecialMiddlePercent, kSpecialHighPercent)) {
        special = true;
        // A roll of 74 gives the big potato, 75 the pepper.
        if (world::Roll() < kBigPotatoPercent) {
            prop = bigPotatoObject;
            world::SayLine(CharacterType::Chichi, 55, kLineOffset);
        } else {
            prop = spicyObject;
            world::SayLine(CharacterType::Chichi, 62, kLineOffset);
            world::SayLine(CharacterType::Voza, 63, kLineOffset);
        }
    } else if (save->IsPlayingQuest(kFruitQuest) && !save->IsClearSpecialEvent(SpecialEventType::Quest136_Fruit) &&
               world::Roll() < kFruitPercent) {
        // The fruit flies until one is caught (the receiver records the flag).
        special = true;
        prop = forestFruitObject;
        world::SayLine(CharacterType::Chichi, 61, kLineOffset);
    }
    // The special flag goes along with the prop, so the fruit is thrown as a special too.
    world::ThrowPotatoProp(prop, world::ThrowPoint(throwTransform.get(), object()), force, special);
}
