/*
 * Keeps a cycle going between a spot and its carrot. IE_Generate waits, grows one and attaches an
 * ObjectCallBack, whose OnDestroy calls OnRecycleObject, which starts the next wait. The handle
 * createdObject limits the spot to one carrot.
 */
#include "world/ObjectGenerator.h"

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(ObjectGenerator);
ENGINE_COMPONENT(ObjectCallBack);
ENGINE_COMPONENT(ObjectPhysicsLayer);

namespace {
constexpr int kBigMiddlePercent = 7;   // hunger 71 to 159
constexpr int kBigHighPercent = 12;    // hunger 160 and more
}  // namespace

void ObjectGenerator::Start() { StartRoutine(IE_Generate()); }

void ObjectGenerator::OnRecycleObject() {
    // Must be cleared before the restart, because IE_Generate gives up while it still refers to a
    // carrot.
    createdObject = nullptr;
    // A spot that is itself going (the scene ends) grows nothing more.
    if (IsRemoved() || object()->IsDestroying() || !object()->activeInHierarchy()) return;
    StartRoutine(IE_Generate());
}

engine::Routine ObjectGenerator::IE_Generate() {
    float wait = engine::Random::Range(minRegenTime, maxRegenTime);
    if (bFirst) {
        wait = static_cast<float>(engine::Random::Range(3, 10));
        bFirst = false;
    }
    if (createdObject) co_return;  // one carrot per spot
    co_await engine::Wait(wait);

    // The hunger lives in the save: without it nothing grows.
    if (!GameSaveData::instance) co_return;
    bool big = world::RollBigCatch(kBigMiddlePercent, kBigHighPercent);
    engine::Object* carrot = engine::Instantiate(big ? targetObject2 : targetObject);
    if (!carrot) co_return;
    if (big) carrot->name = "BigCarrot";
    // The scatter is a point within a sphere, so z may shift too, by at most the radius.
    carrot->SetPosition(object()->position() + engine::Random::InsideUnitSphere() * radius);
    // This link is what brings the next carrot; without it the spot would not hear of the loss.
    carrot->AddComponent<ObjectCallBack>()->parentGenerator = this;
    carrot->AddComponent<ObjectPhysicsLayer>()->targetLayer = targetPhysics;
    createdObject = carrot;
}

void ObjectCallBack::OnDestroy() {
    // The spot may be gone before its carrot, in which case nobody is told.
    if (ObjectGenerator* generator = parentGenerator.get()) generator->OnRecycleObject();
}
