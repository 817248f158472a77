/*
 * Handles pulling a carrot: the picker is locked in place, the carrot is removed, and a delayed
 * routine decides the catch and throws a matching prop. The big carrot, the flute and the plain
 * carrot exclude one another, while energy is rolled separately. The routine releases the lock at
 * its end, so it must run through for the picker to walk again.
 */
#include "world/Actor_CarrotPickUp.h"

#include "core/GameSaveData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"
#include "world/ObjectGenerator.h"

ENGINE_COMPONENT(Actor_CarrotPickUp);

namespace {

constexpr int kCarrot = 100102;
constexpr int kFlute = 301201;
constexpr int kFluteQuest = 161;
constexpr int kBigCarrotText = 56;
constexpr int kBigCount = 3;
constexpr int kFlutePercent = 15;
constexpr int kEnergyPercent = 10;
constexpr float kUnlockAfterThrow = 0.5f;  // seconds the picker stays put after the throw

}  // namespace

void Actor_CarrotPickUp::OnPickUpItem() {
    engine::Object* carrot = curPickUpObject.get();
    if (!carrot) return;
    isLockMove = true;
    bool left = isMovingLeft;
    PlayAnimation(left ? "PickUp_Left" : "PickUp_Right");
    // Side and size are passed by value, since the carrot is destroyed below, long before the
    // throw needs them.
    StartRoutine(IE_RandomThrow(left ? -1.0f : 1.0f, carrot->name == "BigCarrot"));
    if (auto* layer = carrot->GetComponent<ObjectPhysicsLayer>()) curTargetPhysicLayer = layer->targetLayer;
    engine::Destroy(carrot);  // its spot grows the next one
    curPickUpObject = nullptr;
}

engine::Object* Actor_CarrotPickUp::HandAnchor() const {
    engine::Object* hand = (isMovingLeft ? leftPosition : rightPosition).get();
    // Without an anchor for the current side, the actor's own object serves as the hand.
    return hand ? hand : object();
}

engine::Routine Actor_CarrotPickUp::IE_RandomThrow(float direction, bool isBig) {
    co_await engine::Wait(throwDelay);

    std::string prop = carrotObject;
    // Without a save nothing is granted, but the plain carrot prop still flies.
    if (GameSaveData* save = GameSaveData::instance) {
        engine::Object* hand = HandAnchor();
        engine::Vec3 offset = direction < 0 ? engine::Vec3{-40, 50, 0} : engine::Vec3{20, 50, 0};
        if (isBig) {
            prop = bigCarrotObject;
            world::SayLine(characterType, kBigCarrotText, {0, 0});
            // The achievement counts only what was really granted, three for a big carrot.
            if (world::GrantCatch(hand, offset, kCarrot, kBigCount))
                world::CountCatch(AchievementType::Carrot_100, kBigCount, IngredientType::Carrot);
        } else if (world::Roll() < kFlutePercent && save->IsPlayingQuest(kFluteQuest)) {
            // Takes a roll below 15 and quest 161 in progress; otherwise the pick falls through to
            // the plain carrot.
            prop = fluteObject;
            world::GrantCatch(hand, offset, kFlute, 1);
        } else if (world::GrantCatch(hand, offset, kCarrot, 1)) {
            world::CountCatch(AchievementType::Carrot_100, 1);
        }
        if (world::Roll() < kEnergyPercent) world::GrantFieldEnergy(object());
    }

    int forceX = engine::Random::Range(80, 150);
    int forceY = engine::Random::Range(150, 250);
    // The sign of direction turns both push and spin. Leftward, with forces 100 and 200 and a
    // random value of 0.5, the push is (-100, 200) and the torque -17.5.
    float torque = direction * 35 * engine::Random::Value();
    ThrowCarrot(prop, {direction * forceX, static_cast<float>(forceY)}, torque);
    world::PlayChildSound(object(), "Sound");

    co_await engine::Wait(kUnlockAfterThrow);
    isLockMove = false;
}

void Actor_CarrotPickUp::ThrowCarrot(const std::string& prop, engine::Vec2 force, float torque) {
    engine::Object* hand = HandAnchor();
    engine::Vec3 at = hand->position();
    if (engine::ParticleSystem* dust = pickUpEffect.get()) {
        dust->object()->SetPosition(at - engine::Vec3{0, 0.9f, 0});
        dust->Play();
    }
    engine::Object* copy = world::ThrowProp(prop, at, force, torque);
    // The copy takes the layer remembered from the picked carrot; an empty name leaves the prop on
    // its own layer.
    if (copy && !curTargetPhysicLayer.empty()) copy->SetLayerByName(curTargetPhysicLayer);
}
